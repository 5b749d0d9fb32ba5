// The warehouse list "仓库资料" with its card and its use as a picker, and the
// in/out type list "出入类型" with its card, on a fresh SQLite company.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/InOutTypes.h"
#include "core/inventory/Warehouses.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "support/CompanyDb.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "support/TestOperator.h"
#include "ui/frame/Commands.h"
#include "ui/inventory/Tfrm_ckdj.h"
#include "ui/inventory/Tfrm_ckzl.h"
#include "ui/inventory/Tfrm_crlx.h"
#include "ui/inventory/Tfrm_crlxdj.h"
#include "ui/inventory/WarehouseCommands.h"
#include "ui/widgets/RestrictionPickers.h"
#include "ui/widgets/TGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using cs::test::NewWarehouse;

namespace {

// Info messages after a successful save and a successful delete.
const QString kSaved = QStringLiteral("保存成功");
const QString kDeleted = QStringLiteral("删除成功");

// Reads the field from the grid's current record, so the check does not depend on column order.
QString currentText(TGrid* grid, const QString& field) { return grid->dataSet()->fieldValue(field).toString(); }

} // namespace

// Each case opens a company with Login::Nobody and, where it needs rights, logs in 仓管 with the
// rights named. cleanup unregisters the 仓库 restriction picker that RegisterWarehouseCommands
// installs.
class TestWarehouseScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }

    void init() { company_.open(cs::test::ScreenCompany::Login::Nobody); }

    void cleanup()
    {
        // Cleared before close, so a case that never registers the picker cannot find the one a
        // previous case left behind.
        RegisterRestrictionPicker(QStringLiteral("仓库"), nullptr);
        company_.close();
    }

    // --- 仓库资料 -------------------------------------------------------------

    void addThroughTheCard()
    {
        // ckzlxg is the right that lets the card save. The view-only cases use ckzlck.
        logIn({QStringLiteral("ckzlxg")});
        NewWarehouse(Tdm::current(), QStringLiteral("01"), QStringLiteral("总仓"));
        NewWarehouse(Tdm::current(), QStringLiteral("02"), QStringLiteral("门店"));
        Tfrm_ckzl list;
        QCOMPARE(list.windowTitle(), QStringLiteral("仓库资料"));
        // Column 2 is the warehouse name, which the picker test reads by index.
        QCOMPARE(cs::test::Titles(list.grid()), QStringList({"ID", "仓库编号", "仓库名称", "备注", "计算仓"}));
        // 选择 only appears when the list is opened as a picker.
        QVERIFY(!list.button(QStringLiteral("选择")));

        cs::test::OnModal<Tfrm_ckdj>([](Tfrm_ckdj* card) {
            QCOMPARE(card->windowTitle(), QStringLiteral("仓库资料登记"));
            QVERIFY(card->saveButton()->isEnabled());
            card->numberEdit()->setText(QStringLiteral("03"));
            card->nameEdit()->setText(QStringLiteral("成品仓"));
            card->remarkEdit()->setText(QStringLiteral("二楼"));
            // A checked box is stored as ck_jsf = 1 and shown checked in column 4.
            card->countedBox()->setChecked(true);
            card->saveButton()->click();
        });
        list.button(QStringLiteral("新增.&A"))->click();

        QCOMPARE(company_.messages->infos, QStringList{kSaved});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_ckinfo where CK_NO = '03' and CK_MC = '成品仓'"
                                                " and CK_BZ = '二楼' and ck_jsf = 1")),
                 1);
        // The new warehouse is appended as row 2 and becomes current.
        QCOMPARE(list.grid()->model()->rowCount(), 3);
        QCOMPARE(list.grid()->view()->currentIndex().row(), 2);
        QCOMPARE(currentText(list.grid(), QStringLiteral("CK_MC")), QStringLiteral("成品仓"));
        QCOMPARE(list.grid()->model()->data(list.grid()->model()->index(2, 4), Qt::CheckStateRole), QVariant(Qt::Checked));
    }

    void editKeepsTheEditedRow()
    {
        logIn({QStringLiteral("ckzlxg")});
        NewWarehouse(Tdm::current(), QStringLiteral("01"), QStringLiteral("总仓"));
        const int shop = NewWarehouse(Tdm::current(), QStringLiteral("02"), QStringLiteral("门店"));
        NewWarehouse(Tdm::current(), QStringLiteral("03"), QStringLiteral("成品仓"));
        Tfrm_ckzl list;
        // 门店 sits at row 1 of three, and the edit must keep row 1 current.
        QCOMPARE(cs::test::SelectRow(list.grid(), QStringLiteral("ID"), shop), 1);

        QString shownNumber;
        cs::test::OnModal<Tfrm_ckdj>([&](Tfrm_ckdj* card) {
            // The card opens on the selected warehouse, which shows that 编辑 loads the current row.
            shownNumber = card->numberEdit()->text();
            card->nameEdit()->setText(QStringLiteral("东门店"));
            card->saveButton()->click();
        });
        list.button(QStringLiteral("编辑.&E"))->click();

        QCOMPARE(shownNumber, QStringLiteral("02"));
        QCOMPARE(company_.messages->infos, QStringList{kSaved});
        QCOMPARE(
            cs::test::Count(QStringLiteral("select count(*) from jc_ckinfo where ID = ? and CK_NO = '02' and CK_MC = '东门店'"), {shop}),
            1);
        QCOMPARE(list.grid()->view()->currentIndex().row(), 1);
        QCOMPARE(currentText(list.grid(), QStringLiteral("CK_MC")), QStringLiteral("东门店"));
    }

    void duplicateNumberIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("new warehouse") << QStringLiteral("新增.&A");
        QTest::newRow("renamed number") << QStringLiteral("编辑.&E");
    }
    // Whether a new warehouse or the edited 门店 takes number 01, it collides with 总仓. The card
    // stays open, nothing is written and 门店 stays current.
    void duplicateNumberIsRefused()
    {
        QFETCH(QString, button);
        logIn({QStringLiteral("ckzlxg")});
        NewWarehouse(Tdm::current(), QStringLiteral("01"), QStringLiteral("总仓"));
        const int shop = NewWarehouse(Tdm::current(), QStringLiteral("02"), QStringLiteral("门店"));
        Tfrm_ckzl list;
        cs::test::SelectRow(list.grid(), QStringLiteral("ID"), shop);

        bool stillOpen = false;
        cs::test::OnModal<Tfrm_ckdj>([&](Tfrm_ckdj* card) {
            card->numberEdit()->setText(QStringLiteral("01"));
            card->nameEdit()->setText(QStringLiteral("新仓"));
            card->saveButton()->click();
            // Read right after the click, this tells whether the refused save left the card open.
            stillOpen = card->isVisible();
        });
        list.button(button)->click();

        QVERIFY(stillOpen);
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:仓库编号：01 重复不能保存")});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_ckinfo")), 2);
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_ckinfo where CK_MC = '新仓'")), 0);
        QCOMPARE(currentText(list.grid(), QStringLiteral("CK_NO")), QStringLiteral("02"));
    }

    void viewOnlyOperatorCannotSave()
    {
        // With only ckzlck, the card opens with its save button disabled.
        logIn({QStringLiteral("ckzlck")});
        NewWarehouse(Tdm::current(), QStringLiteral("01"), QStringLiteral("总仓"));
        Tfrm_ckzl list;
        bool saveEnabled = true;
        cs::test::OnModal<Tfrm_ckdj>([&](Tfrm_ckdj* card) { saveEnabled = card->saveButton()->isEnabled(); });
        list.button(QStringLiteral("编辑.&E"))->click();
        QVERIFY(!saveEnabled);
    }

    void deleteWarehouse_data()
    {
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("infos");
        QTest::addColumn<int>("left");
        const QStringList asked{QStringLiteral("确定删除当前记录吗")};
        // View only: no question, 无权限, and both warehouses remain. Full right, answered No: asked,
        // no info, both remain. Full right, answered Yes: asked, deleted, one left.
        QTest::newRow("view only") << QStringLiteral("ckzlck") << true << QStringList() << QStringList{"无权限"} << 2;
        QTest::newRow("full, answered no") << QStringLiteral("ckzlxg") << false << asked << QStringList() << 2;
        QTest::newRow("full, answered yes") << QStringLiteral("ckzlxg") << true << asked << QStringList{kDeleted} << 1;
    }
    void deleteWarehouse()
    {
        QFETCH(QString, right);
        QFETCH(bool, answer);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, infos);
        QFETCH(int, left);
        logIn({right});
        NewWarehouse(Tdm::current(), QStringLiteral("01"), QStringLiteral("总仓"));
        const int shop = NewWarehouse(Tdm::current(), QStringLiteral("02"), QStringLiteral("门店"));
        Tfrm_ckzl list;
        cs::test::SelectRow(list.grid(), QStringLiteral("ID"), shop);
        // Queued answer for the delete question. The view-only row never consumes it.
        company_.messages->answers = {answer};

        list.button(QStringLiteral("删除"))->click();

        QCOMPARE(company_.messages->questions, questions);
        QCOMPARE(company_.messages->infos, infos);
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_ckinfo")), left);
        // 门店 survives exactly when two warehouses remain.
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_ckinfo where ID = ?"), {shop}), left == 2 ? 1 : 0);
        QCOMPARE(list.grid()->model()->rowCount(), left);
    }

    // As a picker on documents the list offers only the warehouses the
    // operator may use; the restriction picker offers all of them.
    void pickers()
    {
        // Worked case: the operator may use only 门店 (02). The document picker therefore offers
        // just 门店, while the restriction picker offers both 总仓 and 门店.
        NewWarehouse(Tdm::current(), QStringLiteral("01"), QStringLiteral("总仓"));
        const int shop = NewWarehouse(Tdm::current(), QStringLiteral("02"), QStringLiteral("门店"));
        const int me = logIn({QStringLiteral("ckzlxg")});
        // kh_jbxx is set to 1 on the operator's own row before the restriction is added.
        cs::Exec(*company_.dm, QStringLiteral("update kh_yhyinfo set kh_jbxx = 1 where autoid = ?"), {me});
        cs::AddListRestriction(*company_.dm, me, QStringLiteral("仓库"), QStringLiteral("02"), QStringLiteral("门店"), QStringLiteral("02"),
                               shop);
        // The operator logs in again after the flag and restriction are stored, and the picker
        // below offers only 门店.
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("仓管")));

        QStringList offered;
        cs::test::OnModal<Tfrm_ckzl>([&](Tfrm_ckzl* picker) {
            offered = cs::test::ColumnTexts(picker->grid(), 2);
            // 门店 is the only row offered, so 选择 returns it without a row being selected first.
            picker->button(QStringLiteral("选择"))->click();
        });
        // pick returns an optional carrying the chosen row's id, number and name. It is empty when
        // the picker closes without a choice.
        const std::optional<WarehouseChoice> forDocument = Tfrm_ckzl::pick(nullptr, true);
        QCOMPARE(offered, QStringList{QStringLiteral("门店")});
        QVERIFY(forDocument);
        QCOMPARE(forDocument->id, shop);
        QCOMPARE(forDocument->number, QStringLiteral("02"));
        QCOMPARE(forDocument->name, QStringLiteral("门店"));

        // Closed without a choice.
        cs::test::OnModal<Tfrm_ckzl>([](Tfrm_ckzl* picker) { picker->button(QStringLiteral("退出.&Q"))->click(); });
        QVERIFY(!Tfrm_ckzl::pick(nullptr, true));

        // Registering the commands makes the 仓库 restriction picker findable. cleanup removes it
        // again.
        cs::RegisterWarehouseCommands();
        const RestrictionPicker restrictionPicker = FindRestrictionPicker(QStringLiteral("仓库"));
        QVERIFY(restrictionPicker);
        cs::test::OnModal<Tfrm_ckzl>([&](Tfrm_ckzl* picker) {
            offered = cs::test::ColumnTexts(picker->grid(), 2);
            cs::test::SelectRow(picker->grid(), QStringLiteral("CK_NO"), QStringLiteral("02"));
            cs::test::DoubleClickCurrentRow(picker->grid()->view());
        });
        // The restriction picker returns a vector. The double click on 02 yields exactly one
        // entry, whose code and matchCode are both 02.
        const QVector<RestrictionChoice> chosen = restrictionPicker(nullptr);
        QCOMPARE(offered, QStringList({"总仓", "门店"}));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0].code, QStringLiteral("02"));
        QCOMPARE(chosen[0].name, QStringLiteral("门店"));
        QCOMPARE(chosen[0].matchCode, QStringLiteral("02"));
        QCOMPARE(chosen[0].id, shop);
    }

    void commandsOpenTheirScreens_data()
    {
        // Each command must open a modal dialog titled as shown. 导航:基本资料 opens the 基本资料 value list
        // screen.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("仓库资料") << QStringLiteral("仓库资料") << QStringLiteral("仓库资料");
        QTest::newRow("出入类型") << QStringLiteral("出入类型") << QStringLiteral("出入类型");
        QTest::newRow("导航:基本资料") << QStringLiteral("导航:基本资料") << QStringLiteral("基本资料");
    }
    void commandsOpenTheirScreens()
    {
        QFETCH(QString, command);
        QFETCH(QString, title);
        // The view-only right suffices to open these screens.
        logIn({QStringLiteral("ckzlck")});
        cs::RegisterWarehouseCommands();
        QString opened;
        cs::test::OnModal<QDialog>([&](QDialog* screen) { opened = screen->windowTitle(); });
        // RunCommand must report success, and the handler records the title of the dialog it
        // opens.
        QVERIFY(cs::RunCommand(command, nullptr));
        QCOMPARE(opened, title);
    }

    // --- 出入类型 -------------------------------------------------------------

    void inOutTypes()
    {
        // One receipt type and one issue type. The grid's second column shows them as 入库 and 出库 in
        // insertion order.
        cs::SaveInOutType(*company_.dm, {0, QStringLiteral("盘盈"), cs::InOutKind::Receipt});
        const int loss = cs::SaveInOutType(*company_.dm, {0, QStringLiteral("领料"), cs::InOutKind::Issue});
        Tfrm_crlx list;
        QCOMPARE(list.windowTitle(), QStringLiteral("出入类型"));
        QCOMPARE(cs::test::Titles(list.grid()), QStringList({"名称", "出入类型"}));
        QCOMPARE(cs::test::ColumnTexts(list.grid(), 1), QStringList({"入库", "出库"}));

        // A new type: an empty name is refused and the card stays open.
        QStringList choices;
        // The first save with an empty name is refused and leaves the card open. The second save
        // stores 退料 as an issue, with djlb 'C', and it is appended as row 2.
        cs::test::OnModal<Tfrm_crlxdj>([&](Tfrm_crlxdj* card) {
            QCOMPARE(card->windowTitle(), QStringLiteral("出入类型登记"));
            for (int i = 0; i < card->kindBox()->count(); ++i)
                choices << card->kindBox()->itemText(i);
            card->saveButton()->click();
            QVERIFY(card->isVisible());
            card->nameEdit()->setText(QStringLiteral("退料"));
            card->kindBox()->setCurrentText(QStringLiteral("出库"));
            card->saveButton()->click();
        });
        list.button(QStringLiteral("新增.&A"))->click();
        QCOMPARE(choices, QStringList({"入库", "出库"}));
        // The refusal and the later success are recorded in that order.
        QCOMPARE(company_.messages->infos, QStringList({QStringLiteral("错误:出入类型不能为空!!!"), kSaved}));
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_QTCRLX where crlx = '退料' and djlb = 'C'")), 1);
        QCOMPARE(list.grid()->view()->currentIndex().row(), 2);

        // Editing shows the stored kind and turns an issue type into a receipt type.
        cs::test::SelectRow(list.grid(), QStringLiteral("id"), loss);
        QString shownKind;
        cs::test::OnModal<Tfrm_crlxdj>([&](Tfrm_crlxdj* card) {
            shownKind = card->kindBox()->currentText();
            card->kindBox()->setCurrentText(QStringLiteral("入库"));
            card->saveButton()->click();
        });
        list.button(QStringLiteral("编辑.&E"))->click();
        QCOMPARE(shownKind, QStringLiteral("出库"));
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_QTCRLX where id = ? and crlx = '领料' and djlb = 'R'"), {loss}),
                 1);
        QCOMPARE(cs::test::ColumnTexts(list.grid(), 1), QStringList({"入库", "入库", "出库"}));
        QCOMPARE(list.grid()->view()->currentIndex().row(), 1);

        // The edited 领料 is still current, so 删除 removes it and leaves 盘盈 and 退料.
        company_.messages->infos.clear();
        company_.messages->answers = {true};
        list.button(QStringLiteral("删除"))->click();
        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("删除当前记录吗")});
        QCOMPARE(company_.messages->infos, QStringList{kDeleted});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_QTCRLX where id = ?"), {loss}), 0);
        QCOMPARE(cs::test::ColumnTexts(list.grid(), 0), QStringList({"盘盈", "退料"}));
    }

private:
    // Saves and logs in the operator "仓管" with exactly these rights; his autoid.
    int logIn(const QStringList& rights)
    {
        // MakeOperator returns the operator's autoid, which pickers() uses to update the
        // operator's row.
        const int id = cs::test::MakeOperator(*company_.dm, QStringLiteral("仓管"), QStringLiteral("01"), rights);
        // qFatal aborts the whole test run, not just this case, so no later check runs as an
        // operator who is not logged in.
        if (!cs::test::LogIn(*company_.dm, QStringLiteral("仓管")))
            qFatal("login refused");
        return id;
    }

    // Opened in init and closed in cleanup for every case. It also records the info messages and
    // questions, and supplies the queued answers.
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestWarehouseScreens)
#include "test_warehouse_screens.moc"
