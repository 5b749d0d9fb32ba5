#include "core/trade/OrderCommands.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/FieldLinks.h"
#include "core/entities/TXS_DD.h"
#include "core/entities/TXS_DDSUB.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/inventory/OrderEvents.h"
#include "core/inventory/OrderFulfilment.h"
#include "core/system/Numbering.h"
#include "core/system/Session.h"

#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <memory>

namespace cs {
namespace {

constexpr int kNumberWidth = 3;

void loadOrder(TXS_DD& order, int id)
{
    if (!order.LoadById(id))
        Tbase::RaiseError(QStringLiteral("单据不存在"));
}

// Approval is copied onto the lines (sub_djzt), and the sales order lines
// that this purchase order's lines were bought for recount what is on
// approved purchase orders.
void spreadApproval(TXS_DD& order)
{
    Tdm& dm = order.dm();
    Exec(dm, QStringLiteral("update xs_ddsub set sub_djzt = ? where SUB_FID = ?"), {order.shzt() == 1 ? 1 : 0, order.ID()});
    if (!order.isPurchaseOrder())
        return;
    QVector<int> salesLines;
    {
        QSqlQuery q(dm.adoc);
        q.setForwardOnly(true);
        Exec(q, QStringLiteral("select distinct sub_xsddsubid from xs_ddsub where SUB_FID = ? and sub_xsddsubid > 0"), {order.ID()});
        while (q.next())
            salesLines << q.value(0).toInt();
    }
    for (int line : salesLines)
        RefreshPurchaseOrdered(dm, line);
}

void approve(TXS_DD& order)
{
    if (order.DWID() == 0)
        RaiseError(QStringLiteral("单位名称不能为空"));
    if (order.shzt() == 1)
        RaiseError(QStringLiteral("此单据已经审核了，不能再次审核"));
    order.setSHR(CurrentSession().operatorName);
    order.setshzt(1);
    order.Write();
    spreadApproval(order);
}

void checkUnapprove(TXS_DD& order)
{
    Tdm& dm = order.dm();
    if (order.isSalesOrder() && order.bomsh() == 1)
        RaiseError(QStringLiteral("已经BOM物料审核了，故不能反审"));
    if (order.DJZT() != 0)
        RaiseError(QStringLiteral("此单已经完成了,不能取消审核"));
    if (order.shzt() == 0)
        RaiseError(QStringLiteral("已经取消审核了，故不能再次取消审核"));
    if (Scalar(dm, QStringLiteral("select count(*) from xs_ddsub where sub_sccgxh > 0 and SUB_FID = ?"), {order.ID()}).toInt() > 0)
        RaiseError(QStringLiteral("已经生成采购汇总表，不能取消审核"));
    // Deliveries and receipts against the order, and returns against one of
    // its lines. A return made from a delivery carries the delivery's ID in
    // sub_ddid and no order line: it says nothing about an order.
    if (Scalar(dm,
               QStringLiteral("select count(*) from dbjlsub where sub_ddid = ?"
                              " and (sub_djlx = ? or sub_djlx = ? or (sub_djlx = ? and sub_ddsubid > 0))"),
               {order.ID(), code(DocType::SalesDelivery), code(DocType::PurchaseReceipt), code(DocType::SalesReturn)})
            .toInt()
        > 0)
        RaiseError(QStringLiteral("已经在销售单中发生的记录，故不能反审"));
}

void unapprove(TXS_DD& order)
{
    order.setSHR(QString());
    checkUnapprove(order);
    order.setshzt(0);
    order.Write();
    spreadApproval(order);
}

// Which xs_dd column each header field is; the states are kept by the
// order's rules and only read back.
const FieldLink<TXS_DD, OrderHeader> kHeaderFields[] = {
    CS_LOADED_FIELD(id, ID),
    CS_FIELD(type, djlx),
    CS_FIELD(partyId, DWID),
    CS_FIELD(date, DJRQ),
    CS_FIELD(dueDate, jhrq),
    CS_FIELD(number, DJBH),
    CS_FIELD(remark, BZ),
    CS_FIELD(maker, ZDR),
    CS_FIELD(approver, SHR),
    CS_FIELD(warehouseId, CKID),
    CS_FIELD(customerOrderNo, khddh),
    CS_FIELD(currency, bbfh),
    CS_LOADED_FIELD(completed, DJZT),
    CS_LOADED_FIELD(completionRemark, wcbz),
    CS_LOADED_FIELD(postedCompleted, sjdjzt),
};

OrderHeader headerOf(const TXS_DD& o)
{
    OrderHeader h;
    LoadFields(o, h, kHeaderFields);
    h.approved = o.shzt() == 1;
    return h;
}

// Which xs_ddsub column each grid field is; the key and the fulfilment are
// only read back.
const FieldLink<TXS_DDSUB, OrderLine> kLineFields[] = {
    CS_LOADED_FIELD(autoid, AUTOID),
    CS_FIELD(itemId, SUB_WPID),
    CS_FIELD(quantity, SUB_DDSL),
    CS_FIELD(price, SUB_WPDJ),
    CS_FIELD(amount, SUB_DDJE),
    CS_FIELD(taxRate, sub_wpsl),
    CS_FIELD(priceExTax, sub_wpbhsdj),
    CS_FIELD(production, sub_scsl),
    CS_FIELD(remark, SUB_BZ),
    CS_FIELD(customerPartNo, sub_xflh),
    CS_FIELD(batch, sub_ph),
    CS_FIELD(mrp, sub_mrp),
    CS_FIELD(bomId, sub_bomid),
    CS_FIELD(planRowId, sub_jlbid),
    CS_FIELD(salesOrderLineId, sub_xsddsubid),
    CS_LOADED_FIELD(delivered, SUB_FHSL),
    CS_LOADED_FIELD(returned, SUB_THSL),
    CS_LOADED_FIELD(outstanding, sub_jssl),
    CS_LOADED_FIELD(effectiveOrdered, sub_ddsl1),
    CS_LOADED_FIELD(postedDelivered, sub_sjfhsl),
    CS_LOADED_FIELD(postedReturned, sub_sjthsl),
    CS_LOADED_FIELD(purchaseOrdered, sub_cgddsl),
    CS_LOADED_FIELD(purchaseReceived, sub_cgrksl),
};

// Loads order `id`, runs `operation` on it and commits.
void onOrder(Tdm& dm, int id, const std::function<void(TXS_DD&)>& operation)
{
    TransactionGuard guard(dm);
    TXS_DD order(dm);
    loadOrder(order, id);
    operation(order);
    guard.commit();
}

} // namespace

int SaveOrder(Tdm& dm, const OrderHeader& header, const QVector<OrderLine>& lines, AfterSave after)
{
    TransactionGuard guard(dm);
    TXS_DD order(dm);
    if (header.id > 0) {
        loadOrder(order, header.id);
        order.DeletePriceHistory();
    }
    const QString storedNumber = order.DJBH();
    StoreFields(order, header, kHeaderFields);
    // A stored order keeps its number unless it is given a new one.
    if (header.number.trimmed().isEmpty())
        order.setDJBH(header.id > 0
                          ? storedNumber
                          : NextDocumentNumber(dm, kNumberWidth,
                                               header.type == TXS_DD::kSalesOrder ? QStringLiteral("xsdd") : QStringLiteral("cgdd")));
    order.Save();

    for (int row = 0; row < lines.size(); ++row) {
        auto line = std::make_unique<TXS_DDSUB>(dm);
        // A key of another order's line (or of a line deleted meanwhile) makes a new line.
        if (lines[row].autoid > 0 && !(line->LoadById(lines[row].autoid) && line->SUB_FID() == order.ID()))
            line = std::make_unique<TXS_DDSUB>(dm);
        line->setSUB_FID(order.ID());
        StoreFields(*line, lines[row], kLineFields);
        line->setsub_flg(order.isSalesOrder() ? -1 : 1);
        line->setsub_dwid(order.DWID());
        line->setsub_djrq(order.DJRQ());
        line->setsub_jhrq(order.jhrq());
        line->setsub_ckid(order.CKID());
        line->setsub_xh(row);
        line->setsub_xh1(row);
        line->Save();
    }

    if (after == AfterSave::Approve) {
        TXS_DD stored(dm);
        loadOrder(stored, order.ID());
        approve(stored);
    }
    guard.commit();
    return order.ID();
}

StoredOrder LoadOrder(Tdm& dm, int id)
{
    TXS_DD order(dm);
    loadOrder(order, id);
    StoredOrder stored;
    stored.header = headerOf(order);
    auto lines = order.LoadLines();
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a->sub_xh() < b->sub_xh(); });
    for (const auto& line : lines) {
        OrderLine row;
        LoadFields(*line, row, kLineFields);
        stored.lines << row;
    }
    return stored;
}

