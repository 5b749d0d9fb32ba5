// The purchase order report screens: the order line search with its cross
// tables, the overdue lines, and the two summaries of what is still to
// arrive with "明细" down to the items of a supplier or the suppliers of an
// item, each in a tab of its own.
#include "ui/reports/PurchaseOrderReportCommands.h"

#include "core/db/Tdm.h"
#include "core/frame/DocType.h"
#include "core/frame/Messages.h"
#include "core/reports/Reports.h"
#include "core/system/tdblink.h"
#include "ui/document/OpenDocument.h"
#include "ui/frame/Commands.h"
#include "ui/reports/ReportScreen.h"
#include "ui/widgets/DistributionTable.h"
#include "ui/widgets/TGrid.h"
#include "ui/widgets/TabHost.h"

#include <QComboBox>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

#include <memory>

namespace cs {
namespace {

// "调阅单据": the row's order on the order screen.
void openRowOrder(ReportScreen& s)
{
    const ReportDef& r = s.report();
    OpenDocument(s.currentValue(r.documentTypeField).toInt(), s.currentValue(r.documentIdField).toInt(), QString());
}

// A drill from a summary: in a tab of its own when the summary is hosted in
// one, otherwise over it as a modal window.
void openDrill(ReportScreen& from, const QString& report, const ReportParams& params, const QString& caption, const QString& tab)
{
    QTabWidget* pages = CommandPages();
    const bool inTab = !from.isWindow() && pages;
    auto detail = std::make_unique<ReportScreen>(report, inTab ? nullptr : &from);
    detail->setParams(params);
    detail->setFixedCaption(caption);
    detail->find();
    if (!inTab) {
        detail->exec();
        return;
    }
    OpenInTab(detail.get(), pages, tab);
    detail.release();
}

QWidget* orderSearch(QWidget* parent)
{
    auto* s = new ReportScreen(QStringLiteral("采购订单查找"), parent);
    auto* kind = static_cast<QComboBox*>(s->filterWidget(ReportFilter::OrderKind));
    kind->setCurrentIndex(kind->findData(code(OrderKind::Purchase)));
    kind->setEnabled(false); // this search finds purchase orders only
    s->setFindOnChange(tdblink::of(Tdm::current()).option(2));
    s->addCommand(QStringLiteral("调阅单据"), openRowOrder);
    QObject::connect(s->grid()->view(), &QTableView::doubleClicked, s, [s] {
        if (s->currentRow() >= 0)
            runCommand([s] { openRowOrder(*s); });
    });
    QMenu* menu = s->gridMenu();
    menu->addSeparator();
    // Ordered quantity by item across and supplier down, or the other way round.
    menu->addAction(QStringLiteral("按物料分布"), s, [s] {
        runCommand([s] {
            ShowDistributionTable(QStringLiteral("按物品名称进行分布订单数量 "), s->rows(), QStringLiteral("wp_no"),
                                  QStringLiteral("sub_ddsl"), QStringLiteral("dw_mc"), QStringLiteral("dw_no"), QStringLiteral("wp_mc"));
        });
    });
    menu->addAction(QStringLiteral("按客户分布"), s, [s] {
        runCommand([s] {
            ShowDistributionTable(QStringLiteral("按单位名称进行分布订单数量 "), s->rows(), QStringLiteral("dw_no"),
                                  QStringLiteral("sub_ddsl"), QStringLiteral("wp_mc"), QStringLiteral("wp_no"), QStringLiteral("dw_mc"));
        });
    });
    return s;
}

QWidget* overdueOrders(QWidget* parent)
{
    auto* s = new ReportScreen(QStringLiteral("超期采购订单"), parent);
    // By the row's order id: an order number need not be unique.
    s->addCommand(QStringLiteral("单据调阅"), openRowOrder);
    s->find();
    return s;
}

// A summary of what is still to arrive, run at once; "明细" opens the detail
// report for the row's supplier or item in a tab named as the report.
QWidget* outstanding(const QString& report, const QString& detail, bool perSupplier, QWidget* parent)
{
    auto* s = new ReportScreen(report, parent);
    s->addCommand(QStringLiteral("明细"), [detail, perSupplier](ReportScreen& s) {
        ReportParams p = DefaultReportParams(Tdm::current());
        if (perSupplier)
            p.partyId = s.currentValue(QStringLiteral("dwid")).toInt();
        else
            p.itemId = s.currentValue(QStringLiteral("sub_wpid")).toInt();
        openDrill(s, detail, p, s.currentValue(perSupplier ? QStringLiteral("dw_mc") : QStringLiteral("wp_mc")).toString(), detail);
    });
    s->find();
    return s;
}

} // namespace

void RegisterPurchaseOrderReportCommands()
{
    RegisterCommand(QStringLiteral("导航:采购订单查找"), orderSearch);
    RegisterCommand(QStringLiteral("导航:超期采购订单"), overdueOrders);
    RegisterCommand(QStringLiteral("导航:采购订单未到供应商汇总"), [](QWidget* parent) {
        return outstanding(QStringLiteral("采购订单未到供应商汇总"), QStringLiteral("采购订单物品汇总表"), true, parent);
    });
    RegisterCommand(QStringLiteral("导航:采购订单未到货汇总表"), [](QWidget* parent) {
        return outstanding(QStringLiteral("采购订单未到货汇总表"), QStringLiteral("采购订单物品明细表"), false, parent);
    });
}

} // namespace cs
