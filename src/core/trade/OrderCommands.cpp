#include "core/trade/OrderCommands.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TXS_DD.h"
#include "core/entities/TXS_DDSUB.h"
#include "core/frame/DocType.h"
#include "core/system/Numbering.h"
#include "core/trade/OrderEvents.h"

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

void applyHeader(TXS_DD& order, const OrderHeader& h)
{
    order.setdjlx(h.type);
    order.setDWID(h.partyId);
    order.setDJRQ(h.date);
    order.setjhrq(h.dueDate);
    order.setDJBH(h.number);
    order.setBZ(h.remark);
    order.setZDR(h.maker);
    order.setSHR(h.approver);
    order.setCKID(h.warehouseId);
    order.setkhddh(h.customerOrderNo);
    order.setbbfh(h.currency);
}

OrderHeader headerOf(const TXS_DD& o)
{
    OrderHeader h;
    h.id = o.ID();
    h.type = o.djlx();
    h.partyId = o.DWID();
    h.date = o.DJRQ();
    h.dueDate = o.jhrq();
    h.number = o.DJBH();
    h.remark = o.BZ();
    h.maker = o.ZDR();
    h.approver = o.SHR();
    h.warehouseId = o.CKID();
    h.customerOrderNo = o.khddh();
    h.currency = o.bbfh();
    h.approved = o.shzt() == 1;
    h.completed = o.DJZT();
    h.completionRemark = o.wcbz();
    h.postedCompleted = o.sjdjzt();
    return h;
}

void applyLine(TXS_DDSUB& line, const OrderLine& r)
{
    line.setSUB_WPID(r.itemId);
    line.setSUB_DDSL(r.quantity);
    line.setSUB_WPDJ(r.price);
    line.setSUB_DDJE(r.amount);
    line.setsub_wpsl(r.taxRate);
    line.setsub_wpbhsdj(r.priceExTax);
    line.setsub_scsl(r.production);
    line.setSUB_BZ(r.remark);
    line.setsub_xflh(r.customerPartNo);
    line.setsub_ph(r.batch);
    line.setsub_mrp(r.mrp);
    line.setsub_bomid(r.bomId);
    line.setsub_jlbid(r.planRowId);
    line.setsub_xsddsubid(r.salesOrderLineId);
}

OrderLine lineOf(const TXS_DDSUB& l)
{
    OrderLine r;
    r.autoid = l.AUTOID();
    r.itemId = l.SUB_WPID();
    r.quantity = l.SUB_DDSL();
    r.price = l.SUB_WPDJ();
    r.amount = l.SUB_DDJE();
    r.taxRate = l.sub_wpsl();
    r.priceExTax = l.sub_wpbhsdj();
    r.production = l.sub_scsl();
    r.remark = l.SUB_BZ();
    r.customerPartNo = l.sub_xflh();
    r.batch = l.sub_ph();
    r.mrp = l.sub_mrp();
    r.bomId = l.sub_bomid();
    r.planRowId = l.sub_jlbid();
    r.salesOrderLineId = l.sub_xsddsubid();
    r.delivered = l.SUB_FHSL();
    r.returned = l.SUB_THSL();
    r.outstanding = l.sub_jssl();
    r.effectiveOrdered = l.sub_ddsl1();
    r.postedDelivered = l.sub_sjfhsl();
    r.postedReturned = l.sub_sjthsl();
    r.purchaseOrdered = l.sub_cgddsl();
    r.purchaseReceived = l.sub_cgrksl();
    return r;
}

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
    applyHeader(order, header);
    if (header.id <= 0 && header.number.trimmed().isEmpty())
        order.setDJBH(NextDocumentNumber(dm, kNumberWidth, header.type == TXS_DD::kSalesOrder ? QStringLiteral("xsdd") : QStringLiteral("cgdd")));
    order.Save();

    for (int row = 0; row < lines.size(); ++row) {
        auto line = std::make_unique<TXS_DDSUB>(dm);
        // A key of another order's line (or of a line deleted meanwhile) makes a new line.
        if (lines[row].autoid > 0 && !(line->LoadById(lines[row].autoid) && line->SUB_FID() == order.ID()))
            line = std::make_unique<TXS_DDSUB>(dm);
        line->setSUB_FID(order.ID());
        applyLine(*line, lines[row]);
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
        stored.Approve();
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
    for (const auto& line : lines)
        stored.lines << lineOf(*line);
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

void ApproveOrder(Tdm& dm, int id)
{
    onOrder(dm, id, [](TXS_DD& order) { order.Approve(); });
}

void UnapproveOrder(Tdm& dm, int id)
{
    onOrder(dm, id, [](TXS_DD& order) { order.Unapprove(); });
}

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
        Exec(q, QStringLiteral("select sub_djlx, sub_ddid, sub_ddsubid, min(autoid) as first from dbjlsub"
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
