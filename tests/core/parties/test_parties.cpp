// Parties: the code tree and category flags, the save and delete refusals,
// the coupling with regions and items (option 22), the party card with its
// item lines, moving and mnemonics.
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/entities/TJC_DWINFO.h"
#include "core/base/Errors.h"
#include "core/parties/Parties.h"
#include "core/system/tdblink.h"
#include "core/frame/TWEXTOOL.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"

#include <functional>

using namespace cs::test;

// Fixture with helpers to create parties and read their columns.
class PartiesTest : public CompanyTest {
protected:
    // Saves a card with no item lines. The defaults are parent "00000" (the top level) and kind
    // "K"; the new party's id is returned.
    int party(const QString& name, const QString& parent = QStringLiteral("00000"), const QString& kind = QStringLiteral("K"))
    {
        cs::PartyCard card;
        card.name = name;
        card.kind = kind;
        card.parentCode = parent;
        return cs::SavePartyCard(dm(), card, {});
    }
    QString field(int id, const QString& column)
    {
        // Values are trimmed, so surrounding spaces in a stored column do not affect comparisons.
        return cs::Scalar(dm(), QStringLiteral("select %1 from jc_dwinfo where ID = ?").arg(column), {id}).toString().trimmed();
    }
    QString code(int id) { return field(id, QStringLiteral("dw_bcbm")); }
    // Returns the single value of any query as an int, so it also reads keys and flags, not only
    // counts.
    int count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toInt(); }
    // Option 22 on: parties stand alone, without regions and items.
    void setDecoupled(bool on)
    {
        // Option 22 is stored as 1 or 0. The parameters are reloaded after the update, so the
        // following calls see the new value.
        cs::Exec(dm(), QStringLiteral("update sys_xtcs set value1 = ? where ID = 22"), {on ? 1 : 0});
        tdblink::of(dm()).LoadParameters();
    }
    // A table of a later area, with the one column the rules look at.
    void referTo(const QString& table, const QString& column, int id)
    {
        // The table is created with just the one column only when the catalog does not list it.
        if (cs::CatalogTable(dm(), table).isEmpty())
            cs::Exec(dm(), QStringLiteral("create table %1 (%2 integer)").arg(table, column));
        // The cached catalog is dropped, so the lookups below and the rules under test see a table
        // created a moment ago.
        cs::ForgetCatalog(dm());
        // A real table has its own key to fill; a stand-in has only the column.
        if (!cs::CatalogColumn(dm(), table, QStringLiteral("ID")).isEmpty()) {
            // The next key is the highest ID plus one, or 1 on an empty table (coalesce gives 0 +
            // 1).
            const int key = cs::Scalar(dm(), QStringLiteral("select coalesce(max(ID), 0) + 1 from ") + table).toInt();
            // Price records also need their item.
            const bool item = !cs::CatalogColumn(dm(), table, QStringLiteral("wpid")).isEmpty();
            cs::Exec(dm(),
                     QStringLiteral("insert into %1 (ID, %2%3) values (?, ?%4)")
                         .arg(table, column, item ? QStringLiteral(", wpid") : QString(), item ? QStringLiteral(", 0") : QString()),
                     {key, id});
            return;
        }
        // Without an ID column only the referring column is filled.
        cs::Exec(dm(), QStringLiteral("insert into %1 (%2) values (?)").arg(table, column), {id});
    }
};

TEST_P(PartiesTest, CodesNumberTheTreeAndParentsBecomeCategories)
{
    const int a = party(QStringLiteral("甲类"));
    const int b = party(QStringLiteral("乙类"));
    // Top-level codes are five digits, counted from 00001.
    EXPECT_EQ(code(a), QStringLiteral("00001"));
    EXPECT_EQ(code(b), QStringLiteral("00002"));
    EXPECT_EQ(field(b, QStringLiteral("dw_no")), QString::number(b)); // the number defaults to the key

    // The first child of a parent is 00001 even when other parents have children.
    const int b1 = party(QStringLiteral("乙一"), code(b));
    const int a1 = party(QStringLiteral("甲一"), code(a));
    const int a2 = party(QStringLiteral("甲二"), code(a));
    const int a3 = party(QStringLiteral("甲三"), code(a));
    // A child's code is its parent's code followed by five digits of its own.
    EXPECT_EQ(code(b1), QStringLiteral("0000200001"));
    EXPECT_EQ(code(a1), QStringLiteral("0000100001"));
    EXPECT_EQ(code(a3), QStringLiteral("0000100003"));
    // dw_SFXJ "*" marks a party that has children; a leaf's flag is empty.
    EXPECT_EQ(field(a, QStringLiteral("dw_SFXJ")), QStringLiteral("*"));
    EXPECT_EQ(field(a1, QStringLiteral("dw_SFXJ")), QString());

    // After a gap the next code is one above the highest.
    cs::DeleteParty(dm(), a2);
    // The gap is not refilled: the highest code, 00003, gives 00004.
    EXPECT_EQ(code(party(QStringLiteral("甲四"), code(a))), QStringLiteral("0000100004"));
    // Grandchildren do not disturb the numbering of their grandparent's level.
    party(QStringLiteral("甲一一"), code(a1));
    EXPECT_EQ(code(party(QStringLiteral("丙类"))), QStringLiteral("00003"));

    // The flag goes when the last child goes.
    cs::DeleteParty(dm(), b1);
    EXPECT_EQ(field(b, QStringLiteral("dw_SFXJ")), QString());
    // The mnemonic is built from the name: 甲一 gives JY.
    EXPECT_EQ(field(a1, QStringLiteral("dw_zjm")), QStringLiteral("JY"));
}

