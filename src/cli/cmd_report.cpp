// cangshu-cli report doc ID --pdf FILE: a stored document printed through its
// template into a PDF file, as the document screens print it.
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"
#include "cli/cmd_report_named.h"

#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/inventory/DocumentPrintData.h"
#include "print/PrintFont.h"
#include "print/TemplateFiles.h"
#include "print/TemplatePainter.h"

#include <QFile>

namespace cli {
namespace {

const QString kUsageText = QStringLiteral("用法: cangshu-cli report doc 单据ID --pdf 文件 [--db URL]");

// Takes "--pdf FILE" out of args; false when the value is missing.
bool takePdfOption(QStringList& args, QString* file)
{
    const int at = args.indexOf(QStringLiteral("--pdf"));
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    *file = args.at(at + 1);
    args.remove(at, 2);
    return true;
}

} // namespace

int RunReport(const QStringList& arguments)
{
    QStringList args = arguments;
    cs::ConnectionConfig config;
    if (!TakeDatabaseOption(args, &config))
        return kUsage;
    if (args.size() == 1 && args[0] == QLatin1String("--list"))
        return ListReports();
    if (!args.isEmpty() && args[0] != QLatin1String("doc") && !args[0].startsWith(QLatin1String("--")))
        return RunNamedReport(args[0], args.mid(1), config);
    QString pdf;
    bool idOk = false;
    const bool parsed = takePdfOption(args, &pdf) && args.size() == 2 && args[0] == QLatin1String("doc") && !pdf.isEmpty();
    const int id = parsed ? args[1].toInt(&idOk) : 0;
    if (!parsed || !idOk) {
        Err(kUsageText);
        return kUsage;
    }
    // Printing reads a company; it never creates one.
    if (config.backend == cs::Backend::Sqlite && !QFile::exists(config.file)) {
        Err(QStringLiteral("公司数据库 %1 不存在").arg(config.describe()));
        return kFailed;
    }
    if (cs::ChinesePrintFamily().isEmpty())
        Err(QStringLiteral("警告: 没有安装中文字体（fonts-noto-cjk），PDF 中的中文将显示为方框"));
    try {
        auto dm = cs::OpenCompany(config);
        const cs::DocumentPrint print = cs::DocumentPrintData(*dm, id);
        const cs::RenderedReport report = cs::RenderTemplate(cs::LoadTemplate(print.templateName), print.data);
        cs::WriteReportPdf(pdf, report);
        Out(QStringLiteral("已将单据 %1 按模板 %2 写入 %3（%4 页）").arg(id).arg(print.templateName, pdf).arg(report.pages.size()));
    } catch (const cs::Error& e) {
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
