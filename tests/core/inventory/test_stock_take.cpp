// Stock-take: the count sheet freezes book stock at a date, counts are
// entered or imported, and adjusting posts the differences as loss and
// overflow reports so that stock equals what was counted.
#include "test_posting_fixture.h"

#include "support/CompanyCheck.h"
#include "support/TwoClients.h"

#include "core/frame/TWEXTOOL.h"
#include "core/inventory/DocumentEntry.h"
#include "core/inventory/DraftCommands.h"
#include "core/inventory/StockAndCost.h"
#include "core/inventory/StockTake.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>

using namespace cs::test;

class StockTakeTest : public PostingTest {
protected:
    QDate today() { return TWEXTOOL(dm()).ServerDate(); }
    int sheetRows(const QDate& date) { return count(QStringLiteral("select count(*) from CK_PDDA where djrq = ?"), {date}); }
    int rowOf(const QDate& date, int warehouse, int item)
    {
        return count(QStringLiteral("select autoid from CK_PDDA where djrq = ? and ckid = ? and wpid = ?"), {date, warehouse, item});
    }
    double book(const QDate& date, int warehouse, int item)
    {
        return scalar(QStringLiteral("select kcsl from CK_PDDA where djrq = ? and ckid = ? and wpid = ?"), {date, warehouse, item});
    }
    QString csv(const QByteArray& content)
    {
        const QString path = dir_.filePath(QStringLiteral("counts%1.csv").arg(++files_));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    // Every item that is no category (the parties' own item nodes too), in both warehouses.
    int fullSheet() { return 2 * count(QStringLiteral("select count(*) from jc_wpinfo where ID > 0 and wp_sfxj <> '*'")); }
    QTemporaryDir dir_;
    int files_ = 0;
};

TEST_P(StockTakeTest, TheSheetHoldsBookStockAtItsDateForEveryWarehouseAndItem)
{
    const int idle = NewItem(dm(), QStringLiteral("垫片"), QStringLiteral("A02"));
    const QDate day = today().addDays(-5);
    post(11, day.addDays(-1), {line(item_, 10, 4)});
    post(23, day.addDays(-1), {line(item_, 10, 4)}); // in and out: book 0
    post(13, day.addDays(-1), {line(item_, 7, 4)}, shop_);
    post(13, day.addDays(1), {line(item_, 100, 4)}, shop_); // after the date: not counted
    save(13, day, {line(idle, 5, 1)});                      // not posted: not counted

    const cs::StockTakeGenerated made = cs::GenerateStockTake(dm(), day);
    EXPECT_FALSE(made.existed);
    EXPECT_EQ(made.rows, fullSheet()); // each warehouse and item once
    EXPECT_EQ(sheetRows(day), fullSheet());
    EXPECT_DOUBLE_EQ(book(day, store_, item_), 0);
    EXPECT_DOUBLE_EQ(book(day, shop_, item_), 7);
    EXPECT_DOUBLE_EQ(book(day, store_, idle), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CK_PDDA where pdsl <> kcsl or cl <> 0")), 0);

    // A second sheet of the same date is refused and adds nothing; another date has its own.
    EXPECT_TRUE(cs::GenerateStockTake(dm(), day).existed);
    EXPECT_EQ(sheetRows(day), fullSheet());
    cs::GenerateStockTake(dm(), day.addDays(2));
    EXPECT_DOUBLE_EQ(book(day.addDays(2), shop_, item_), 107);
    EXPECT_EQ(cs::StockTakeDates(dm()), (QVector<QDate>{day, day.addDays(2)}));

    cs::DeleteStockTake(dm(), day);
    EXPECT_EQ(sheetRows(day), 0);
    EXPECT_EQ(sheetRows(day.addDays(2)), fullSheet());
}

TEST_P(StockTakeTest, AFailureHalfWayThroughGenerationLeavesNoSheet)
{
    post(11, today(), {line(item_, 10, 4)});
    NewItem(dm(), QStringLiteral("垫片"), QStringLiteral("A02"));
    const QString failure = ErrorOf([&] { cs::GenerateStockTake(dm(), today(), [] { cs::RaiseError(QStringLiteral("中途失败")); }); });
    EXPECT_EQ(failure, ErrorText(QStringLiteral("中途失败")));
    EXPECT_EQ(sheetRows(today()), 0);
    // So the next attempt is not blocked by a partial sheet.
    EXPECT_FALSE(cs::GenerateStockTake(dm(), today()).existed);
    EXPECT_EQ(sheetRows(today()), fullSheet());
}

TEST_P(StockTakeTest, AdjustingPostsTheDifferencesSoStockEqualsTheCount)
{
    const int bolt = NewItem(dm(), QStringLiteral("螺栓"), QStringLiteral("A02"));
    const int nut = NewItem(dm(), QStringLiteral("螺母"), QStringLiteral("A03"));
    cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_CBJG = 9"));
    post(11, today().addDays(-1), {line(item_, 10, 4), line(bolt, 10, 2), line(nut, 5, 3)});
    post(11, today().addDays(-1), {line(item_, 3, 4)}, shop_);
    cs::GenerateStockTake(dm(), today());

    cs::SaveStockTakeCount(dm(), rowOf(today(), store_, item_), 7); // 3 short
    cs::SaveStockTakeCount(dm(), rowOf(today(), store_, bolt), 12); // 2 over
    cs::SaveStockTakeCount(dm(), rowOf(today(), shop_, item_), 1);  // another warehouse: left alone
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cl from CK_PDDA where autoid = ?"), {rowOf(today(), store_, item_)}), -3);

    const cs::StockTakeAdjustment made = cs::AdjustStockTake(dm(), today(), store_);
    EXPECT_EQ(made.lossLines, 1);
    EXPECT_EQ(made.overflowLines, 1);
    // The answer names the documents made.
    const auto numberOf = [&](int id) { return cs::Scalar(dm(), QStringLiteral("select djbh from dbjl where ID = ?"), {id}).toString(); };
    EXPECT_EQ(made.summary(), QStringLiteral("生成成功!!! 报损单 %1（1 行）；报溢单 %2（1 行）").arg(numberOf(made.lossId), numberOf(made.overflowId)));
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, item_), 7);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, bolt), 12);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, nut), 5);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), shop_, item_), 3);
    // Posted documents of their kinds, valued at the item's cost price, costed by the engine.
    const auto lineOf = [&](int doc) {
        return count(QStringLiteral("select count(*) from dbjl d join dbjlsub s on s.sub_id = d.ID where d.ID = ? and d.sh = 1"
                                    " and d.ckid = ? and s.sub_sh = 1 and s.sub_wpdj = 9"),
                     {doc, store_});
    };
    EXPECT_EQ(count(QStringLiteral("select DJLX from dbjl where ID = ?"), {made.lossId}), 61);
    EXPECT_EQ(count(QStringLiteral("select DJLX from dbjl where ID = ?"), {made.overflowId}), 62);
    EXPECT_EQ(lineOf(made.lossId), 1);
    EXPECT_EQ(lineOf(made.overflowId), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_wpsl from dbjlsub where sub_id = ?"), {made.lossId}), 3);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_wpje from dbjlsub where sub_id = ?"), {made.lossId}), 27);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_cbj from dbjlsub where sub_id = ?"), {made.lossId}), 4);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_wpsl from dbjlsub where sub_id = ?"), {made.overflowId}), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CK_PDDA where ckid = ? and bz = ?"), {store_, cs::kStockTakeAdjusted}),
              fullSheet() / 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from CK_PDDA where ckid = ? and bz = ''"), {shop_}), fullSheet() / 2);

    // A warehouse without differences makes no document but is marked.
    const int documents = count(QStringLiteral("select count(*) from dbjl"));
    cs::GenerateStockTake(dm(), today().addDays(-1));
    const cs::StockTakeAdjustment none = cs::AdjustStockTake(dm(), today().addDays(-1), store_);
    EXPECT_EQ(none.lossId + none.overflowId, 0);
    EXPECT_EQ(none.summary(), QStringLiteral("生成成功!!! 没有差量，未生成报损单、报溢单"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl")), documents);
    EXPECT_EQ(ErrorOf([&] { cs::AdjustStockTake(dm(), today(), 0); }), ErrorText(QStringLiteral("请指定仓库名称")));
}

// Adjusting twice once posted the differences twice (counted 4 of 10 left
// -2). A sheet's warehouse is adjusted once; afterwards its counts stay as
// they were posted, and every refusal writes nothing.
// The loss and overflow lines an adjustment makes are the lines the loss
// and overflow screens store when a clerk picks the item and types the
// difference and the item's cost price: the price before discount follows
// the price, and the reference price is the item's cost. Before, the
// adjustment wrote its own lines and left both at 0.
TEST_P(StockTakeTest, AdjustingStoresTheLinesTheLossAndOverflowScreensStore)
{
    const struct {
        const char* number;
        double cost, book, counted;
    } cases[] = {
        {"B01", 9, 10, 7},         // a loss of 3
        {"B02", 2.345, 10, 12.5},  // an overflow of 2.5
        {"B03", 0.3333, 10, 9.5},  // a loss valued past 4 decimals: 0.16665
        {"B04", 1.25, 4, 4.0001},  // the smallest overflow the sheet holds
    };
    QVector<int> items;
    QVector<cs::DocumentLine> received;
    for (const auto& c : cases) {
        items << NewItem(dm(), QString::fromLatin1(c.number), QString::fromLatin1(c.number));
        cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_CBJG = ? where ID = ?"), {c.cost, items.last()});
        received << line(items.last(), c.book, 1);
    }
    post(11, today().addDays(-1), received);
    cs::GenerateStockTake(dm(), today());
    for (int i = 0; i < items.size(); ++i)
        cs::SaveStockTakeCount(dm(), rowOf(today(), store_, items[i]), cases[i].counted);
    const cs::StockTakeAdjustment made = cs::AdjustStockTake(dm(), today(), store_);

    // The same differences typed on the screens and saved by their command.
    const auto typedOnScreen = [&](int type) {
        cs::DocumentDraft draft(type);
        draft.header = header(type, today());
        for (int i = 0; i < items.size(); ++i) {
            const double difference = cases[i].counted - cases[i].book;
            if ((type == 61) != (difference < 0))
                continue;
            cs::DraftRow row;
            cs::FillRowFromItem(dm(), row, items[i], false);
            const int at = draft.appendRow(row);
            draft.edit(at, cs::LineField::Quantity, cs::RoundHalfAway(std::abs(difference), 4));
            draft.edit(at, cs::LineField::Price, cases[i].cost);
        }
        return cs::SaveDraft(dm(), draft, false, true);
    };
    const auto stored = [&](int id) {
        QSqlQuery q(dm().adoc);
        cs::Exec(q,
                 QStringLiteral("select sub_wpid, sub_wpsl, sub_wpdj, sub_wpje, sub_zqdj, sub_zkl, sub_sl, sub_bhsdj, sub_ckdj, sub_ckid"
                                " from dbjlsub where sub_id = ? order by sub_wpid"),
                 {id});
        QStringList rows;
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < 10; ++c)
                row << QString::number(q.value(c).toDouble(), 'f', 4);
            rows << row.join(QLatin1Char(' '));
        }
        return rows;
    };
    EXPECT_EQ(made.lossLines, 2);
    EXPECT_EQ(made.overflowLines, 2);
    EXPECT_EQ(stored(made.lossId), stored(typedOnScreen(61)));
    EXPECT_EQ(stored(made.overflowId), stored(typedOnScreen(62)));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_ckdj from dbjlsub where sub_id = ? and sub_wpid = ?"), {made.overflowId, items[1]}),
                     2.345);
}

