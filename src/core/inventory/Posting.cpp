#include "core/inventory/Posting.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/StoredNumbers.h"
#include "core/entities/TJC_KHWPZL.h"
#include "core/entities/Tdbjl.h"
#include "core/entities/Tdbjlsub.h"
#include "core/entities/ValueLimits.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/inventory/LineSteps.h"
#include "core/inventory/OrderEvents.h"
#include "core/inventory/PriceRecords.h"
#include "core/money/LedgerWriters.h"

#include <QDateTime>

namespace cs {
namespace {

LedgerDocument ledgerDocumentOf(const Tdbjl& doc)
{
    LedgerDocument d;
    d.kind = doc.DJLX();
    d.id = doc.ID();
    d.date = doc.DJRQ();
    d.partyId = doc.DWID();
    d.number = doc.djbh();
    d.remark = doc.bz();
    d.total = doc.zhje();
    d.discount = doc.yhje();
    d.paidAtOnce = doc.sfje();
    return d;
}

// The party price record a posted delivery (customer, overwriting the record
// valid at the line date) or purchase receipt (supplier, always a new one) leaves.
void writePriceRecord(Tdbjlsub& line, Tdbjl& doc)
{
    const bool customer = doc.DJLX() == code(DocType::SalesDelivery);
    Tdm& dm = line.dm();
    TJC_KHWPZL record(dm);
    if (customer) {
        // "On or before the line's day" as "before the next day": records
        // keep a time of day, which SQLite compares as text.
        const QVariant id = Scalar(dm,
                                   QStringLiteral("select id from jc_khwpzl where dwid = ? and wpid = ? and djrq < ?"
                                                  " order by djrq desc, id desc limit 1"),
                                   {line.sub_dwid(), line.sub_wpid(), line.sub_djrq().addDays(1)});
        if (id.isValid())
            record.LoadById(id);
    }
    record.setdwid(doc.DWID());
    record.setwpid(line.sub_wpid());
    record.setwpdj(line.sub_wpdj());
    record.setwpsl(line.sub_sl());
    record.setwpbhsdj(line.sub_bhsdj());
    record.setkhlb(customer ? QStringLiteral("K") : QStringLiteral("G"));
    record.setly(QStringLiteral("自动"));
    record.setdjrq(QDateTime(doc.DJRQ(), QTime(0, 0)));
    record.setzkl(line.sub_zkl());
    record.setzqdj(line.sub_zqdj());
    record.setdjid(doc.ID());
    if (record.bz().isEmpty())
        record.setbz(FitToColumn(dm, TJC_KHWPZL::Def(), QStringLiteral("bz"), line.sub_bz()));
    StorePriceRecord(record);
}

// A posted delivery's or receipt's price record, and its invoice lines
// moved to the line's current key.
void writeLineRecords(Tdbjlsub& line)
{
    Tdbjl& doc = line.Header();
    const int type = doc.DJLX();
    if (!fulfilsOrder(type))
        return;
    writePriceRecord(line, doc);
    // Invoice lines that billed this line under its key before the last save
    // follow it to its current key. A line never saved before (no previous
    // key) has no invoice lines.
    if (line.sub_dyautoid() > 0)
        Exec(line.dm(), QStringLiteral("update kpsub set fdhsubid = ? where fdhsubid = ?"), {line.autoid(), line.sub_dyautoid()});
}

// The order side decides which lines take part.
void runOrderPostingSteps(Tdbjlsub& line) { OrderStepsAfterLinePosting(line.dm(), OrderLinkOf(line)); }

} // namespace

void PostLine(Tdbjlsub& line, const QDate& postedOn)
{
    TransactionGuard guard(line.dm());
    PrepareLinePosting(line, postedOn);
    writeLineRecords(line);
    SaveLine(line);
    runOrderPostingSteps(line);
    guard.commit();
}

void PrepareLinePosting(Tdbjlsub& line, const QDate& postedOn)
{
    RefuseZeroQuantity(line);
    line.setsub_sh(1);
    line.setsub_djbh(line.Header().djbh());
    line.setsub_shrq(postedOn);
}

void RecordLinePosting(Tdbjlsub& line)
{
    writeLineRecords(line);
    runOrderPostingSteps(line);
}

void UnpostLine(Tdbjlsub& line)
{
    TransactionGuard guard(line.dm());
    line.setsub_sh(0);
    line.setsub_shrq(QDate());
    SaveLine(line);
    // The supplier price records posting this receipt made; a customer's stay.
    if (line.sub_djlx() == code(DocType::PurchaseReceipt))
        Exec(line.dm(), QStringLiteral("delete from jc_khwpzl where ly = ? and djid = ?"), {QStringLiteral("自动"), line.sub_id()});
    runOrderPostingSteps(line);
    guard.commit();
}

void MarkPosted(Tdbjl& doc, const QDate& postedOn)
{
    if (doc.sh() == 1)
        RaiseError(QStringLiteral("此单据已经审核，不能再次进行"));
    doc.setshrq(postedOn);
    doc.setsh(1);
}

void WritePostedTotals(Tdbjl& doc)
{
    doc.setjsje(Scalar(doc.dm(), QStringLiteral("select coalesce(sum(sub_wpje), 0) from dbjlsub where sub_id = ?"), {doc.ID()}).toDouble());
    doc.setxszkl(1);
    doc.setyczkl(1);
    doc.setzhje(RoundToScale(doc.jsje() * doc.xszkl() * doc.yczkl(), 4));
    doc.Write();
}

JournalLine JournalLineOf(const Tdbjlsub& line) { return {line.sub_wpid(), line.sub_wpsl(), line.sub_wpdj(), line.sub_wpje()}; }

void WritePostedLedger(Tdbjl& doc, const QVector<JournalLine>& lines)
{
    if (!isTradeDocument(doc.DJLX()))
        return;
    const LedgerDocument ledger = ledgerDocumentOf(doc);
    WriteDocumentLedger(doc.dm(), ledger);
    // Posting again replaces the journal rows.
    WriteDocumentJournal(doc.dm(), ledger, lines);
}

void PostDocument(Tdbjl& doc)
{
    TransactionGuard guard(doc.dm());
    const QDate today = doc.tool().ServerDate();
    MarkPosted(doc, today);
    auto lines = doc.LoadLines();
    if (lines.empty())
        RaiseError(QStringLiteral("没有明细记录不能保存"));
    WritePostedTotals(doc);
    QVector<JournalLine> journal;
    for (const auto& line : lines)
        journal << JournalLineOf(*line);
    WritePostedLedger(doc, journal);
    for (const auto& line : lines) {
        line->UseHeader(&doc);
        PostLine(*line, today);
    }
    guard.commit();
}

void UnpostDocument(Tdbjl& doc)
{
    Tdm& dm = doc.dm();
    TransactionGuard guard(dm);
    if (doc.sh() == 0)
        RaiseError(QStringLiteral("已经取消单据，不能再次审核了"));
    doc.setsh(0);
    doc.Write();
    for (const auto& line : doc.LoadLines()) {
        line->UseHeader(&doc);
        UnpostLine(*line);
    }
    RefuseInvoicedDocument(doc);
    RemovePostedRows(doc);
    guard.commit();
}

void RefuseInvoicedDocument(Tdbjl& doc)
{
    if (isTradeDocument(doc.DJLX())
        && Scalar(doc.dm(), QStringLiteral("select count(*) from kpsub where fdhid = ?"), {doc.ID()}).toInt() > 0)
        RaiseError(QStringLiteral("已经有开票单据发生了，故不能反审"));
}

void RemovePostedRows(Tdbjl& doc)
{
    Tdm& dm = doc.dm();
    const int type = doc.DJLX();
    if (isTradeDocument(type))
        RemoveDocumentJournal(dm, type, doc.ID());
    if (type == code(DocType::OtherIssue) || type == code(DocType::OtherReceipt) || type == code(DocType::PurchaseReceipt))
        Exec(dm, QStringLiteral("delete from jc_xnkcs where djlx = ? and djid = ?"), {QStringLiteral("dbjlsub"), doc.ID()});
    if (isTradeDocument(type))
        RemoveDocumentLedger(dm, type, doc.ID());
    // The supplier prices a receipt recorded; customer prices stay.
    if (type == code(DocType::PurchaseReceipt))
        Exec(dm, QStringLiteral("delete from jc_khwpzl where ly = ? and djid = ?"), {QStringLiteral("自动"), doc.ID()});
}

} // namespace cs
