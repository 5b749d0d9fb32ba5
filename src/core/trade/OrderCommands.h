#pragma once
// The user commands on sales and purchase orders. Each is one transaction:
// it commits at the end, and any refusal ("错误:" + the rule's text) leaves
// the order, its lines, its price history and the quantities of other orders
// as they were. Rights are checked by the screens before they call.
#include "core/frame/DocType.h"

#include <QDate>
#include <QString>
#include <QVector>

class Tdm;

namespace cs {

// The header fields an order screen edits (xs_dd column in the comment).
struct OrderHeader {
    int id = 0;                        // ID; 0 for a new order
    int type = code(OrderKind::Sales); // djlx: cs::OrderKind
    int partyId = 0;                   // DWID: customer or supplier
    QDate date;                        // DJRQ
    QDate dueDate;                     // jhrq
    QString number;                    // DJBH; empty: a stored order's own, a new one's the next of "xsdd"/"cgdd"
    QString remark;                    // BZ
    QString maker;                     // ZDR
    QString approver;                  // SHR
    int warehouseId = 0;               // CKID
    QString customerOrderNo;           // khddh
    QString currency;                  // bbfh

    // Kept by the order's rules; LoadOrder fills them, SaveOrder leaves them.
    bool approved = false;    // shzt
    int completed = 0;        // DJZT
    QString completionRemark; // wcbz
    int postedCompleted = 0;  // sjdjzt
};

// A row of an order's line grid (xs_ddsub column in the comment).
struct OrderLine {
    int autoid = 0;           // the line's key when loaded; 0 for a row added since
    int itemId = 0;           // SUB_WPID, never 0
    double quantity = 0;      // SUB_DDSL
    double price = 0;         // SUB_WPDJ, tax included
    double amount = 0;        // SUB_DDJE
    double taxRate = 0;       // sub_wpsl, percent
    double priceExTax = 0;    // sub_wpbhsdj
    double production = 0;    // sub_scsl
    QString remark;           // SUB_BZ
    QString customerPartNo;   // sub_xflh
    QString batch;            // sub_ph
    bool mrp = false;         // sub_mrp
    int bomId = 0;            // sub_bomid
    int planRowId = 0;        // sub_jlbid: purchase plan row the line was made from
    int salesOrderLineId = 0; // sub_xsddsubid: sales order line a purchase line is bought for

    // Fulfilment, kept by the order's rules; LoadOrder fills them.
    double delivered = 0;        // SUB_FHSL
    double returned = 0;         // SUB_THSL
    double outstanding = 0;      // sub_jssl
    double effectiveOrdered = 0; // sub_ddsl1
    double postedDelivered = 0;  // sub_sjfhsl
    double postedReturned = 0;   // sub_sjthsl
    double purchaseOrdered = 0;  // sub_cgddsl
    double purchaseReceived = 0; // sub_cgrksl
};

struct StoredOrder {
    OrderHeader header;
    QVector<OrderLine> lines; // by position, then key
};

enum class AfterSave { Keep, Approve };

// "保存" (and "保存并审核" with AfterSave::Approve): a new order gets a
// header; a stored one loses its price history first, since every line
// saved records its price anew. Then each row, numbered from 0 in the given
// order, updates its stored line (a row whose key belongs to this order) or
// becomes a new one with the header's party, dates and warehouse. Lines
// dropped from the grid are not touched: the screens delete them with
// DeleteOrderLine. Returns the order's ID. A stored order that no longer
// exists raises "错误:单据不存在".
int SaveOrder(Tdm& dm, const OrderHeader& header, const QVector<OrderLine>& lines, AfterSave after = AfterSave::Keep);

// The stored order as a screen shows it; "错误:单据不存在" when it is gone.
StoredOrder LoadOrder(Tdm& dm, int id);

// "删除" on the order list, "删除行" on the order screens.
void DeleteOrder(Tdm& dm, int id);
void DeleteOrderLine(Tdm& dm, int autoid);

// "审核", "反审", "强制完成", "取消完成".
void ApproveOrder(Tdm& dm, int id);
void UnapproveOrder(Tdm& dm, int id);
void ForceCompleteOrder(Tdm& dm, int id);
void CancelOrderCompletion(Tdm& dm, int id);

// "修复" of the order query: recounts, from the stored document lines, what
// every order line was delivered, received and returned and whether each
// order is complete; orders completed by force are left alone. Running it
// twice leaves the data as after the first run.
void RepairOrderFulfilment(Tdm& dm);

} // namespace cs