TEST_P(StockTakeTest, ASheetsWarehouseIsAdjustedOnce)
{
    cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_CBJG = 4"));
    post(11, today().addDays(-1), {line(item_, 10, 4)});
    post(11, today().addDays(-1), {line(item_, 10, 4)}, shop_);
    cs::GenerateStockTake(dm(), today());
    cs::SaveStockTakeCount(dm(), rowOf(today(), store_, item_), 4);
    cs::SaveStockTakeCount(dm(), rowOf(today(), shop_, item_), 12);
    cs::AdjustStockTake(dm(), today(), store_);
    ASSERT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, item_), 4);

    const auto snapshot = [&] {
        return cs::Scalar(dm(), QStringLiteral("select count(*) from dbjl")).toString() + QLatin1Char('/')
            + cs::Scalar(dm(), QStringLiteral("select count(*) from dbjlsub")).toString() + QLatin1Char('/')
            + cs::Scalar(dm(), QStringLiteral("select max(js_hm) from xt_js where lower(js_tb) in ('psd', 'pyd')")).toString() + QLatin1Char('/')
            + cs::Scalar(dm(), QStringLiteral("select sum(pdsl) from CK_PDDA")).toString();
    };
    const QString before = snapshot();
    const QString adjusted = QStringLiteral("%1 盘点档中仓库 总仓 已调整库存（已生成报损、报溢单），不能再").arg(today().toString(Qt::ISODate));
    const QString other = QStringLiteral("%1 没有盘点档").arg(today().addDays(1).toString(Qt::ISODate));
    const int late = NewWarehouse(dm(), QStringLiteral("03"), QStringLiteral("新仓")); // made after the sheet
    const struct {
        const char* what;
        std::function<void()> run;
        QString refusal;
    } cases[] = {
        {"adjust again", [&] { cs::AdjustStockTake(dm(), today(), store_); }, adjusted + QStringLiteral("调整库存")},
        {"count after", [&] { cs::SaveStockTakeCount(dm(), rowOf(today(), store_, item_), 9); }, adjusted + QStringLiteral("修改盘点数量")},
        {"import after", [&] { cs::ImportStockTakeCounts(dm(), today(), store_, csv("物品编号,盘点数量\nA01,9\n")); },
         adjusted + QStringLiteral("导入盘点数量")},
        {"a date without a sheet", [&] { cs::AdjustStockTake(dm(), today().addDays(1), store_); }, other},
        {"a warehouse not on the sheet", [&] { cs::AdjustStockTake(dm(), today(), late); },
         QStringLiteral("%1 盘点档中没有仓库 新仓").arg(today().toString(Qt::ISODate))},
        {"no warehouse", [&] { cs::AdjustStockTake(dm(), today(), 0); }, QStringLiteral("请指定仓库名称")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.run), ErrorText(c.refusal)) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, item_), 4);

    // The sheet's other warehouse is adjusted on its own, once.
    EXPECT_EQ(cs::AdjustStockTake(dm(), today(), shop_).overflowLines, 1);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), shop_, item_), 12);
}

