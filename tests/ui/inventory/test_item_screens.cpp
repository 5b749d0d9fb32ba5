// The item management screen "物品管理" with its tree, find panel, card
// "物品资料", grid menu, spreadsheet import and composition screen "生产模块",
// on a fresh SQLite company.
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "core/system/CurrentOperator.h"
#include "core/system/Operators.h"
#include "support/CompanyDb.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "support/TestOperator.h"
#include "ui/inventory/ItemBulkDialogs.h"
#include "ui/inventory/ItemImportRunner.h"
#include "ui/inventory/ShowItemCard.h"
#include "ui/inventory/Tfrm_sczc.h"
#include "ui/inventory/Tfrm_wpgl.h"
#include "ui/inventory/Tfrm_wpzl.h"
#include "ui/parties/Tfrm_dwdj.h"
#include "ui/widgets/CodeTree.h"
#include "ui/widgets/ImportFile.h"
#include "ui/widgets/TGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

using cs::test::NewItem;

namespace {

// Drives the item management screen Tfrm_wpgl, the item card Tfrm_wpzl, the grid menu's bulk
// actions and spreadsheet import, and the composition screen Tfrm_sczc, against a company that
// init seeds with a two-level category tree. Tests build screens directly, or arm
// cs::test::OnModal before clicking a button that opens a modal card or box. They then check the
// database through field and cs::test::Count, and the screen through its tree and grid.
// company_.messages records infos, questions and wait messages, and confirmations use up its
// answers list in order. Each item's WP_SJBM holds the WP_CCBM code of its parent, with 00000 as
// the root.
const QString kSaved = QStringLiteral("保存成功");

// Reads one column of an item by ID and returns it as trimmed text. column is pasted into the SQL,
// so it must be a plain column name of jc_wpinfo.
QString field(int id, const QString& column)
{
    return cs::Scalar(Tdm::current(), QStringLiteral("select %1 from jc_wpinfo where ID = ?").arg(column), {id}).toString().trimmed();
}

// Captions of the children a tree node has loaded so far; a null node gives an empty list.
QStringList childCaptions(const QTreeWidgetItem* node)
{
    QStringList out;
    for (int i = 0; node && i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}

// All values of one data set field, in record order.
QStringList column(TGrid* grid, const QString& name)
{
    QStringList out;
    for (int r = 0; r < grid->dataSet()->recordCount(); ++r)
        out << grid->dataSet()->value(r, name).toString();
    return out;
}

} // namespace

class TestItemScreens : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }

    // Each child's parentCode is its parent's WP_CCBM read back through field, so a parent has to
    // be saved before its children.
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        // 电器 (category) > 灯具 (category) > 台灯; 电器 > 插座; 杂项 (top-level item)
        appliances_ = NewItem(Tdm::current(), QStringLiteral("电器"), QStringLiteral("A"));
        lamps_ = NewItem(Tdm::current(), QStringLiteral("灯具"), QStringLiteral("A1"),
                         {.parentCode = field(appliances_, QStringLiteral("WP_CCBM"))});
        desk_ = NewItem(Tdm::current(), QStringLiteral("台灯"), QStringLiteral("A11"),
                        {.parentCode = field(lamps_, QStringLiteral("WP_CCBM"))});
        socket_ = NewItem(Tdm::current(), QStringLiteral("插座"), QStringLiteral("A2"),
                          {.parentCode = field(appliances_, QStringLiteral("WP_CCBM"))});
        misc_ = NewItem(Tdm::current(), QStringLiteral("杂项"), QStringLiteral("Z"));
    }

    // Resets the import file asker before the company closes, so a path set by one test cannot
    // reach the next.
    void cleanup()
    {
        SetImportFileAsker(nullptr);
        company_.close();
    }

    // --- tree and list ------------------------------------------------------

    void treeShowsCategoriesAndNodesListTheirItems()
    {
        Tfrm_wpgl screen;
        QCOMPARE(screen.windowTitle(), QStringLiteral("物品管理"));
        QTreeWidgetItem* root = screen.tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("所有物料"));
        // The root's key is the root code 00000.
        QCOMPARE(cs::TreeNodeKey(root), QStringLiteral("00000"));
        QCOMPARE(childCaptions(root), QStringList{QStringLiteral("电器")}); // 杂项 is no category
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList({"电器", "杂项"}));
        // The status label shows the current row and the row count, here row 1 of 2.
        QCOMPARE(screen.statusLabel()->text(), QStringLiteral("当前数据：【1/2】"));

        // A node's sub-categories are read once, when it is opened.
        QTreeWidgetItem* appliances = root->child(0);
        QCOMPARE(appliances->childCount(), 0);
        screen.tree()->setCurrentItem(appliances);
        QCOMPARE(screen.currentNode(), field(appliances_, QStringLiteral("WP_CCBM")));
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList({"灯具", "插座"}));
        // Only 灯具 becomes a node under 电器, because 插座 has no children.
        QCOMPARE(childCaptions(appliances), QStringList{QStringLiteral("灯具")});
        screen.tree()->setCurrentItem(root);
        screen.tree()->setCurrentItem(appliances);
        // Opening 电器 again does not read its children a second time, so 灯具 appears only once.
        QCOMPARE(childCaptions(appliances), QStringList{QStringLiteral("灯具")});

        // A double click on a category row opens its node.
        screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("WP_MC"), QStringLiteral("灯具")));
        QCOMPARE(cs::TreeNodeCaption(screen.tree()->currentItem()), QStringLiteral("灯具"));
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList{QStringLiteral("台灯")});
    }

    // An operator with listRestricted set and one 物料 restriction on 文具 sees only that category, in
    // the tree and at the top of the list, although 电器 also exists.
    void restrictedOperatorSeesOnlyHisCategories()
    {
        const int other = NewItem(Tdm::current(), QStringLiteral("文具"), QStringLiteral("B"));
        NewItem(Tdm::current(), QStringLiteral("铅笔"), QStringLiteral("B1"), {.parentCode = field(other, QStringLiteral("WP_CCBM"))});
        cs::OperatorCard card;
        card.code = QStringLiteral("01");
        card.name = QStringLiteral("张三");
        card.listRestricted = true;
        const int zhang = cs::SaveOperator(*company_.dm, card);
        cs::AddListRestriction(*company_.dm, zhang, QStringLiteral("物料"), QStringLiteral("B"), QStringLiteral("文具"),
                               field(other, QStringLiteral("WP_CCBM")), other);
        // The screens below are built after this login, under this operator.
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("张三")));

        Tfrm_wpgl screen;
        QCOMPARE(childCaptions(screen.tree()->topLevelItem(0)), QStringList{QStringLiteral("文具")});
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList{QStringLiteral("文具")});
        screen.everywhereBox()->setChecked(true);
        screen.filter(); // every item he may see
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList({"文具", "铅笔"}));
    }

    // filter keeps the rows whose chosen field contains the text. It works within the node shown
    // unless the everywhere box is checked. locate moves to a row instead of filtering.
    void findFiltersOrLocates()
    {
        NewItem(Tdm::current(), QStringLiteral("落地灯"), QStringLiteral("A12"), {.parentCode = field(lamps_, QStringLiteral("WP_CCBM"))});
        Tfrm_wpgl screen;
        screen.searchField()->setCurrentText(QStringLiteral("物品名称"));
        screen.searchText()->setText(QStringLiteral("灯"));
        screen.filter(); // within the node shown: the top
        QVERIFY(column(screen.grid(), QStringLiteral("WP_MC")).isEmpty());
        screen.everywhereBox()->setChecked(true);
        screen.filter();
        // All names containing 灯 are gathered from the whole tree, and the category 灯具 is among
        // them.
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList({"灯具", "台灯", "落地灯"}));

        // 定位 moves to the first row containing the text, over all items.
        screen.tree()->setCurrentItem(screen.tree()->topLevelItem(0)->child(0));
        screen.searchField()->setCurrentText(QStringLiteral("物品编号"));
        // Lowercase a2 finds number A2, so locate also ignores case, and it finds the row while
        // the node 电器 is shown.
        screen.searchText()->setText(QStringLiteral("a2"));
        screen.locate();
        QCOMPARE(screen.grid()->dataSet()->fieldValue(QStringLiteral("WP_MC")).toString(), QStringLiteral("插座"));
        // The view's current row follows the data set's current record.
        QCOMPARE(screen.grid()->view()->currentIndex().row(), screen.grid()->dataSet()->current());
    }

    // There are 620 parts plus the five items from init. The list is fetched 500 rows at a time.
    void longListsArePagedAndStillFound()
    {
        addParts(620);
        Tfrm_wpgl screen;
        screen.everywhereBox()->setChecked(true);
        screen.searchField()->setCurrentText(QStringLiteral("物品名称"));
        screen.searchText()->setText(QStringLiteral("配件"));
        screen.filter();
        QCOMPARE(screen.grid()->model()->rowCount(), 500);
        // The plus sign means that rows are still unfetched.
        QCOMPARE(screen.statusLabel()->text(), QStringLiteral("当前数据：【1/500+】"));

        screen.searchField()->setCurrentText(QStringLiteral("物品编号"));
        screen.searchText()->setText(QStringLiteral("P0610"));
        // Locating P0610 beyond the first page fetches more rows until that row is reached.
        screen.locate();
        QCOMPARE(screen.grid()->dataSet()->fieldValue(QStringLiteral("WP_MC")).toString(), QStringLiteral("配件610"));
        QVERIFY(screen.grid()->model()->rowCount() > 500);
        // After the locate the list holds every item, so selecting all rows fetches it to the end:
        // 620 parts plus the five items from init.
        screen.grid()->view()->selectAll(); // all rows, fetched to the end
        QCOMPARE(screen.grid()->model()->rowCount(), 625);
    }

    // Another client writes while a long list is half read: once the screen
    // is idle the list no longer holds the connection's old snapshot, so
    // this client reads the new data and may write again.
    void aLongListLetsGoOfItsSnapshot()
    {
        addParts(620);
        Tfrm_wpgl screen;
        screen.everywhereBox()->setChecked(true);
        screen.filter();
        // Only 500 of the 625 rows have been read, so the statement is still open.
        QVERIFY(screen.grid()->dataSet()->canFetchMore());
        {
            // A second connection stands for the other client and is closed when the block ends.
            Tdm other(company_.config, QStringLiteral("other_client"));
            cs::ItemCard card;
            card.number = QStringLiteral("X1");
            card.name = QStringLiteral("别处新增");
            cs::SaveItem(other, card);
        }
        // QTRY_VERIFY keeps processing events and retrying until drainStatement(0) reports that
        // nothing is left to drain.
        QTRY_VERIFY(!screen.grid()->dataSet()->drainStatement(0));
        // The other client's item is visible here, and this client can still write X2 after it.
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where WP_NO = 'X1'")), 1);
        NewItem(Tdm::current(), QStringLiteral("此处新增"), QStringLiteral("X2"));
        // Neither write changes the rows the list has already read.
        QCOMPARE(screen.grid()->model()->rowCount(), 500);
        screen.grid()->model()->fetchAll();
        QCOMPARE(screen.grid()->model()->rowCount(), 625); // as read when the list opened
    }

    // --- card commands --------------------------------------------------------

    void addPrefillsFromTheRowAndSelectsTheNewItem()
    {
        Tfrm_wpgl screen;
        screen.tree()->setCurrentItem(screen.tree()->topLevelItem(0)->child(0)); // 电器
        // The card copies number, name, attribute and type from this row.
        cs::test::SelectRow(screen.grid(), QStringLiteral("WP_MC"), QStringLiteral("插座"));
        QStringList shown;
        cs::test::OnModal<Tfrm_wpzl>([&](Tfrm_wpzl* card) {
            shown << card->windowTitle() << card->numberEdit()->text() << card->nameEdit()->text() << card->attributeBox()->currentText()
                  << card->typeBox()->currentText() << QString::number(card->copyNewBox()->isVisible());
            card->numberEdit()->setText(QStringLiteral("A3"));
            card->nameEdit()->setText(QStringLiteral("开关"));
            card->unitBox()->setEditText(QStringLiteral("个"));
            card->saveButton()->click();
        });
        screen.button(QStringLiteral("新增.&A"))->click();

        // QString::number of the copy box's visibility gives 1 when the box is shown.
        QCOMPARE(shown, QStringList({"物品资料", "A2", "插座", "外购件", "成品", "1"}));
        QCOMPARE(company_.messages->infos, QStringList{kSaved});
        const int id = cs::test::Count(QStringLiteral("select ID from jc_wpinfo where WP_NO = 'A3'"));
        // The new item goes under the node shown, 电器, and takes the unit typed on the card.
        QCOMPARE(field(id, QStringLiteral("WP_SJBM")), field(appliances_, QStringLiteral("WP_CCBM")));
        QCOMPARE(field(id, QStringLiteral("WP_JLDW")), QStringLiteral("个"));
        QCOMPARE(field(id, QStringLiteral("WP_ISCPF")), QStringLiteral("1"));
        QCOMPARE(screen.currentItemId(), id);
        // The new item is selected at row 2, after 灯具 and 插座.
        QCOMPARE(screen.grid()->dataSet()->current(), 2);
        QCOMPARE(screen.grid()->view()->currentIndex().row(), 2);
    }

    void copyAndAddKeepsTheCardOpen()
    {
        Tfrm_wpzl card(cs::ItemCard{});
        card.numberEdit()->setText(QStringLiteral("C1"));
        card.nameEdit()->setText(QStringLiteral("电池"));
        card.modelEdit()->setText(QStringLiteral("AA"));
        card.typeBox()->setCurrentText(QStringLiteral("包装物"));
        // With copy-new checked, a save keeps the card open for the next item.
        card.copyNewBox()->setChecked(true);
        card.show();
        QVERIFY(card.save());
        QVERIFY(card.isVisible());
        QCOMPARE(card.nameEdit()->text(), QStringLiteral("电池"));
        QCOMPARE(card.modelEdit()->text(), QStringLiteral("AA"));
        // After the save, name and model stay, while the type falls back to 成品.
        QCOMPARE(card.typeBox()->currentText(), QStringLiteral("成品"));
        card.numberEdit()->setText(QStringLiteral("C2"));
        card.modelEdit()->setText(QStringLiteral("AAA"));
        QVERIFY(card.save());
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where WP_MC = '电池'")), 2);
        // The first save kept 包装物 for C1, although the card's type changed afterwards.
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where WP_NO = 'C1' and wp_lx = '包装物'")), 1);
        // A duplicate number is refused and the card stays as it is.
        QVERIFY(!card.save());
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("错误:物品编号有重复，估不能保存!!!"));
        QCOMPARE(card.numberEdit()->text(), QStringLiteral("C2"));
    }

    void cardFieldsRoundTripAndEnterWalksThem()
    {
        const int store = cs::test::NewWarehouse(*company_.dm, QStringLiteral("01"), QStringLiteral("总仓"));
        cs::Exec(*company_.dm, QStringLiteral("insert into JC_QTLX (ID, ZDLX, SVALUE) values (90, '区域', '华东')"));
        Tfrm_wpzl card(cs::ItemCard{});
        // The region box lists the JC_QTLX values of kind 区域.
        QCOMPARE(card.regionBox()->findText(QStringLiteral("华东")), 0);
        card.show();
        QVERIFY(QTest::qWaitForWindowActive(&card));
        card.numberEdit()->setFocus();
        QList<QWidget*> visited{QApplication::focusWidget()};
        // Each Return moves the focus one step along fieldChain, so n−1 presses from the number
        // field reach its last entry, the save button.
        for (int i = 0; i < card.fieldChain().size() - 1; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << QApplication::focusWidget();
        }
        QCOMPARE(visited.last(), static_cast<QWidget*>(card.saveButton()));
        QCOMPARE(visited.size(), card.fieldChain().size());
        QVERIFY(company_.messages->infos.isEmpty()); // Enter alone saves nothing

        // The supplier comes from the supplier list.
        cs::PartyCard supplier;
        supplier.kind = QStringLiteral("G");
        supplier.number = QStringLiteral("G1");
        supplier.name = QStringLiteral("甲供应商");
        const int supplierId = cs::SavePartyCard(*company_.dm, supplier, {});
        // The supplier button opens Tfrm_dwdj with kind G, and the row chosen there fills the
        // supplier field.
        cs::test::OnModal<Tfrm_dwdj>([](Tfrm_dwdj* list) {
            QCOMPARE(list->kind(), QStringLiteral("G"));
            cs::test::SelectRow(list->grid(), QStringLiteral("dw_mc"), QStringLiteral("甲供应商"));
            list->choose();
        });
        card.supplierButton()->click();
        QCOMPARE(card.supplierEdit()->text(), QStringLiteral("甲供应商"));

        card.numberEdit()->setText(QStringLiteral("D1"));
        card.nameEdit()->setText(QStringLiteral("仓鼠笼"));
        // The mnemonic is filled in from the name, and it is stored as wp_zjm.
        QCOMPARE(card.mnemonicEdit()->text(), QStringLiteral("CSL"));
        card.specBox()->setEditText(QStringLiteral("大号"));
        card.regionBox()->setEditText(QStringLiteral("华东"));
        card.buyerBox()->setEditText(QStringLiteral("李四"));
        card.categoryBox()->setEditText(QStringLiteral("宠物"));
        card.warehouseBox()->setCurrentText(QStringLiteral("总仓"));
        card.safetyStockBox()->setValue(5);
        card.salePriceBox()->setValue(12.5);
        card.purchasePriceBox()->setValue(8.25);
        card.lowerLimitBox()->setValue(2);
        card.upperLimitBox()->setValue(20);
        card.stoppedBox()->setChecked(true);
        card.notesEdit()->setPlainText(QStringLiteral("易碎"));
        // Every field set above is read back from the stored card.
        QVERIFY(card.save());
        const int id = card.savedId();
        const cs::ItemCard stored = cs::ReadItemCard(*company_.dm, id);
        QCOMPARE(QStringList({stored.specText, stored.region, stored.buyer, stored.category, stored.notes}),
                 QStringList({"大号", "华东", "李四", "宠物", "易碎"}));
        QCOMPARE(stored.warehouseId, store);
        QCOMPARE(stored.supplierId, supplierId);
        QCOMPARE(QList<double>({stored.safetyStock, stored.salePrice, stored.purchasePrice, stored.lowerLimit, stored.upperLimit}),
                 QList<double>({5, 12.5, 8.25, 2, 20}));
        QVERIFY(stored.stopped);
        QCOMPARE(field(id, QStringLiteral("wp_zjm")), QStringLiteral("CSL"));

        // The card of a stored item: saving only when editable.
        cs::test::OnModal<Tfrm_wpzl>([](Tfrm_wpzl* shown) {
            QCOMPARE(shown->nameEdit()->text(), QStringLiteral("仓鼠笼"));
            QCOMPARE(shown->warehouseBox()->currentText(), QStringLiteral("总仓"));
            QVERIFY(!shown->saveButton()->isEnabled());
        });
        // A read-only display disables saving, and ShowItemCard returns false.
        QVERIFY(!ShowItemCard(id, false));
        cs::test::OnModal<Tfrm_wpzl>([](Tfrm_wpzl* shown) {
            shown->nameEdit()->setText(QStringLiteral("大仓鼠笼"));
            shown->saveButton()->click();
        });
        // An editable display stores the rename, and ShowItemCard returns true.
        QVERIFY(ShowItemCard(id, true));
        QCOMPARE(field(id, QStringLiteral("WP_MC")), QStringLiteral("大仓鼠笼"));
    }

    // 分类新增 adds a child under the selected item and so turns 杂项 into a category. Its node appears,
    // it stays selected, and its WP_SFXJ becomes *.
    void addCategoryAddsItsNode()
    {
        Tfrm_wpgl screen;
        cs::test::SelectRow(screen.grid(), QStringLiteral("WP_MC"), QStringLiteral("杂项"));
        cs::test::OnModal<Tfrm_wpzl>([](Tfrm_wpzl* card) {
            card->numberEdit()->setText(QStringLiteral("Z1"));
            card->nameEdit()->setText(QStringLiteral("杂项一"));
            card->saveButton()->click();
        });
        screen.button(QStringLiteral("分类新增"))->click();

        QCOMPARE(field(cs::test::Count(QStringLiteral("select ID from jc_wpinfo where WP_NO = 'Z1'")), QStringLiteral("WP_SJBM")),
                 field(misc_, QStringLiteral("WP_CCBM")));
        QCOMPARE(childCaptions(screen.tree()->topLevelItem(0)), QStringList({"电器", "杂项"}));
        QCOMPARE(screen.currentItemId(), misc_);
        QCOMPARE(screen.grid()->dataSet()->fieldValue(QStringLiteral("WP_SFXJ")).toString(), QStringLiteral("*"));
    }

    void editShowsTheDefaultWarehouseAndRenamesTheNode()
    {
        cs::test::NewWarehouse(*company_.dm, QStringLiteral("07"), QStringLiteral("门店"));
        // Row 9 of sys_xtcs holds the number of the default warehouse, here 07, whose name the
        // card shows.
        cs::Exec(*company_.dm, QStringLiteral("update sys_xtcs set defvalue = '07' where ID = 9"));
        Tfrm_wpgl screen;
        cs::test::SelectRow(screen.grid(), QStringLiteral("WP_MC"), QStringLiteral("电器"));
        QString warehouse;
        cs::test::OnModal<Tfrm_wpzl>([&](Tfrm_wpzl* card) {
            warehouse = card->warehouseBox()->currentText();
            card->nameEdit()->setText(QStringLiteral("家电"));
            card->saveButton()->click();
        });
        screen.button(QStringLiteral("编辑.&E"))->click();
        QCOMPARE(warehouse, QStringLiteral("门店"));
        // Saving a category's new name renames both its tree node and its grid row.
        QCOMPARE(childCaptions(screen.tree()->topLevelItem(0)), QStringList{QStringLiteral("家电")});
        QCOMPARE(cs::TreeNodeCaption(screen.tree()->topLevelItem(0)->child(0)), QStringLiteral("家电"));
        QCOMPARE(screen.grid()->dataSet()->fieldValue(QStringLiteral("WP_MC")).toString(), QStringLiteral("家电"));
    }

    // --- delete and rights ----------------------------------------------------

    void refusals_data()
    {
        QTest::addColumn<QString>("rights"); // empty: the administrator
        QTest::addColumn<QString>("row");    // empty: an empty list
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        // Deleting an item that has children is refused.
        QTest::newRow("delete a category") << QString() << QStringLiteral("电器") << QStringLiteral("删除")
                                           << QStringLiteral("错误:有下级节点，故不能删除!!!");
        QTest::newRow("delete on an empty list") << QString() << QString() << QStringLiteral("删除") << QStringLiteral("没有要删除的记录");
        // An operator whose only right is spzlck may neither add nor delete.
        QTest::newRow("view-only add") << QStringLiteral("spzlck") << QStringLiteral("杂项") << QStringLiteral("新增.&A")
                                       << QStringLiteral("无此权限");
        QTest::newRow("view-only delete") << QStringLiteral("spzlck") << QStringLiteral("杂项") << QStringLiteral("删除")
                                          << QStringLiteral("无此权限");
    }
    void refusals()
    {
        QFETCH(QString, rights);
        QFETCH(QString, row);
        QFETCH(QString, button);
        QFETCH(QString, message);
        // With empty rights the administrator from init stays logged in.
        if (!rights.isEmpty()) {
            cs::test::MakeOperator(*company_.dm, QStringLiteral("张三"), QStringLiteral("01"), {rights});
            QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("张三")));
        }
        if (row.isEmpty())
            cs::DeleteItems(*company_.dm, {desk_}); // 灯具 keeps its mark and its node
        Tfrm_wpgl screen;
        if (row.isEmpty()) {
            // Opening 电器 and then 灯具 shows an empty list.
            screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("WP_MC"), QStringLiteral("电器")));
            screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("WP_MC"), QStringLiteral("灯具")));
            QCOMPARE(screen.grid()->model()->rowCount(), 0);
        } else {
            QVERIFY(cs::test::SelectRow(screen.grid(), QStringLiteral("WP_MC"), row) >= 0);
        }
        const int before = cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo"));
        // Every confirmation would be answered yes, so each refusal has to come before any
        // question.
        company_.messages->answers = {true};
        // ShowWatch records whether a card was shown. None may be.
        cs::test::ShowWatch<Tfrm_wpzl> watch;
        screen.button(button)->click();
        QVERIFY(!watch.opened);
        QCOMPARE(company_.messages->infos, QStringList{message});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo")), before);
    }

    // With only the spzlck right, the card opens a stored item but refuses to save it, and the
    // stored name stays.
    void viewOnlyCardCannotSave()
    {
        cs::test::MakeOperator(*company_.dm, QStringLiteral("张三"), QStringLiteral("01"), {QStringLiteral("spzlck")});
        QVERIFY(cs::test::LogIn(*company_.dm, QStringLiteral("张三")));
        Tfrm_wpzl card(cs::ReadItemCard(*company_.dm, misc_));
        card.nameEdit()->setText(QStringLiteral("改名"));
        QVERIFY(!card.save());
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("无此权限")});
        QCOMPARE(field(misc_, QStringLiteral("WP_MC")), QStringLiteral("杂项"));
    }

    void deletingTheLastItemOfANodeRemovesTheNode()
    {
        Tfrm_wpgl screen;
        screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("WP_MC"), QStringLiteral("电器")));
        screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("WP_MC"), QStringLiteral("灯具")));
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList{QStringLiteral("台灯")});
        // The two confirmations are answered no, then yes.
        company_.messages->answers = {false, true};
        screen.deleteItem(); // No keeps it
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where ID = ?"), {desk_}), 1);
        screen.deleteItem();
        QCOMPARE(company_.messages->questions, QStringList({"删除当前记录吗?", "删除当前记录吗?"}));
        QVERIFY(company_.messages->infos.isEmpty());
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where ID = ?"), {desk_}), 0);
        QTreeWidgetItem* appliances = screen.tree()->topLevelItem(0)->child(0);
        // With its last item gone, 灯具 loses its node, the tree moves to 电器, and the list shows
        // 电器's items, 灯具 still among them.
        QVERIFY(childCaptions(appliances).isEmpty());
        QCOMPARE(screen.tree()->currentItem(), appliances);
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList({"灯具", "插座"}));
    }

    // --- the grid menu --------------------------------------------------------

    void cutAndPasteMoveItems()
    {
        Tfrm_wpgl screen;
        screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("WP_MC"), QStringLiteral("电器")));
        cs::test::SelectRow(screen.grid(), QStringLiteral("WP_MC"), QStringLiteral("插座"));
        // 剪切 only records the selected IDs. Nothing moves until 粘贴.
        screen.menuAction(QStringLiteral("剪切"))->trigger();
        QCOMPARE(screen.cutItems(), QVector<int>{socket_});
        screen.tree()->setCurrentItem(screen.tree()->topLevelItem(0));
        cs::test::SelectRow(screen.grid(), QStringLiteral("WP_MC"), QStringLiteral("杂项"));
        // Pasting at the root node with 杂项 selected moves 插座 to the top, parent code 00000, while
        // a wait message is shown and then closed.
        screen.menuAction(QStringLiteral("粘贴"))->trigger();

        QCOMPARE(company_.messages->waits, QStringList{QStringLiteral("系统提示：正在处理粘贴，请稍候!!!")});
        QVERIFY(!company_.messages->waitOpen);
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("粘贴成功")});
        QCOMPARE(field(socket_, QStringLiteral("WP_SJBM")), QStringLiteral("00000"));
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList({"电器", "杂项", "插座"}));
        // A paste empties the cut list.
        QVERIFY(screen.cutItems().isEmpty());
    }

    void bulkTypeAndSafetyStock()
    {
        Tfrm_wpgl screen;
        QItemSelectionModel* selection = screen.grid()->view()->selectionModel();
        // Rows 0 and 1, 电器 and 杂项, are selected.
        selection->select(screen.grid()->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(screen.grid()->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

        bool asked = false;
        cs::test::OnModal<ItemTypeBox>([&](ItemTypeBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("类型更新"));
            box->okButton()->click(); // none chosen yet
            // The box stays open after refusing an empty choice, so the second click is on the
            // same box.
            asked = box->isVisible();
            box->typeButton(QStringLiteral("半成品"))->setChecked(true);
            box->okButton()->click();
        });
        screen.menuAction(QStringLiteral("批量类型更新"))->trigger();
        QVERIFY(asked);
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("请选择类型")});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where wp_lx = '半成品'")), 2);
        QCOMPARE(field(appliances_, QStringLiteral("wp_lx")), QStringLiteral("半成品"));

        // Only 电器 is selected for the safety stock, so 杂项 keeps 0.
        selection->select(screen.grid()->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        cs::test::OnModal<SafetyStockBox>([](SafetyStockBox* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("安全库存设置"));
            box->valueBox()->setValue(7.5);
            box->okButton()->click();
        });
        screen.menuAction(QStringLiteral("批量设置安全库存"))->trigger();
        QCOMPARE(cs::Scalar(*company_.dm, QStringLiteral("select wp_aqkc from jc_wpinfo where ID = ?"), {appliances_}).toDouble(), 7.5);
        QCOMPARE(cs::Scalar(*company_.dm, QStringLiteral("select wp_aqkc from jc_wpinfo where ID = ?"), {misc_}).toDouble(), 0.0);
    }

    void bulkDeleteAndRepairMarks()
    {
        const int extra = NewItem(Tdm::current(), QStringLiteral("备件"), QStringLiteral("Y"));
        cs::Exec(*company_.dm, QStringLiteral("update jc_wpinfo set WP_SFXJ = '*' where ID = ?"), {extra}); // a stale mark
        Tfrm_wpgl screen;
        // Because of the stale mark, 备件 shows as a node.
        QCOMPARE(childCaptions(screen.tree()->topLevelItem(0)), QStringList({"电器", "备件"}));
        company_.messages->answers = {true};
        // 修复代码 asks first, and the answer is yes. It recomputes the marks, so only 电器 keeps its
        // node.
        screen.menuAction(QStringLiteral("修复代码"))->trigger();
        QCOMPARE(company_.messages->waits, QStringList{QStringLiteral("系统提示：正在处理，请稍候!!!")});
        QVERIFY(!company_.messages->waitOpen);
        QCOMPARE(childCaptions(screen.tree()->topLevelItem(0)), QStringList{QStringLiteral("电器")});

        QItemSelectionModel* selection = screen.grid()->view()->selectionModel();
        // Rows 1 and 2, the two top-level items other than 电器, are deleted after a single
        // confirmation.
        selection->select(screen.grid()->model()->index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        selection->select(screen.grid()->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        screen.menuAction(QStringLiteral("批量删除"))->trigger();
        QCOMPARE(company_.messages->questions, QStringList{QStringLiteral("确定删除当前记录吗？")});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where ID in (?, ?)"), {misc_, extra}), 0);
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList{QStringLiteral("电器")});
    }

    void importReportsEveryRefusedRowAtOnce()
    {
        const QString path = company_.home.filePath(QStringLiteral("items.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("物品编号,物品名称,规格,型号,备注,计量单位\n"
                               "P1,螺丝,M3,A,x,个\n"
                               "P2,,M4,B,,个\n"
                               "P3,螺母,M5,C,,只\n"
                               "P1,垫片,M6,D,,个\n")
                    .toUtf8());
        f.close();
        // The asker returns this path instead of asking for one; cleanup resets it.
        SetImportFileAsker([&](QWidget*) { return path; });
        Tfrm_wpgl screen;
        screen.openRow(screen.grid()->dataSet()->locate(QStringLiteral("WP_MC"), QStringLiteral("电器")));
        // Rows are imported under the node shown, 電器.
        screen.menuAction(QStringLiteral("导入Excel"))->trigger();

        // Line numbers count the header line as well, and every refused row is reported in one
        // message.
        QCOMPARE(company_.messages->infos,
                 QStringList{QStringLiteral("读取 4 行（跳过表头），导入 2 行，以下 2 行未导入：\n"
                                            "第 3 行：物品名称为空,故不能保存!!!\n"
                                            "第 5 行：物品编号有重复，估不能保存!!!")});
        const QString node = field(appliances_, QStringLiteral("WP_CCBM"));
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where WP_SJBM = ? and WP_NO in ('P1', 'P3')"), {node}), 2);
        // Columns are mapped by their headers to number, name, spec, model and unit. wp_sx
        // defaults to 外购件.
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where WP_NO = 'P1' and WP_MC = '螺丝' and WP_GG = 'M3'"
                                                " and WP_XH = 'A' and WP_JLDW = '个' and wp_sx = '外购件'")),
                 1);
        // Neither the nameless row nor the duplicate was stored.
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from jc_wpinfo where WP_MC in ('垫片', '')")), 0);
        QCOMPARE(column(screen.grid(), QStringLiteral("WP_MC")), QStringList({"灯具", "插座", "螺丝", "螺母"}));

        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("物品编号,物品名称\nP4,弹簧\n").toUtf8());
        f.close();
        company_.messages->infos.clear();
        // importExcel runs the same import directly. With no refused row, the message carries no
        // list.
        screen.importExcel();
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("处理成功，读取 1 行（跳过表头），导入 1 行")});
    }

    void compositionOfAnItem()
    {
        Tfrm_wpgl screen;
        cs::test::SelectRow(screen.grid(), QStringLiteral("WP_MC"), QStringLiteral("电器"));
        screen.menuAction(QStringLiteral("生产模块"))->trigger(); // a category has none
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:有下一级节点了,故不能创建生产模块!!!")});
        company_.messages->infos.clear();

        // The composition screen opens for 杂项.
        Tfrm_sczc composition(misc_);
        QCOMPARE(composition.windowTitle(), QStringLiteral("生产模块"));
        composition.addLine();
        // enterNumber fills a line from an item number and reports whether the number was found.
        QVERIFY(composition.enterNumber(0, QStringLiteral("A2")));
        composition.grid()->dataSet()->setValue(0, composition.grid()->dataSet()->fieldIndex(QStringLiteral("wpsl")), 3.0);
        composition.addLine();
        QVERIFY(composition.enterNumber(1, QStringLiteral("Z"))); // the item itself
        QCOMPARE(composition.grid()->dataSet()->value(1, QStringLiteral("WP_MC")).toString(), QStringLiteral("杂项"));
        // A line for the item itself blocks the whole save, so nothing is stored.
        QVERIFY(!composition.save());
        QCOMPARE(company_.messages->infos, QStringList{QStringLiteral("错误:主表物品名称与子表名称不能相同!!!")});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_WPZC")), 0);

        // Once the line for 杂项 itself is removed, the save stores one JC_WPZC row: parent 杂项, part
        // 插座, quantity 3.
        composition.removeLine();
        QVERIFY(composition.save());
        QCOMPARE(company_.messages->infos.last(), kSaved);
        QCOMPARE(
            cs::test::Count(QStringLiteral("select count(*) from JC_WPZC where wpzid = ? and wpsubid = ? and wpsl = 3"), {misc_, socket_}),
            1);
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_WPZC")), 1);

        // 删除 removes the stored composition and empties the grid.
        composition.button(QStringLiteral("删除"))->click();
        QCOMPARE(company_.messages->infos.last(), QStringLiteral("删除成功!!"));
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_WPZC")), 0);
        QCOMPARE(composition.grid()->model()->rowCount(), 0);
    }

    void columnSettingsAreKeptOnClose()
    {
        {
            // The screen is destroyed when the block ends, after 退出 has saved its settings.
            Tfrm_wpgl screen;
            screen.grid()->view()->setColumnWidth(1, 222);
            screen.button(QStringLiteral("退出.&Q"))->click();
        }
        // Column 1 is WP_MC. Its width is stored per screen, operator and field, and Count returns
        // the cd value of the matching row.
        QCOMPARE(
            cs::test::Count(QStringLiteral("select cd from JC_FIELDSMC where fname = 'frm_wpgl' and czy = '管理员' and BEN = 'WP_MC'")),
            222);
        Tfrm_wpgl again;
        // A new screen restores the stored width.
        QCOMPARE(again.grid()->view()->columnWidth(1), 222);
    }

