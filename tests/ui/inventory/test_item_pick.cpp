// The item pick dialogs "物品选择" and "物品供选" (PickItems), and the item
// screens' registration with the command registry and the list restriction,
// on a fresh SQLite company.
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/inventory/Items.h"
#include "core/inventory/Warehouses.h"
#include "core/system/CurrentOperator.h"
#include "support/CompanyDb.h"
#include "support/GridProbe.h"
#include "support/MasterData.h"
#include "support/MessageRecorder.h"
#include "support/ModalDialog.h"
#include "support/ScreenCompany.h"
#include "support/TestOperator.h"
#include "ui/frame/Commands.h"
#include "ui/inventory/ItemCategoryPicker.h"
#include "ui/inventory/ItemCommands.h"
#include "ui/inventory/PickItems.h"
#include "ui/inventory/Tfrm_wpgl.h"
#include "ui/inventory/Tfrm_wpgx.h"
#include "ui/inventory/Tfrm_wpxz.h"
#include "ui/widgets/RestrictionPickers.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <memory>

using cs::test::ItemCode;
using cs::test::NewItem;

namespace {

// Exercises the item pick dialogs on a company that init seeds before each test with one category,
// its three items, three top-level items and one stopped item. Each test either builds a Tfrm_wpxz
// or Tfrm_wpgx directly, or arms cs::test::OnModal with a handler and then calls PickItems. In the
// second case the handler drives the modal dialog, and the returned items are checked afterwards.
// The helpers in the anonymous namespace create items under a parent code, and they read, tick or
// make current grid rows by their WP_MC name. The last test registers the inventory commands and
// the 物料 restriction picker, and it puts a null picker back at its end.
int item(const QString& number, const QString& name, const QString& parentCode = QStringLiteral("00000"),
         const std::function<void(cs::ItemCard&)>& more = {})
{
    cs::ItemCard card;
    card.parentCode = parentCode;
    if (more)
        more(card);
    return NewItem(Tdm::current(), name, number, card);
}

// Collects WP_MC of every record of the grid's data set in record order, so each comparison checks
// both which rows are listed and their order.
QStringList names(const TGrid* grid)
{
    QStringList out;
    for (int r = 0; r < grid->dataSet()->recordCount(); ++r)
        out << grid->dataSet()->value(r, QStringLiteral("WP_MC")).toString();
    return out;
}

// Ticks the named row by setting the check-state role on column 0, the 供选 column. A failed QVERIFY
// here marks the test failed but returns only from this helper, so the caller goes on running.
void tick(TGrid* grid, const QString& name)
{
    const int row = grid->dataSet()->locate(QStringLiteral("WP_MC"), name);
    QVERIFY(row >= 0);
    QVERIFY(grid->model()->setData(grid->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole));
}

// Makes the named row the view's current index. It uses column 1 because column 0 holds the tick
// box. The dialogs fall back to this row when nothing is ticked.
void makeCurrent(TGrid* grid, const QString& name)
{
    const int row = grid->dataSet()->locate(QStringLiteral("WP_MC"), name);
    QVERIFY(row >= 0);
    grid->view()->setCurrentIndex(grid->model()->index(row, 1));
}

// Names of the returned items, in the order PickItems gave them.
QStringList pickedNames(const std::vector<std::unique_ptr<TJC_WPINFO>>& items)
{
    QStringList out;
    for (const auto& i : items)
        out << i->WP_MC();
    return out;
}

} // namespace

