// The operator screens on a fresh SQLite company: the list "业务员管理" with
// its card, the rights "用户权限", the list restriction "基本信息授权表" and
// the password change "操作员密码更改".
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "core/system/Session.h"
#include "support/CompanyDb.h"
#include "support/GridProbe.h"
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "ui/system/Tfrm_czymm.h"
#include "ui/system/Tfrm_jbxxsq.h"
#include "ui/system/Tfrm_login.h"
#include "ui/system/Tfrm_yhqx.h"
#include "ui/system/Tfrm_yhydj.h"
#include "ui/system/Tfrm_yhygl.h"
#include "ui/widgets/RestrictionPickers.h"
#include "ui/widgets/TGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Tests the operator screens on a company opened with nobody logged in: the list Tfrm_yhygl with
// its card Tfrm_yhydj, the rights dialog Tfrm_yhqx, the list restriction dialog Tfrm_jbxxsq and
// the password dialog Tfrm_czymm. Operators are added directly through SaveOperator, and results
// are read back with SQL counts on kh_yhyinfo, SYS_CZYQXB and SYS_JBXXSQ as well as from the
// widgets. Dialogs that a button opens modally are driven by OnModal handlers queued before the
// click. Messages and questions go to the recorder in company_.messages, whose answers list
// supplies the replies to questions. kOk is the message a successful save shows.
const QString kOk = QStringLiteral("保存成功!!!");

// Returns the new operator's autoid; the region is stored as kh_qy, as editThroughTheCard checks.
int addOperator(const QString& code, const QString& name, const QString& region = {})
{
    cs::OperatorCard card;
    card.code = code;
    card.name = name;
    card.region = region;
    return cs::SaveOperator(Tdm::current(), card);
}

// Counts the operator's SYS_CZYQXB rows with qxzt = 1, the rights granted.
int grantedRights(int operatorId)
{
    return cs::test::Count(QStringLiteral("select count(*) from SYS_CZYQXB where ryid = ? and qxzt = 1"), {operatorId});
}

} // namespace

class TestOperatorScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }

    void init() { company_.open(cs::test::ScreenCompany::Login::Nobody); }

    void cleanup()
    {
        // The picker that restrictionAddsFromTheRegisteredPicker registers captures a test local
        // by reference, so it is removed before the next test; restrictionDeletesTheSelectedRow
        // relies on having no picker.
        RegisterRestrictionPicker(QStringLiteral("仓库"), nullptr);
        company_.close();
    }

    // --- 业务员管理 and the card ---------------------------------------------

    void listRefusals_data()
    {
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit the administrator") << false << QStringLiteral("编辑.&E") << QStringLiteral("管理员不能编辑!!!");
        QTest::newRow("delete the administrator") << false << QStringLiteral("删除.&D") << QStringLiteral("管理员不能删除");
        QTest::newRow("delete on an empty list") << true << QStringLiteral("删除.&D") << QStringLiteral("没有要删除的记录");
    }
    void listRefusals()
    {
        QFETCH(bool, emptyList);
        QFETCH(QString, button);
        QFETCH(QString, message);
        // The emptied table has no administrator either, so the list shows no rows at all.
        if (emptyList)
            cs::Exec(*company_.dm, QStringLiteral("delete from kh_yhyinfo"));
        else
            addOperator(QStringLiteral("01"), QStringLiteral("张三"));
        Tfrm_yhygl list;
        QCOMPARE(list.windowTitle(), QStringLiteral("业务员管理"));
        if (!emptyList)
            QVERIFY(cs::test::SelectRow(list.grid(), QStringLiteral("kh_no"), QStringLiteral("00")) >= 0);
        // No card may open on a refusal, which watch.opened records.
        cs::test::ShowWatch<Tfrm_yhydj> watch;
        list.button(button)->click();
        QVERIFY(!watch.opened);
        QCOMPARE(company_.messages->infos, QStringList{message});
        // Refusals come before any question, so no question is asked.
        QVERIFY(company_.messages->questions.isEmpty());
        // Nothing is deleted: 2 rows (张三 and the administrator), or 0 on the emptied table.
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from kh_yhyinfo")), emptyList ? 0 : 2);
    }

    void addThroughTheCard()
    {
        Tfrm_yhygl list;
        // The titles of the grid's first four columns, in order.
        const QStringList titles = {
            list.grid()->model()->headerData(0, Qt::Horizontal).toString(), list.grid()->model()->headerData(1, Qt::Horizontal).toString(),
            list.grid()->model()->headerData(2, Qt::Horizontal).toString(), list.grid()->model()->headerData(3, Qt::Horizontal).toString()};
        QCOMPARE(titles, QStringList({"编号", "业务员", "联系电话", "是否操作员"}));

        QStringList afterSave, afterDuplicate;
        // The handler runs when 新增 opens the card: it saves one operator, tries a second with the
        // same code, then cancels.
        cs::test::OnModal<Tfrm_yhydj>([&](Tfrm_yhydj* card) {
            QCOMPARE(card->windowTitle(), QStringLiteral("业务员登记"));
            QVERIFY(card->mayLogInBox()->isChecked());
            QVERIFY(!card->administratorBox()->isChecked());
            card->codeEdit()->setText(QStringLiteral("01"));
            card->nameEdit()->setText(QStringLiteral("张三"));
            card->phoneEdit()->setText(QStringLiteral("13800000000"));
            // Stored as kh_jbxx = 1; the defaults checked above give kh_isczy = 1 and kh_isgly =
            // 0.
            card->listRestrictedBox()->setChecked(true);
            card->okButton()->click();
            // A new card goes on with the next new operator.
            afterSave << card->codeEdit()->text() << card->nameEdit()->text() << QString::number(card->mayLogInBox()->isChecked())
                      << QString::number(card->listRestrictedBox()->isChecked());
            card->codeEdit()->setText(QStringLiteral("01"));
            card->nameEdit()->setText(QStringLiteral("李四"));
            card->okButton()->click();
            // A duplicate code keeps the card open with the typed name.
            afterDuplicate << QString::number(card->isVisible()) << card->nameEdit()->text();
            card->cancelButton()->click();
        });
        list.button(QStringLiteral("新增.&A"))->click();

        // After a save the card is reset: empty code and name, may-log-in ticked again and the
        // restriction cleared.
        QCOMPARE(afterSave, QStringList({"", "", "1", "0"}));
        // One message per save attempt, in order.
        QCOMPARE(company_.messages->infos, QStringList({kOk, QStringLiteral("错误:编号重复故不能保存!!!")}));
        QCOMPARE(afterDuplicate, QStringList({"1", "李四"}));
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from kh_yhyinfo where kh_no = '01' and kh_xm = '张三'"
                                                " and kh_lxdw = '13800000000' and kh_isczy = 1 and kh_isgly = 0 and kh_jbxx = 1")),
                 1);
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from kh_yhyinfo where kh_xm = '李四'")), 0);
        // The list shows the new operator, on the last row, as the current one.
        const cs::DataSet* rows = list.grid()->dataSet();
        // 2 rows, the administrator and 张三; the data set's current record and the view's current
        // index both move to row 1.
        QCOMPARE(rows->recordCount(), 2);
        QCOMPARE(rows->current(), 1);
        QCOMPARE(rows->fieldValue(QStringLiteral("kh_xm")).toString(), QStringLiteral("张三"));
        QCOMPARE(list.grid()->view()->currentIndex().row(), 1);
    }

    void editThroughTheCard()
    {
        // 张三 has region 华东, and saving the edited card must leave kh_qy at 华东.
        const int zhang = addOperator(QStringLiteral("01"), QStringLiteral("张三"), QStringLiteral("华东"));
        // A second operator makes the selection matter.
        addOperator(QStringLiteral("02"), QStringLiteral("李四"));
        Tfrm_yhygl list;
        cs::test::SelectRow(list.grid(), QStringLiteral("autoid"), zhang);

        QStringList shown;
        cs::test::OnModal<Tfrm_yhydj>([&](Tfrm_yhydj* card) {
            shown << card->codeEdit()->text() << card->nameEdit()->text();
            card->nameEdit()->setText(QStringLiteral("张三丰"));
            card->mayLogInBox()->setChecked(false);
            card->okButton()->click(); // an edited card closes once saved
        });
        list.button(QStringLiteral("编辑.&E"))->click();

        QCOMPARE(shown, QStringList({"01", "张三"}));
        QCOMPARE(company_.messages->infos, QStringList{kOk});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from kh_yhyinfo where autoid = ? and kh_xm = '张三丰'"
                                                " and kh_isczy = 0 and kh_qy = '华东'"),
                                 {zhang}),
                 1);
        // The list stays on the edited operator and shows the new name.
        QCOMPARE(list.grid()->dataSet()->fieldValue(QStringLiteral("autoid")).toInt(), zhang);
        QCOMPARE(list.grid()->dataSet()->fieldValue(QStringLiteral("kh_xm")).toString(), QStringLiteral("张三丰"));
    }

    void cardEnterWalksTheFields()
    {
        // Constructed with 0 and shown without exec, so keys can be sent and the focus read.
        Tfrm_yhydj card(0);
        card.show();
        QVERIFY(QTest::qWaitForWindowActive(&card));
        card.codeEdit()->setFocus();
        QList<QWidget*> visited;
        // Six Returns from the code edit must visit the next six widgets in order, ending on OK
        // without pressing it.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited,
                 (QList<QWidget*>{card.nameEdit(), card.phoneEdit(), card.mayLogInBox(), card.administratorBox(), card.listRestrictedBox(),
                                  card.okButton()}));
        QVERIFY(company_.messages->infos.isEmpty()); // Enter alone saves nothing
        // The code takes at most 2 characters and the name at most 10.
        QCOMPARE(card.codeEdit()->maxLength(), 2);
        QCOMPARE(card.nameEdit()->maxLength(), 10);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("No keeps him") << false;
        QTest::newRow("Yes deletes him") << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, answer);
        const int zhang = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
        Tfrm_yhygl list;
        cs::test::SelectRow(list.grid(), QStringLiteral("autoid"), zhang);
        // The recorder answers the delete question with this value.
        company_.messages->answers = {answer};
        list.button(QStringLiteral("删除.&D"))->click();

        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("是否删除当前记录")});
        QCOMPARE(company_.messages->infos, answer ? QStringList{QStringLiteral("删除成功!!!")} : QStringList{});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from kh_yhyinfo where autoid = ?"), {zhang}), answer ? 0 : 1);
        // With 张三 and the administrator, the grid keeps 2 rows on No and 1 on Yes.
        QCOMPARE(list.grid()->model()->rowCount(), answer ? 1 : 2);
        // locate gives a negative index once the autoid is gone.
        QCOMPARE(list.grid()->dataSet()->locate(QStringLiteral("autoid"), zhang) >= 0, !answer);
    }

    void rightsAndRestrictionOpenForTheSelectedOperator()
    {
        const int zhang = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
        Tfrm_yhygl list;
        cs::test::SelectRow(list.grid(), QStringLiteral("autoid"), zhang);
        QString rightsFor, restrictionTitle;
        // Each handler only reads its dialog; the two dialogs open in turn, one per button, both
        // for the selected 张三.
        cs::test::OnModal<Tfrm_yhqx>([&](Tfrm_yhqx* screen) { rightsFor = screen->nameLabel()->text(); });
        list.button(QStringLiteral("权限"))->click();
        cs::test::OnModal<Tfrm_jbxxsq>([&](Tfrm_jbxxsq* screen) { restrictionTitle = screen->windowTitle(); });
        list.button(QStringLiteral("基本信息授权"))->click();
        QCOMPARE(rightsFor, QStringLiteral("张三"));
        QCOMPARE(restrictionTitle, QStringLiteral("基本信息授权表"));
    }

    // --- 用户权限 -------------------------------------------------------------

    void rightScreenAddsMissingRightsOnce()
    {
        const int zhang = addOperator(QStringLiteral("07"), QStringLiteral("张三"));
        // The rights catalogue size: the screen must give the operator one SYS_CZYQXB row per
        // sys_qxb row.
        const int catalogue = cs::test::Count(QStringLiteral("select count(*) from sys_qxb"));
        // Counts all of the operator's rights rows, granted or not.
        const auto rows = [&] { return cs::test::Count(QStringLiteral("select count(*) from SYS_CZYQXB where ryid = ?"), {zhang}); };
        QCOMPARE(rows(), 0);
        {
            // Opening the screen adds a row for each missing right, none granted; the inner scope
            // destroys it before the second opening.
            Tfrm_yhqx screen(zhang);
            QCOMPARE(screen.windowTitle(), QStringLiteral("用户权限"));
            QCOMPARE(screen.codeLabel()->text(), QStringLiteral("07"));
            QCOMPARE(screen.nameLabel()->text(), QStringLiteral("张三"));
            QCOMPARE(screen.grid()->model()->rowCount(), catalogue);
            QCOMPARE(grantedRights(zhang), 0);

            // The module shows once, on the first row of its run.
            const cs::DataSet* ds = screen.grid()->dataSet();
            int blanks = 0;
            for (int r = 0; r < ds->recordCount(); ++r) {
                const QString mk = ds->value(r, QStringLiteral("mk")).toString();
                // A row shows its module only where mk differs from the previous row's; for mk A,
                // A, B the texts are A, blank, B.
                const bool first = r == 0 || ds->value(r - 1, QStringLiteral("mk")).toString() != mk;
                QCOMPARE(screen.moduleText(r), first ? mk : QString());
                blanks += first ? 0 : 1;
            }
            // At least one module holds several rights, so some rows must be blank.
            QVERIFY(blanks > 0);
            QVERIFY(!screen.moduleText(0).isEmpty());
        }
        // A second opening adds nothing: the count stays at the catalogue size, not twice it.
        Tfrm_yhqx again(zhang);
        QCOMPARE(rows(), catalogue);
    }

    void enterConfirmsWithoutGrantingEveryRight()
    {
        const int zhang = addOperator(QStringLiteral("07"), QStringLiteral("张三"));
        Tfrm_yhqx screen(zhang);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // OK is the default and grant-all neither default nor auto-default, so Return in the grid
        // accepts the dialog instead of granting every right.
        QVERIFY(screen.okButton()->isDefault());
        QVERIFY(!screen.grantAllButton()->isDefault() && !screen.grantAllButton()->autoDefault());
        screen.grid()->view()->setFocus();
        QTest::keyClick(screen.grid()->view(), Qt::Key_Return);
        QVERIFY(!screen.isVisible());
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QCOMPARE(grantedRights(zhang), 0);
    }

    void rightScreenWritesEachTickAtOnce()
    {
        const int zhang = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
        Tfrm_yhqx screen(zhang);
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        TGrid* grid = screen.grid();
        // The autoid of the right on row 3, read before any toggle.
        const int rowId = grid->dataSet()->value(3, QStringLiteral("autoid")).toInt();
        const auto stored = [&] { return cs::test::Count(QStringLiteral("select qxzt from SYS_CZYQXB where autoid = ?"), {rowId}); };
        grid->view()->setFocus();
        // Column 2 holds the check box; Space toggles it on the current index.
        grid->view()->setCurrentIndex(grid->model()->index(3, 2));
        QTest::keyClick(grid->view(), Qt::Key_Space);
        // Each toggle is written to qxzt at once, with no save step: 1, then 0.
        QCOMPARE(stored(), 1);
        QCOMPARE(grantedRights(zhang), 1);
        QTest::keyClick(grid->view(), Qt::Key_Space);
        QCOMPARE(stored(), 0);
        // 说明 and 模块 cannot be changed.
        QVERIFY(!(grid->model()->flags(grid->model()->index(3, 0)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
        QVERIFY(!(grid->model()->flags(grid->model()->index(3, 1)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
        // Closing shows no message, since each tick was already stored.
        screen.closeButton()->click();
        QVERIFY(!screen.isVisible());
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void grantAllThenReset()
    {
        const int zhang = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
        const int catalogue = cs::test::Count(QStringLiteral("select count(*) from sys_qxb"));
        Tfrm_yhqx screen(zhang);
        screen.show();
        // Grant-all sets qxzt = 1 on every row and the grid shows every box ticked.
        screen.grantAllButton()->click();
        QCOMPARE(grantedRights(zhang), catalogue);
        const cs::DataSetModel* model = screen.grid()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            QCOMPARE(model->data(model->index(r, 2), Qt::CheckStateRole), QVariant(Qt::Checked));

        // Reset deletes every rights row of this operator and closes the screen.
        screen.resetButton()->click();
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from SYS_CZYQXB where ryid = ?"), {zhang}), 0);
        QVERIFY(!screen.isVisible());
        // The administrator's rights are not touched.
        QCOMPARE(grantedRights(cs::test::Count(QStringLiteral("select autoid from kh_yhyinfo where kh_no = '00'"))), catalogue);
    }

    // --- 基本信息授权表 -------------------------------------------------------

    void restrictionAddsFromTheRegisteredPicker()
    {
        const int zhang = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
        // The warehouse 01 restriction is stored before the screen opens, so the first grid starts
        // with 1 row.
        cs::AddListRestriction(*company_.dm, zhang, QStringLiteral("仓库"), QStringLiteral("01"), QStringLiteral("总仓"),
                               QStringLiteral("01"), 1);
        int picked = 0;
        // The registered 仓库 picker returns two choices, one already listed; picked counts the
        // calls.
        RegisterRestrictionPicker(QStringLiteral("仓库"), [&](QWidget*) {
            ++picked;
            return QVector<RestrictionChoice>{{QStringLiteral("01"), QStringLiteral("总仓"), QStringLiteral("01"), 1},
                                              {QStringLiteral("02"), QStringLiteral("门店"), QStringLiteral("02"), 2}};
        });
        Tfrm_jbxxsq screen(zhang);
        QStringList tabs;
        for (int i = 0; i < screen.tabs()->count(); ++i)
            tabs << screen.tabs()->tabText(i);
        // grid(i) belongs to tab i, in this order.
        QCOMPARE(tabs, QStringList({"仓库授权", "物料授权", "客户授权"}));
        const cs::DataSetModel* items = screen.grid(1)->model();
        QCOMPARE(items->headerData(0, Qt::Horizontal).toString(), QStringLiteral("物料代号"));
        QCOMPARE(screen.grid(2)->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("单位名称"));
        QCOMPARE(screen.grid(0)->model()->rowCount(), 1);

        QVERIFY(screen.addButton()->isEnabled());
        // 添加 calls the picker once and stores only the choice not yet listed.
        screen.addButton()->click();
        QCOMPARE(picked, 1);
        // The warehouse already on the list is not added twice.
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from SYS_JBXXSQ where RYID = ? and LX = '仓库'"), {zhang}), 2);
        // The added row stores the choice's four values as KZBH, KZMC, kzmm and kzid.
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from SYS_JBXXSQ where RYID = ? and LX = '仓库' and KZBH = '02'"
                                                " and KZMC = '门店' and kzmm = '02' and kzid = 2"),
                                 {zhang}),
                 1);
        QCOMPARE(screen.grid(0)->model()->rowCount(), 2);
        QVERIFY(company_.messages->infos.isEmpty());

        // No item picker yet: the item tab cannot add.
        screen.tabs()->setCurrentIndex(1);
        // No picker for the item tab: 添加 is disabled and carries a tooltip.
        QVERIFY(!screen.addButton()->isEnabled());
        QVERIFY(!screen.addButton()->toolTip().isEmpty());
        screen.tabs()->setCurrentIndex(0);
        // Back on the warehouse tab 添加 is enabled again, so the button follows the current tab.
        QVERIFY(screen.addButton()->isEnabled());
    }

    void restrictionDeletesTheSelectedRow()
    {
        const int zhang = addOperator(QStringLiteral("01"), QStringLiteral("张三"));
        // Two 单位 restrictions, which show on tab 2; their ids are returned for selecting and
        // checking.
        const int kept = cs::AddListRestriction(*company_.dm, zhang, QStringLiteral("单位"), QStringLiteral("A01"),
                                                QStringLiteral("甲公司"), QStringLiteral("00001001"), 5);
        const int gone = cs::AddListRestriction(*company_.dm, zhang, QStringLiteral("单位"), QStringLiteral("A02"),
                                                QStringLiteral("乙公司"), QStringLiteral("00001002"), 6);
        Tfrm_jbxxsq screen(zhang);
        // No picker is registered in this test, so 添加 starts disabled on the first tab.
        QVERIFY(!screen.addButton()->isEnabled());

        screen.tabs()->setCurrentIndex(1); // no items: nothing happens
        screen.deleteButton()->click();
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from SYS_JBXXSQ")), 2);

        screen.tabs()->setCurrentIndex(2);
        // Delete acts only on the selected row of the current tab's grid.
        cs::test::SelectRow(screen.grid(2), QStringLiteral("ID"), gone);
        screen.deleteButton()->click();
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from SYS_JBXXSQ where ID = ?"), {gone}), 0);
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from SYS_JBXXSQ where ID = ?"), {kept}), 1);
        QCOMPARE(screen.grid(2)->model()->rowCount(), 1);
        // Deleting asks nothing and reports nothing.
        QVERIFY(company_.messages->infos.isEmpty());
    }

    // --- 操作员密码更改 -------------------------------------------------------

    void passwordChangeRefusals_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("message");
        // "x" is wrong because the administrator's password is empty.
        QTest::newRow("wrong old password") << QStringLiteral("x") << QStringLiteral("abc") << QStringLiteral("abc")
                                            << QStringLiteral("原密码输入有误");
        // The old password is right (empty), but the new one and its confirmation differ.
        QTest::newRow("confirmation differs") << QString() << QStringLiteral("abc") << QStringLiteral("abd")
                                              << QStringLiteral("现密码与确认密码不一致!!!");
    }
    void passwordChangeRefusals()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, message);
        // Logged in as the shipped administrator, whose password is empty.
        logInAdministrator();
        Tfrm_czymm dialog;
        dialog.show();
        // The name is changed too; a refusal must not store it.
        dialog.nameEdit()->setText(QStringLiteral("老板"));
        dialog.oldPasswordEdit()->setText(oldPassword);
        dialog.newPasswordEdit()->setText(newPassword);
        dialog.confirmationEdit()->setText(confirmation);
        // save() returns false on a refusal and the dialog stays open.
        QVERIFY(!dialog.save());
        QCOMPARE(company_.messages->infos, QStringList{message});
        QVERIFY(dialog.isVisible());
        // The stored password is still empty.
        QVERIFY(cs::Authenticate(*company_.dm, QStringLiteral("管理员"), QString()));
        dialog.cancelButton()->click();
        // Cancelling after a refusal leaves the session name unchanged.
        QCOMPARE(cs::CurrentSession().operatorName, QStringLiteral("管理员"));
    }

    void passwordChangeThenLoginWithTheNewOne()
    {
        logInAdministrator();
        // Another client renamed him meanwhile: the dialog shows the stored name.
        cs::Exec(*company_.dm, QStringLiteral("update kh_yhyinfo set kh_xm = '老王' where kh_no = '00'"));
        Tfrm_czymm dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("操作员密码更改"));
        // The name is read from the database when the dialog is built, not from the session.
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("老王"));
        QCOMPARE(dialog.nameEdit()->maxLength(), 10);
        // The confirmation masks with '#', unlike the login dialog's '*'.
        QCOMPARE(dialog.confirmationEdit()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, dialog.confirmationEdit()),
                 int('#'));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        // Enter walks the fields; the password fields are typed as a user would.
        dialog.nameEdit()->setFocus();
        dialog.nameEdit()->setText(QStringLiteral("老板"));
        QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.oldPasswordEdit());
        // Return on the empty old-password field also moves on, to the new password.
        QTest::keyClick(dialog.oldPasswordEdit(), Qt::Key_Return);
        QTest::keyClicks(dialog.newPasswordEdit(), QStringLiteral("abc"));
        QTest::keyClick(dialog.newPasswordEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.confirmationEdit());
        QTest::keyClicks(dialog.confirmationEdit(), QStringLiteral("abc"));
        QTest::keyClick(dialog.confirmationEdit(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.saveButton());
        QVERIFY(company_.messages->infos.isEmpty());

        // Return on the confirmation only moved focus to 保存, so saving needs its own click.
        dialog.saveButton()->click();
        QCOMPARE(company_.messages->infos, QStringList{kOk});
        // A saved dialog stays open until cancelled.
        QVERIFY(dialog.isVisible());
        dialog.cancelButton()->click();
        // The session and the current operator both carry the saved name.
        QCOMPARE(cs::CurrentSession().operatorName, QStringLiteral("老板"));
        QCOMPARE(cs::CurrentOperator()->kh_xm(), QStringLiteral("老板"));

        // Logs out so run() starts with nobody, and clears messages so only the login's refusals
        // are counted.
        cs::SetCurrentOperator(nullptr);
        company_.messages->infos.clear();
        cs::test::OnModal<Tfrm_login>([](Tfrm_login* login) {
            login->nameBox()->setEditText(QStringLiteral("老板"));
            login->okButton()->click(); // the old, empty password
            login->passwordEdit()->setText(QStringLiteral("abc"));
            login->okButton()->click();
        });
        QVERIFY(Tfrm_login::run());
        // Only the empty-password try is refused; "abc" logs 老板 in.
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("密码不正确，请重新录入!!!")});
        QCOMPARE(cs::CurrentSession().operatorName, QStringLiteral("老板"));
    }

private:
    void logInAdministrator()
    {
        // A failed Authenticate stops at QVERIFY; otherwise the result is moved into
        // SetCurrentOperator.
        auto op = cs::Authenticate(*company_.dm, QStringLiteral("管理员"), QString());
        QVERIFY(op);
        cs::SetCurrentOperator(std::move(op));
    }

    // Opened by init with nobody logged in and closed by cleanup for each test.
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestOperatorScreens)
#include "test_operator_screens.moc"