// Two clients press "调整库存" for one warehouse at the same moment: the
// writer rule lets one through, and the other then finds the mark.
TEST_P(StockTakeTest, TwoClientsAdjustingAtOncePostOnce)
{
    cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_CBJG = 4"));
    post(11, today().addDays(-1), {line(item_, 9998, 4)});
    cs::GenerateStockTake(dm(), today());
    cs::SaveStockTakeCount(dm(), rowOf(today(), store_, item_), 4999);
    // Read here: a client thread must not touch this thread's connection.
    const QDate day = today();
    const TwoClientsResult race
        = RunTwoClients(config_, 1, [&](Tdm& conn, int) { cs::AdjustStockTake(conn, day, store_); }, QStringLiteral("不能再调整库存"));
    EXPECT_EQ(race.done, 1);
    EXPECT_EQ(race.unexpected[0] + race.unexpected[1], QString());
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, item_), 4999);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where DJLX = 61")), 1);
    ExpectCompanyChecksClean(dm());
}

TEST_P(StockTakeTest, AnEngineRefusalRollsTheWholeAdjustmentBack)
{
    post(11, today().addDays(-1), {line(item_, 10, 4)});
    cs::GenerateStockTake(dm(), today());
    cs::SaveStockTakeCount(dm(), rowOf(today(), store_, item_), 4);
    const auto refusedWithNothingWritten = [&](const char* message) {
        EXPECT_EQ(ErrorOf([&] { cs::AdjustStockTake(dm(), today(), store_); }), ErrorText(QString::fromUtf8(message)));
        EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where DJLX in (61, 62)")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from CK_PDDA where bz <> ''")), 0);
    };
    // The item has no cost price and zero prices are not allowed.
    refusedWithNothingWritten("单价不允许零单价出入");
    // The goods leave before the adjustment: the loss would make stock negative.
    cs::Exec(dm(), QStringLiteral("update jc_wpinfo set WP_CBJG = 4 where ID = ?"), {item_});
    post(21, today(), {line(item_, 8, 5)});
    refusedWithNothingWritten("系统产生负库存，不允许保存：螺丝 总仓 现有 2");
}

