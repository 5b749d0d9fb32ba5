// cangshu-cli report NAME [filters] --csv|--xlsx|--pdf FILE: any named report
// of the stock and movement areas, headless; report --list names them.
#include "cli/cmd_report_named.h"
#include "cli/CliCommand.h"
#include "cli/CliDatabase.h"

#include "core/db/Schema.h"
#include "core/db/Tdm.h"
#include "core/base/Errors.h"
#include "core/reports/ReportChoices.h"
#include "core/reports/ReportOutput.h"
#include "core/reports/Reports.h"
#include "core/system/CodeLookups.h"
#include "print/GridDocument.h"
#include "print/PrintFont.h"
#include "print/TemplateFiles.h"
#include "print/TemplateLayout.h"
#include "print/TemplatePainter.h"

#include <QFile>

namespace cli {
namespace {

// One requested output, with exactly one allowed per run. format holds the option name without its
// dashes.
struct Output {
    QString format; // csv, xlsx, pdf
    QString file;
};

// Takes "--name VALUE" out of args; false when the value is missing.
bool takeValue(QStringList& args, const QString& name, QString* value, bool* present = nullptr)
{
    // Only the first occurrence is taken out. A repeated option such as "--from a --from b" leaves
    // "--from b" in args, which is later refused as unrecognised.
    const int at = args.indexOf(name);
    if (present)
        *present = at >= 0;
    if (at < 0)
        return true;
    // A value that starts with "--" counts as missing, so "--from --to 2024-01-01" fails instead
    // of taking "--to" as the start date. present is already set by then.
    if (at + 1 >= args.size() || args.at(at + 1).startsWith(QLatin1String("--")))
        return false;
    *value = args.at(at + 1);
    args.remove(at, 2);
    return true;
}

// Removes every occurrence, so a flag given twice counts once.
bool takeFlag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

QDate strictDate(const QString& text, const QString& field)
{
    // The format is strict, and a day that does not exist, such as 2024-02-30, is refused with the
    // field named.
    const QDate d = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw cs::Error(QStringLiteral("错误:%1“%2”不是有效日期（应为 年-月-日，如 2024-03-05）").arg(field, text));
    return d;
}

int strictInt(const QString& text, const QString& field)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    // A fraction or any non-digit text makes toInt fail: "2024.5" and "二〇二四" are refused.
    if (!ok)
        throw cs::Error(QStringLiteral("错误:%1“%2”不是整数").arg(field, text));
    return v;
}

// `id` found for `number`; refused when it is 0.
int numbered(int id, const QString& number, const QString& what)
{
    // The lookups called by RunNamedReport answer 0 for an unknown number.
    if (id == 0)
        throw cs::Error(QStringLiteral("错误:没有编号为“%1”的%2").arg(number, what));
    return id;
}

// Through the report's print template where it has one, else the grid as a table.
void writePdf(const QString& path, const cs::ReportDef& report, const cs::DataSet& rows, const cs::ReportParams& p)
{
    // A report with a template name is drawn through that template from its print data. Without
    // one, a plain grid of the visible columns is written.
    if (!report.templateName.isEmpty()) {
        const cs::RenderedReport rendered = cs::RenderTemplate(cs::LoadTemplate(report.templateName), cs::ReportPrintData(report, rows, p));
        cs::WriteReportPdf(path, rendered);
        return;
    }
    QVector<cs::PrintColumn> columns;
    // Number columns are right-aligned and all others left-aligned.
    for (const cs::ReportColumn& c : cs::VisibleColumns(report))
        columns << cs::PrintColumn{c.title, c.width, cs::IsNumberColumn(c.type) ? Qt::AlignRight : Qt::AlignLeft};
    // The heading shows the period for reports that take one, for example "2024-01-01 至
    // 2024-03-31", and otherwise today's date, both in ISO form.
    const QString period = report.takes(cs::ReportFilter::Period)
        ? QStringLiteral("%1 至 %2").arg(p.from.toString(Qt::ISODate), p.to.toString(Qt::ISODate))
        : QDate::currentDate().toString(Qt::ISODate);
    cs::GridDocument doc(report.title, period, columns, cs::ReportTexts(report, rows));
    cs::WriteGridPdf(path, doc);
}

// "--from VALUE": the option, the field it fills as the screens name it, and where its value goes.
struct ValueOption {
    const char* name;
    const char* label;
    QString* value;
};

struct OrderOptions {
    QString customerOrder, kind, state, itemNumber, field, text, due;
};

// The order reports' filters: kinds and states by their captions, the
// filter field by the caption the report offers.
void applyOrderFilters(const cs::ReportDef& report, cs::ReportParams& p, const OrderOptions& o)
{
    // These are copied even when empty. Options given with an empty value were already refused, so
    // empty here only means "not given".
    p.customerOrderNo = o.customerOrder;
    p.itemNumber = o.itemNumber;
    p.choiceText = o.text;
    if (!o.kind.isEmpty()) {
        const QStringList kinds = {QStringLiteral("全部"), QStringLiteral("销售订单"), QStringLiteral("采购订单")};
        if (!kinds.contains(o.kind))
            throw cs::Error(QStringLiteral("错误:单据类型“%1”应为全部、销售订单或采购订单").arg(o.kind));
        // The caption's place in the list is the stored kind: "采购订单" gives 2.
        p.orderKind = int(kinds.indexOf(o.kind)); // 0 every order, 1 sales, 2 purchase
    }
    if (!o.state.isEmpty()) {
        const QStringList states = {QStringLiteral("二者"), QStringLiteral("未完成"), QStringLiteral("已完成")};
        if (!states.contains(o.state))
            throw cs::Error(QStringLiteral("错误:状态“%1”应为二者、未完成或已完成").arg(o.state));
        // The caption's index is cast to OrderState, so the list must stay in the enum's order.
        p.orderState = static_cast<cs::ReportParams::OrderState>(states.indexOf(o.state));
    }
    if (!o.field.isEmpty()) {
        // If several choices share the caption, the last one wins. No match leaves choiceField
        // empty, and that is refused.
        p.choiceField.clear();
        for (const auto& choice : report.fieldChoices)
            if (choice.first == o.field)
                p.choiceField = choice.second;
        if (p.choiceField.isEmpty())
            throw cs::Error(QStringLiteral("错误:过滤条件“%1”不是此报表可选的字段").arg(o.field));
    } else if (!report.choiceNoneFirst && !report.fieldChoices.isEmpty()) {
        p.choiceField = report.fieldChoices.first().second;
    }
    // The error names the report's own label for the due date, with its full-width colon removed,
    // or 到期日期 when the report has none.
    if (!o.due.isEmpty())
        p.dueDate = strictDate(
            o.due, report.filterLabels.value(cs::ReportFilter::DueDate, QStringLiteral("到期日期")).remove(QStringLiteral("：")));
}

} // namespace

