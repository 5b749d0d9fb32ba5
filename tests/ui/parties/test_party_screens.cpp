// The party list "单位资料管理" with its card "单位资料", the find dialog, the
// spreadsheet import and the registered commands, on a fresh SQLite company.
#include "PartyTestSupport.h"

#include "core/entities/TJC_WPINFO.h"
#include "core/inventory/Items.h"
#include "core/system/Operators.h"
#include "core/frame/TWEXTOOL.h"
#include "support/ModalDialog.h"
#include "ui/frame/Commands.h"
#include "ui/inventory/ItemPickDialog.h"
#include "ui/parties/PartyCommands.h"
#include "ui/parties/PartyImportBox.h"
#include "ui/parties/PartyRestrictionPicker.h"
#include "ui/parties/Tfrm_cz.h"
#include "ui/parties/Tfrm_dwgl.h"
#include "ui/parties/Tfrm_dwzl.h"
#include "ui/widgets/ImportFile.h"
#include "ui/widgets/RestrictionPickers.h"
#include "ui/widgets/TabHost.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace party_test;

namespace {

// The question the list asks before deleting. deleteCases expects it only where the delete gets as
// far as asking.
const QString kAskDelete = QStringLiteral("删除当前记录吗?");

// Writes the lines as UTF-8 text joined by newlines, with no trailing newline, and returns the
// file path. If the file cannot be opened it returns an empty string, which the import asker would
// then return as the chosen path.
QString writeSheet(const QTemporaryDir& dir, const QString& name, const QStringList& lines)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(lines.join(QLatin1Char('\n')).toUtf8());
    return path;
}

// The title row of the import sheets, in the column order the data rows below follow. The import
// skips it and counts it as sheet row 1 in its messages.
const QString kTitleRow = QStringLiteral("单位编号,单位名称,联系人,联系电话,类型,备注,传真号码,手机号码,单位地址");

} // namespace

