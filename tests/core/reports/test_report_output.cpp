// What leaves a report: CSV texts (titles of the visible columns, masks,
// quoting) and the print templates the reports name, filled from real rows.
#include "../inventory/test_posting_fixture.h"

#include "core/reports/ReportOutput.h"
#include "core/reports/Reports.h"
#include "core/system/ColumnSettings.h"
#include "print/TemplateFiles.h"
#include "print/TemplateLayout.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

using namespace cs::test;

// Fixture for the output tests: history() lays down a small March history and march() gives the
// parameters every test runs its report with.
class ReportOutputTest : public PostingTest {
protected:
    // Gives the fixture's item a type 11 document of 10 at 2.5 on March 1 and a delivery (type 21)
    // of 4 at 3.125 on March 2. The delivery goes to a party whose name holds a comma and double
    // quotes. 4 × 3.125 = 12.5 is the amount the CSV and print tests expect.
    void history()
    {
        const int quoted = NewParty(dm(), QStringLiteral("甲,\"乙\"商行"), QStringLiteral("K"));
        post(11, QDate(2024, 3, 1), {PlainLine(item_, 10, 2.5)});
        cs::DocumentHeader h = header(21, QDate(2024, 3, 2));
        h.partyId = quoted;
        // The header is saved and posted directly here so that the quoted party set on it is the
        // one used.
        cs::SaveAndPostDocument(dm(), h, {PlainLine(item_, 4, 3.125)});
    }
    // Covers March 2024 both as a date range and as year and month, with the due date at the
    // month's end and the fixture's customer as party.
    cs::ReportParams march()
    {
        cs::ReportParams p;
        p.from = QDate(2024, 3, 1);
        p.to = QDate(2024, 3, 31);
        p.dueDate = p.to;
        p.year = 2024;
        p.month = 3;
        p.partyId = customer_;
        return p;
    }
};

TEST_P(ReportOutputTest, CsvHoldsTheVisibleColumnsAsShownWithFieldsQuoted)
{
    history();
    const cs::ReportDef& report = cs::FindReport(QStringLiteral("销售商品汇总表"));
    const cs::DataSet rows = cs::RunReport(dm(), report, march());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("r.csv"));
    cs::WriteReportCsv(path, report, rows);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray data = f.readAll();
    // The file must begin with the UTF-8 byte order mark. It is cut off by mid(3) before decoding,
    // and records end in CRLF.
    ASSERT_TRUE(data.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(data.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Only the visible columns' titles appear in the header. The party field is wrapped in quotes
    // with its inner quotes doubled, the empty phone leaves ",,", the amount shows two decimals,
    // and the 合计 row comes after the detail row.
    EXPECT_EQ(lines,
              (QStringList{QStringLiteral("单位名称,联系电话,数量,金额"), QStringLiteral("\"甲,\"\"乙\"\"商行\",,4,12.50"),
                           QStringLiteral("合计,螺丝,4,12.50")}));
}

// A template showing "合计数量"/"合计金额" prints the detail rows' sums: a
// group's total row repeats them and must not count twice.
TEST_P(ReportOutputTest, PrintedTotalsLeaveTheGroupTotalRowsOut)
{
    history();
    const cs::ReportDef& report = cs::FindReport(QStringLiteral("销售商品汇总表"));
    const cs::DataSet rows = cs::RunReport(dm(), report, march());
    // Counting the 合计 row as well would print 8 and 25 instead of 4 and 12.5.
    ASSERT_EQ(rows.recordCount(), 2) << "a customer row and its 合计 row";
    const cs::PrintData data = cs::ReportPrintData(report, rows, march());
    EXPECT_DOUBLE_EQ(data.variables.value(QStringLiteral("合计数量")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(data.variables.value(QStringLiteral("合计金额")).toDouble(), 12.5);
}

TEST_P(ReportOutputTest, EveryReportTemplateReadsAndFillsFromItsRows)
{
    history();
    // Reports without a template are skipped. For the rest, the only check is that loading and
    // filling give at least one page.
    for (const cs::ReportDef& r : cs::AllReports()) {
        if (r.templateName.isEmpty())
            continue;
        SCOPED_TRACE(r.templateName.toStdString());
        const cs::DataSet rows = cs::RunReport(dm(), r, march());
        const cs::RenderedReport rendered = cs::RenderTemplate(cs::LoadTemplate(r.templateName), cs::ReportPrintData(r, rows, march()));
        EXPECT_GE(rendered.pages.size(), 1);
    }
}

TEST_P(ReportOutputTest, MonthLinesPrintTwoToARowUnderTheMonthsSum)
{
    // Stock of 100 first, then three deliveries of 1, 2 and 4 at 2.5, giving amounts 2.5, 5 and 10
    // and a month's sum of 17.5.
    post(11, QDate(2024, 3, 1), {PlainLine(item_, 100, 1)});
    for (double qty : {1.0, 2.0, 4.0})
        post(21, QDate(2024, 3, 2), {PlainLine(item_, qty, 2.5)});
    const cs::ReportDef& report = cs::FindReport(QStringLiteral("客户销售月明细表"));
    const cs::DataSet rows = cs::RunReport(dm(), report, march());
    ASSERT_EQ(rows.recordCount(), 3);
    const cs::PrintData data = cs::ReportPrintData(report, rows, march());
    // 明细 pairs the lines two to a printed row. With three lines, pair 0 holds rows 0 and 1 (its
    // right half comes from row 1), and pair 1 holds only row 2, whose amount is 4 × 2.5 = 10.
    const cs::PrintRows pairs = data.tables.value(QStringLiteral("明细"));
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0].value(QStringLiteral("djbh2")), rows.value(1, QStringLiteral("djbh")));
    EXPECT_DOUBLE_EQ(pairs[1].value(QStringLiteral("zjje1")).toDouble(), 10);
    EXPECT_FALSE(pairs[1].contains(QStringLiteral("djbh2"))) << "an odd last line leaves the right half empty";
    EXPECT_EQ(data.variables.value(QStringLiteral("总金额")).toString(), QStringLiteral("17.50"));
    // The month prints as yyyyMM.
    EXPECT_EQ(data.variables.value(QStringLiteral("月份")).toString(), QStringLiteral("202403"));
}

// The column settings screen offers only the screens SYS_BDINFO lists.
TEST_P(ReportOutputTest, EveryReportScreenIsAmongTheConfigurableScreens)
{
    // Two fixed screen names plus each report's settingsKey must be listed. Comparing the list's
    // size with its set's size catches duplicates.
    QStringList listed;
    for (const cs::ScreenName& s : cs::ConfigurableScreens(dm()))
        listed << s.name;
    QStringList expected{QStringLiteral("frm_skd"), QStringLiteral("frm_fkd")};
    for (const cs::ReportDef& r : cs::AllReports())
        expected << r.settingsKey();
    for (const QString& name : expected)
        EXPECT_TRUE(listed.contains(name)) << name.toStdString();
    EXPECT_EQ(listed.size(), QSet<QString>(listed.begin(), listed.end()).size()) << "no screen listed twice";
}

CS_ON_EVERY_BACKEND(ReportOutputTest);
