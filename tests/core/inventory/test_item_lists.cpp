// The item screens' list statements (the same rows on every backend, the
// user's text taken literally, the operator's restriction) and the
// composition commands of "生产模块".
#include "core/db/DataSet.h"
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/base/Errors.h"
#include "core/inventory/Composition.h"
#include "core/inventory/ItemLists.h"
#include "core/inventory/Items.h"
#include "core/system/Operators.h"
#include "support/CompanyDb.h"

#include <functional>

using namespace cs::test;

// Each test starts from this small tree. Its entries come in pairs that differ in one point, so
// each pick-list case can tell which rule matched: 折扣50% and 折扣500 for a literal percent sign, a_b
// and axb for a literal underscore, and the stopped item for what a pick list drops but the
// management list keeps.
class ItemListsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // 电器 > 台灯 (华东, warehouse 3), 吊灯 (model LED-9); 折扣50%; 折扣500; a_b; 停用品
        appliances_ = item(QStringLiteral("A"), QStringLiteral("电器"));
        desk_ = item(QStringLiteral("A1"), QStringLiteral("台灯"), code(appliances_), [](cs::ItemCard& c) {
            c.region = QStringLiteral("华东");
            c.warehouseId = 3;
        });
        item(QStringLiteral("A2"), QStringLiteral("吊灯"), code(appliances_), [](cs::ItemCard& c) { c.model = QStringLiteral("LED-9"); });
        item(QStringLiteral("H1"), QStringLiteral("折扣50%"));
        item(QStringLiteral("H2"), QStringLiteral("折扣500"));
        item(QStringLiteral("H3"), QStringLiteral("a_b"));
        item(QStringLiteral("H4"), QStringLiteral("axb"));
        item(QStringLiteral("S"), QStringLiteral("停用品"), QStringLiteral("00000"), [](cs::ItemCard& c) { c.stopped = true; });
    }

    // Saves one card and returns the id that SaveItem gives it; a parent of "00000" files the item
    // at the top level, and `more` lets a caller set extra card fields before the save.
    int item(const QString& number, const QString& name, const QString& parent = QStringLiteral("00000"),
             const std::function<void(cs::ItemCard&)>& more = {})
    {
        cs::ItemCard card;
        card.number = number;
        card.name = name;
        card.parentCode = parent;
        if (more)
            more(card);
        return cs::SaveItem(dm(), card);
    }
    // WP_CCBM is the tree code that parentCode, underCode and the restriction all take, so the
    // tests read it back rather than build it themselves.
    QString code(int id) { return cs::Scalar(dm(), QStringLiteral("select WP_CCBM from jc_wpinfo where ID = ?"), {id}).toString(); }
    // fetchAll loads every row before recordCount is read, so the list is complete and not one
    // page. Names come back in row order, so the expectations check the order as well as the
    // content.
    QStringList names(const cs::BoundStatement& s)
    {
        cs::DataSet ds;
        ds.openPaged(dm().adoc, s.sql, s.params);
        ds.fetchAll();
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.value(r, QStringLiteral("WP_MC")).toString();
        return out;
    }
    // A null operator means no list restriction applies.
    QStringList picked(const cs::ItemPickFilter& f, const Tkh_yhyinfo* op = nullptr) { return names(cs::ItemPickSql(dm(), f, op)); }

    // The category and the one item with a region and warehouse, kept for the cases that filter on
    // them.
    int appliances_ = 0, desk_ = 0;
};

TEST_P(ItemListsTest, PickListKeepsWhatEachFilterAsks)
{
    // Builds a filter that differs from the defaults in only the settings the case changes.
    const auto filter = [](std::function<void(cs::ItemPickFilter&)> set) {
        cs::ItemPickFilter f;
        set(f);
        return f;
    };
    const struct {
        const char* what;
        cs::ItemPickFilter filter;
        QStringList expected;
    } cases[] = {
        {"enabled items, no categories", {}, {"台灯", "吊灯", "折扣50%", "折扣500", "a_b", "axb"}},
        {"text in the model, any case", filter([](auto& f) { f.text = QStringLiteral("led"); }), {"吊灯"}},
        {"text in the number", filter([](auto& f) { f.text = QStringLiteral("a1"); }), {"台灯"}},
        {"a percent sign is literal", filter([](auto& f) { f.text = QStringLiteral("50%"); }), {"折扣50%"}},
        {"an underscore is literal", filter([](auto& f) { f.text = QStringLiteral("a_"); }), {"a_b"}},
        {"below a category", filter([this](auto& f) { f.underCode = code(appliances_); }), {"台灯", "吊灯"}},
        {"warehouse", filter([](auto& f) { f.warehouseId = 3; }), {"台灯"}},
        {"region",
         filter([](auto& f) {
             // Only 台灯 carries region 华东, so it is the single match.
             f.byRegion = true;
             f.region = QStringLiteral("华东");
         }),
         {"台灯"}},
        {"no region given",
         filter([](auto& f) {
             // With byRegion set and no region given, only items without a region pass: "灯"
             // matches both lamps, but 台灯 has a region.
             f.byRegion = true;
             f.text = QStringLiteral("灯");
         }),
         {"吊灯"}},
        {"priced before the price table",
         filter([](auto& f) {
             // No jc_khwpzl row exists yet for party 5, so a priced-only list is empty even though
             // the text-free filter would match six items.
             f.pricedOnly = true;
             f.partyId = 5;
         }),
         {}},
        {"row limit", filter([](auto& f) { f.limit = 2; }), {"台灯", "吊灯"}},
    };
    // Each case carries its own description into the failure message.
    for (const auto& c : cases)
        EXPECT_EQ(picked(c.filter), c.expected) << c.what;
}