// These tests drive the party list, its card, the find dialog, the import box and the registered
// commands. Each test starts from an empty company opened as the administrator.
class TestPartyScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }
    void init() { company_.open(cs::test::ScreenCompany::Login::Administrator); }
    void cleanup()
    {
        // Removes the import file asker set by the import tests so later tests do not answer file
        // prompts with a stale path.
        SetImportFileAsker(nullptr);
        company_.close();
    }

    // --- the list ------------------------------------------------------------

    void drillDownAndBack()
    {
        // In this tree 华东客户 is a customer category over 上海甲 (K) and 上海乙 (G). 北京丙 is a top-level
        // customer and 广州丁 a top-level supplier.
        const Tree t = makeTree();
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        screen.show();
        TGrid* grid = screen.grid();
        QCOMPARE(screen.windowTitle(), QStringLiteral("单位资料管理"));
        QCOMPARE(Titles(grid),
                 QStringList({"标志", "单位编号", "单位名称", "联系人", "联系电话", "类型", "停用否", "含税否", "传真号码", "手机号码",
                              "单位地址"}));
        // The button appears only when the list is used as a picker, as in
        // managementPicksAPartyForTheList, not in the Screen use.
        QVERIFY(!screen.button(QStringLiteral("选择")));
        // The top level: customers only.
        QCOMPARE(column(grid), QStringList({"华东客户", "北京丙"}));
        // dw_SFXJ holds * for a party that has parties below it. Only 华东客户 has any here.
        QCOMPARE(column(grid, QStringLiteral("dw_SFXJ")), QStringList({"*", ""}));
        // The label shows the 1-based current row and the row count, so 【2/2】 after selecting the
        // second of two rows.
        QCOMPARE(screen.statusLabel()->text(), QStringLiteral("当前数据：【1/2】"));
        selectRow(grid, QStringLiteral("ID"), t.beijing);
        QCOMPARE(screen.statusLabel()->text(), QStringLiteral("当前数据：【2/2】"));

        // Row 1 is 北京丙, which has nothing below it, so the double click leaves openedLevels empty.
        // Row 0, 华东客户, opens its level.
        doubleClickRow(grid, 1); // a party without children opens nothing
        QVERIFY(screen.openedLevels().isEmpty());
        doubleClickRow(grid, 0);
        // openedLevels records the code of each category opened, from the top down, and
        // currentParent is the last of them.
        QCOMPARE(screen.openedLevels(), QStringList{PartyCode(Tdm::current(), t.east)});
        QCOMPARE(screen.currentParent(), PartyCode(Tdm::current(), t.east));
        // Below a category every kind shows.
        QCOMPARE(column(grid), QStringList({"上海甲", "上海乙"}));

        // "返回" first drops a filter, then goes up, then closes the screen.
        screen.searchField()->setCurrentIndex(1);
        // Index 1 of the search field is 单位名称, so the text 乙 filters the level down to 上海乙.
        screen.searchText()->setText(QStringLiteral("乙"));
        screen.button(QStringLiteral("查找"))->click();
        QCOMPARE(column(grid), QStringList{"上海乙"});
        // Each 返回 undoes one step: first the filter, then the opened level, and only at the top
        // level with no filter does it close the screen.
        screen.button(QStringLiteral("返回"))->click();
        QCOMPARE(column(grid), QStringList({"上海甲", "上海乙"}));
        QCOMPARE(screen.openedLevels().size(), 1);
        screen.button(QStringLiteral("返回"))->click();
        QVERIFY(screen.openedLevels().isEmpty());
        QCOMPARE(column(grid), QStringList({"华东客户", "北京丙"}));
        // After going up, the category just left becomes the current row, not the first row.
        QCOMPARE(currentValue(grid), QStringLiteral("华东客户")); // the category just left
        QVERIFY(screen.isVisible());
        screen.button(QStringLiteral("返回"))->click();
        QVERIFY(!screen.isVisible());
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void listRestrictionLimitsTheTopLevel()
    {
        const Tree t = makeTree();
        cs::OperatorCard card;
        card.code = QStringLiteral("05");
        card.name = QStringLiteral("限制员");
        card.listRestricted = true;
        // Saves an operator whose lists are restricted, then gives them one allowed party: 北京丙 by
        // number, name, code and id.
        const int id = cs::SaveOperator(*company_.dm, card);
        cs::AddListRestriction(*company_.dm, id, QStringLiteral("单位"), QStringLiteral("K002"), QStringLiteral("北京丙"),
                               PartyCode(Tdm::current(), t.beijing), t.beijing);
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("限制员")));
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        // The restriction limits the top level to the allowed party. 华东客户 is hidden too.
        QCOMPARE(column(screen.grid()), QStringList{"北京丙"});
    }

    void addPartyThenTheNewRowIsCurrent()
    {
        const Tree t = makeTree();
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        screen.show();
        QStringList tabs;
        // Fills every field of the new party's card and saves it. The tab captions are recorded to
        // check the card shows its item tab.
        cs::test::OnModal<Tfrm_dwzl>([&](Tfrm_dwzl* card) {
            for (int i = 0; i < card->tabs()->count(); ++i)
                tabs << card->tabs()->tabText(i);
            card->numberEdit()->setText(QStringLiteral("K003"));
            card->nameEdit()->setText(QStringLiteral("深圳戊"));
            card->contactEdit()->setText(QStringLiteral("王五"));
            card->phoneEdit()->setText(QStringLiteral("0755-1"));
            card->addressEdit()->setText(QStringLiteral("深圳市"));
            card->faxEdit()->setText(QStringLiteral("0755-2"));
            card->mobileEdit()->setText(QStringLiteral("13800000003"));
            card->printFormatBox()->setCurrentText(QStringLiteral("打印格式二"));
            card->taxIncludedBox()->setChecked(true);
            card->saveButton()->click();
        });
        screen.button(QStringLiteral("新增.&A"))->click();
        QCOMPARE(tabs, QStringList({"基本资料", "物品资料"}));
        // A party added at the top level gets dw_sjbm 00000. The checked box is stored as dw_hsf 1
        // and the unset stopped flag as dw_tyf 0. The mnemonic SZW was never typed, so the save
        // fills it in.
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc = '深圳戊' and dw_no = 'K003'"
                                      " and dw_lx = 'K' and dw_sjbm = '00000' and dw_lxr = '王五' and dw_lxdh = '0755-1'"
                                      " and dw_khdz = '深圳市' and dw_czhm = '0755-2' and dw_sjhm = '13800000003'"
                                      " and dw_dygs = '打印格式二' and dw_hsf = 1 and dw_tyf = 0 and dw_zjm = 'SZW'")),
                 1);
        QCOMPARE(column(screen.grid()), QStringList({"华东客户", "北京丙", "深圳戊"}));
        // The new party is appended as the last row and made current.
        QCOMPARE(screen.grid()->view()->currentIndex().row(), 2);
        QCOMPARE(currentValue(screen.grid()), QStringLiteral("深圳戊"));

        // Inside a category the new party goes below it; the list returns to the top.
        doubleClickRow(screen.grid(), 0);
        cs::test::OnModal<Tfrm_dwzl>([](Tfrm_dwzl* card) {
            card->nameEdit()->setText(QStringLiteral("上海丙"));
            card->saveButton()->click();
        });
        screen.button(QStringLiteral("新增.&A"))->click();
        // The new 上海丙 is stored below 华东客户, taking that party's code as dw_sjbm.
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc = '上海丙' and dw_lx = 'K' and dw_sjbm = ?"),
                       {PartyCode(Tdm::current(), t.east)}),
                 1);
        // After the save the list is back at the top level, and the current row is 深圳戊 again.
        QVERIFY(screen.openedLevels().isEmpty());
        QCOMPARE(currentValue(screen.grid()), QStringLiteral("深圳戊"));
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void addUnderSelectedMakesItACategory()
    {
        const Tree t = makeTree();
        Tfrm_dwgl screen(QStringLiteral("G"), Tfrm_dwgl::Use::Screen);
        // The supplier list's top level holds only 广州丁, which is therefore the selected row for
        // 分类新增.
        QCOMPARE(column(screen.grid()), QStringList{"广州丁"});
        cs::test::OnModal<Tfrm_dwzl>([](Tfrm_dwzl* card) {
            card->nameEdit()->setText(QStringLiteral("广州分店"));
            card->saveButton()->click();
        });
        screen.button(QStringLiteral("分类新增"))->click();
        // The party added through 分类新增 is stored below the selected 广州丁 and with kind K, as the
        // card saves it.
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc = '广州分店' and dw_lx = 'K' and dw_sjbm = ?"),
                       {PartyCode(Tdm::current(), t.guangzhou)}),
                 1);
        // Having a party below it marks 广州丁 as a category in the database.
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where ID = ? and dw_SFXJ = '*'"), {t.guangzhou}), 1);
        QCOMPARE(currentValue(screen.grid(), QStringLiteral("ID")).toInt(), t.guangzhou);
        // The current row stays on 广州丁 and shows the refreshed * flag.
        QCOMPARE(currentValue(screen.grid(), QStringLiteral("dw_SFXJ")), QStringLiteral("*"));
    }

    void deleteCases_data()
    {
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<QString>("party"); // empty: an empty list
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("infos");
        QTest::addColumn<bool>("deleted");
        const QStringList ask{kAskDelete};
        // A category is asked about first and only then refused because parties sit below it, so
        // nothing is deleted.
        QTest::newRow("category") << false << QStringLiteral("华东客户") << true << ask << QStringList{"错误:有下级节点，故不能删除!!!"}
                                  << false;
        // With only dwzlck the operator is refused before any question is asked.
        QTest::newRow("view-only operator") << true << QStringLiteral("北京丙") << true << QStringList{} << QStringList{"无删除权限!!!"}
                                            << false;
        // No tree is made, so the list is empty and the refusal comes without a question.
        QTest::newRow("empty list") << false << QString() << true << QStringList{} << QStringList{"没有要删除的记录"} << false;
        QTest::newRow("answered No") << false << QStringLiteral("北京丙") << false << ask << QStringList{} << false;
        QTest::newRow("answered Yes") << false << QStringLiteral("北京丙") << true << ask << QStringList{} << true;
    }
    void deleteCases()
    {
        QFETCH(bool, viewOnly);
        QFETCH(QString, party);
        QFETCH(bool, answer);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, infos);
        QFETCH(bool, deleted);
        // The empty-list row skips the tree so the screen opens with no rows.
        if (!party.isEmpty())
            makeTree();
        if (viewOnly) {
            cs::test::MakeOperator(*company_.dm, QStringLiteral("查看员"), QStringLiteral("01"), {QStringLiteral("dwzlck")});
            QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("查看员")));
        }
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        if (!party.isEmpty())
            QVERIFY(selectRow(screen.grid(), QStringLiteral("dw_mc"), party) >= 0);
        // Queues one answer for the delete question. Rows that never ask leave it unused.
        company_.messages->answers = {answer};
        screen.button(QStringLiteral("删除"))->click();

        QCOMPARE(company_.messages->questions, questions);
        QCOMPARE(company_.messages->infos, infos);
        if (party.isEmpty())
            return;
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc = ?"), {party}), deleted ? 0 : 1);
        QCOMPARE(column(screen.grid()).contains(party), !deleted);
        // The top level starts with 华东客户 and 北京丙, so a delete leaves one row and a refusal leaves
        // two.
        QCOMPARE(screen.grid()->model()->rowCount(), deleted ? 1 : 2);
    }

    void searchPanel_data()
    {
        QTest::addColumn<int>("field"); // 单位编号, 单位名称, 联系人
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("locate");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("current");
        // The top-level customers once 北京东 (number K003, contact 李小龙) is added, in list order.
        const QStringList all{"华东客户", "北京丙", "北京东"};
        QTest::newRow("filter by name") << 1 << QStringLiteral("北京") << false << QStringList{"北京丙", "北京东"}
                                        << QStringLiteral("北京丙");
        // The contacts 李四 and 李小龙 contain 李, so both 北京 parties remain.
        QTest::newRow("filter by contact") << 2 << QStringLiteral("李") << false << QStringList{"北京丙", "北京东"}
                                           << QStringLiteral("北京丙");
        // k00 matches K001, K002 and K003 regardless of case, so nothing is filtered out and the
        // first row stays current.
        QTest::newRow("filter ignores case") << 0 << QStringLiteral("k00") << false << all << QStringLiteral("华东客户");
        // A filter with no match leaves the grid empty, so the current value reads as an empty
        // string.
        QTest::newRow("filter without match") << 1 << QStringLiteral("上海") << false << QStringList{} << QString();
        // Locate keeps every row and moves the current row to the exact match.
        QTest::newRow("locate an exact number") << 0 << QStringLiteral("K003") << true << all << QStringLiteral("北京东");
        // 北京 equals no name in full, so locate moves nothing and the first row stays current.
        QTest::newRow("locate needs the whole text") << 1 << QStringLiteral("北京") << true << all << QStringLiteral("华东客户");
    }
    void searchPanel()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, locate);
        QFETCH(QStringList, shown);
        QFETCH(QString, current);
        makeTree();
        NewParty(Tdm::current(), QStringLiteral("北京东"), QStringLiteral("K"),
                 {.number = QStringLiteral("K003"), .contact = QStringLiteral("李小龙")});
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        // Filter is the default mode and the search field offers three fields. Checking the locate
        // button switches the mode for one case.
        QVERIFY(screen.filterButton()->isChecked());
        QCOMPARE(screen.searchField()->count(), 3);
        screen.searchField()->setCurrentIndex(field);
        screen.searchText()->setText(text);
        if (locate)
            screen.locateButton()->setChecked(true);
        QTest::keyClick(screen.searchText(), Qt::Key_Return); // Enter runs "查找" as well
        QCOMPARE(column(screen.grid()), shown);
        QCOMPARE(currentValue(screen.grid()), current);
    }

    void findDialogOfTheList()
    {
        makeTree();
        NewParty(Tdm::current(), QStringLiteral("北京东"), QStringLiteral("K"), {.number = QStringLiteral("K003")});
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        QStringList captions;
        // A field the list does not show: the mnemonic, in lower case.
        cs::test::OnModal<Tfrm_cz>([&](Tfrm_cz* box) {
            for (int i = 0; i < box->fieldBox()->count(); ++i)
                captions << box->fieldBox()->itemText(i);
            QVERIFY(box->filterButton()->isChecked());
            box->fieldBox()->setCurrentText(QStringLiteral("助记码"));
            box->valueEdit()->setText(QStringLiteral(" bj "));
            box->okButton()->click();
        });
        screen.menuAction(QStringLiteral("查找"))->trigger();
        // The dialog offers eight fields, including 助记码, which the list does not show as a column.
        QCOMPARE(captions, QStringList({"单位编号", "单位名称", "联系人", "联系电话", "手机号码", "传真号码", "单位地址", "助记码"}));
        QCOMPARE(column(screen.grid()), QStringList({"北京丙", "北京东"}));
        // 取消查找 restores the full top level after the filter.
        screen.menuAction(QStringLiteral("取消查找"))->trigger();
        QCOMPARE(column(screen.grid()), QStringList({"华东客户", "北京丙", "北京东"}));

        // In locate mode the dialog moves the current row to the exact name and leaves all three
        // rows listed.
        cs::test::OnModal<Tfrm_cz>([](Tfrm_cz* box) {
            box->fieldBox()->setCurrentText(QStringLiteral("单位名称"));
            box->valueEdit()->setText(QStringLiteral("北京东"));
            box->locateButton()->setChecked(true);
            box->okButton()->click();
        });
        screen.menuAction(QStringLiteral("查找"))->trigger();
        QCOMPARE(column(screen.grid()).size(), 3);
        QCOMPARE(currentValue(screen.grid()), QStringLiteral("北京东"));

        // Cancel changes nothing.
        cs::test::OnModal<Tfrm_cz>([](Tfrm_cz* box) {
            box->valueEdit()->setText(QStringLiteral("华东"));
            box->cancelButton()->click();
        });
        screen.menuAction(QStringLiteral("查找"))->trigger();
        QCOMPARE(column(screen.grid()).size(), 3);
    }

    void cutAndPasteMoveUnderTheLevel()
    {
        const Tree t = makeTree();
        // Added without a number, so it sits at the top level as a second party to cut together
        // with 北京丙.
        const int east2 = NewParty(Tdm::current(), QStringLiteral("北京东"), QStringLiteral("K"));
        const QString beijingCode = PartyCode(Tdm::current(), t.beijing);
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        screen.show();
        TGrid* grid = screen.grid();
        selectRow(grid, QStringLiteral("ID"), t.beijing);
        // Makes 北京丙 current, then adds 北京东 to the row selection, so the cut takes both selected
        // rows in that order.
        grid->view()->selectionModel()->select(grid->model()->index(grid->dataSet()->locate(QStringLiteral("ID"), east2), 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        screen.menuAction(QStringLiteral("剪切"))->trigger();
        QCOMPARE(screen.cutParties(), (QVector<int>{t.beijing, east2}));

        // Opens 华东客户 so that the paste moves the cut parties below it.
        doubleClickRow(grid, 0);
        screen.menuAction(QStringLiteral("粘贴"))->trigger();
        // Pasting sets each moved party's dw_sjbm to the opened category's code.
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where ID in (?, ?) and dw_sjbm = ?"),
                       {t.beijing, east2, PartyCode(Tdm::current(), t.east)}),
                 2);
        // Only the parent link changes. The moved party keeps its own code.
        QCOMPARE(PartyCode(Tdm::current(), t.beijing), beijingCode); // its own code stays
        QCOMPARE(column(grid), QStringList({"上海甲", "上海乙", "北京丙", "北京东"}));
        // The cut list is emptied after a paste.
        QVERIFY(screen.cutParties().isEmpty());
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void regenerateMnemonicsWithAWaitWindow()
    {
        makeTree();
        // Blanks every mnemonic so the regeneration has something to fill.
        cs::Exec(*company_.dm, QStringLiteral("update jc_dwinfo set dw_zjm = ''"));
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        screen.menuAction(QStringLiteral("重新生成助记码"))->trigger();
        // A single wait window with this text is shown, and it is closed again by the time the
        // action returns.
        QCOMPARE(company_.messages->waits, QStringList{"系统提示：正在生成助记码,请稍候"});
        QVERIFY(!company_.messages->waitOpen);
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_zjm = ''")), 0);
        // The mnemonic of the current row, 华东客户, is rebuilt as HDKH and shows in the grid without
        // reopening the screen.
        QCOMPARE(currentValue(screen.grid(), QStringLiteral("dw_zjm")), QStringLiteral("HDKH"));
    }

    // --- the card ------------------------------------------------------------

    void cardEnterWalksTheFields()
    {
        // A new card of kind K at the top level, since id 0 loads no party.
        Tfrm_dwzl card(0, QStringLiteral("K"), QStringLiteral("00000"));
        card.show();
        // Enter moves focus only once the window is active, so the loop waits for that before
        // pressing keys.
        QVERIFY(QTest::qWaitForWindowActive(&card));
        QCOMPARE(card.printFormatBox()->currentText(), QStringLiteral("打印格式一"));
        card.numberEdit()->setFocus();
        QList<QWidget*> visited;
        // Eleven presses of Enter, each recorded with the widget that has focus afterwards. The
        // eleventh lands on the save button without pressing it.
        for (int i = 0; i < 11; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(
            visited,
            (QList<QWidget*>{card.nameEdit(), card.contactEdit(), card.phoneEdit(), card.addressEdit(), card.faxEdit(), card.mobileEdit(),
                             card.mnemonicEdit(), card.printFormatBox(), card.stoppedBox(), card.taxIncludedBox(), card.saveButton()}));
        // Walking the fields with Enter never saves, so the table stays empty.
        QVERIFY(card.isVisible()); // Enter alone saves nothing
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo")), 0);
    }

    void cardSaveNeedsTheModifyRight_data()
    {
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("view") << QStringList{"dwzlck"} << false;
        QTest::newRow("modify") << QStringList{"dwzlck", "dwzlxg"} << true;
    }
    void cardSaveNeedsTheModifyRight()
    {
        QFETCH(QStringList, rights);
        QFETCH(bool, enabled);
        const Tree t = makeTree();
        cs::test::MakeOperator(*company_.dm, QStringLiteral("查看员"), QStringLiteral("01"), rights);
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("查看员")));
        // Opening by id with no kind and no parent loads the stored party, as the name shows.
        Tfrm_dwzl card(t.beijing, QString(), QString());
        QCOMPARE(card.nameEdit()->text(), QStringLiteral("北京丙"));
        // Saving needs dwzlxg as well as the view right dwzlck. With only dwzlck the button is
        // disabled.
        QCOMPARE(card.saveButton()->isEnabled(), enabled);
    }

    void cardSavesItsItemLines()
    {
        const Tree t = makeTree();
        const auto item = [](const char* number, const char* name) {
            cs::ItemCard c;
            c.number = QString::fromUtf8(number);
            c.name = QString::fromUtf8(name);
            c.model = QStringLiteral("M3");
            c.specText = QStringLiteral("10mm");
            c.unit = QStringLiteral("个");
            // Each item gets the same model, spec and unit, so the check on row 0 depends only on
            // the number and name passed in.
            return cs::SaveItem(Tdm::current(), c);
        };
        const int screw = item("W001", "螺丝"), nut = item("W002", "螺母"), washer = item("W003", "垫圈");
        cs::PartyCard party = cs::ReadPartyCard(*company_.dm, t.beijing);
        // Gives 北京丙 one item line for the screw before the card opens: price 1.5, last price 1.2,
        // registered 5 January 2024.
        cs::SavePartyCard(*company_.dm, party, {{screw, 1.5, 1.2, QDateTime(QDate(2024, 1, 5), QTime(0, 0))}});

        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        selectRow(screen.grid(), QStringLiteral("ID"), t.beijing);
        QStringList shown, titlesShown;
        bool numberEditable = true, priceEditable = false, lastPriceEditable = true;
        cs::test::OnModal<Tfrm_dwzl>([&](Tfrm_dwzl* card) {
            // Reads row 0 and its edit flags before any change: the item number (0) and last trade
            // price (6) are read-only, while the price (5) can be edited.
            const cs::DataSetModel* m = card->itemGrid()->model();
            titlesShown = Titles(card->itemGrid());
            for (int c = 0; c < m->columnCount(); ++c)
                shown << m->data(m->index(0, c)).toString();
            numberEditable = m->flags(m->index(0, 0)) & Qt::ItemIsEditable;
            priceEditable = m->flags(m->index(0, 5)) & Qt::ItemIsEditable;
            lastPriceEditable = m->flags(m->index(0, 6)) & Qt::ItemIsEditable;

            std::vector<std::unique_ptr<TJC_WPINFO>> picked;
            // Loads the nut and the washer as item entities and appends them as rows 1 and 2 after
            // the screw.
            for (int id : {nut, washer}) {
                picked.push_back(std::make_unique<TJC_WPINFO>(Tdm::current()));
                picked.back()->LoadById(id);
            }
            card->appendItems(picked);
            // Sets the nut's price in row 1, then deletes row 0, the screw, before saving.
            card->itemGrid()->model()->setData(card->itemGrid()->model()->index(1, 5), QStringLiteral("2.25"));
            card->itemGrid()->view()->setCurrentIndex(card->itemGrid()->model()->index(0, 5));
            card->deleteLineButton()->click();
            card->saveButton()->click();
        });
        screen.button(QStringLiteral("编辑.&E"))->click();

        QCOMPARE(titlesShown, QStringList({"物品编号", "物品名称", "型号", "规格", "计量单位", "定价", "最近一次交易价", "登记日期"}));
        QCOMPARE(shown, QStringList({"W001", "螺丝", "M3", "10mm", "个", "1.5", "1.2", "2024-01-05"}));
        QVERIFY(!numberEditable);
        QVERIFY(priceEditable);
        QVERIFY(!lastPriceEditable);
        // The screw line is gone, and the appended lines are stored in the order added. The nut
        // keeps 2.25. The washer, never priced, has 0 and is registered on the server date.
        const QVector<cs::PartyItemLine> lines = cs::ReadPartyItemLines(*company_.dm, t.beijing);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].itemId, nut);
        QCOMPARE(lines[0].price, 2.25);
        QCOMPARE(lines[1].itemId, washer);
        QCOMPARE(lines[1].price, 0.0);
        QCOMPARE(lines[1].registered.date(), TWEXTOOL(*company_.dm).ServerDate());
        // After the card closes, the list keeps 北京丙 as the current row.
        QCOMPARE(currentValue(screen.grid(), QStringLiteral("ID")).toInt(), t.beijing);
        QVERIFY(company_.messages->infos.isEmpty());
    }

    void cardPicksItemsThroughTheItemDialog()
    {
        cs::ItemCard nut;
        nut.number = QStringLiteral("W002");
        nut.name = QStringLiteral("螺母");
        const int id = cs::SaveItem(*company_.dm, nut);
        Tfrm_dwzl card(0, QStringLiteral("K"), QStringLiteral("00000"));
        // The item dialog searches for W002 and chooses the result, which the card appends as a
        // line.
        cs::test::OnModal<ItemPickDialog>([](ItemPickDialog* dialog) {
            dialog->setSearchText(QStringLiteral("W002"));
            dialog->search();
            dialog->choose();
        });
        card.pickItemsButton()->click();
        QCOMPARE(column(card.itemGrid(), QStringLiteral("wpid")), QStringList{QString::number(id)});
        QCOMPARE(column(card.itemGrid(), QStringLiteral("wp_mc")), QStringList{"螺母"});
        // A picked item's line is registered on the server date.
        QCOMPARE(card.itemLines().value(0).registered.date(), TWEXTOOL(*company_.dm).ServerDate());
    }

    void cardShowsARefusedSaveAndStaysOpen()
    {
        makeTree();
        Tfrm_dwzl card(0, QStringLiteral("K"), QStringLiteral("00000"));
        card.show();
        card.nameEdit()->setText(QStringLiteral("北京丙"));
        // Saving under a name another party already uses is refused: save returns false, the card
        // shows the message and stays open, and no second row is stored.
        QVERIFY(!card.save());
        QCOMPARE(company_.messages->infos, QStringList{"错误:单位名称有重复，估不能保存"});
        QVERIFY(card.isVisible());
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc = '北京丙'")), 1);
    }

    // --- import ----------------------------------------------------------------

    void importKeepsGoodRowsAndListsTheBadOnes()
    {
        const Tree t = makeTree();
        // Five data rows: K021 is complete, K022 has no name, K023 has the type X, K024 has a
        // lower-case g, and K025 repeats the name 北京丙.
        const QString path = writeSheet(company_.home, QStringLiteral("mixed.csv"),
                                        {kTitleRow, QStringLiteral("K021,苏州甲,赵一,0512-1,K,忽略,0512-9,13900000001,苏州市"),
                                         QStringLiteral("K022,,钱二,,K"), QStringLiteral("K023,苏州丙,,,X"),
                                         QStringLiteral("K024,无锡丁,,,g,,,,无锡市"), QStringLiteral("K025,北京丙,,,K")});
        // Every file prompt in this test answers with the written sheet.
        SetImportFileAsker([&](QWidget*) { return path; });
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        screen.show();
        // Opens 华东客户, so the imported parties are stored below it.
        doubleClickRow(screen.grid(), 0);
        int shownRows = 0;
        QString firstTitle;
        bool openAfterImport = false;
        cs::test::OnModal<PartyImportBox>([&](PartyImportBox* box) {
            // openFile reads the sheet into the box's grid before anything is imported.
            QVERIFY(box->openFile());
            shownRows = box->grid()->model()->rowCount();
            firstTitle = box->grid()->model()->headerData(2, Qt::Horizontal).toString();
            box->importButton()->click();
            // The box stays open after an import in which any row was refused.
            openAfterImport = box->isVisible();
        });
        screen.menuAction(QStringLiteral("导入EXCEL"))->trigger();

        QCOMPARE(shownRows, 5);
        QCOMPARE(firstTitle, QStringLiteral("单位名称"));
        QVERIFY(openAfterImport);
        // Rows are numbered from the title row as 1. The bad rows 3, 4 and 6 are listed with their
        // reasons, and the two good rows are imported. The lower-case g of K024 is accepted as G.
        QCOMPARE(company_.messages->infos,
                 QStringList{QStringLiteral("读取 5 行（跳过表头），导入 2 行，以下 3 行未导入：\n第 3 行：单位名称不能为空!!!"
                                            "\n第 4 行：类型只能是K（客户）或G（供应商），不是“X”"
                                            "\n第 6 行：单位名称有重复，估不能保存")});
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc = '苏州甲' and dw_no = 'K021'"
                                      " and dw_lxr = '赵一' and dw_lxdh = '0512-1' and dw_lx = 'K' and dw_czhm = '0512-9'"
                                      " and dw_sjhm = '13900000001' and dw_khdz = '苏州市' and dw_sjbm = ?"),
                       {PartyCode(Tdm::current(), t.east)}),
                 1);
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc = '无锡丁' and dw_lx = 'G'"
                                      " and dw_khdz = '无锡市' and dw_sjbm = ?"),
                       {PartyCode(Tdm::current(), t.east)}),
                 1);
        // None of the refused rows left anything in the table.
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_no in ('K022', 'K023', 'K025')")), 0);
        // The list shows the level with the new parties.
        QCOMPARE(column(screen.grid()), QStringList({"上海甲", "上海乙", "苏州甲", "无锡丁"}));
    }

    void importOfGoodRowsClosesWithSuccess()
    {
        makeTree();
        // Two rows with only number, name and type, both valid.
        const QString path = writeSheet(company_.home, QStringLiteral("good.csv"),
                                        {kTitleRow, QStringLiteral("K031,杭州甲,,,K"), QStringLiteral("K032,杭州乙,,,K")});
        // openButton in the box below goes through this asker to get the sheet path.
        SetImportFileAsker([&](QWidget*) { return path; });
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        bool openAfterImport = true;
        cs::test::OnModal<PartyImportBox>([&](PartyImportBox* box) {
            box->openButton()->click();
            box->importButton()->click();
            openAfterImport = box->isVisible();
        });
        screen.menuAction(QStringLiteral("导入EXCEL"))->trigger();
        // With every row imported the box closes itself, and the message begins with 处理成功.
        QVERIFY(!openAfterImport);
        QCOMPARE(company_.messages->infos, QStringList{"处理成功，读取 2 行（跳过表头），导入 2 行"});
        // Imported at the top level, since no category was opened, so both rows get dw_sjbm 00000.
        QCOMPARE(Count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc like '杭州%' and dw_sjbm = '00000'")), 2);
        QCOMPARE(column(screen.grid()), QStringList({"华东客户", "北京丙", "杭州甲", "杭州乙"}));
    }

    void importIsRefusedOnAnEmptyList()
    {
        // With no tree made the list is empty, and the import is refused before its box opens.
        Tfrm_dwgl screen(QStringLiteral("K"), Tfrm_dwgl::Use::Screen);
        ShowWatch<PartyImportBox> watch;
        screen.menuAction(QStringLiteral("导入EXCEL"))->trigger();
        QVERIFY(!watch.opened);
        QCOMPARE(company_.messages->infos, QStringList{"列表中没有记录，不能导入"});
    }

    // --- commands --------------------------------------------------------------

    void commandsOpenATabThatKeepsItsColumnSettings()
    {
        makeTree();
        // Registers the 客户资料 and 供应商资料 commands, together with the 单位 restriction picker checked
        // at the end.
        cs::RegisterPartyCommands();
        QWidget window;
        QTabWidget* pages = cs::CreateHostPages(new QWidget, &window);
        cs::SetCommandPages(pages);
        // Unregisters both commands, the picker and the page host when the test ends, so later
        // tests do not run against this window's pages.
        const auto cleanupCommands = qScopeGuard([] {
            cs::SetCommandPages(nullptr);
            cs::RegisterCommand(QStringLiteral("客户资料"), nullptr);
            cs::RegisterCommand(QStringLiteral("供应商资料"), nullptr);
            RegisterRestrictionPicker(QStringLiteral("单位"), nullptr);
        });

        QVERIFY(cs::RunCommand(QStringLiteral("供应商资料"), &window));
        auto* screen = qobject_cast<Tfrm_dwgl*>(cs::ActiveHostedScreen(pages));
        QVERIFY(screen);
        const int tab = pages->currentIndex();
        // The supplier command opens the list in a new host tab captioned 单位资料 and showing
        // suppliers only.
        QCOMPARE(pages->tabText(tab), QStringLiteral("单位资料"));
        QCOMPARE(screen->kind(), QStringLiteral("G"));
        QCOMPARE(column(screen->grid()), QStringList{"广州丁"});
        // Widens column 2 (单位名称) to 222. Closing with 返回 hides the tab and stores the width for
        // the administrator under kSettingsName.
        screen->grid()->view()->horizontalHeader()->resizeSection(2, 222);
        screen->button(QStringLiteral("返回"))->click();
        QVERIFY(!pages->isTabVisible(tab));
        QCOMPARE(Count(QStringLiteral("select cd from JC_FIELDSMC where fname = ? and czy = '管理员' and BEN = 'dw_mc'"),
                       {Tfrm_dwgl::kSettingsName}),
                 222);

        // Renames the dw_mc caption directly in the settings table, so the next screen can only
        // show 客户名称 if it reads its captions from there.
        cs::Exec(*company_.dm, QStringLiteral("update JC_FIELDSMC set BCH = '客户名称' where BEN = 'dw_mc'"));
        // The customer command reads the same kSettingsName settings, so it picks up both the
        // renamed caption and the width of 222 saved by the supplier screen.
        QVERIFY(cs::RunCommand(QStringLiteral("客户资料"), &window));
        screen = qobject_cast<Tfrm_dwgl*>(cs::ActiveHostedScreen(pages));
        QVERIFY(screen);
        QCOMPARE(screen->kind(), QStringLiteral("K"));
        QCOMPARE(Titles(screen->grid())[2], QStringLiteral("客户名称"));
        QCOMPARE(screen->grid()->view()->horizontalHeader()->sectionSize(2), 222);
        QVERIFY(FindRestrictionPicker(QStringLiteral("单位")));
    }

    void restrictionPickerOffersTheTopLevel()
    {
        const Tree t = makeTree();
        QStringList listed;
        // Records the offered rows, makes 广州丁 current, adds row 0 (华东客户) to the selection and
        // confirms.
        cs::test::OnModal<PartyRestrictionBox>([&](PartyRestrictionBox* box) {
            listed = column(box->grid());
            selectRow(box->grid(), QStringLiteral("ID"), t.guangzhou);
            box->grid()->view()->selectionModel()->select(box->grid()->model()->index(0, 0),
                                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
            box->okButton()->click();
        });
        const QVector<RestrictionChoice> chosen = PickRestrictedParties(nullptr);
        // The picker lists top-level parties of both kinds, unlike the kind-bound list screens.
        QCOMPARE(listed, QStringList({"华东客户", "北京丙", "广州丁"}));
        QStringList got;
        for (const RestrictionChoice& c : chosen)
            got << QStringLiteral("%1 %2 %3 %4").arg(c.code, c.name, c.matchCode).arg(c.id);
        // Each choice carries the party number, name, party code and id. The result lists 广州丁
        // first, then 华东客户.
        QCOMPARE(got,
                 QStringList({QStringLiteral("G001 广州丁 %1 %2").arg(PartyCode(Tdm::current(), t.guangzhou)).arg(t.guangzhou),
                              QStringLiteral("K001 华东客户 %1 %2").arg(PartyCode(Tdm::current(), t.east)).arg(t.east)}));
    }

private:
    cs::test::ScreenCompany company_;
};

QTEST_MAIN(TestPartyScreens)
#include "test_party_screens.moc"
