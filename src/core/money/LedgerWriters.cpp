#include "core/money/LedgerWriters.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TCW_JCJL.h"
#include "core/entities/TCW_JCJL1.h"
#include "core/entities/TZW_ZWJL.h"
#include "core/entities/TZW_ZWJLF.h"
#include "core/frame/Errors.h"
#include "core/text/NumberText.h"

namespace cs {
namespace {

QVector<int> autoids(Tdm& dm, const QString& sql, const QVariantList& params)
{
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, sql, params);
    QVector<int> out;
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

template <class Row>
void deleteRows(Tdm& dm, const QVector<int>& ids)
{
    for (int id : ids) {
        Row row(dm, id);
        row.Delete();
    }
}

// Writes the one ledger row of a source into `row` (loaded or new) and removes
// any further row a source should not have.
template <class Row>
void saveSourceRow(Tdm& dm, const QVector<int>& found, const QDate& date, int party, double zjje, double jsje,
                   const QString& remark, const QString& number, int kind, int id)
{
    Row row(dm);
    if (!found.isEmpty())
        row.LoadById(found.first());
    row.setDJRQ(date);
    row.setDWID(party);
    row.setZJJE(zjje);
    row.setJSJE(jsje);
    row.setZY(remark);
    row.setDJBH(number);
    row.setDJLX(kind);
    row.setDJID(id);
    row.Save();
    deleteRows<Row>(dm, found.mid(1));
}

bool isSalesDocument(int kind)
{
    return kind == 21 || kind == 22;
}

void requireDocumentKind(int kind)
{
    if (kind != 11 && kind != 12 && kind != 21 && kind != 22)
        RaiseError(QStringLiteral("单据类型 %1 不记应收应付账").arg(kind));
}

void requirePaymentKind(int kind)
{
    if (kind != 31 && kind != 32)
        RaiseError(QStringLiteral("单据类型 %1 不是收款单或付款单").arg(kind));
}

const QString kDocumentRow = QStringLiteral("select autoid from zw_zwjl where djlx = ? and djid = ? order by autoid");
const QString kPaymentRow = QStringLiteral("select autoid from %1 where djid = ? and (djlx = 31 or djlx = 32) order by autoid");

} // namespace

void WriteDocumentLedger(Tdm& dm, const LedgerDocument& doc)
{
    requireDocumentKind(doc.kind);
    TransactionGuard guard(dm);
    const QVector<int> found = autoids(dm, kDocumentRow, {doc.kind, doc.id});
    const double remainder = RoundHalfAway(doc.total - doc.discount - doc.paidAtOnce, 4);
    if (remainder == 0) {
        deleteRows<TZW_ZWJL>(dm, found);
    } else {
        // Receipts and sales returns: the company owes the party.
        const bool owed = doc.kind == 11 || doc.kind == 22;
        saveSourceRow<TZW_ZWJL>(dm, found, doc.date, doc.partyId, owed ? 0 : remainder, owed ? remainder : 0, doc.remark,
                                doc.number, doc.kind, doc.id);
    }
    guard.commit();
}

void RemoveDocumentLedger(Tdm& dm, int kind, int id)
{
    TransactionGuard guard(dm);
    deleteRows<TZW_ZWJL>(dm, autoids(dm, kDocumentRow, {kind, id}));
    guard.commit();
}

void RemoveDocumentJournal(Tdm& dm, int kind, int id)
{
    requireDocumentKind(kind);
    TransactionGuard guard(dm);
    Exec(dm, isSalesDocument(kind) ? QStringLiteral("delete from cw_jcjl where djlx = ? and fid = ?")
                                   : QStringLiteral("delete from cw_jcjl1 where djlx = ? and fid = ?"),
         {kind, id});
    guard.commit();
}

void WriteDocumentJournal(Tdm& dm, const LedgerDocument& doc, const QVector<JournalLine>& lines)
{
    TransactionGuard guard(dm);
    RemoveDocumentJournal(dm, doc.kind, doc.id);
    for (const JournalLine& line : lines) {
        if (isSalesDocument(doc.kind)) {
            TCW_JCJL row(dm);
            row.setdjrq(doc.date);
            row.setzysm(doc.remark);
            row.setwpid(line.itemId);
            row.setdwid(doc.partyId);
            row.setfid(doc.id);
            row.setdjlx(doc.kind);
            if (doc.kind == 21) {
                row.setfhsl(line.quantity);
                row.setfhdj(line.price);
                row.setfhje(line.amount);
            } else {
                row.setthsl(line.quantity);
                row.setthdj(line.price);
                row.setthje(line.amount);
            }
            row.Save();
        } else {
            TCW_JCJL1 row(dm);
            row.setDJRQ(doc.date);
            row.setZYSM(doc.remark);
            row.setWPID(line.itemId);
            row.setdwid(doc.partyId);
            row.setfid(doc.id);
            row.setdjlx(doc.kind);
            if (doc.kind == 11) {
                row.setcgrksl(line.quantity);
                row.setcgrkje(line.amount);
            } else {
                row.setcgthsl(line.quantity);
                row.setcgthje(line.amount);
            }
            row.Save();
        }
    }
    guard.commit();
}

void WritePaymentLedger(Tdm& dm, const LedgerPayment& p)
{
    requirePaymentKind(p.kind);
    TransactionGuard guard(dm);
    const bool receipt = p.kind == 31;
    const double withDiscount = RoundHalfAway(p.linesTotal + p.discount, 4);
    saveSourceRow<TZW_ZWJL>(dm, autoids(dm, kPaymentRow.arg(QStringLiteral("zw_zwjl")), {p.id}), p.date, p.partyId,
                            receipt ? 0 : withDiscount, receipt ? withDiscount : 0, p.remark, p.number, p.kind, p.id);
    saveSourceRow<TZW_ZWJLF>(dm, autoids(dm, kPaymentRow.arg(QStringLiteral("zw_zwjlf")), {p.id}), p.date, p.partyId,
                             receipt ? 0 : p.linesTotal, receipt ? p.linesTotal : 0, p.remark, p.number, p.kind, p.id);
    // The journals keep the discount apart: it does not enter a statement's balance.
    Exec(dm, QStringLiteral("delete from cw_jcjl where fid = ? and djlx in (31, 32, 311, 321)"), {p.id});
    Exec(dm, QStringLiteral("delete from cw_jcjl1 where fid = ? and djlx in (31, 32, 311, 321)"), {p.id});
    if (receipt) {
        TCW_JCJL row(dm);
        row.setdjrq(p.date);
        row.setwpid(-2);
        row.setfid(p.id);
        row.setdjlx(31);
        row.setdwid(p.partyId);
        row.setskje(p.linesTotal);
        row.setyhje(p.discount);
        row.Save();
    } else {
        TCW_JCJL1 row(dm);
        row.setDJRQ(p.date);
        row.setWPID(-2);
        row.setfid(p.id);
        row.setdjlx(32);
        row.setdwid(p.partyId);
        row.setfkje(p.linesTotal);
        row.setyhje(p.discount);
        row.Save();
    }
    guard.commit();
}

void RemovePaymentLedger(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Exec(dm, QStringLiteral("delete from cw_jcjl where fid = ? and djlx in (31, 32, 311, 321)"), {id});
    Exec(dm, QStringLiteral("delete from cw_jcjl1 where fid = ? and djlx in (31, 32, 311, 321)"), {id});
    deleteRows<TZW_ZWJL>(dm, autoids(dm, kPaymentRow.arg(QStringLiteral("zw_zwjl")), {id}));
    deleteRows<TZW_ZWJLF>(dm, autoids(dm, kPaymentRow.arg(QStringLiteral("zw_zwjlf")), {id}));
    guard.commit();
}

void WriteInvoiceLedger(Tdm& dm, const LedgerInvoice& inv)
{
    TransactionGuard guard(dm);
    RemoveInvoiceLedger(dm, inv.id);
    saveSourceRow<TZW_ZWJLF>(dm, {}, inv.date, inv.partyId, inv.sales ? inv.amount : 0, inv.sales ? 0 : inv.amount,
                             inv.sales ? QStringLiteral("销售开票") : QStringLiteral("采购开票"), inv.number, 0, inv.id);
    for (const JournalLine& line : inv.lines) {
        if (inv.sales) {
            TCW_JCJL row(dm);
            row.setdjrq(inv.date);
            row.setzysm(inv.remark);
            row.setwpid(line.itemId);
            row.setkpje(line.amount);
            row.setdjlx(210);
            row.setdwid(inv.partyId);
            row.setfid(inv.id);
            row.Save();
        } else {
            TCW_JCJL1 row(dm);
            row.setDJRQ(inv.date);
            row.setZYSM(inv.remark);
            row.setWPID(line.itemId);
            row.setkpje(line.amount);
            row.setdjlx(110);
            row.setdwid(inv.partyId);
            row.setfid(inv.id);
            row.Save();
        }
    }
    guard.commit();
}

void RemoveInvoiceLedger(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Exec(dm, QStringLiteral("delete from cw_jcjl where fid = ? and djlx in (210, 110)"), {id});
    Exec(dm, QStringLiteral("delete from cw_jcjl1 where fid = ? and djlx in (210, 110)"), {id});
    deleteRows<TZW_ZWJLF>(dm, autoids(dm, QStringLiteral("select autoid from zw_zwjlf where djlx = 0 and djid = ? order by autoid"), {id}));
    guard.commit();
}

} // namespace cs
