// What leaves a report: CSV texts (titles of the visible columns, masks,
// quoting) and the print templates the reports name, filled from real rows.
#include "../inventory/test_posting_fixture.h"

#include "print/TemplateFiles.h"
#include "print/TemplateLayout.h"
#include "core/reports/ReportOutput.h"
#include "core/reports/Reports.h"

#include <QFile>
#include <QTemporaryDir>

using namespace cs::test;

class ReportOutputTest : public PostingTest {
protected:
    void history()
    {
        const int quoted = NewParty(dm(), QStringLiteral("甲,\"乙\"商行"), QStringLiteral("K"));
        post(11, QDate(2024, 3, 1), {PlainLine(item_, 10, 2.5)});
        cs::DocumentHeader h = header(21, QDate(2024, 3, 2));
        h.partyId = quoted;
        cs::SaveAndPostDocument(dm(), h, {PlainLine(item_, 4, 3.125)});
    }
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
    ASSERT_TRUE(data.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(data.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("单位名称,联系电话,数量,金额"), QStringLiteral("\"甲,\"\"乙\"\"商行\",,4,12.50"),
                                  QStringLiteral("合计,螺丝,4,12.50")}));
}

TEST_P(ReportOutputTest, EveryReportTemplateReadsAndFillsFromItsRows)
{
    history();
    for (const cs::ReportDef& r : cs::AllReports()) {
        if (r.templateName.isEmpty())
            continue;
        SCOPED_TRACE(r.templateName.toStdString());
        const cs::DataSet rows = cs::RunReport(dm(), r, march());
        const cs::RenderedReport rendered = cs::RenderTemplate(cs::LoadTemplate(r.templateName), cs::ReportPrintData(r, rows, march()));
        EXPECT_GE(rendered.pages.size(), 1);
    }
}

CS_ON_EVERY_BACKEND(ReportOutputTest);
