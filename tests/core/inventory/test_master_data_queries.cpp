// What the item, warehouse and value-list screens read.
#include "core/db/Sql.h"
#include "core/entities/Tkh_yhyinfo.h"
#include "core/inventory/MasterDataQueries.h"
#include "core/system/Operators.h"
#include "support/CompanyDb.h"
#include "support/DataSetColumn.h"
#include "support/TestOperator.h"

using namespace cs::test;

// Parameterized fixture over CompanyTest; each TEST_P below runs once for every parameter the
// suite is instantiated with.
class MasterDataQueryTest : public CompanyTest {};

TEST_P(MasterDataQueryTest, WarehousesAndValueLists)
{
    // IDs 11 and 12 get numbers 03 and 02, so a list in ID order and one in number order put them
    // the opposite way round.
    cs::Exec(dm(), QStringLiteral("insert into jc_ckinfo (ID, CK_MC, CK_NO) values (11, '北仓', '03'), (12, '南仓', '02')"));
    const QStringList all = ColumnOf(cs::WarehouseList(dm()), QStringLiteral("CK_MC"));
    // Only the last two entries are compared, leaving out any warehouses the company database
    // already held.
    EXPECT_EQ(all.mid(all.size() - 2), (QStringList{"北仓", "南仓"}));
    const QStringList byNumber = ColumnOf(cs::WarehouseNames(dm()), QStringLiteral("CK_MC"));
    // WarehouseNames sorts by CK_NO, so number 02 comes before 03.
    EXPECT_LT(byNumber.indexOf(QStringLiteral("南仓")), byNumber.indexOf(QStringLiteral("北仓")));

    // A document's picker under list restriction: the granted warehouse only.
    const int id = MakeOperator(dm(), QStringLiteral("张三"), QStringLiteral("01"));
    // With lists restricted for the operator, only warehouse 12, granted under number 02, remains
    // when the loaded operator is passed to WarehouseList.
    RestrictLists(dm(), id);
    cs::AddListRestriction(dm(), id, QStringLiteral("仓库"), QStringLiteral("02"), QStringLiteral("南仓"), QStringLiteral("02"), 12);
    Tkh_yhyinfo op(dm());
    op.LoadById(id);
    EXPECT_EQ(ColumnOf(cs::WarehouseList(dm(), &op), QStringLiteral("CK_MC")), QStringList{"南仓"});

    cs::Exec(dm(),
             QStringLiteral("insert into JC_QTLX (ID, ZDLX, SVALUE) values (901, '测试单位', '箱'), (900, '测试单位', '个'),"
                            " (902, '其他', '米')"));
    // 901 is inserted before 900 and row 902 belongs to another list. Both readers return only the
    // named list, 900's value first.
    EXPECT_EQ(cs::ValueListValues(dm(), QStringLiteral("测试单位")), (QStringList{"个", "箱"}));
    EXPECT_EQ(ColumnOf(cs::ValueListRows(dm(), QStringLiteral("测试单位")), QStringLiteral("SVALUE")), (QStringList{"个", "箱"}));
    cs::Exec(dm(), QStringLiteral("insert into JC_QTCRLX (id, crlx, djlb) values (901, '调拨入', 'R')"));
    EXPECT_EQ(ColumnOf(cs::InOutTypeRows(dm()), QStringLiteral("crlx")).last(), QStringLiteral("调拨入"));
}

TEST_P(MasterDataQueryTest, ItemsCompositionAndPrices)
{
    // Items 1 and 2, marked '*' in WP_SFXJ, are what TopItemCategories returns, ordered by WP_CCBM
    // (00001 before 00002). Item 5 shares WP_SJBM 00000 but has no mark and is left out.
    cs::Exec(dm(),
             QStringLiteral("insert into jc_wpinfo (ID, WP_NO, WP_MC, WP_SJBM, WP_CCBM, WP_SFXJ, wp_cgdj) values"
                            " (1, 'C1', '五金', '00000', '00002', '*', 0), (2, 'C2', '电料', '00000', '00001', '*', 0),"
                            " (3, 'A1', '螺丝', '00002', '0000200001', '', 1.5), (4, 'A2', '螺母', '00002', '0000200002', '', 0.25),"
                            " (5, 'A3', '组件', '00000', '00003', '', 0)"));
    EXPECT_EQ(ColumnOf(cs::TopItemCategories(dm()), QStringLiteral("WP_MC")), (QStringList{"电料", "五金"}));
    EXPECT_EQ(cs::TopItemCategories(dm()).value(0, 0).toInt(), 0);

    // The number is trimmed before the lookup; a marked category and an unknown number both give
    // 0.
    EXPECT_EQ(cs::PickableItemIdByNumber(dm(), QStringLiteral(" A2 ")), 4);
    EXPECT_EQ(cs::PickableItemIdByNumber(dm(), QStringLiteral("C1")), 0) << "a category is not picked";
    EXPECT_EQ(cs::PickableItemIdByNumber(dm(), QStringLiteral("ZZ")), 0);
    EXPECT_EQ(cs::ItemNumberOf(dm(), 3), QStringLiteral("A1"));

    // Item 5 is made of item 3 (quantity 4, ID 2) and item 4 (quantity 2, ID 1). Rows come back in
    // ID order, with the part's WP_MC and wp_cgdj joined in.
    cs::Exec(dm(), QStringLiteral("insert into JC_WPZC (ID, wpzid, wpsubid, wpsl, wpbz) values (2, 5, 3, 4, 'x'), (1, 5, 4, 2, 'y')"));
    const cs::DataSet rows = cs::CompositionRows(dm(), 5);
    EXPECT_EQ(ColumnOf(rows, QStringLiteral("WP_MC")), (QStringList{"螺母", "螺丝"}));
    EXPECT_EQ(rows.value(1, QStringLiteral("wp_cgdj")).toDouble(), 1.5);
    EXPECT_EQ(rows.value(0, QStringLiteral("wpsl")).toDouble(), 2.0);

    cs::Exec(dm(),
             QStringLiteral("insert into jc_dwinfo (ID, dw_mc, dw_lx, dw_sjbm, dw_bcbm) values (7, '甲', 'K', '00000', '00001'),"
                            " (8, '乙', 'K', '00000', '00002')"));
    cs::Exec(dm(),
             QStringLiteral("insert into JC_KHWPZL (id, wpid, dwid, wpdj, djrq) values (1, 3, 7, 10, '2024-01-05'),"
                            " (2, 3, 8, 11, '2024-03-01'), (3, 3, 7, 12, '2024-02-01'), (4, 4, 7, 13, '2024-04-01')"));
    // Item 3 has records 1 and 3 for party 7 and record 2 for party 8. Sorted by djrq, latest
    // first, they come back 2, 3, 1; for party 7 alone, 3, 1. Party 0 applies no party filter, and
    // record 4 belongs to item 4.
    EXPECT_EQ(ColumnOf(cs::ItemPriceRecords(dm(), 3, 0), QStringLiteral("id")), (QStringList{"2", "3", "1"}));
    EXPECT_EQ(ColumnOf(cs::ItemPriceRecords(dm(), 3, 7), QStringLiteral("id")), (QStringList{"3", "1"}));
    EXPECT_EQ(cs::ItemPriceRecords(dm(), 3, 7).value(0, QStringLiteral("WP_NO")).toString(), QStringLiteral("A1"));
}

CS_ON_EVERY_BACKEND(MasterDataQueryTest);