TEST_P(ItemListsTest, PricedItemsAndTheRestrictionNarrowEveryList)
{
    // Prices desk_ for party 5 only, so the priced-only list for that party now holds that one
    // item.
    cs::Exec(dm(), QStringLiteral("insert into jc_khwpzl (id, dwid, wpid, wpdj) values (1, 5, ?, 9)"), {desk_});
    cs::ItemPickFilter priced;
    priced.pricedOnly = true;
    priced.partyId = 5;
    EXPECT_EQ(picked(priced), QStringList{"台灯"});

    cs::OperatorCard card;
    card.code = QStringLiteral("01");
    card.name = QStringLiteral("张三");
    // listRestricted makes the lists below honour the rows that AddListRestriction adds for this
    // operator.
    card.listRestricted = true;
    const int zhang = cs::SaveOperator(dm(), card);
    cs::AddListRestriction(dm(), zhang, QStringLiteral("物料"), QStringLiteral("A"), QStringLiteral("电器"), code(appliances_),
                           appliances_);
    Tkh_yhyinfo op(dm());
    ASSERT_TRUE(op.LoadById(zhang));
    // Restricted to 电器, the pick list keeps only that category's leaves.
    EXPECT_EQ(picked({}, &op), QStringList({"台灯", "吊灯"}));
    // The default management list shows the top level, where 电器 is the only entry the restriction
    // allows.
    EXPECT_EQ(names(cs::ItemListSql({}, &op)), QStringList{"电器"});
    cs::ItemListFilter everything;
    everything.everywhere = true;
    // everywhere widens the list to the whole permitted subtree, the category and both its items.
    EXPECT_EQ(names(cs::ItemListSql(everything, &op)), QStringList({"电器", "台灯", "吊灯"}));
    cs::DataSet tree;
    const cs::BoundStatement roots = cs::ItemTreeRootsSql(&op);
    tree.openPaged(dm().adoc, roots.sql, roots.params);
    ASSERT_EQ(tree.recordCount(), 1);
    // Column 1 of the roots statement holds the name.
    EXPECT_EQ(tree.value(0, 1).toString(), QStringLiteral("电器"));
}

TEST_P(ItemListsTest, ManagementListFiltersByOneField)
{
    cs::ItemListFilter f;
    // Unlike the pick list, the management list keeps both the category 电器 and the stopped item,
    // and without parentCode it shows only the top level.
    EXPECT_EQ(names(cs::ItemListSql(f, nullptr)), QStringList({"电器", "折扣50%", "折扣500", "a_b", "axb", "停用品"}));
    f.parentCode = code(appliances_);
    EXPECT_EQ(names(cs::ItemListSql(f, nullptr)), QStringList({"台灯", "吊灯"}));
    f.field = QStringLiteral("WP_XH");
    f.text = QStringLiteral("Led");
    // The text is matched against the chosen column without regard to case: "Led" finds LED-9.
    EXPECT_EQ(names(cs::ItemListSql(f, nullptr)), QStringList{"吊灯"});
    f.everywhere = true;
    f.field = QStringLiteral("wp_mc");
    f.text = QStringLiteral("折扣5");
    // The field name is accepted in lower case, and everywhere searches below every node, so 折扣5
    // finds both discount items.
    EXPECT_EQ(names(cs::ItemListSql(f, nullptr)), QStringList({"折扣50%", "折扣500"}));
    f.field = QStringLiteral("wp_mc) or (1=1");
    // A field that is not a plain column name is refused with cs::Error when the statement is
    // built, before anything runs.
    EXPECT_THROW(cs::ItemListSql(f, nullptr), cs::Error);
}

TEST_P(ItemListsTest, CompositionIsRewrittenWhole)
{
    const int product = item(QStringLiteral("P"), QStringLiteral("台灯套装"));
    const int shade = item(QStringLiteral("P1"), QStringLiteral("灯罩"));
    // Counts the composition lines stored for product.
    const auto rows = [&] { return cs::Scalar(dm(), QStringLiteral("select count(*) from JC_WPZC where wpzid = ?"), {product}).toInt(); };
    cs::SaveComposition(dm(), product, {{desk_, 1, QStringLiteral("主体")}, {shade, 2, {}}});
    EXPECT_EQ(rows(), 2);
    // The second save replaces the whole set: one line is left, and its quantity is the new 3.
    cs::SaveComposition(dm(), product, {{shade, 3, {}}});
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select wpsl from JC_WPZC where wpzid = ?"), {product}).toDouble(), 3.0);

    // A refused line leaves the stored rows as they were.
    try {
        // The second line names the product as its own part.
        cs::SaveComposition(dm(), product, {{desk_, 1, {}}, {product, 1, {}}});
        FAIL() << "no error";
    } catch (const cs::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("错误:主表物品名称与子表名称不能相同!!!"));
    }
    EXPECT_EQ(rows(), 1);
    try {
        // 电器 already has sub-items, so it cannot be given a composition.
        cs::SaveComposition(dm(), appliances_, {{shade, 1, {}}});
        FAIL() << "no error";
    } catch (const cs::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("错误:有下一级节点了,故不能创建生产模块!!!"));
    }
    cs::DeleteComposition(dm(), product);
    // Deletion removes every line of the product.
    EXPECT_EQ(rows(), 0);
}

// Runs each test of this fixture once per database backend.
CS_ON_EVERY_BACKEND(ItemListsTest);