TEST_P(StockTakeTest, CountsAreCheckedBeforeTheyAreSaved)
{
    cs::GenerateStockTake(dm(), today());
    const int row = rowOf(today(), store_, item_);
    EXPECT_EQ(ErrorOf([&] { cs::SaveStockTakeCount(dm(), row, -1); }), ErrorText(QStringLiteral("盘点数量不能小于零")));
    EXPECT_EQ(ErrorOf([&] { cs::SaveStockTakeCount(dm(), row, 6901234567890123.0); }),
              ErrorText(QStringLiteral("盘点数量超出范围（须小于 100000000000000）")));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select pdsl from CK_PDDA where autoid = ?"), {row}), 0);
}

TEST_P(StockTakeTest, AnImportWithABadRowReportsEveryBadRowAndWritesNothing)
{
    const int bolt = NewItem(dm(), QStringLiteral("螺栓"), QStringLiteral("A02"));
    post(11, today().addDays(-1), {line(item_, 10, 4), line(bolt, 5, 2)});
    cs::GenerateStockTake(dm(), today());

    const cs::CountImportResult bad
        = cs::ImportStockTakeCounts(dm(), today(), store_, csv("物品编号,盘点数量,批号\nA01,8,\nZZ9,1,\nA02,abc,\nA02,-2,\n,3,\n"));
    EXPECT_EQ(bad.summary(),
              QStringLiteral("第 3 行：物品编号 ZZ9 不在该仓库的盘点档中\n"
                             "第 4 行：盘点数量“abc”不是数字\n"
                             "第 5 行：盘点数量不能小于零\n"
                             "第 6 行：物品编号不能为空"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from CK_PDDA where cl <> 0")), 0);

    // Rows of one item add up (counted per batch).
    const cs::CountImportResult good
        = cs::ImportStockTakeCounts(dm(), today(), store_, csv("物品编号,盘点数量,批号\nA01,6,P1\nA01,2.5,P2\n\nA02,5,\n"));
    EXPECT_TRUE(good.failures.isEmpty());
    EXPECT_EQ(good.summary(), QStringLiteral("读取 3 行（跳过表头），导入 3 行"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cl from CK_PDDA where autoid = ?"), {rowOf(today(), store_, item_)}), -1.5);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select cl from CK_PDDA where autoid = ?"), {rowOf(today(), store_, bolt)}), 0);
    EXPECT_EQ(ErrorOf([&] { cs::ImportStockTakeCounts(dm(), today().addDays(3), store_, csv("a,b\nA01,1\n")); }),
              ErrorText(today().addDays(3).toString(Qt::ISODate) + QStringLiteral(" 没有盘点档")));
}

CS_ON_EVERY_BACKEND(StockTakeTest);
