/*
 * Posts and unposts a receipt or payment inside the caller's transaction. Posting marks the header
 * posted, writes one zw_zkjl row per sfdsub line, and hands the header's totals to
 * WritePaymentLedger. Unposting marks it unposted, deletes each line's zw_zkjl row and calls
 * RemovePaymentLedger. A line's LedgerRow must be absent before posting and present before
 * unposting.
 */
#include "core/money/SettlementPosting.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/entities/TZW_ZKJL.h"
#include "core/entities/Tsfd.h"
#include "core/entities/Tsfdsub.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/money/LedgerWriters.h"
#include "core/base/NumberText.h"

namespace cs {
namespace {

// A line's ledger row present before posting, or missing before unposting, can
// only come from a ledger changed by other means: name the document and line.
[[noreturn]] void damagedLedger(const Tsfd& doc, const Tsfdsub& line)
{
    RaiseError(
        QStringLiteral("数据有误，请与供应商联系（单据 %1 的明细 %2，账户 %3）").arg(doc.DJBH()).arg(line.autoid()).arg(line.sub_zkid()));
}

} // namespace

void PostSettlementRows(Tsfd& doc)
{
    if (doc.SH() == 1)
        RaiseError(QStringLiteral("此单已经审核!!!"));
    doc.setSH(1);
    doc.Write();
    Tdm& dm = doc.dm();
    const bool receipt = doc.DJLX() == code(DocType::Receipt);
    for (int id : doc.LineIds()) {
        Tsfdsub line(dm);
        line.LoadById(id);
        // A line already tied to a ledger row means the account ledger was changed by other means,
        // so posting stops rather than write a second row.
        if (line.LedgerRow() != 0)
            damagedLedger(doc, line);
        TZW_ZKJL row(dm);
        row.setzkid(line.sub_zkid());
        row.setdjrq(doc.djrq());
        // A receipt puts the line amount in zjje and a payment in jsje. djid holds the line's
        // autoid, not the document's ID.
        if (receipt)
            row.setzjje(line.sub_sfje());
        else
            row.setjsje(line.sub_sfje());
        row.setdjlx(doc.DJLX());
        row.setdjid(line.autoid());
        row.setdjbh(doc.DJBH());
        row.Save();
    }
    LedgerPayment p;
    p.kind = doc.DJLX();
    p.id = doc.ID();
    p.date = doc.djrq();
    p.partyId = doc.DWID();
    p.number = doc.DJBH();
    p.remark = doc.BZ();
    // Summed from the stored sfdsub lines, not from the zw_zkjl rows just written.
    p.linesTotal = RoundHalfAway(
        Scalar(dm, QStringLiteral("select coalesce(sum(sub_sfje), 0) from sfdsub where sub_fid = ?"), {doc.ID()}).toDouble(), 4);
    p.discount = doc.yhje();
    WritePaymentLedger(dm, p);
}

void UnpostSettlementRows(Tsfd& doc)
{
    if (doc.SH() == 0)
        RaiseError(QStringLiteral("已经取消此单审核"));
    doc.setSH(0);
    doc.Write();
    Tdm& dm = doc.dm();
    for (int id : doc.LineIds()) {
        Tsfdsub line(dm);
        line.LoadById(id);
        const int row = line.LedgerRow();
        if (row == 0)
            damagedLedger(doc, line);
        TZW_ZKJL(dm, row).Delete();
    }
    RemovePaymentLedger(dm, doc.ID());
}

} // namespace cs