private:
    // n items 配件1… with numbers P0001… under 插座, written at once.
    void addParts(int n)
    {
        const QString parent = field(socket_, QStringLiteral("WP_CCBM"));
        // All inserts run in one transaction on the company connection.
        QSqlQuery q(company_.dm->adoc);
        QVERIFY(q.exec(QStringLiteral("BEGIN")));
        for (int i = 1; i <= n; ++i) {
            // Each code is the parent's code followed by a five-digit index, and each number is P
            // followed by four digits. Index 610 gives the parent code plus 00610, and P0610.
            const QString code = parent + QString::number(i).rightJustified(5, QLatin1Char('0'));
            cs::Exec(q,
                     QStringLiteral("insert into jc_wpinfo (ID, WP_SJBM, WP_CCBM, WP_MC, WP_NO, wp_sx) values (?, ?, ?, ?, ?, '外购件')"),
                     {1000 + i, parent, code, QStringLiteral("配件%1").arg(i), QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0'))});
        }
        QVERIFY(q.exec(QStringLiteral("COMMIT")));
    }

    cs::test::ScreenCompany company_;
    // IDs of the items that init creates.
    int appliances_ = 0, lamps_ = 0, desk_ = 0, socket_ = 0, misc_ = 0;
};

QTEST_MAIN(TestItemScreens)
#include "test_item_screens.moc"
