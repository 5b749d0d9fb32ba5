// Items: the code tree and category marks, the save rules with their side
// effects (value lists, stock limits), deletion, moving, find-or-create by
// name, and the bulk commands.
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/entities/TJC_WPZC.h"
#include "core/base/Errors.h"
#include "core/inventory/Items.h"
#include "core/parties/Parties.h"
#include "core/system/tdblink.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"

#include <functional>

using namespace cs::test;

// Each helper runs plain statements against the company database, so each expectation reads what
// was stored, not what a function returned.
class ItemsTest : public CompanyTest {
protected:
    int item(const QString& name, const QString& parent = QStringLiteral("00000"), QString number = {})
    {
        cs::ItemCard card;
        card.name = name;
        card.parentCode = parent;
        // Gives each item without a number a fresh one (N1, N2, and so on), so the repeated-number
        // rule fires only where a test asks for it.
        card.number = number.isEmpty() ? QStringLiteral("N") + QString::number(++numbers_) : number;
        return cs::SaveItem(dm(), card);
    }
    QString field(int id, const QString& column)
    {
        // Values are trimmed, so padding a backend keeps in a column does not affect the
        // comparisons.
        return cs::Scalar(dm(), QStringLiteral("select %1 from jc_wpinfo where ID = ?").arg(column), {id}).toString().trimmed();
    }
    QString code(int id) { return field(id, QStringLiteral("WP_CCBM")); }
    int count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toInt(); }
    // A table of a later area with the columns the rules look at.
    void referTo(const QString& table, const QStringList& columns, const QVariantList& values)
    {
        // Creates the table with integer columns only when the catalog lacks it; for BOM with
        // zwpid and subwpid this runs "create table BOM (zwpid integer, subwpid integer)".
        if (cs::CatalogTable(dm(), table).isEmpty())
            cs::Exec(dm(), QStringLiteral("create table %1 (%2 integer)").arg(table, columns.join(QStringLiteral(" integer, "))));
        // Drops the cached catalog so that the rules, which check the catalog for these tables,
        // see the newly created one.
        cs::ForgetCatalog(dm());
        cs::Exec(dm(),
                 QStringLiteral("insert into %1 (%2) values (%3)")
                     .arg(table, columns.join(QLatin1Char(',')), QStringLiteral("?,").repeated(columns.size()).chopped(1)),
                 values);
    }

private:
    int numbers_ = 0;
};

TEST_P(ItemsTest, CodesNumberTheTreeAndMarkCategories)
{
    int top[7];
    for (int i = 0; i < 7; ++i)
        top[i] = item(QStringLiteral("类") + QString::number(i + 1));
    // Top-level codes are five digits: the seventh item gets 00007.
    EXPECT_EQ(code(top[6]), QStringLiteral("00007"));
    EXPECT_EQ(code(item(QStringLiteral("第八"))), QStringLiteral("00008"));

    const int a = item(QStringLiteral("子一"), code(top[2]));
    const int b = item(QStringLiteral("子二"), code(top[2]));
    // A sub-item's code is its parent's code followed by five digits, so the first child of 00003
    // is 0000300001.
    EXPECT_EQ(code(a), QStringLiteral("0000300001"));
    EXPECT_EQ(code(b), QStringLiteral("0000300002"));
    // WP_CS is the depth: the top level is 1 and its children are 2.
    EXPECT_EQ(field(b, QStringLiteral("WP_CS")), QStringLiteral("2"));
    EXPECT_EQ(field(top[2], QStringLiteral("WP_SFXJ")), QStringLiteral("*"));
    // A parent is marked with "*" in WP_SFXJ and counts its children in WP_XJCS.
    EXPECT_EQ(field(top[2], QStringLiteral("WP_XJCS")), QStringLiteral("2"));
    // Adding to a leaf turns it into a category that documents no longer offer.
    item(QStringLiteral("孙"), code(a));
    EXPECT_EQ(field(a, QStringLiteral("WP_SFXJ")), QStringLiteral("*"));
    EXPECT_EQ(field(a, QStringLiteral("WP_XJCS")), QStringLiteral("1"));
    // Under top[2] only b is still a leaf, since a now has a child.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_SJBM = ? and WP_SFXJ <> '*'"), {code(top[2])}), 1);

    // After a gap the next code is one above the highest.
    const int c = item(QStringLiteral("子三"), code(top[2]));
    // Deleting b leaves 0000300002 unused.
    cs::DeleteItems(dm(), {b});
    EXPECT_EQ(code(c), QStringLiteral("0000300003"));
    // The free 00002 is not reused: the new child gets 00004.
    EXPECT_EQ(code(item(QStringLiteral("子四"), code(top[2]))), QStringLiteral("0000300004"));
    EXPECT_EQ(code(item(QStringLiteral("第九"))), QStringLiteral("00009"));
}

