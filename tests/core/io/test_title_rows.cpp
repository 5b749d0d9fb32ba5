// Every spreadsheet import reads a file with or without its title row: the
// first row is titles only when its content says so (a known column name, or
// text where a number belongs), and the summary says how many rows were read
// and whether the first was skipped. A file saved without titles used to lose
// its first data row.
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/ItemImport.h"
#include "core/inventory/StockTake.h"
#include "core/inventory/test_posting_fixture.h"
#include "core/io/Import.h"
#include "core/io/SheetSamples.h"
#include "core/parties/PartyImport.h"
#include "core/trade/PriceImport.h"

#include <QTemporaryDir>

using namespace cs::test;

class TitleRowTest : public PostingTest {
protected:
    QString file(const QByteArray& content) { return WriteFile(dir_.filePath(QStringLiteral("sheet%1.csv").arg(++files_)), content); }
    QTemporaryDir dir_;
    int files_ = 0;
};

TEST_P(TitleRowTest, EachImportFindsItsTitleRowByContent)
{
    const QDate today = TWEXTOOL(dm()).ServerDate();
    NewItem(dm(), QStringLiteral("垫片"), QStringLiteral("A02"));
    cs::GenerateStockTake(dm(), today);

    enum Reader { Counts, Items, Parties, Prices };
    const auto run = [&](Reader reader, const QString& path) -> QString {
        switch (reader) {
        case Counts: return cs::ImportStockTakeCounts(dm(), today, store_, path).summary();
        case Items: return cs::RunImport(dm(), cs::ReadFirstSheet(path), cs::ItemImportSpec(QStringLiteral("00000"))).summary();
        case Parties: return cs::RunImport(dm(), cs::ReadFirstSheet(path), cs::PartyImportSpec(QStringLiteral("00000"))).summary();
        case Prices: {
            const cs::Sheet sheet = cs::ReadFirstSheet(path);
            cs::PriceImportOptions options;
            options.date = today;
            options.customers = cs::PriceImportCustomers(sheet);
            return cs::ImportPrices(dm(), sheet, options).summary();
        }
        }
        return {};
    };
    const QString countOfA01 = QStringLiteral("select pdsl from CK_PDDA a join jc_wpinfo b on b.ID = a.wpid"
                                              " where b.WP_NO = 'A01' and a.ckid = %1")
                                   .arg(store_);
    const QString itemsMade = QStringLiteral("select count(*) from jc_wpinfo where WP_NO like 'T%'");
    const QString partiesMade = QStringLiteral("select count(*) from jc_dwinfo where dw_no like 'P%'");
    const QString priceRecords = QStringLiteral("select count(*) from JC_KHWPZL");
    const struct {
        Reader reader;
        const char* content;
        int read;
        bool titled;
        QString check; // a query whose value shows the first data row was taken
        double value;
    } cases[] = {
        {Counts, "物品编号,盘点数量\nA01,4\n", 1, true, countOfA01, 4},
        {Counts, "A01,7\nA02,5\n", 2, false, countOfA01, 7},
        {Counts, "A01,6\n", 1, false, countOfA01, 6},
        {Counts, "代码,实盘\nA01,3\n", 1, true, countOfA01, 3}, // unknown titles, but no number under 盘点数量
        {Items, "物品编号,物品名称\nT01,螺母\n", 1, true, itemsMade, 1},
        {Items, "T02,弹簧\nT03,铆钉\n", 2, false, itemsMade, 3},
        {Items, "编号,品名,规格\nT04,挂钩,M4\n", 1, true, itemsMade, 4},
        {Parties, "单位编号,单位名称,联系人,联系电话,类型\nP01,甲公司,,,K\n", 1, true, partiesMade, 1},
        {Parties, "P02,乙公司,,,K\nP03,丙公司,,,G\n", 2, false, partiesMade, 3},
        {Prices, "客户名称,联系人,电话,,物品名称,型号,单位,单价\n东方,,,,台灯,,,12\n", 1, true, priceRecords, 1},
        {Prices, "东方,,,,书桌,,,30\n东方,,,,椅子,,,20\n", 2, false, priceRecords, 3},
        {Prices, "甲,乙,丙,,丁,戊,己,价钱\n东方,,,,柜子,,,8\n", 1, true, priceRecords, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        const QString summary = run(c.reader, file(c.content));
        EXPECT_EQ(summary, cs::RowsReadText(c.read, c.titled) + QStringLiteral("，导入 %1 行").arg(c.read));
        EXPECT_DOUBLE_EQ(scalar(c.check), c.value);
    }
}

// The rule alone: titles by name (trimmed, any case), or by a number column
// holding text; blank rows are not counted as read.
TEST(TitleRule, DecidesByTheFirstRowsContent)
{
    const cs::TitleRule rule{{QStringLiteral("物品编号"), QStringLiteral("Qty")}, {1}};
    const struct {
        QList<QStringList> rows;
        int first, count;
    } cases[] = {
        {{{" 物品编号 ", "x"}, {"A01", "1"}}, 1, 1},
        {{{"a", "QTY"}, {"A01", "1"}}, 1, 1},
        {{{"A01", "数量"}, {}, {"A02", "2"}}, 1, 1},
        {{{"A01", "1"}, {}, {"A02", ""}}, 0, 2},
        {{{"A01", "-1.5e2"}}, 0, 1},
        {{{"A01"}}, 0, 1},
        {{}, 0, 0},
    };
    for (const auto& c : cases) {
        cs::Sheet sheet;
        sheet.rows = c.rows;
        const cs::DataRows data = cs::FindDataRows(sheet, rule);
        EXPECT_EQ(data.first, c.first) << sheet.rows.value(0).join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(data.titleSkipped, c.first == 1);
        EXPECT_EQ(data.count, c.count);
    }
}

CS_ON_EVERY_BACKEND(TitleRowTest);