TEST_P(PartiesTest, SaveRefusals)
{
    const int parent = party(QStringLiteral("华东客户"));
    party(QStringLiteral("上海一厂"), code(parent));
    // An empty kind is refused first.
    EXPECT_EQ(ErrorOf([&] { party(QStringLiteral("无类型"), QStringLiteral("00000"), QString()); }),
              QStringLiteral("错误:单位类型必须选择"));
    // A name of spaces only counts as empty.
    EXPECT_EQ(ErrorOf([&] { party(QStringLiteral("  ")); }), QStringLiteral("错误:单位名称不能为空!!!"));
    // The parent already has a child, so its kind may not change.
    EXPECT_EQ(ErrorOf([&] {
                  cs::PartyCard card = cs::ReadPartyCard(dm(), parent);
                  card.kind = QStringLiteral("G");
                  cs::SavePartyCard(dm(), card, {});
              }),
              QStringLiteral("错误:有下代码，单位性质不能修改"));

    // A duplicate name fails after its insert: the party, its region entry
    // and its item are all rolled back.
    const int parties = count(QStringLiteral("select count(*) from jc_dwinfo"));
    const int items = count(QStringLiteral("select count(*) from jc_wpinfo"));
    EXPECT_EQ(ErrorOf([&] { party(QStringLiteral("上海一厂"), QStringLiteral("00000"), QStringLiteral("G")); }),
              QStringLiteral("错误:单位名称有重复，估不能保存"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo")), parties);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo")), items);
    // The one region entry with this name belongs to the first party; the duplicate's own entry
    // was rolled back.
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_QTLX where SVALUE = '上海一厂'")), 1);
}

TEST_P(PartiesTest, APartyWithActivityCannotBecomeACategory)
{
    const struct {
        const char* table;
        const char* message;
    } cases[] = {
        {"KP", "错误:已经在发票管理中发生了，做不能分类"},
        {"XS_DD", "错误:在订单中已经发生，估不能分类"},
        {"dbjl", "错误:在单据中已经发生，估不能分类"},
    };
    // In each of these tables, a party already referenced there cannot be given a child.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const int busy = party(QStringLiteral("客户") + QString::fromLatin1(c.table));
        referTo(QString::fromLatin1(c.table), QStringLiteral("dwid"), busy);
        EXPECT_EQ(ErrorOf([&] { party(QStringLiteral("下级") + QString::fromLatin1(c.table), code(busy)); }), QString::fromUtf8(c.message));
        // The refused child is not inserted, and the busy party keeps an empty category flag.
        EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_sjbm = ?"), {code(busy)}), 0);
        EXPECT_EQ(field(busy, QStringLiteral("dw_SFXJ")), QString());
    }
}

