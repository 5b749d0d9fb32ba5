/*
 * Builds the pending-documents query and routes delete and post commands from that list to the
 * writer of the document's table: settlements for receipts and payments, transfers for
 * DocType::Transfer, stock documents otherwise. The query unions unposted rows of three tables,
 * each branch filtered by the operator's granted rights, so the operator id is bound once per
 * branch, three times in all.
 */
#include "core/inventory/PendingDocuments.h"

#include "core/db/TransactionGuard.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/DocumentStore.h"
#include "core/money/Settlements.h"
#include "core/money/Transfers.h"
#include "core/system/CommandRights.h"

namespace cs {

QString PendingDocumentsSql()
{
    // The kind's caption comes along, so the list shows it without a look-up per row.
    QString names;
    // Each kind adds a branch "when code then 'caption'" to the case expression; any code outside
    // this list gets an empty caption.
    for (const DocType kind : {DocType::PurchaseReceipt, DocType::PurchaseReturn, DocType::OtherReceipt, DocType::SalesDelivery,
                               DocType::SalesReturn, DocType::OtherIssue, DocType::Receipt, DocType::Payment, DocType::Transfer,
                               DocType::ProductionPlan, DocType::Loss, DocType::Overflow, DocType::ProductionIssue})
        names += QStringLiteral(" when %1 then '%2'").arg(code(kind)).arg(PendingKindName(code(kind)));
    // All three union branches must keep the same ten columns in the same order; sfd has no shzt,
    // so 0 fills it, and ql_txzz has no kind or party, so the transfer code is written as djlx and
    // 0 as dwid, and its rights check omits djlx > 0.
    return QStringLiteral("select p.*, case p.djlx%1 else '' end as djlx_mc from ("
                          "select a.id, a.djlx, a.dwid, a.djrq, a.sh, a.djbh, a.bz, b.dw_no, b.dw_mc, a.shzt from dbjl a"
                          " left join jc_dwinfo b on a.dwid = b.id"
                          " where a.sh = 0 and a.djlx in (select djlx from SYS_CZYQXB where ryid = ? and qxzt = 1 and djlx > 0)"
                          " union all"
                          " select a.ID, a.DJLX, a.DWID, a.djrq, a.SH, a.DJBH, a.BZ, b.dw_no, b.dw_mc, 0 from sfd a"
                          " left join jc_dwinfo b on a.DWID = b.id"
                          " where a.SH = 0 and a.DJLX in (select djlx from SYS_CZYQXB where ryid = ? and qxzt = 1 and djlx > 0)"
                          " union all"
                          " select ID, %2, 0, DJRQ, SH, DJBH, BZ, '', '', 0 from ql_txzz"
                          " where SH = 0 and %2 in (select djlx from SYS_CZYQXB where ryid = ? and qxzt = 1)"
                          ") p order by p.djrq, p.id")
        .arg(names)
        .arg(code(DocType::Transfer));
}

// One value per ryid placeholder, in the order the branches appear.
QVariantList PendingDocumentsParams(int operatorAutoid) { return {operatorAutoid, operatorAutoid, operatorAutoid}; }

QString PendingKindName(int djlx)
{
    switch (static_cast<DocType>(djlx)) {
    case DocType::PurchaseReceipt: return QStringLiteral("入库单");
    case DocType::SalesDelivery: return QStringLiteral("销售单");
    case DocType::Receipt: return QStringLiteral("收款单");
    case DocType::Payment: return QStringLiteral("付款单");
    case DocType::SalesReturn: return QStringLiteral("销售退货单");
    case DocType::PurchaseReturn: return QStringLiteral("采购退货单");
    case DocType::ProductionPlan: return QStringLiteral("生产计划单");
    case DocType::Transfer: return QStringLiteral("提现或转账");
    case DocType::Overflow: return QStringLiteral("报溢单");
    case DocType::Loss: return QStringLiteral("报损单");
    case DocType::OtherReceipt: return QStringLiteral("其他入库单");
    case DocType::OtherIssue: return QStringLiteral("其他出库单");
    case DocType::ProductionIssue: return QStringLiteral("生产领料单");
    // An unknown kind shows its number as caption.
    default: return QString::number(djlx);
    }
}

// Deleting and posting from the list need the right that unposting the kind needs.
QString PendingRightCode(int djlx) { return UnpostRightCode(djlx); }

bool PendingPostable(int djlx) { return djlx != code(DocType::ProductionPlan) && djlx != code(DocType::ProductionIssue); }

void DeletePendingDocument(Tdm& dm, int djlx, int id)
{
    // Every kind other than receipt, payment and transfer goes to the stock document delete,
    // production kinds included.
    if (djlx == code(DocType::Receipt) || djlx == code(DocType::Payment))
        DeleteSettlement(dm, id);
    else if (djlx == code(DocType::Transfer))
        DeleteTransfer(dm, id);
    else
        DeleteDocument(dm, id);
}

void PostPendingDocument(Tdm& dm, int djlx, int id)
{
    // Non-postable kinds return silently, so the caller gets no error message.
    if (!PendingPostable(djlx))
        return;
    if (djlx == code(DocType::Receipt) || djlx == code(DocType::Payment))
        PostSettlement(dm, id);
    else if (djlx == code(DocType::Transfer))
        PostTransfer(dm, id);
    else
        PostDocumentCommand(dm, id);
}

} // namespace cs