TEST_P(ItemsTest, SaveFillsDefaultsListsAndStockLimits)
{
    cs::ItemCard card;
    // The surrounding spaces are trimmed from the stored name.
    card.name = QStringLiteral(" 螺丝钉 ");
    card.number = QStringLiteral("LS01");
    card.unit = QStringLiteral("个");
    card.region = QStringLiteral("华东");
    card.buyer = QStringLiteral("张三");
    card.warehouseId = 3;
    card.lowerLimit = 5;
    card.upperLimit = 50;
    const int node = cs::SaveItem(dm(), card);
    EXPECT_EQ(field(node, QStringLiteral("WP_MC")), QStringLiteral("螺丝钉"));
    EXPECT_EQ(field(node, QStringLiteral("wp_cbhx")), QStringLiteral("移动加权平均法"));
    // The mnemonic takes the initial letter of each character's reading: 螺丝钉 gives LSD.
    EXPECT_EQ(field(node, QStringLiteral("wp_zjm")), QStringLiteral("LSD"));
    EXPECT_EQ(field(node, QStringLiteral("WP_ISCPF")), QStringLiteral("1"));
    // The mnemonic of a long name is kept whole (wp_zjm holds as much as a name can give).
    const int longName = item(QStringLiteral("一二三四五六七八九十一二三四五六七八九十一二三四五"));
    // All 25 characters give 25 letters; nothing is cut.
    EXPECT_EQ(field(longName, QStringLiteral("wp_zjm")), QStringLiteral("YESSWLQBJSYESSWLQBJSYESSW"));

    // A sub-item without a region takes its parent's; lists hold each value once.
    card = {};
    card.name = QStringLiteral("小螺丝");
    card.number = QStringLiteral("LS02");
    card.unit = QStringLiteral("个");
    card.parentCode = code(node);
    const int sub = cs::SaveItem(dm(), card);
    EXPECT_EQ(field(sub, QStringLiteral("wp_qy")), QStringLiteral("华东"));
    // Unit, region and buyer values land in JC_QTLX. 个 is saved twice and 华东 is both given and
    // inherited, yet each list holds one row.
    for (const char* list : {"计量单位", "区域", "采购员"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from JC_QTLX where ZDLX = ?"), {QString::fromUtf8(list)}), 1) << list;

    // One stock-limit row per item and default warehouse, kept in step.
    card = cs::ReadItemCard(dm(), node);
    card.lowerLimit = 8;
    cs::SaveItem(dm(), card);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_kcsx where WPID = ? and CKID = 3 and XX1 = 8 and XX2 = 50"), {node}), 1);
    // The update changes the existing stock-limit row instead of adding a second one.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_kcsx where WPID = ?"), {node}), 1);
    card.lowerLimit = 80;
    EXPECT_EQ(ErrorOf([&] { cs::SaveItem(dm(), card); }), QStringLiteral("错误:下限不能大于上限!!!"));
    // The refused save leaves the stored lower limit at 8.
    EXPECT_EQ(field(node, QStringLiteral("wp_xx1")).toDouble(), 8);
}

TEST_P(ItemsTest, SaveRefusals)
{
    const int first = item(QStringLiteral("甲"), QStringLiteral("00000"), QStringLiteral("A01"));
    // A name that is only spaces counts as empty once trimmed.
    EXPECT_EQ(ErrorOf([&] { item(QStringLiteral("   ")); }), QStringLiteral("错误:物品名称为空,故不能保存!!!"));
    EXPECT_EQ(ErrorOf([&] {
                  cs::ItemCard card;
                  card.name = QStringLiteral("无属性");
                  card.attribute.clear();
                  cs::SaveItem(dm(), card);
              }),
              QStringLiteral("错误:物品属性不能为空!!!"));

    // A repeated number fails after the insert and leaves nothing behind.
    const int items = count(QStringLiteral("select count(*) from jc_wpinfo"));
    const int limits = count(QStringLiteral("select count(*) from jc_kcsx"));
    // The parent first would be marked as a category by this insert; the refusal must undo that
    // too.
    EXPECT_EQ(ErrorOf([&] { item(QStringLiteral("乙"), code(first), QStringLiteral("A01")); }),
              QStringLiteral("错误:物品编号有重复，估不能保存!!!"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo")), items);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_kcsx")), limits);
    // first holds no category mark, so the failed child insert left nothing behind.
    EXPECT_EQ(field(first, QStringLiteral("WP_SFXJ")), QString());

    // Material lists and compositions hold the attribute and the tree.
    const int made = item(QStringLiteral("成品"));
    // A material-list row with made as the product and first as its component.
    referTo(QStringLiteral("BOM"), {QStringLiteral("zwpid"), QStringLiteral("subwpid")}, {made, first});
    EXPECT_EQ(ErrorOf([&] { cs::SetItemsType(dm(), {made}, QStringLiteral("半成品")); }),
              QStringLiteral("错误:有BOM清单的，不能改变物料属性"));
    EXPECT_EQ(ErrorOf([&] { item(QStringLiteral("成品下级"), code(made)); }), QStringLiteral("错误:已经有发生的物料清单，故不能再此分类"));

    const int ordered = item(QStringLiteral("订单件"));
    referTo(QStringLiteral("XSDDBOM"), {QStringLiteral("zwpid")}, {ordered});
    // A sales-order material-list row for the item refuses the safety-stock change with the
    // self-made message.
    EXPECT_EQ(ErrorOf([&] { cs::SetItemsSafetyStock(dm(), {ordered}, 1); }), QStringLiteral("错误:有下级目录的必须是自制件!!!"));

    const int composed = item(QStringLiteral("组合件"));
    TJC_WPZC row(dm());
    row.setwpzid(composed);
    row.setwpsubid(composed);
    // The composition entity itself refuses a line whose part is its own product.
    EXPECT_EQ(ErrorOf([&] { row.Save(); }), QStringLiteral("错误:主表物品名称与子表名称不能相同!!!"));
    row.setwpsubid(first);
    row.Save();
    // A stored composition line keeps composed from becoming a category.
    EXPECT_EQ(ErrorOf([&] { item(QStringLiteral("组合件下级"), code(composed)); }),
              QStringLiteral("错误:已经有生产模板的数据了，故不能删除!!!"));
}

TEST_P(ItemsTest, DeleteRefusals)
{
    const int product = item(QStringLiteral("整机"), QStringLiteral("00000"), QStringLiteral("ZJ1"));
    const int other = item(QStringLiteral("另一整机"), QStringLiteral("00000"), QStringLiteral("ZJ2"));
    const QStringList bom{QStringLiteral("zwpid"), QStringLiteral("subwpid")};
    const struct {
        const char* message;
        std::function<void(int part)> refer;
    } cases[] = {
        {"错误:在物品价格表中已经产生了，故不能删除",
         [&](int part) {
             referTo(QStringLiteral("JC_KHWPZL"), {QStringLiteral("id"), QStringLiteral("wpid")}, {part, part});
         }},
        // A component names the products whose material lists use it.
        {"错误:ZJ1  \nZJ2  \n",
         [&](int part) {
             // Other's row is inserted first, yet the message lists ZJ1 before ZJ2; each number is
             // followed by two spaces and a newline.
             referTo(QStringLiteral("BOM"), bom, {other, part});
             referTo(QStringLiteral("BOM"), bom, {product, part});
         }},
        {"错误:在BOM清单已有发生，估不能删除",
         [&](int part) {
             // Here the part is the product of a material list, not a component.
             referTo(QStringLiteral("BOM"), bom, {part, 0});
         }},
        {"错误:在开票资料中已经有发生的记录，故不能删除",
         [&](int part) { referTo(QStringLiteral("KPSUB"), {QStringLiteral("wpid")}, {part}); }},
        {"错误:已经在产品组成表中发生了，故不能删除!!!",
         [&](int part) {
             TJC_WPZC row(dm());
             row.setwpzid(product);
             row.setwpsubid(part);
             row.Save();
         }},
        // Checked after the stock-limit row is gone: the rollback brings it back.
        {"错误: 已经有发生的记录故不能删除!!!",
         [&](int part) { referTo(QStringLiteral("dbjlsub"), {QStringLiteral("sub_wpid")}, {part}); }},
    };
    // Numbers each case's part so its name and number are unique.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        cs::ItemCard card;
        card.name = QStringLiteral("零件") + QString::number(++n);
        card.number = QStringLiteral("P") + QString::number(n);
        // A default warehouse gives the part a stock-limit row, which the check below expects to
        // survive each refused delete.
        card.warehouseId = 1;
        const int part = cs::SaveItem(dm(), card);
        c.refer(part);
        EXPECT_EQ(ErrorOf([&] { cs::DeleteItems(dm(), {part}); }), QString::fromUtf8(c.message));
        // Each refusal leaves the item and its stock-limit row in place.
        EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where ID = ?"), {part}), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from jc_kcsx where WPID = ? and CKID = 1"), {part}), 1);
    }
    const int parent = item(QStringLiteral("有下级"));
    item(QStringLiteral("下级"), code(parent));
    // A node with sub-items is refused before any reference check.
    EXPECT_EQ(ErrorOf([&] { cs::DeleteItems(dm(), {parent}); }), QStringLiteral("错误:有下级节点，故不能删除!!!"));
}