TEST_P(PartiesTest, DeleteRefusalsAndWhatADeleteRemoves)
{
    const int parent = party(QStringLiteral("总部"));
    const int child = party(QStringLiteral("分部"), code(parent));
    // A party with a child cannot be deleted.
    EXPECT_EQ(ErrorOf([&] { cs::DeleteParty(dm(), parent); }), QStringLiteral("错误:有下级节点，故不能删除!!!"));

    const struct {
        const char* table;
        const char* message;
    } cases[] = {
        {"KP", "错误:在开票单中已经有发生，估不能删除"},
        {"XS_DD", "错误:销售订单中已经有发生，估不能删除"},
        {"JC_KHWPZL", "错误:在客户物料价格表中,已经有发生"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const int busy = party(QStringLiteral("往来") + QString::fromLatin1(c.table));
        referTo(QString::fromLatin1(c.table), QStringLiteral("dwid"), busy);
        // A reference in these tables blocks the delete, and the party's region entry stays.
        EXPECT_EQ(ErrorOf([&] { cs::DeleteParty(dm(), busy); }), QString::fromUtf8(c.message));
        EXPECT_EQ(count(QStringLiteral("select count(*) from JC_QTLX where SVALUE = ?"), {field(busy, QStringLiteral("dw_mc"))}), 1);
    }

    // Documents do not hold a party back; its region entries go with it and
    // its parent is a category no more.
    referTo(QStringLiteral("dbjl"), QStringLiteral("dwid"), child);
    cs::DeleteParty(dm(), child);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where ID = ?"), {child}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_QTLX where SVALUE = '分部'")), 0);
    EXPECT_EQ(field(parent, QStringLiteral("dw_SFXJ")), QString());
}

TEST_P(PartiesTest, CoupledPartiesBringTheirRegionAndItemAndCarryRenames)
{
    // An item already named like the next party is not created twice.
    cs::Exec(dm(),
             QStringLiteral("insert into jc_wpinfo (ID, WP_MC, WP_NO, WP_SJBM, WP_CCBM) values (1, '老客户', 'X1', '00000', '00001')"));
    party(QStringLiteral("老客户"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_MC = '老客户'")), 1);

    const int id = party(QStringLiteral("新华商行"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_QTLX where ZDLX = '区域' and SVALUE = '新华商行'")), 1);
    QSqlQuery q(dm().adoc);
    // Columns are read by position: 0 ID, 1 WP_NO, 2 wp_sx, 3 WP_SJBM, 4 wp_qy, 5 WP_CCBM.
    cs::Exec(q, QStringLiteral("select ID, WP_NO, wp_sx, WP_SJBM, wp_qy, WP_CCBM from jc_wpinfo where WP_MC = '新华商行'"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), q.value(0).toString()); // its number is its key
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("外购件"));
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("00000"));
    EXPECT_EQ(q.value(4).toString(), QStringLiteral("新华商行"));
    // The party's item node. An item placed under it below shows that a rename also reaches items
    // filed under the party.
    const QString node = q.value(5).toString();
    // The open result is ended before other statements run.
    q.finish();
    // An item kept under the party's category carries the party as its region.
    cs::Exec(
        dm(),
        QStringLiteral("insert into jc_wpinfo (ID, WP_MC, WP_NO, WP_SJBM, WP_CCBM, wp_qy) values (99, '螺丝', 'L1', ?, ?, '新华商行')"),
        {node, node + QStringLiteral("00001")});

    cs::PartyCard card = cs::ReadPartyCard(dm(), id);
    card.name = QStringLiteral("新华贸易");
    // The rename moves the region entry, the item's name and region, and the item's rebuilt
    // mnemonic XHMY.
    cs::SavePartyCard(dm(), card, {});
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_QTLX where ZDLX = '区域' and SVALUE = '新华贸易'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_QTLX where SVALUE = '新华商行'")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_MC = '新华贸易' and wp_qy = '新华贸易' and wp_zjm = 'XHMY'")),
              1);
    // Item 99 takes the new name as its region, even though its own name is different.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select wp_qy from jc_wpinfo where ID = 99")).toString(), QStringLiteral("新华贸易"));
}

TEST_P(PartiesTest, DecoupledPartiesLeaveRegionsAndItemsAlone)
{
    setDecoupled(true);
    const int id = party(QStringLiteral("独立客户"));
    // With the option on, a new party creates no region entry and no item.
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_QTLX")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo")), 0);
    cs::Exec(
        dm(),
        QStringLiteral(
            "insert into jc_wpinfo (ID, WP_MC, WP_NO, WP_SJBM, WP_CCBM, wp_qy) values (1, '独立客户', '1', '00000', '00001', '独立客户')"));
    cs::PartyCard card = cs::ReadPartyCard(dm(), id);
    card.name = QStringLiteral("改名客户");
    cs::SavePartyCard(dm(), card, {});
    // An item with the party's name and region is not renamed along with the party.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_MC = '独立客户' and wp_qy = '独立客户'")), 1);
}