int ListReports()
{
    // Prints one report name per line. No database is opened.
    for (const cs::ReportDef& r : cs::AllReports())
        Out(r.name);
    return kOk;
}

int RunNamedReport(const QString& name, QStringList args, const cs::ConnectionConfig& config)
{
    // Every value starts empty, and empty afterwards means "not given", because options given with
    // an empty value are refused below.
    QString from, to, warehouse, party, partyName, partyNumber, item, itemText, category, batch, handler, maker, year, month, model;
    QString customerOrder, orderKind, state, itemNumber, field, text, due;
    // Each option with the field the report screens show for it.
    const QVector<ValueOption> options = {
        {"--from", "开始日期", &from},
        {"--to", "结束日期", &to},
        {"--warehouse", "仓库", &warehouse},
        {"--party", "单位", &party},
        {"--party-name", "单位名称", &partyName},
        {"--party-number", "单位编号", &partyNumber},
        {"--item", "物品", &item},
        {"--item-text", "商品名称、规格", &itemText},
        {"--item-number", "物品编号", &itemNumber},
        {"--category", "分类", &category},
        {"--batch", "批号", &batch},
        {"--handler", "经手人", &handler},
        {"--maker", "制单员", &maker},
        {"--year", "年份", &year},
        {"--month", "月份", &month},
        {"--model", "型号", &model},
        {"--customer-order", "客户订单号", &customerOrder},
        {"--order-kind", "单据类型", &orderKind},
        {"--state", "状态", &state},
        {"--field", "过滤条件", &field},
        {"--text", "过滤条件的文字", &text},
        {"--due", "到期日期", &due},
    };
    QList<Output> outputs;
    QStringList empty; // options given with an empty value
    bool ok = true;
    // Once ok is false, the && skips the remaining takeValue calls, so those options stay in args.
    // The call is refused as usage either way.
    for (const char* format : {"csv", "xlsx", "pdf"}) {
        QString file;
        bool present = false;
        ok = ok && takeValue(args, QStringLiteral("--") + QLatin1String(format), &file, &present);
        if (present)
            outputs << Output{QLatin1String(format), file};
        // This only happens for a value that is itself empty text, such as --csv "".
        if (present && file.isEmpty())
            empty << QStringLiteral("--%1（输出文件）").arg(QLatin1String(format));
    }
    bool batchGiven = false;
    for (const ValueOption& o : options) {
        bool present = false;
        ok = ok && takeValue(args, QLatin1String(o.name), o.value, &present);
        // Giving --batch at all sets p.batch, just as --batches does.
        batchGiven = batchGiven || (present && o.value == &batch);
        if (present && o.value->isEmpty())
            empty << QStringLiteral("%1（%2）").arg(QLatin1String(o.name), QString::fromUtf8(o.label));
    }
    const bool unposted = takeFlag(args, QStringLiteral("--unposted"));
    const bool batches = takeFlag(args, QStringLiteral("--batches"));
    const bool soldOnly = takeFlag(args, QStringLiteral("--sold-only"));
    // The call is refused as usage when an option lacks its value, when anything is left
    // unrecognised, or when there is not exactly one output option. Both "no --csv/--xlsx/--pdf"
    // and "--csv a --pdf b" fail here.
    if (!ok || !args.isEmpty() || outputs.size() != 1) {
        Err(QStringLiteral(
            "用法: cangshu-cli report 报表名 [--from 日期 --to 日期 --warehouse 仓库编号 --party 单位编号 --party-name 文字"
            " --item 物品编号 --item-text 文字 --category 类别编号或分类编码 --batches --batch 批号 --unposted --handler 经手人"
            " --maker 制单员 --year 年 --month 月 --party-number 文字 --model 型号 --sold-only"
            " --customer-order 文字 --order-kind 全部|销售订单|采购订单"
            " --state 二者|未完成|已完成 --item-number 文字 --field 过滤字段 --text 文字 --due 日期]"
            " --csv|--xlsx|--pdf 文件 [--db URL]"));
        if (!args.isEmpty())
            Err(QStringLiteral("无法识别的参数: %1").arg(args.join(QLatin1Char(' '))));
        return kUsage;
    }
    // Left out, a filter takes its default; given empty, it is a mistake
    // (an unset shell variable), never the default in disguise.
    if (!empty.isEmpty()) {
        // All empty options are named in one message, joined by "、", with exit status kFailed.
        Err(QStringLiteral("错误:%1的值不能为空").arg(empty.join(QStringLiteral("、"))));
        return kFailed;
    }
    // A missing SQLite file is refused before OpenCompany, so a report never creates a company
    // database.
    if (config.backend == cs::Backend::Sqlite && !QFile::exists(config.file)) {
        Err(QStringLiteral("公司数据库 %1 不存在").arg(config.describe()));
        return kFailed;
    }
    try {
        // The report is found by name before the company is opened.
        const cs::ReportDef& report = cs::FindReport(name);
        auto dm = cs::OpenCompany(config);
        // Defaults come from the company first. Each given option then overrides its own field, so
        // options left out keep the defaults.
        cs::ReportParams p = cs::DefaultReportParams(*dm);
        if (!from.isEmpty())
            p.from = strictDate(from, QStringLiteral("开始日期"));
        if (!to.isEmpty())
            p.to = strictDate(to, QStringLiteral("结束日期"));
        if (!warehouse.isEmpty())
            p.warehouseId = numbered(cs::WarehouseByNumber(*dm, warehouse), warehouse, QStringLiteral("仓库"));
        if (!party.isEmpty())
            p.partyId = numbered(cs::PartyByNumber(*dm, party).id, party, QStringLiteral("单位"));
        if (!item.isEmpty())
            p.itemId = numbered(cs::ItemByNumber(*dm, item).id, item, QStringLiteral("物品"));
        p.partyName = partyName;
        p.partyNumber = partyNumber;
        p.model = model;
        p.soldOnly = soldOnly;
        p.itemText = itemText;
        if (!category.isEmpty())
            p.parentCode = cs::CategoryCode(*dm, category);
        p.batch = batches || batchGiven;
        p.batchNo = batch;
        p.includeUnposted = unposted;
        p.handler = handler;
        p.maker = maker;
        if (!year.isEmpty())
            p.year = strictInt(year, QStringLiteral("年份"));
        if (!month.isEmpty())
            p.month = strictInt(month, QStringLiteral("月份"));
        // The order filters come last. They check their captions and field against this particular
        // report.
        applyOrderFilters(report, p, {customerOrder, orderKind, state, itemNumber, field, text, due});

        const cs::DataSet rows = cs::RunReport(*dm, report, p);
        // The usage check guarantees that outputs holds exactly one entry here.
        const Output& out = outputs.first();
        if (out.format == QLatin1String("csv"))
            cs::WriteReportCsv(out.file, report, rows);
        else if (out.format == QLatin1String("xlsx"))
            cs::WriteReportXlsx(out.file, report, rows);
        else {
            // A missing Chinese font only brings a warning, and the PDF is still written.
            if (cs::ChinesePrintFamily().isEmpty())
                Err(QStringLiteral("警告: 没有安装中文字体（fonts-noto-cjk），PDF 中的中文将显示为方框"));
            writePdf(out.file, report, rows, p);
        }
        // The row count is that of the data set, whatever the output format.
        Out(QStringLiteral("已将报表 %1 的 %2 行写入 %3").arg(report.name).arg(rows.recordCount()).arg(out.file));
    } catch (const cs::Error& e) {
        Err(e.text());
        return kFailed;
    }
    return kOk;
}

} // namespace cli