TEST_P(ItemsTest, DeleteRemovesStockLimitsAndRequirements)
{
    cs::ItemCard card;
    card.name = QStringLiteral("可删件");
    card.warehouseId = 2;
    // A warehouse and a limit give the item a stock-limit row, which the delete must remove.
    card.upperLimit = 9;
    const int id = cs::SaveItem(dm(), card);
    const int keep = item(QStringLiteral("留下"));
    // Both items get a requirement row, so the test can show that the delete removes only the
    // deleted item's row.
    referTo(QStringLiteral("jc_mrpbb"), {QStringLiteral("wpid")}, {id});
    referTo(QStringLiteral("jc_mrpbb"), {QStringLiteral("wpid")}, {keep});
    // All or none: a refused item keeps the others of the same command.
    referTo(QStringLiteral("dbjlsub"), {QStringLiteral("sub_wpid")}, {keep});
    // keep has a transfer row, so the whole command is refused.
    EXPECT_FALSE(ErrorOf([&] { cs::DeleteItems(dm(), {id, keep}); }).isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where ID = ?"), {id}), 1);

    cs::DeleteItems(dm(), {id});
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where ID = ?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_kcsx where WPID = ?"), {id}), 0);
    // Only keep's requirement row is left.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_mrpbb")), 1);
}

TEST_P(ItemsTest, MoveToRecodesTheItemAndItsSubItems)
{
    // from is 00001 and to is 00002; to already holds 0000200001, so kit takes the next code under
    // it.
    const int from = item(QStringLiteral("旧类"));
    const int to = item(QStringLiteral("新类"));
    item(QStringLiteral("新类已有"), code(to));
    const int kit = item(QStringLiteral("套件"), code(from));
    const int part1 = item(QStringLiteral("件一"), code(kit));
    const int part2 = item(QStringLiteral("件二"), code(kit));

    cs::PasteItems(dm(), {kit}, code(to));
    EXPECT_EQ(code(kit), QStringLiteral("0000200002"));
    EXPECT_EQ(field(kit, QStringLiteral("WP_SJBM")), QStringLiteral("00002"));
    EXPECT_EQ(field(part1, QStringLiteral("WP_SJBM")), QStringLiteral("0000200002"));
    // Sub-items are recoded under the kit's new code, and their depth goes from 2 to 3.
    EXPECT_EQ(code(part1), QStringLiteral("000020000200001"));
    EXPECT_EQ(code(part2), QStringLiteral("000020000200002"));
    EXPECT_EQ(field(part2, QStringLiteral("WP_CS")), QStringLiteral("3"));
    EXPECT_EQ(field(kit, QStringLiteral("WP_SFXJ")), QStringLiteral("*"));
    EXPECT_EQ(field(to, QStringLiteral("WP_XJCS")), QStringLiteral("2"));
    EXPECT_EQ(field(from, QStringLiteral("WP_SFXJ")), QString()); // an ordinary item again
    // from lost its only child, so its category mark is cleared and its child count drops to 0.
    EXPECT_EQ(field(from, QStringLiteral("WP_XJCS")), QStringLiteral("0"));

    // An item whose sub-items are categories stays; so does a move below itself.
    EXPECT_EQ(ErrorOf([&] { cs::PasteItems(dm(), {to}, QStringLiteral("00000")); }), QStringLiteral("错误:含有下级目录不能复制"));
    EXPECT_FALSE(ErrorOf([&] { cs::PasteItems(dm(), {kit}, code(kit)); }).isEmpty());
    EXPECT_EQ(code(kit), QStringLiteral("0000200002"));

    // Within its own node an item takes the first code no item holds.
    cs::PasteItems(dm(), {part2}, code(kit));
    EXPECT_EQ(code(part2), QStringLiteral("000020000200003"));
    cs::DeleteItems(dm(), {part1});
    cs::PasteItems(dm(), {part2}, code(kit));
    // With part1 deleted, 00001 is free again and part2 takes it.
    EXPECT_EQ(code(part2), QStringLiteral("000020000200001"));
}

TEST_P(ItemsTest, FindOrCreateByNameFilesItemsUnderTheParty)
{
    // The region names the party whose category the item is filed under; the unit is 个 each time.
    const auto find = [&](const QString& name, const QString& model, const QString& region) {
        TJC_WPINFO i(dm());
        i.setValue(QStringLiteral("WP_MC"), name);
        i.setWP_XH(model);
        i.setWP_JLDW(QStringLiteral("个"));
        i.setwp_qy(region);
        i.FindOrCreateByName();
        return i.ID();
    };
    EXPECT_EQ(ErrorOf([&] { find(QString(), QString(), QStringLiteral("某")); }), QStringLiteral("错误:物品名称不能为空"));
    EXPECT_EQ(ErrorOf([&] { find(QStringLiteral("螺母"), QString(), QString()); }), QStringLiteral("错误:区域名称不能为空"));
    // A region that names no party is refused.
    EXPECT_EQ(ErrorOf([&] { find(QStringLiteral("螺母"), QString(), QStringLiteral("无此单位")); }), QStringLiteral("错误:单位资料不存在"));

    // Without the coupling there is no item named after the party yet: the
    // category is created at the top level.
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set value1 = 1 where ID = 22"));
    // Reloads the parameters so that the changed setting takes effect.
    tdblink::of(dm()).LoadParameters();
    cs::PartyCard supplier;
    supplier.name = QStringLiteral("远方供应");
    supplier.kind = QStringLiteral("G");
    cs::SavePartyCard(dm(), supplier, {});
    const int nut = find(QStringLiteral("螺母"), QStringLiteral("M6"), QStringLiteral("远方供应"));
    const int node = cs::Scalar(dm(), QStringLiteral("select ID from jc_wpinfo where WP_MC = '远方供应'")).toInt();
    EXPECT_EQ(field(node, QStringLiteral("WP_SFXJ")), QStringLiteral("*"));
    // The category's WP_NO is its own id, and so is the new item's.
    EXPECT_EQ(field(node, QStringLiteral("WP_NO")), QString::number(node));
    EXPECT_EQ(field(nut, QStringLiteral("WP_SJBM")), code(node));
    EXPECT_EQ(field(nut, QStringLiteral("WP_NO")), QString::number(nut));
    // Items created here get the attribute 外购件.
    EXPECT_EQ(field(nut, QStringLiteral("wp_sx")), QStringLiteral("外购件"));
    // The same name and model return the existing item.
    EXPECT_EQ(find(QStringLiteral("螺母"), QStringLiteral("M6"), QStringLiteral("远方供应")), nut); // reused
    // A different model makes a second item, so the category now counts 2 children.
    const int m8 = find(QStringLiteral("螺母"), QStringLiteral("M8"), QStringLiteral("远方供应"));
    EXPECT_NE(m8, nut);
    EXPECT_EQ(field(node, QStringLiteral("WP_XJCS")), QStringLiteral("2"));

    // With the coupling the party's own item is the category.
    cs::Exec(dm(), QStringLiteral("update sys_xtcs set value1 = 0 where ID = 22"));
    tdblink::of(dm()).LoadParameters();
    supplier.name = QStringLiteral("近邻供应");
    // With this setting, saving the party creates an item of its own name, and the item found next
    // is filed below it.
    cs::SavePartyCard(dm(), supplier, {});
    const int own = cs::Scalar(dm(), QStringLiteral("select ID from jc_wpinfo where WP_MC = '近邻供应'")).toInt();
    EXPECT_EQ(field(find(QStringLiteral("垫片"), QString(), QStringLiteral("近邻供应")), QStringLiteral("WP_SJBM")), code(own));
}

TEST_P(ItemsTest, BulkUpdatesAndMarkRepair)
{
    const int a = item(QStringLiteral("甲"));
    const int b = item(QStringLiteral("乙"));
    // An empty type is refused before anything changes.
    EXPECT_EQ(ErrorOf([&] { cs::SetItemsType(dm(), {a, b}, QString()); }), QStringLiteral("错误:请选择类型"));
    cs::SetItemsType(dm(), {a, b}, QStringLiteral("包装物"));
    cs::SetItemsSafetyStock(dm(), {a, b}, 12.5);
    // Both items received the new type and the new safety stock.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where wp_lx = '包装物' and wp_aqkc = 12.5")), 2);

    item(QStringLiteral("甲下"), code(a));
    cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_SFXJ = '*' where ID = ?"), {b}); // a stale mark
    // The marks are worked out again from the tree: a, which has a child, gains "*", and b, which
    // has none, loses its stale mark.
    cs::RepairItemMarks(dm());
    EXPECT_EQ(field(a, QStringLiteral("WP_SFXJ")), QStringLiteral("*"));
    EXPECT_EQ(field(b, QStringLiteral("WP_SFXJ")), QString());
}

// Runs each test of this fixture once per database backend.
CS_ON_EVERY_BACKEND(ItemsTest);