TEST_P(PartiesTest, TheCardRewritesItsItemLines)
{
    setDecoupled(true);
    cs::Exec(
        dm(),
        QStringLiteral(
            "insert into jc_wpinfo (ID, WP_MC, WP_NO, WP_SJBM, WP_CCBM) values (1, '甲', '1', '00000', '00001'), (2, '乙', '2', '00000', '00002')"));
    cs::PartyCard card;
    card.name = QStringLiteral("供货商");
    card.kind = QStringLiteral("G");
    const QDateTime earlier(QDate(2023, 5, 6), QTime(0, 0));
    // Item 2's line has no date; the save fills one in, while item 1 keeps the date it was given.
    card.id = cs::SavePartyCard(dm(), card, {{1, 10.5, 0, earlier}, {2, 3, 0, {}}});
    const auto lines = cs::ReadPartyItemLines(dm(), card.id);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].registered, earlier);
    EXPECT_EQ(lines[1].registered.date(), TWEXTOOL(dm()).ServerDate()); // a new line is dated today

    // Saving again replaces the lines; the last traded price stays.
    cs::Exec(dm(), QStringLiteral("update JC_DWWP set zjdj = 9.9 where wpid = 1"));
    // Saving with only the first line removes item 2's line.
    cs::SavePartyCard(dm(), card, {cs::ReadPartyItemLines(dm(), card.id)[0]});
    const auto kept = cs::ReadPartyItemLines(dm(), card.id);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_DOUBLE_EQ(kept[0].price, 10.5);
    EXPECT_DOUBLE_EQ(kept[0].lastPrice, 9.9);

    // A line without an item rolls the whole card back.
    card.name = QStringLiteral("供货商二");
    // The name change and the line rewrite are undone together when the empty item is refused.
    EXPECT_EQ(ErrorOf([&] { cs::SavePartyCard(dm(), card, {{0, 1, 0, {}}}); }), QStringLiteral("错误:物品为空，估不能保存"));
    EXPECT_EQ(field(card.id, QStringLiteral("dw_mc")), QStringLiteral("供货商"));
    EXPECT_EQ(cs::ReadPartyItemLines(dm(), card.id).size(), 1);
}

TEST_P(PartiesTest, PasteMovesPartiesButKeepsTheirCodes)
{
    setDecoupled(true);
    const int east = party(QStringLiteral("华东"));
    const int west = party(QStringLiteral("华西"));
    const int south = party(QStringLiteral("华南"));
    const int shop = party(QStringLiteral("门店"), code(east));
    const int branch = party(QStringLiteral("片区"), code(east));
    party(QStringLiteral("片区下级"), code(branch));
    const int lone = party(QStringLiteral("独店"), code(south));
    // Three parties move under west: two leaves and branch, which has a child.
    cs::MoveParties(dm(), {shop, branch, lone}, code(west));

    EXPECT_EQ(field(shop, QStringLiteral("dw_sjbm")), code(west));
    // The moved shop keeps its code 0000100001, although its parent is now west.
    EXPECT_EQ(code(shop), QStringLiteral("0000100001"));
    EXPECT_EQ(field(lone, QStringLiteral("dw_sjbm")), code(west));
    // branch has a child, so it stays under east.
    EXPECT_EQ(field(branch, QStringLiteral("dw_sjbm")), code(east)); // categories stay where they are
    EXPECT_EQ(field(west, QStringLiteral("dw_SFXJ")), QStringLiteral("*"));
    EXPECT_EQ(field(east, QStringLiteral("dw_SFXJ")), QStringLiteral("*"));
    // south lost its only child, so its flag is cleared; east keeps one because branch stayed.
    EXPECT_EQ(field(south, QStringLiteral("dw_SFXJ")), QString()); // its only party left

    // A moved party's code stays taken: its old parent does not hand it out again.
    EXPECT_EQ(code(party(QStringLiteral("新店"), code(south))), QStringLiteral("0000300002"));
}

TEST_P(PartiesTest, MnemonicsAreRebuiltFromTheNames)
{
    setDecoupled(true);
    const int id = party(QStringLiteral("仓鼠进销存"));
    // Every mnemonic is overwritten first, so a correct value afterwards can only come from the
    // rebuild.
    cs::Exec(dm(), QStringLiteral("update jc_dwinfo set dw_zjm = 'OLD'"));
    cs::RegeneratePartyMnemonics(dm());
    // The rebuild works from the name: 仓鼠进销存 gives CSJXC.
    EXPECT_EQ(field(id, QStringLiteral("dw_zjm")), QStringLiteral("CSJXC"));
}

// Instantiates this parameterised suite, so each test above runs once for every parameter the
// macro supplies.
CS_ON_EVERY_BACKEND(PartiesTest);
