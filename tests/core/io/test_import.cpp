// The import framework over a small test table: each row in its own
// transaction, bad rows reported by spreadsheet row number and left out
// entirely, whole-sheet problems refused before anything is written.
#include "core/db/Schema.h"
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/base/Errors.h"
#include "core/io/Import.h"
#include "core/io/XlsxExport.h"
#include "support/CompanyDb.h"

#include <QTemporaryDir>

using namespace cs::test;

namespace {

// Saves one row of "编号 | 名称 | 数量": the row is written first and checked
// afterwards, so a refused row shows whether its write was undone.
void saveItemRow(Tdm& dm, const QStringList& cells)
{
    cs::Exec(dm, QStringLiteral("insert into t_import (id, name, qty) values (?, ?, ?)"),
             {cells[0].toInt(), cells[1], cells[2].toDouble()});
    // Short rows arrive padded with empty strings, so the sheet row {"5"} fails on this check
    // after its insert has run.
    if (cells[1].trimmed().isEmpty())
        cs::RaiseError(QStringLiteral("名称不能为空"));
    bool ok = true;
    if (!cells[2].trimmed().isEmpty())
        cells[2].toDouble(&ok);
    if (!ok)
        cs::RaiseError(QStringLiteral("数量不是数字：") + cells[2]);
}

// Two required columns: a two-cell data row is padded to three and saved, while a sheet whose
// first row has one column is refused whole with "至少 2 列" in the message.
cs::ImportSpec itemSpec()
{
    cs::ImportSpec plan;
    plan.columns = {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数量")};
    plan.minColumns = 2;
    plan.saveRow = saveItemRow;
    return plan;
}

const QStringList kTitles = {QStringLiteral("编号"), QStringLiteral("名称"), QStringLiteral("数量")};

} // namespace

// Each test starts from a fresh t_import table; when the base fixture reports the backend skipped,
// SetUp returns before creating it.
class ImportTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (IsSkipped())
            return;
        cs::RunDdl(dm(), {QStringLiteral("create table t_import (id integer not null primary key, name varchar(40), qty numeric(18,4))")});
    }
    // Rows in id order as "id name qty" joined by "; ", so an empty table gives an empty string
    // and a stored 10.0000 prints as "10" through arg(double).
    QString stored()
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select id, name, qty from t_import order by id"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.value(0).toInt()).arg(q.value(1).toString()).arg(q.value(2).toDouble());
        return out.join(QStringLiteral("; "));
    }
};

TEST_P(ImportTest, GoodRowsAreKeptAndEveryBadRowIsReported)
{
    cs::Sheet sheet;
    sheet.rows = {
        kTitles,
        {"1", QStringLiteral("螺丝"), "10"},
        {"2", QStringLiteral("螺母"), "abc"}, // refused after its insert
        {},                                   // blank: skipped
        {" ", "", "  "},                      // blank too
        {"4", QStringLiteral("垫片"), "2.5"},
        {"1", QStringLiteral("重号"), "1"}, // the database refuses the key
        {"5"},                              // short: padded, then refused by the rule
        {"6", QStringLiteral("弹簧")},      // short but complete enough
    };
    std::vector<std::pair<int, int>> calls;
    cs::ImportSpec plan = itemSpec();
    // Eight rows follow the title, blanks included, so a report every 3 rows gives calls at 3 and
    // 6 and a last one at 8.
    plan.progressEvery = 3;
    const cs::ImportResult r = cs::RunImport(dm(), sheet, plan, [&](int done, int total) {
        calls.emplace_back(done, total);
        return true;
    });

    EXPECT_EQ(stored(), QStringLiteral("1 螺丝 10; 4 垫片 2.5; 6 弹簧 0"));
    EXPECT_EQ(r.saved, 3);
    EXPECT_FALSE(r.cancelled);
    ASSERT_EQ(r.failures.size(), 3);
    // Failure rows count the title as row 1: the third entry of sheet.rows ("2, 螺母, abc") is row
    // 3, the duplicate key is row 7 and the padded {"5"} is row 8.
    EXPECT_EQ(r.failures[0].row, 3);
    EXPECT_EQ(r.failures[0].message, QStringLiteral("数量不是数字：abc"));
    EXPECT_EQ(r.failures[1].row, 7);
    // The duplicate-key text comes from the database, so only its presence is checked.
    EXPECT_FALSE(r.failures[1].message.isEmpty());
    EXPECT_EQ(r.failures[2].row, 8);
    EXPECT_EQ(r.failures[2].message, QStringLiteral("名称不能为空"));
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{3, 8}, {6, 8}, {8, 8}}));
    // "读取 6 行" counts the rows after the title that are not blank: eight rows less the two blank
    // ones.
    EXPECT_TRUE(r.summary().startsWith(QStringLiteral("读取 6 行（跳过表头），导入 3 行，以下 3 行未导入：\n第 3 行：数量不是数字：abc\n第 7 行：")))
        << r.summary().toStdString();
}