class TestItemPick : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { company_.useHome(); }

    // Opens the company as administrator before each test and seeds it. The code that ItemCode
    // returns for an item becomes the parent code of its children, while 00000 places an item at
    // the top.
    void init()
    {
        company_.open(cs::test::ScreenCompany::Login::Administrator);
        store_ = cs::test::NewWarehouse(*company_.dm, QStringLiteral("01"), QStringLiteral("总仓"));
        // 电器 (category): 台灯 (华东, 总仓), 插座, 吊灯 (model LED); 杂项; 五折50%; 五百500; 停用品 (stopped)
        appliances_ = item(QStringLiteral("A"), QStringLiteral("电器"));
        const QString a = ItemCode(Tdm::current(), appliances_);
        // Only 台灯 carries a region and store_ as its warehouse, so it alone matches the warehouse
        // and region modes below.
        desk_ = item(QStringLiteral("A11"), QStringLiteral("台灯"), a, [this](cs::ItemCard& c) {
            c.region = QStringLiteral("华东");
            c.warehouseId = store_;
        });
        socket_ = item(QStringLiteral("A2"), QStringLiteral("插座"), a);
        item(QStringLiteral("A3"), QStringLiteral("吊灯"), a, [](cs::ItemCard& c) { c.model = QStringLiteral("LED-9"); });
        item(QStringLiteral("Z"), QStringLiteral("杂项"));
        item(QStringLiteral("H1"), QStringLiteral("五折50%"));
        item(QStringLiteral("H2"), QStringLiteral("五百500"));
        // Stopped, so no search row below lists it.
        item(QStringLiteral("S"), QStringLiteral("停用品"), QStringLiteral("00000"), [](cs::ItemCard& c) { c.stopped = true; });
    }

    void cleanup() { company_.close(); }

    // Each row sets a pick mode with its region, the search text and a row limit; the warehouse is
    // always store_. A limit of 0 lists without a cap, as the everything row shows. Every expected
    // list leaves out 电器, which has children, and the stopped item.
    void searchListsEnabledItemsThatAreNoCategories_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"台灯", "插座", "吊灯", "杂项", "五折50%", "五百500"};
        QTest::newRow("everything") << kPickAllItems << QString() << QString() << 0 << all;
        // Lowercase led finds the model LED-9, so the text is matched against the model as well
        // and without regard to case.
        QTest::newRow("model, any case") << kPickAllItems << QString() << QStringLiteral("led") << 0 << QStringList{"吊灯"};
        // a1 matches only number A11, not A2 or A3.
        QTest::newRow("number") << kPickAllItems << QString() << QStringLiteral("a1") << 0 << QStringList{"台灯"};
        // A % in the text matches only itself and is no wildcard, so 五折50% is found and 五百500 is
        // not.
        QTest::newRow("a percent sign is a percent sign")
            << kPickAllItems << QString() << QStringLiteral("50%") << 0 << QStringList{"五折50%"};
        QTest::newRow("row limit") << kPickAllItems << QString() << QString() << 2 << QStringList({"台灯", "插座"});
        QTest::newRow("warehouse") << kPickWarehouseItems << QString() << QString() << 0 << QStringList{"台灯"};
        QTest::newRow("region") << kPickRegionItems << QStringLiteral("华东") << QString() << 0 << QStringList{"台灯"};
        // Region mode with an empty region lists only items without a region, so 台灯 of 华东 drops
        // out and 灯 finds only 吊灯.
        QTest::newRow("no region given") << kPickRegionItems << QString() << QStringLiteral("灯") << 0 << QStringList{"吊灯"};
        // Party mode finds nothing while jc_khwpzl holds no rows.
        QTest::newRow("party prices before their table") << kPickPartyItems << QString() << QString() << 0 << QStringList{};
    }
    void searchListsEnabledItemsThatAreNoCategories()
    {
        QFETCH(int, mode);
        QFETCH(QString, region);
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QStringList, expected);
        ItemPickOptions options;
        options.mode = mode;
        options.warehouseId = store_;
        options.region = region;
        // Every mode builds the same dialog, with the same title, the 供选 check column and a price
        // grid.
        Tfrm_wpxz dialog(options);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("物品选择"));
        QCOMPARE(dialog.grid()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("供选"));
        QVERIFY(dialog.priceGrid());
        dialog.setSearchText(text);
        dialog.rowLimitBox()->setValue(limit);
        dialog.search();
        QCOMPARE(names(dialog.grid()), expected);
    }

    // In region mode with no region, the tree narrows the list to a node, and the all-items box
    // widens it again. Region mode offers no party box.
    void treeNodesAndVariantBoxesNarrowTheList()
    {
        ItemPickOptions options;
        options.mode = kPickRegionItems;
        Tfrm_wpxz dialog(options);
        QTreeWidgetItem* root = dialog.tree()->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("所有物料"));
        QCOMPARE(root->child(0)->text(0), QStringLiteral("电器"));
        dialog.tree()->setCurrentItem(root->child(0)); // lists below 电器, without a region
        QCOMPARE(names(dialog.grid()), QStringList({"插座", "吊灯"}));
        QVERIFY(dialog.allItemsBox());
        QVERIFY(!dialog.partyItemsBox());
        // Checking the all-items box drops the region condition, so 台灯 of 华东 comes back.
        dialog.allItemsBox()->setChecked(true);
        QCOMPARE(names(dialog.grid()), QStringList({"台灯", "插座", "吊灯"}));
    }

    // Ticked rows take precedence over the current row. With nothing ticked, the current row is
    // returned. 退出 returns an empty list.
    void tickedItemsOrTheCurrentOneAreReturned()
    {
        // The handler runs when PickItems shows its modal dialog, so it has to be armed before the
        // call.
        cs::test::OnModal<Tfrm_wpxz>([](Tfrm_wpxz* dialog) {
            QCOMPARE(names(dialog->grid()), QStringList({"台灯", "插座", "吊灯"})); // searched at once
            tick(dialog->grid(), QStringLiteral("吊灯"));
            tick(dialog->grid(), QStringLiteral("台灯"));
            makeCurrent(dialog->grid(), QStringLiteral("插座"));
            dialog->button(QStringLiteral("选中"))->click();
        });
        // Text a is searched as soon as the dialog opens and matches the three numbers starting
        // with A; 电器, also numbered A, is a category and stays out. 插座 is current but not
        // returned, because rows are ticked.
        const auto ticked = PickItems(kPickAllItems, QStringLiteral("a"));
        QCOMPARE(pickedNames(ticked), QStringList({"台灯", "吊灯"}));
        // Returned items are loaded records; the first is 台灯, identified by its ID.
        QVERIFY(ticked[0]->loaded());
        QCOMPARE(ticked[0]->ID(), desk_);

        // compact selects the Tfrm_wpgx dialog, titled 物品供选, in place of Tfrm_wpxz, and it does
        // not search before search() is called.
        ItemPickOptions compact;
        compact.compact = true;
        QString title;
        cs::test::OnModal<Tfrm_wpgx>([&](Tfrm_wpgx* dialog) {
            title = dialog->windowTitle();
            QVERIFY(names(dialog->grid()).isEmpty()); // no text: nothing searched yet
            dialog->search();
            makeCurrent(dialog->grid(), QStringLiteral("插座"));
            dialog->choose();
        });
        QCOMPARE(pickedNames(PickItems(compact, QString())), QStringList{"插座"});
        QCOMPARE(title, QStringLiteral("物品供选"));

        cs::test::OnModal<Tfrm_wpxz>([](Tfrm_wpxz* dialog) { dialog->button(QStringLiteral("退出"))->click(); });
        QVERIFY(PickItems(kPickAllItems, QStringLiteral("灯")).empty());
    }

    // Both ways of choosing a row that has since become a category are refused, each with its own
    // message: choosing the current row, or ticking rows.
    void itemsThatBecameCategoriesAreRefused_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("message");
        QTest::newRow("the current one") << false << QStringLiteral("选择的内容不对");
        QTest::newRow("ticked ones") << true << QStringLiteral("选择内容不合法!!!");
    }
    // The list is read before 插座 gets a child, so the dialog still shows 插座. choose has to check
    // the rows again and refuse the whole choice even when a valid item such as 台灯 is ticked with
    // it. The dialog stays open with nothing chosen.
    void itemsThatBecameCategoriesAreRefused()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, message);
        Tfrm_wpxz dialog(ItemPickOptions{});
        dialog.show();
        dialog.search();
        // Meanwhile 插座 gets a sub-item.
        item(QStringLiteral("A21"), QStringLiteral("插座面板"), ItemCode(Tdm::current(), socket_));

        if (ticked) {
            tick(dialog.grid(), QStringLiteral("台灯"));
            tick(dialog.grid(), QStringLiteral("插座"));
        } else {
            makeCurrent(dialog.grid(), QStringLiteral("插座"));
        }
        dialog.choose();
        QCOMPARE(company_.messages->infos, QStringList{message});
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.takeChosen().empty());
    }

    void partyPricesOfTheCurrentItem()
    {
        // Price rows for jc_khwpzl. Party 5 has two rows for 台灯 with different dates. Party 6 has
        // one row for each item. The ids 1 to 4 come from ++id.
        const char* rows[][4] = {{"5", "desk", "9.5", "2024-01-01"},
                                 {"5", "desk", "12", "2024-02-01"},
                                 {"6", "socket", "3", "2024-01-01"},
                                 {"6", "desk", "99", "2024-03-01"}};
        int id = 0;
        for (const auto& r : rows)
            cs::Exec(*company_.dm, QStringLiteral("insert into jc_khwpzl (id, dwid, wpid, wpdj, djrq) values (?, ?, ?, ?, ?)"),
                     {++id, QString::fromLatin1(r[0]).toInt(), QString::fromLatin1(r[1]) == QLatin1String("desk") ? desk_ : socket_,
                      QString::fromLatin1(r[2]).toDouble(), QDate::fromString(QString::fromLatin1(r[3]), Qt::ISODate)});
        ItemPickOptions options;
        options.mode = kPickPartyItems;
        options.partyId = 5;
        // With partyId 5 the party box starts checked, so the list holds only the items that party
        // 5 has price rows for.
        Tfrm_wpxz dialog(options);
        QVERIFY(dialog.partyItemsBox()->isChecked());
        QCOMPARE(dialog.partyItemsBox()->text(), QStringLiteral("只显示供应商设置的物料"));
        dialog.search();
        QCOMPARE(names(dialog.grid()), QStringList{"台灯"});
        // The party's records of the current item, the latest first.
        QVERIFY(dialog.priceGrid());
        // The price grid shows party 5's two rows for the current item 台灯, the later-dated price
        // 12 first, and carries the item name through WP_MC. Party 6's row for 台灯 is not shown.
        const cs::DataSet* prices = dialog.priceGrid()->dataSet();
        QCOMPARE(prices->recordCount(), 2);
        QCOMPARE(prices->value(0, QStringLiteral("wpdj")).toDouble(), 12.0);
        QCOMPARE(prices->value(1, QStringLiteral("WP_MC")).toString(), QStringLiteral("台灯"));
        // Unchecking the party box lists all six pickable items again.
        dialog.partyItemsBox()->setChecked(false);
        QCOMPARE(names(dialog.grid()).size(), 6);
    }

    // 商品资料 opens the management screen Tfrm_wpgl inside a modal QDialog titled 物品管理. After it
    // closes, the pick dialog searches again with its text, so an item added meanwhile is listed.
    // Leaving the screen has also written column settings for frm_wpgl.
    void itemManagementOpensFromThePickDialog()
    {
        Tfrm_wpxz dialog(ItemPickOptions{});
        dialog.show();
        bool hosted = false;
        cs::test::OnModal<QDialog>([&](QDialog* box) {
            hosted = box->windowTitle() == QStringLiteral("物品管理") && box->findChild<Tfrm_wpgl*>();
            // A new item there is listed by the pick dialog afterwards.
            item(QStringLiteral("N"), QStringLiteral("新灯"));
            box->findChild<Tfrm_wpgl*>()->button(QStringLiteral("退出.&Q"))->click();
        });
        dialog.setSearchText(QStringLiteral("新"));
        dialog.button(QStringLiteral("商品资料"))->click();
        QVERIFY(hosted);
        QCOMPARE(names(dialog.grid()), QStringList{"新灯"});
        QCOMPARE(cs::test::Count(QStringLiteral("select count(*) from JC_FIELDSMC where fname = 'frm_wpgl'")) > 0, true);
    }

    void registeredCommandsAndTheCategoryPicker()
    {
        cs::RegisterInventoryItemCommands();
        QVERIFY(cs::HasCommandRunner(QStringLiteral("物品资料")));
        QVERIFY(cs::HasCommandRunner(QStringLiteral("物品选择")));
        // 物品资料 opens in a tab, and "退出.&Q" puts the tab away.
        std::unique_ptr<QTabWidget> pages(cs::CreateHostPages(new QWidget));
        // Commands open their screens in these pages until SetCommandPages(nullptr) below.
        cs::SetCommandPages(pages.get());
        QVERIFY(cs::RunCommand(QStringLiteral("物品资料"), nullptr));
        auto* screen = qobject_cast<Tfrm_wpgl*>(cs::ActiveHostedScreen(pages.get()));
        QVERIFY(screen);
        QCOMPARE(pages->tabText(pages->currentIndex()), QStringLiteral("物品资料"));
        const int tab = pages->currentIndex();
        screen->button(QStringLiteral("退出.&Q"))->click();
        // Leaving the screen hides its tab instead of removing it, so the index still names a tab.
        QVERIFY(!pages->isTabVisible(tab));
        cs::SetCommandPages(nullptr);
        // Registering the inventory commands also installed the picker for the 物料 restriction.
        const RestrictionPicker picker = FindRestrictionPicker(QStringLiteral("物料"));
        QVERIFY(picker);
        const int other = item(QStringLiteral("B"), QStringLiteral("文具"));
        item(QStringLiteral("B1"), QStringLiteral("铅笔"), ItemCode(Tdm::current(), other));
        cs::test::OnModal<ItemCategoryPicker>([](ItemCategoryPicker* dialog) {
            // 杂项, the stopped item and the sub-item 铅笔 are not listed.
            QCOMPARE(names(dialog->grid()), QStringList({"电器", "文具"})); // top-level categories only
            tick(dialog->grid(), QStringLiteral("文具"));
            dialog->okButton()->click();
        });
        // The picker returns the ticked category. code is its number, name is its name, matchCode
        // is its five-character item code and id is its ID.
        const QVector<RestrictionChoice> chosen = picker(nullptr);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0].code, QStringLiteral("B"));
        QCOMPARE(chosen[0].name, QStringLiteral("文具"));
        QCOMPARE(chosen[0].matchCode, ItemCode(Tdm::current(), other));
        QCOMPARE(chosen[0].matchCode.size(), 5);
        QCOMPARE(chosen[0].id, other);
        // Leaves a null picker for 物料, so later tests do not find the one installed here.
        RegisterRestrictionPicker(QStringLiteral("物料"), nullptr);
    }

private:
    cs::test::ScreenCompany company_;
    // IDs of the warehouse and of the items that init creates; they are set afresh before each
    // test.
    int store_ = 0, appliances_ = 0, desk_ = 0, socket_ = 0;
};

QTEST_MAIN(TestItemPick)
#include "test_item_pick.moc"
