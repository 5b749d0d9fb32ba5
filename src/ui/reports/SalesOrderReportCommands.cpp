// The sales order report screens: the order line search with its popup
// (copy to the filters, the two distribution tables, export, the fulfilment
// repair) and the three summaries with their figures above the grid.
#include "ui/reports/SalesOrderReportCommands.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/Messages.h"
#include "core/reports/SalesOrderReports.h"
#include "core/system/tdblink.h"
#include "core/trade/OrderCommands.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/reports/ReportScreen.h"
#include "ui/widgets/DistributionTable.h"

#include <QLabel>
#include <QMenu>

namespace cs {
namespace {

// Company option: changing a filter of an order search runs it at once.
constexpr int kFindOnChange = 2;

// "调阅单据" and a double click: the row's order on its order screen.
void openRowOrder(ReportScreen& s)
{
    OpenDocument(s.currentValue(QStringLiteral("djlx")).toInt(), s.currentValue(QStringLiteral("id")).toInt(), QString());
}

// A popup entry that needs a row: nothing on an empty list.
void addRowAction(ReportScreen& s, const QString& caption, std::function<void(ReportScreen&)> run)
{
    s.gridMenu()->addAction(caption, &s, [&s, run] {
        if (s.currentRow() >= 0)
            runCommand([&] { run(s); });
    });
}

// "复制到查询栏": the row's texts into the filters; `set` says which.
void addCopyToFilters(ReportScreen& s, std::function<void(ReportScreen&, ReportParams&)> set)
{
    addRowAction(s, QStringLiteral("复制到查询栏"), [set](ReportScreen& s) {
        ReportParams p = s.params();
        set(s, p);
        s.setParams(p);
    });
}

// "按物品分布表" / "按客户分布表" over the rows shown, of `value`.
void addDistributions(ReportScreen& s, const QString& value, const QString& byItem, const QString& byParty)
{
    addRowAction(s, QStringLiteral("按物品分布表"), [value, byItem](ReportScreen& s) {
        ShowDistributionTable(byItem, s.rows(), QStringLiteral("wp_no"), value, QStringLiteral("dw_mc"), QStringLiteral("dw_no"),
                              QStringLiteral("wp_mc"));
    });
    addRowAction(s, QStringLiteral("按客户分布表"), [value, byParty](ReportScreen& s) {
        ShowDistributionTable(byParty, s.rows(), QStringLiteral("dw_no"), value, QStringLiteral("wp_mc"), QStringLiteral("wp_no"),
                              QStringLiteral("dw_mc"));
    });
}

QString text(ReportScreen& s, const char* field) { return s.currentValue(QString::fromLatin1(field)).toString().trimmed(); }

ReportScreen* undelivered(QWidget* parent)
{
    auto* s = new ReportScreen(QStringLiteral("未发货销售物品汇总表"), parent);
    addCopyToFilters(*s, [](ReportScreen& s, ReportParams& p) {
        p.partyName = text(s, "dw_mc");
        p.itemNumber = text(s, "wp_no");
        p.itemText = text(s, "wp_mc");
    });
    addDistributions(*s, QStringLiteral("jy"), QStringLiteral("余缺数 分布表 "), QStringLiteral("余缺数  分布表 "));
    return s;
}

} // namespace

bool RepairOrdersCommand()
{
    return runCommand([] {
        messages().showWait(QStringLiteral("正在处理，请稍候"));
        struct CloseWait {
            ~CloseWait() { messages().closeWait(); }
        } closeWait;
        RepairOrderFulfilment(Tdm::current());
    });
}

ReportScreen* NewSalesOrderSearch(QWidget* parent)
{
    auto* s = new ReportScreen(QStringLiteral("销售订单查找"), parent);
    ReportParams p = s->params();
    p.orderKind = code(OrderKind::Sales);
    s->setParams(p);
    s->filterWidget(ReportFilter::OrderKind)->setEnabled(false);
    s->setFindOnChange(tdblink::of(Tdm::current()).option(kFindOnChange));
    s->addCommand(QStringLiteral("调阅单据"), openRowOrder);
    s->setRowCommand(openRowOrder);
    addCopyToFilters(*s, [](ReportScreen& s, ReportParams& p) {
        p.partyName = text(s, "dw_mc");
        p.itemText = text(s, "wp_mc");
        p.customerOrderNo = text(s, "khddh");
    });
    addDistributions(*s, QStringLiteral("sub_ddsl"), QStringLiteral("按物品名称进行分布订单数量 "),
                     QStringLiteral("按单位名称进行分布订单数量 "));
    s->gridMenu()->addAction(QStringLiteral("修复"), s, [s] {
        // The rows shown follow the repaired figures.
        if (RepairOrdersCommand() && s->rows().isOpen())
            s->find();
    });
    return s;
}

ReportScreen* NewSalesOrderSummary(const char* report, QWidget* parent)
{
    const QString name = QString::fromUtf8(report);
    if (name == QStringLiteral("未发货销售物品汇总表"))
        return undelivered(parent);
    auto* s = new ReportScreen(name, parent);
    const bool perCustomer = name == QStringLiteral("客户销售订单汇总表");
    // The per-customer summary labels its figures with a full-width colon, the per-item one with ":".
    const QString colon = perCustomer ? QStringLiteral("：") : QStringLiteral(":");
    const QStringList captions = {QStringLiteral("订单数量"), QStringLiteral("销售数量"), QStringLiteral("余缺数量")};
    QVector<QLabel*> figures;
    for (const QString& caption : captions) {
        auto* label = new QLabel(caption + colon, s);
        label->setObjectName(caption);
        s->addToolWidget(label);
        figures << label;
    }
    // With a filter text the rows of one group may be all that is left, so
    // the group's own columns are shown beside them.
    const QStringList groupColumns = perCustomer ? QStringList{QStringLiteral("dw_no"), QStringLiteral("dw_mc")}
                                                 : QStringList{QStringLiteral("wp_no"), QStringLiteral("wp_mc"), QStringLiteral("wp_xh"),
                                                               QStringLiteral("wp_gg"), QStringLiteral("wp_jldw")};
    s->onFound([figures, captions, colon, groupColumns](ReportScreen& s) {
        const OrderFigures f = SumOrderFigures(s.rows());
        const double values[] = {f.ordered, f.actual, f.shortfall};
        for (int i = 0; i < 3; ++i)
            figures[i]->setText(captions[i] + colon + PlainNumber(values[i]));
        s.setColumnsVisible(groupColumns, !s.params().choiceText.isEmpty());
    });
    return s;
}

void RegisterSalesOrderReportCommands()
{
    RegisterCommand(QStringLiteral("订单商品查找"), [](QWidget* parent) -> QWidget* { return NewSalesOrderSearch(parent); });
    for (const char* report : {"客户销售订单汇总表", "销售订单物品汇总表", "未发货销售物品汇总表"})
        RegisterCommand(QStringLiteral("导航:") + QString::fromUtf8(report),
                        [report](QWidget* parent) -> QWidget* { return NewSalesOrderSummary(report, parent); });
}

} // namespace cs
