#include "core/inventory/LineSteps.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/Tdbjl.h"
#include "core/entities/StoredNumbers.h"
#include "core/entities/Tdbjlsub.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/inventory/PostingSequence.h"
#include "core/inventory/Recost.h"
#include "core/inventory/StockAndCost.h"
#include "core/base/CellText.h"
#include "core/parties/PartyQueries.h"
#include "core/system/tdblink.h"

#include <QSqlQuery>
#include <algorithm>

namespace cs {
namespace {

bool orderApproved(Tdm& dm, int orderLineId)
{
    return Scalar(dm, QStringLiteral("select coalesce(d.shzt, 0) from xs_ddsub s join xs_dd d on d.ID = s.SUB_FID where s.AUTOID = ?"),
                  {orderLineId})
               .toInt()
        == 1;
}

int orderLineItem(Tdm& dm, int orderLineId)
{
    return Scalar(dm, QStringLiteral("select SUB_WPID from xs_ddsub where AUTOID = ?"), {orderLineId}).toInt();
}

// The kind of order a line of this type fulfils or returns against: sales
// deliveries and returns sales orders, purchase receipts and returns
// purchase orders; 0 for the types that take no order.
int orderKindOf(int type)
{
    switch (static_cast<DocType>(type)) {
    case DocType::SalesDelivery:
    case DocType::SalesReturn: return code(OrderKind::Sales);
    case DocType::PurchaseReceipt:
    case DocType::PurchaseReturn: return code(OrderKind::Purchase);
    default: return 0;
    }
}

QString lineName(const Tdbjlsub& line)
{
    return line.GridRow() > 0 ? QStringLiteral("第 %1 行").arg(line.GridRow()) : QStringLiteral("明细 %1").arg(line.autoid());
}

// An order line counts what the lines naming it deliver or return, so a
// line names only an order line of its own side and party, in the order
// it names.
void refuseForeignOrderLine(Tdbjlsub& line)
{
    const int kind = orderKindOf(line.sub_djlx());
    if (kind == 0 || line.sub_ddsubid() <= 0)
        return;
    Tdm& dm = line.dm();
    QSqlQuery& q = ExecCached(dm,
                              QStringLiteral("select d.ID, d.djlx, d.DWID, d.DJBH from xs_ddsub s join xs_dd d on d.ID = s.SUB_FID"
                                             " where s.AUTOID = ?"),
                              {line.sub_ddsubid()});
    if (!q.next()) { // a missing order line is the order-item check's refusal
        q.finish();
        return;
    }
    const int orderId = q.value(0).toInt(), orderKind = q.value(1).toInt(), party = q.value(2).toInt();
    const QString number = q.value(3).toString();
    q.finish();
    if (orderKind != kind || party != line.sub_dwid()) {
        RaiseError(QStringLiteral("%1的订单 %2 不是%3的%4，不能保存")
                       .arg(lineName(line), number, PartyNameOf(dm, line.sub_dwid()),
                            kind == code(OrderKind::Sales) ? QStringLiteral("销售订单") : QStringLiteral("采购订单")));
    }
    if (line.sub_ddid() != orderId)
        RaiseError(QStringLiteral("%1的订单明细属于订单 %2，与该行的订单不符，不能保存").arg(lineName(line), number));
}

// What a line adds to its warehouse's stock while it is posted.
double postedShare(int posted, double quantity, int direction) { return posted == 1 ? quantity * direction : 0; }

// The refusal names the item, the warehouse and what it held before the command.
[[noreturn]] void raiseNegativeStock(Tdm& dm, int warehouseId, int itemId, double onHand)
{
    const QString item = Scalar(dm, QStringLiteral("select wp_mc from jc_wpinfo where ID = ?"), {itemId}).toString();
    const QString store = warehouseId > 0 ? Scalar(dm, QStringLiteral("select ck_mc from jc_ckinfo where ID = ?"), {warehouseId}).toString()
                                          : QStringLiteral("所有仓库");
    RaiseError(QStringLiteral("系统产生负库存，不允许保存：%1 %2 现有 %3").arg(item, store, CellText(onHand, QString())));
}

// `changed` is what this line moved the stock by. The command's earlier lines
// (of this document or, saved then posted in one transaction, of its save)
// moved it too, so what the warehouse held before the command is the stock
// now less everything the transaction has moved.
void refuseNegativeStock(Tdm& dm, int warehouseId, int itemId, double changed)
{
    const double moved = dm.transactionDepth > 0 ? (dm.stockMoved[{warehouseId, itemId}] += changed) : changed;
    if (tdblink::of(dm).option(Option::NegativeStockAllowed))
        return;
    const double after = StockQuantity(dm, warehouseId, itemId);
    if (after >= 0)
        return;
    raiseNegativeStock(dm, warehouseId, itemId, after - moved);
}

// Judged on the price as stored (4 decimals): 0.00001 is stored as 0.
void refuseZeroPrice(Tdbjlsub& line)
{
    if (!tdblink::of(line.dm()).option(Option::ZeroPriceAllowed) && !(RoundToScale(line.sub_wpdj(), 4) > 0))
        RaiseError(QStringLiteral("单价不允许零单价出入"));
}

bool returnsDeliveryLine(const Tdbjlsub& line) { return line.sub_djlx() == code(DocType::SalesReturn) && line.sub_ddid() > 0; }

// A sales return line against a delivery line: the delivery line's returned
// quantity is the sum of every return line against it, posted or not, and
// may not exceed what it delivered.
void refreshReturnedQuantity(Tdm& dm, int deliveryLineId)
{
    Exec(dm,
         QStringLiteral("update dbjlsub set sub_thsl = (select coalesce(sum(r.sub_wpsl), 0) from dbjlsub r"
                        " where r.sub_xsddsubid = ? and r.sub_djlx = ?) where autoid = ?"),
         {deliveryLineId, code(DocType::SalesReturn), deliveryLineId});
    const QVariant left = Scalar(dm, QStringLiteral("select sub_wpsl - sub_thsl from dbjlsub where autoid = ?"), {deliveryLineId});
    if (left.isValid() && left.toDouble() < -0.00005)
        RaiseError(QStringLiteral("退货数量不能大于销售数量,请重新选单"));
}

// The steps shared by save and delete after the line's row changed; later
// lines are recosted from `recostFrom` on.
void returnsOrdersAndCosts(Tdbjlsub& line, bool deleted, double recostFrom)
{
    Tdm& dm = line.dm();
    if (returnsDeliveryLine(line))
        refreshReturnedQuantity(dm, line.sub_xsddsubid());
    // The order side decides which lines take part.
    if (deleted)
        OrderStepsAfterLineDeleted(dm, OrderLinkOf(line));
    else
        OrderStepsAfterLineSaved(dm, OrderLinkOf(line));
    // Only posted lines enter the averages, and every later line already
    // carries the average at its place: a line that neither was nor is
    // posted changes no later cost.
    const bool counted = line.sub_sh() == 1 || (line.loaded() && line.loadedsub_sh() == 1);
    if (counted && !UsesSetCost(line.ItemCostMethod().value_or(QString())))
        RecostLaterLines(dm, line.sub_wpid(), recostFrom);
}

int documentType(Tdbjlsub& line) { return line.Header().loaded() ? line.Header().DJLX() : line.sub_djlx(); }

} // namespace

OrderLineLink OrderLinkOf(const Tdbjlsub& line) { return {line.sub_djlx(), line.sub_ddid(), line.sub_ddsubid(), line.sub_xsddsubid()}; }

void RefuseZeroQuantity(const Tdbjlsub& line)
{
    if (line.sub_wpsl() == 0)
        RaiseError(QStringLiteral("数量不能为零"));
}

void CheckLineBeforeWrite(Tdbjlsub& line)
{
    Tdm& dm = line.dm();
    if (fulfilsOrder(line.sub_djlx()) && line.sub_ddid() > 0 && !orderApproved(dm, line.sub_ddsubid()))
        RaiseError(QStringLiteral("包括了没有审核的订单，不能保存"));
    // Posted lines need a warehouse; the header may be new in this very
    // command (save-and-post), so its posted flag counts, loaded or not.
    if ((line.sub_sh() == 1 || line.Header().sh() == 1) && line.sub_ckid() == 0)
        RaiseError(QStringLiteral("仓库代号不能为空"));
    refuseZeroPrice(line);
    if (line.sub_wpid() == 0)
        RaiseError(QStringLiteral("物品编号不能为空"));
    if (!line.ItemCostMethod())
        RaiseError(QStringLiteral("此物料代号不存在"));
    if (line.sub_ddsubid() > 0 && orderLineItem(dm, line.sub_ddsubid()) != line.sub_wpid())
        RaiseError(QStringLiteral("商品代号有改动不一致,不能保存!!"));
    refuseForeignOrderLine(line);
}

void SettleLineCost(Tdbjlsub& line)
{
    Tdm& dm = line.dm();
    if (UsesSetCost(line.ItemCostMethod().value_or(QString()))) {
        line.setsub_cbj(CostPriceAt(dm, line.sub_wpid(), line.sub_djrq()));
        return;
    }
    const int type = documentType(line);
    const auto average = [&] { return MovingAverageCost(dm, line.sub_ckid(), line.sub_wpid(), line.sub_blxh()); };
    if ((type == code(DocType::OtherReceipt) && line.sub_wpdj() == 0) || type == code(DocType::OtherIssue)) {
        // Issued (or received without a price) at the current average.
        line.setsub_cbj(average());
        line.setsub_wpdj(line.sub_cbj());
        line.setsub_wpje(line.sub_wpsl() * line.sub_wpdj());
    } else if (FollowsAverageCost(type)) {
        line.setsub_cbj(average());
    }
}

void CheckPostedLinePrice(Tdbjlsub& line)
{
    if (line.sub_sh() == 1)
        refuseZeroPrice(line);
}

void CheckLinesToPost(Tdm& dm, const std::vector<Tdbjlsub*>& lines, const ItemFactsById& items)
{
    const bool stockChecked = !tdblink::of(dm).option(Option::NegativeStockAllowed);
    QHash<int, Units> returned; // per delivery line, by this document's lines so far
    for (Tdbjlsub* line : lines) {
        RefuseZeroQuantity(*line);
        CheckLineBeforeWrite(*line);
        if (stockChecked) {
            // None of the document's lines counts yet.
            const QMap<int, Units> byStore = items.value(line->sub_wpid()).stock;
            Units onHand = 0;
            if (line->sub_ckid() > 0)
                onHand = byStore.value(line->sub_ckid());
            else
                for (Units q : byStore)
                    onHand += q;
            if (onHand < 0)
                raiseNegativeStock(dm, line->sub_ckid(), line->sub_wpid(), FromUnits(onHand));
        }
        if (returnsDeliveryLine(*line)) {
            const int delivered = line->sub_xsddsubid();
            Units& mine = returned[delivered];
            mine += ToUnits(line->sub_wpsl());
            const QVariant left = Scalar(dm,
                                         QStringLiteral("select d.sub_wpsl - coalesce((select sum(r.sub_wpsl) from dbjlsub r"
                                                        " where r.sub_xsddsubid = d.autoid and r.sub_djlx = ?), 0)"
                                                        " from dbjlsub d where d.autoid = ?"),
                                         {code(DocType::SalesReturn), delivered});
            if (left.isValid() && ToUnits(left.toDouble()) - mine < 0)
                RaiseError(QStringLiteral("退货数量不能大于销售数量,请重新选单"));
        }
    }
}

void RunLineAfterWrite(Tdbjlsub& line)
{
    double changed = postedShare(line.sub_sh(), line.sub_wpsl(), line.sub_fg());
    if (line.loaded() && line.loadedsub_ckid() == line.sub_ckid() && line.loadedsub_wpid() == line.sub_wpid())
        changed -= postedShare(line.loadedsub_sh(), line.loadedsub_wpsl(), line.loadedsub_fg());
    refuseNegativeStock(line.dm(), line.sub_ckid(), line.sub_wpid(), changed);
    // A line that counted where it stood before (posted) and now moves to
    // the end of its date leaves the lines in between without it: they are
    // recosted too, from its old place.
    double from = line.sub_blxh();
    if (line.loaded() && line.loadedsub_sh() == 1 && line.loadedsub_blxh() > 0)
        from = std::min(from, line.loadedsub_blxh());
    returnsOrdersAndCosts(line, false, from);
}

void RunLineAfterDelete(Tdbjlsub& line)
{
    Tdm& dm = line.dm();
    // The stock the line leaves is that of its own warehouse, which need not
    // be the header's.
    refuseNegativeStock(dm, line.sub_ckid(), line.sub_wpid(), -postedShare(line.sub_sh(), line.sub_wpsl(), line.sub_fg()));
    returnsOrdersAndCosts(line, true, line.sub_blxh());
}

void SaveLine(Tdbjlsub& line, double previousSequence)
{
    TransactionGuard guard(line.dm());
    CheckLineBeforeWrite(line);
    if (line.Header().loaded())
        line.setsub_djrq(line.Header().DJRQ());
    if (previousSequence > 0 && (line.sub_fg() == 1 || line.sub_fg() == -1))
        line.setsub_blxh(previousSequence + 1);
    else
        AssignSequence(line);
    SettleLineCost(line);
    CheckPostedLinePrice(line);
    line.Save();
    RunLineAfterWrite(line);
    guard.commit();
}

void DeleteLine(Tdbjlsub& line)
{
    TransactionGuard guard(line.dm());
    line.Delete();
    if (line.loaded())
        RunLineAfterDelete(line);
    guard.commit();
}

void DeleteLines(Tdbjl& doc)
{
    TransactionGuard guard(doc.dm());
    for (const auto& line : doc.LoadLines())
        DeleteLine(*line);
    guard.commit();
}

} // namespace cs