void DeleteOrder(Tdm& dm, int id)
{
    onOrder(dm, id, [](TXS_DD& order) { order.Delete(); });
}

void DeleteOrderLine(Tdm& dm, int autoid)
{
    TransactionGuard guard(dm);
    TXS_DDSUB line(dm);
    if (!line.LoadById(autoid))
        Tbase::RaiseError(QStringLiteral("单据不存在"));
    line.Delete();
    guard.commit();
}

void ApproveOrder(Tdm& dm, int id) { onOrder(dm, id, approve); }

void UnapproveOrder(Tdm& dm, int id) { onOrder(dm, id, unapprove); }

void ForceCompleteOrder(Tdm& dm, int id)
{
    onOrder(dm, id, [](TXS_DD& order) { order.ForceComplete(); });
}

void CancelOrderCompletion(Tdm& dm, int id)
{
    onOrder(dm, id, [](TXS_DD& order) { order.CancelCompletion(); });
}

void RepairOrderFulfilment(Tdm& dm)
{
    TransactionGuard guard(dm);
    // Each step recounts from all document lines, so one run per order line
    // and kind gives what one run per document line gives.
    QVector<OrderLineLink> links;
    {
        QSqlQuery q(dm.adoc);
        q.setForwardOnly(true);
        Exec(q,
             QStringLiteral("select sub_djlx, sub_ddid, sub_ddsubid, min(autoid) as first from dbjlsub"
                            " where (sub_djlx = ? or sub_djlx = ? or sub_djlx = ?) and sub_ddid > 0"
                            " group by sub_djlx, sub_ddid, sub_ddsubid order by first"),
             {code(DocType::SalesDelivery), code(DocType::PurchaseReceipt), code(DocType::SalesReturn)});
        while (q.next())
            links << OrderLineLink{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), 0};
    }
    for (const OrderLineLink& link : links)
        OrderStepsRepairLine(dm, link);
    guard.commit();
}

} // namespace cs