TEST_P(ImportTest, SheetsWithoutDataOrColumnsAreRefusedWhole)
{
    const QString noData = QStringLiteral("错误:没有可导入的数据：标题行（第 1 行）之后没有内容");
    const struct {
        const char* name;
        QList<QStringList> rows;
        QString error;
    } cases[] = {
        {"nothing", {}, QStringLiteral("错误:没有可导入的数据：表格中没有内容")},
        {"title only", {kTitles}, noData},
        {"blank rows", {kTitles, {}, {"", " "}}, noData},
        {"one column",
         {{QStringLiteral("编号")}, {"1"}},
         QStringLiteral("错误:电子表格缺少列：第 1 行应依次为 编号、名称、数量（至少 2 列），实有 1 列")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cs::Sheet sheet;
        sheet.rows = c.rows;
        bool called = false;
        cs::ImportSpec plan = itemSpec();
        // The wrapper only records whether saveRow ran; every case must be refused before any row
        // reaches it.
        plan.saveRow = [&](Tdm& dm, const QStringList& cells) {
            called = true;
            saveItemRow(dm, cells);
        };
        try {
            cs::RunImport(dm(), sheet, plan);
            ADD_FAILURE() << "no error";
        } catch (const cs::Error& e) {
            EXPECT_EQ(e.text(), c.error);
        }
        EXPECT_FALSE(called);
        // Nothing was written, so the table is still empty.
        EXPECT_EQ(stored(), QString());
    }
}

TEST_P(ImportTest, CancelStopsBetweenRowsAndKeepsWhatWasSaved)
{
    cs::Sheet sheet;
    sheet.rows = {kTitles};
    for (int i = 1; i <= 5; ++i)
        sheet.rows.append({QString::number(i), QStringLiteral("物品%1").arg(i), "1"});
    cs::ImportSpec plan = itemSpec();
    plan.progressEvery = 2;
    // With a report every 2 rows the callback runs at done 2 and 4 and returns false at 4, so rows
    // 1 to 4 stay committed and row 5 is never saved.
    const cs::ImportResult r = cs::RunImport(dm(), sheet, plan, [](int done, int) { return done < 4; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(r.saved, 4);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(*) from t_import")).toInt(), 4);
}

TEST_P(ImportTest, RefusesToRunInsideAnOpenTransaction)
{
    cs::Sheet sheet;
    sheet.rows = {kTitles, {"1", "a", "1"}};
    // With a transaction already open through the guard, RunImport is expected to raise instead of
    // importing.
    cs::TransactionGuard outer(dm());
    EXPECT_THROW(cs::RunImport(dm(), sheet, itemSpec()), cs::Error);
}

// A workbook of many rows goes through whole; its speed is measured in bench/.
TEST_P(ImportTest, AWholeWorkbookIsImported)
{
    cs::DataSet data;
    data.setFields({"id", "name", "qty"});
    for (int i = 1; i <= 1000; ++i)
        data.appendRow({i, QStringLiteral("物品%1").arg(i), (i % 97) / 4.0});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("物品.xlsx"));
    // The title row is kTitles, the same names itemSpec lists, and qty is written with the 0.00
    // format.
    cs::WriteXlsx(file, {{"id", kTitles[0], 80, true, {}}, {"name", kTitles[1], 80, true, {}}, {"qty", kTitles[2], 80, true, "0.00"}},
                  data);
    const cs::ImportResult r = cs::RunImport(dm(), cs::ReadFirstSheet(file), itemSpec());
    EXPECT_EQ(r.saved, 1000);
    EXPECT_TRUE(r.failures.isEmpty());
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select count(distinct name) from t_import")).toInt(), 1000);
}

CS_ON_EVERY_BACKEND(ImportTest);
