// The price import: the tick list of customers, good rows creating customers,
// items and records (a repeated customer and item updating one record), and
// bad rows all reported by number with nothing written.
#include "core/db/Sql.h"
#include "core/base/Errors.h"
#include "core/trade/PriceImport.h"
#include "support/ErrorText.h"
#include "test_price_fixture.h"

using namespace cs::test;

namespace {

const QStringList kTitles = {"客户名称", "联系人", "电话", "", "物品名称", "型号", "单位", "单价", "备注"};

cs::Sheet sheetOf(const QList<QStringList>& rows)
{
    cs::Sheet sheet;
    sheet.rows << kTitles << rows;
    return sheet;
}

} // namespace

class PriceImportTest : public PriceTest {
protected:
    cs::ImportResult import(const cs::Sheet& sheet, const QStringList& customers)
    {
        cs::PriceImportOptions options;
        options.date = day(6, 1);
        options.taxIncluded = true;
        options.customers = customers;
        return cs::ImportPrices(dm(), sheet, options);
    }
    int records() { return count(QStringLiteral("select count(*) from JC_KHWPZL")); }
};

TEST_P(PriceImportTest, GoodRowsCreateCustomersItemsAndRecords)
{
    const int known = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const cs::Sheet sheet = sheetOf({
        {"东方商场", "", "", "", "台灯", "T1", "盏", "12.5", "护眼"},
        {"", "", "", "", "书桌", "", "张", "", ""}, // the customer above; no price is 0
        {"新客户", "张三", "010-1", "", "台灯", "T1", "个", "8", ""},
        {},                                                   // blank rows are passed over
        {"东方商场", "", "", "", "台灯", "T1", "", "13", ""}, // the same customer and item again
        {"不导入", "", "", "", "椅子", "", "", "1", ""},
    });
    EXPECT_EQ(cs::PriceImportCustomers(sheet), (QStringList{"东方商场", "新客户", "不导入"}));

    const cs::ImportResult r = import(sheet, {QStringLiteral("东方商场"), QStringLiteral("新客户")});
    EXPECT_TRUE(r.failures.isEmpty());
    EXPECT_EQ(r.saved, 4);
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(rowText(QStringLiteral("select a.zqdj, a.wpdj, a.wpbhsdj, a.wpsl, a.khlb, a.ly, a.cpzy, b.WP_JLDW, b.WP_BZ, b.wp_qy"
                                     " from JC_KHWPZL a join jc_wpinfo b on a.wpid = b.ID where a.dwid = ? and b.WP_MC = '台灯'"),
                      {known}),
              QStringLiteral("13/13/13/0/K/手动/xls导入/盏/护眼/东方商场"));
    // Dated the import date.
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_KHWPZL where djrq < ?"), {QStringLiteral("2024-06-01")}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_KHWPZL where djrq < ?"), {QStringLiteral("2024-06-02")}), 3);
    EXPECT_EQ(rowText(QStringLiteral("select dw_lx, dw_lxr, dw_lxdh, dw_hsf from jc_dwinfo where dw_mc = '新客户'")),
              QStringLiteral("K/张三/010-1/1"));
    // Each customer has its own item of that name and model.
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo where WP_MC = '台灯'")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo where dw_mc = '不导入'")), 0);

    // Imported again, the customer's record of the item takes the new price.
    EXPECT_EQ(import(sheetOf({{"东方商场", "", "", "", "书桌", "", "", "99", ""}}), {QStringLiteral("东方商场")}).saved, 1);
    EXPECT_EQ(records(), 3);
    EXPECT_EQ(rowText(QStringLiteral("select a.wpdj from JC_KHWPZL a join jc_wpinfo b on a.wpid = b.ID where b.WP_MC = '书桌'")),
              QStringLiteral("99"));
}

TEST_P(PriceImportTest, BadRowsAreReportedTogetherAndNothingIsWritten)
{
    const cs::Sheet sheet = sheetOf({
        {"", "", "", "", "台灯", "", "", "1", ""},                     // row 2: no customer yet
        {"东方商场", "", "", "", "台灯", "", "", "1", ""},             // row 3: good
        {"", "", "", "", "", "T1", "", "2", ""},                       // row 4: no item
        {"", "", "", "", "书桌", "", "", "十二", ""},                  // row 5: price is no number
        {"", "", "", "", QString(41, QChar(0x706F)), "", "", "1", ""}, // row 6: name too long
    });
    const cs::ImportResult r = import(sheet, {QStringLiteral("东方商场")});
    EXPECT_EQ(r.saved, 0);
    QList<int> rows;
    for (const cs::ImportFailure& f : r.failures)
        rows << f.row;
    EXPECT_EQ(rows, (QList<int>{2, 4, 5, 6}));
    EXPECT_EQ(r.failures[0].message, QStringLiteral("客户名称为空"));
    EXPECT_EQ(r.failures[2].message, QStringLiteral("单价“十二”不是数字"));
    EXPECT_TRUE(r.summary().contains(QStringLiteral("第 6 行：物品名称超过40个字")));
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_wpinfo")), 0);
}

TEST_P(PriceImportTest, AStoppedImportWritesNothing)
{
    const cs::Sheet sheet = sheetOf({{"东方商场", "", "", "", "台灯", "", "", "1", ""}, {"", "", "", "", "书桌", "", "", "2", ""}});
    cs::PriceImportOptions options;
    options.date = day(6, 1);
    options.customers = {QStringLiteral("东方商场")};
    QList<int> seen;
    const cs::ImportResult r = cs::ImportPrices(dm(), sheet, options, [&](int done, int total) {
        seen << done << total;
        return done < 2;
    });
    EXPECT_EQ(seen, (QList<int>{1, 2, 2, 2}));
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(records(), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_dwinfo")), 0);
    EXPECT_EQ(ErrorOf([&] { import(sheet, {}); }), ErrorText(QStringLiteral("没有可导入的数据")));
}

CS_ON_EVERY_BACKEND(PriceImportTest);
