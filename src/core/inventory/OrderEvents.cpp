#include "core/inventory/OrderEvents.h"

#include "core/db/Tdm.h"
#include "core/entities/TXS_DDSUB.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/inventory/OrderFulfilment.h"
#include "core/system/tdblink.h"

namespace cs {
namespace {

// Deliveries and receipts that name an order.
bool fulfilsOrderLine(const OrderLineLink& line) { return line.orderId > 0 && fulfilsOrder(line.documentType); }

// Returns against an order line. A return made from a delivery carries the
// delivery's ID in orderId and no order line: the order side has nothing
// to count for it.
bool returnsToOrder(const OrderLineLink& line)
{
    return line.orderId > 0 && line.orderLineId > 0 && line.documentType == code(DocType::SalesReturn);
}

void refuseOverDelivery(Tdm& dm, const OrderLineLink& line)
{
    if (!tdblink::of(dm).option(Option::RefuseOverDelivery))
        return;
    TXS_DDSUB orderLine(dm);
    if (!orderLine.LoadById(line.orderLineId) || orderLine.netFulfilled() <= orderLine.SUB_DDSL())
        return;
    RaiseError(line.documentType == code(DocType::SalesDelivery) ? QStringLiteral("销售出库数量不能大于销售订单数量")
                                                                 : QStringLiteral("采购入库数量不能大于采购订单数量"));
}

} // namespace

void OrderStepsAfterLineSaved(Tdm& dm, const OrderLineLink& line)
{
    if (!fulfilsOrderLine(line))
        return;
    RefreshDelivered(dm, line.orderLineId);
    RefreshCompletion(dm, line.orderId, ForcedOrder::Refuse);
    refuseOverDelivery(dm, line);
}

void OrderStepsAfterLineDeleted(Tdm& dm, const OrderLineLink& line)
{
    if (fulfilsOrderLine(line)) {
        RefreshDelivered(dm, line.orderLineId);
        RefreshCompletion(dm, line.orderId, ForcedOrder::Refuse);
    }
    // A posted document can be deleted without being unposted first: its
    // lines leave the posted counts as they would by unposting.
    OrderStepsAfterLinePosting(dm, line);
}

void OrderStepsAfterLinePosting(Tdm& dm, const OrderLineLink& line)
{
    if (fulfilsOrderLine(line)) {
        RefreshApprovedDelivered(dm, line.orderLineId);
        RefreshApprovedState(dm, line.orderId);
    } else if (returnsToOrder(line)) {
        RefreshApprovedReturned(dm, line.orderLineId);
        RefreshApprovedState(dm, line.orderId);
    }
    // Goods bought for a sales order line, whether or not the receipt names a purchase order.
    if (line.documentType == code(DocType::PurchaseReceipt) && line.salesOrderLineId > 0)
        RefreshPurchaseReceived(dm, line.salesOrderLineId);
}

void OrderStepsRepairLine(Tdm& dm, const OrderLineLink& line)
{
    if (fulfilsOrderLine(line)) {
        RefreshDelivered(dm, line.orderLineId);
        RefreshCompletion(dm, line.orderId, ForcedOrder::LeaveAlone);
    } else if (returnsToOrder(line)) {
        RefreshReturned(dm, line.orderLineId);
        RefreshCompletion(dm, line.orderId, ForcedOrder::LeaveAlone);
    }
}

} // namespace cs
