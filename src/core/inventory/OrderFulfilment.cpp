/*
 * Recounts the fulfilment figures of order lines from the document lines or order lines that point
 * at them, and writes them back. exactSum builds a coalesced sum query, and documentQuantity
 * narrows it to one order line by document type and posting. rewriteLine loads, changes and writes
 * one TXS_DDSUB. RefreshCompletion and RefreshApprovedState read the stored counts through
 * OpenLineSql, so a line's counts must be refreshed before the order state built on them.
 */
#include "core/inventory/OrderFulfilment.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TXS_DD.h"
#include "core/entities/TXS_DDSUB.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/money/LedgerSql.h"

#include <functional>

namespace cs {
namespace {

// sum(<column>) over the rows of `from` (a text with one "?" for the key),
// exact to the stored decimals on both backends; 0 over no rows.
double exactSum(Tdm& dm, const QString& column, const QString& from, int key)
{
    // The from text is appended after the select list and must carry exactly one placeholder,
    // which is bound to key. coalesce turns the null sum over no rows into 0.
    return Scalar(dm, QStringLiteral("select coalesce(%1, 0) ").arg(ExactSumSql(dm.backend(), column)) + from, {key}).toDouble();
}

double documentQuantity(Tdm& dm, int orderLineId, const QString& types, bool postedOnly)
{
    // The type condition is wrapped in parentheses so its "or" stays inside the "and". Unwrapped,
    // "sub_ddsubid = ? and sub_djlx = A or sub_djlx = B" would count every line of type B.
    return exactSum(dm, QStringLiteral("sub_wpsl"),
                    QStringLiteral("from dbjlsub where sub_ddsubid = ? and (%1)%2")
                        .arg(types, postedOnly ? QStringLiteral(" and sub_sh = 1") : QString()),
                    orderLineId);
}

// Both kinds are summed into the same delivered figure; only sales returns count as returned.
const QString kDeliveredTypes
    = QStringLiteral("sub_djlx = %1 or sub_djlx = %2").arg(code(DocType::SalesDelivery)).arg(code(DocType::PurchaseReceipt));
const QString kReturnedTypes = QStringLiteral("sub_djlx = %1").arg(code(DocType::SalesReturn));

// Loads line n, lets `set` change it and writes it back; a key that names no
// line is left alone.
void rewriteLine(Tdm& dm, int lineId, const std::function<void(TXS_DDSUB&)>& set)
{
    if (lineId <= 0)
        return;
    TXS_DDSUB line(dm);
    // The sum runs inside set, after a successful load, so a key of 0 or a missing line costs no
    // sum query and writes nothing.
    if (!line.LoadById(lineId))
        return;
    set(line);
    line.Write();
}

bool hasOpenLine(Tdm& dm, int orderId, const QString& delivered, const QString& returned)
{
    return Scalar(dm, QStringLiteral("select count(*) from xs_ddsub where SUB_FID = ? and ") + OpenLineSql(delivered, returned), {orderId})
               .toInt()
        > 0;
}

} // namespace

QString OpenLineSql(const QString& delivered, const QString& returned)
{
    // The arguments are pasted in as SQL text, so they must be column names or expressions.
    // Example: ordered 10, delivered 10, returned 0 gives 0, so the line is closed; with returned
    // 0.0001 it gives 0.0001 > 0.00005, so the line is open.
    return QStringLiteral("SUB_DDSL - %1 + %2 > 0.00005").arg(delivered, returned);
}

void RefreshDelivered(Tdm& dm, int orderLineId)
{
    rewriteLine(dm, orderLineId, [&](TXS_DDSUB& line) { line.setSUB_FHSL(documentQuantity(dm, orderLineId, kDeliveredTypes, false)); });
}

void RefreshReturned(Tdm& dm, int orderLineId)
{
    rewriteLine(dm, orderLineId, [&](TXS_DDSUB& line) { line.setSUB_THSL(documentQuantity(dm, orderLineId, kReturnedTypes, false)); });
}

void RefreshApprovedDelivered(Tdm& dm, int orderLineId)
{
    rewriteLine(dm, orderLineId, [&](TXS_DDSUB& line) { line.setsub_sjfhsl(documentQuantity(dm, orderLineId, kDeliveredTypes, true)); });
}

void RefreshApprovedReturned(Tdm& dm, int orderLineId)
{
    rewriteLine(dm, orderLineId, [&](TXS_DDSUB& line) { line.setsub_sjthsl(documentQuantity(dm, orderLineId, kReturnedTypes, true)); });
}

// Only purchase receipts count: on a sales return sub_xsddsubid names the
// delivery line returned against, a key of another table.
void RefreshPurchaseReceived(Tdm& dm, int salesOrderLineId)
{
    rewriteLine(dm, salesOrderLineId, [&](TXS_DDSUB& line) {
        line.setsub_cgrksl(exactSum(
            dm, QStringLiteral("sub_wpsl"),
            QStringLiteral("from dbjlsub where sub_sh = 1 and sub_djlx = %1 and sub_xsddsubid = ?").arg(code(DocType::PurchaseReceipt)),
            salesOrderLineId));
    });
}

void RefreshPurchaseOrdered(Tdm& dm, int salesOrderLineId)
{
    rewriteLine(dm, salesOrderLineId, [&](TXS_DDSUB& line) {
        // Sums the ordered quantity of every line naming the sales order line, counting only
        // orders whose shzt is 1. The order's type is not part of the filter.
        line.setsub_cgddsl(exactSum(dm, QStringLiteral("SUB_DDSL"),
                                    QStringLiteral("from xs_ddsub where sub_xsddsubid = ?"
                                                   " and SUB_FID in (select ID from xs_dd where shzt = 1)"),
                                    salesOrderLineId));
    });
}

void RefreshCompletion(Tdm& dm, int orderId, ForcedOrder forced)
{
    if (orderId <= 0)
        return;
    // The load, the open-line count and the write share one guard.
    TransactionGuard guard(dm);
    TXS_DD order(dm);
    if (!order.LoadById(orderId))
        return;
    // A forced order is recognised by its trimmed remark. Refuse raises, while LeaveAlone returns
    // without changing the order.
    if (order.wcbz().trimmed() == TXS_DD::ForcedRemark()) {
        if (forced == ForcedOrder::Refuse)
            RaiseError(QStringLiteral("此单已经强制完成了!!!"));
        return;
    }
    // Reads the stored SUB_FHSL and SUB_THSL, so RefreshDelivered or RefreshReturned must run
    // first for a new document quantity to count here.
    const bool open = hasOpenLine(dm, orderId, QStringLiteral("SUB_FHSL"), QStringLiteral("SUB_THSL"));
    const int state = open ? 0 : 1;
    const QString remark = open ? QString() : TXS_DD::FulfilledRemark();
    // The order is written only when the state or the remark differs. WriteWithLines writes the
    // lines too, so their derived quantities follow the new state.
    if (order.DJZT() != state || order.wcbz() != remark) {
        order.setDJZT(state);
        order.setwcbz(remark);
        order.WriteWithLines();
    }
    guard.commit();
}

void RefreshApprovedState(Tdm& dm, int orderId)
{
    if (orderId <= 0)
        return;
    TXS_DD order(dm);
    if (!order.LoadById(orderId))
        return;
    // Unlike RefreshCompletion, this opens no guard and does not look at the forced remark. It
    // writes the order alone, with Write, and only on a change.
    const int state = hasOpenLine(dm, orderId, QStringLiteral("sub_sjfhsl"), QStringLiteral("sub_sjthsl")) ? 0 : 1;
    if (order.sjdjzt() != state) {
        order.setsjdjzt(state);
        order.Write();
    }
}

} // namespace cs
