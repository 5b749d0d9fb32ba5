/*
 * Saves, loads and deletes sales and purchase invoices: a TKP header with TKPSUB lines.
 * SaveInvoice checks field sizes before opening a transaction. It then removes an edited invoice's
 * old lines, checks the party and items, and settles the number. Next it saves the header and each
 * line, reloads the stored invoice and posts its total and ledger rows. Any RaiseError before
 * guard.commit leaves the commit unreached. LoadInvoice reads the header through TKP and the lines
 * with their item details in one query. DeleteInvoice removes the ledger rows before the invoice
 * itself.
 */
#include "core/trade/InvoiceCommands.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TKP.h"
#include "core/entities/TKPSUB.h"
#include "core/entities/Tdbjl.h"
#include "core/entities/Tdbjlsub.h"
#include "core/entities/ValueLimits.h"
#include "core/base/Errors.h"
#include "core/frame/ExactSum.h"
#include "core/money/LedgerWriters.h"
#include "core/money/MoneyInput.h"
#include "core/system/Numbering.h"

#include <QSqlQuery>
#include <cmath>

namespace cs {
namespace {

// Passed to NextDocumentNumber with the prefix "KP" for new invoices.
constexpr int kNumberWidth = 3;
// numeric(18,4) holds 14 digits before the point.
constexpr double kAmountLimit = 1e14;

void requireText(const QString& value, int width, const QString& field)
{
    // size() counts UTF-16 units, so each Chinese character counts as one.
    if (value.size() > width)
        RaiseError(QStringLiteral("%1不能超过%2个字").arg(field).arg(width));
}

void requireNumber(double value, double limit, const QString& field)
{
    if (!std::isfinite(value) || std::fabs(value) >= limit)
        RaiseError(QStringLiteral("%1超出了允许的范围").arg(field));
}

// What the columns can hold, checked before the first write.
void checkInput(const InvoiceHeader& h, const QVector<InvoiceLine>& lines)
{
    requireText(h.number, 20, QStringLiteral("单据编号"));
    requireText(h.remark, 50, QStringLiteral("备注"));
    for (const InvoiceLine& l : lines) {
        requireNumber(l.quantity, kAmountLimit, QStringLiteral("开票数量"));
        requireNumber(l.price, kAmountLimit, QStringLiteral("开票单价"));
        requireNumber(l.amount, kAmountLimit, QStringLiteral("开票金额"));
        requireNumber(l.priceExTax, kAmountLimit, QStringLiteral("不含税单价"));
        // The price excluding tax divides by 1 + rate / 100.
        if (!(l.taxRate >= 0 && l.taxRate < kTaxRateLimit))
            RaiseError(QStringLiteral("税率(%)须在 0 到 %1 之间(不含 %1)").arg(kTaxRateLimit));
        requireText(l.remark, 50, QStringLiteral("明细备注"));
    }
}

void loadInvoice(TKP& kp, int id)
{
    if (!kp.LoadById(id))
        RaiseError(QStringLiteral("单据不存在"));
}

void requireParty(Tdm& dm, int partyId)
{
    // A party id of 0 and one with no jc_dwinfo row give the same message.
    if (partyId == 0 || !Scalar(dm, QStringLiteral("select ID from jc_dwinfo where ID = ?"), {partyId}).isValid())
        RaiseError(QStringLiteral("单位名称不能为空!!!"));
    RefuseCategoryParty(dm, partyId, QStringLiteral("单位名称"));
}

void requireItem(Tdm& dm, int itemId)
{
    if (itemId == 0)
        RaiseError(QStringLiteral("物品编号不能为空"));
    if (!Scalar(dm, QStringLiteral("select ID from jc_wpinfo where ID = ?"), {itemId}).isValid())
        RaiseError(QStringLiteral("此物料代号不存在"));
}

void saveLine(TKP& kp, const InvoiceLine& r)
{
    TKPSUB line(kp.dm());
    line.setFID(kp.ID());
    line.setWPID(r.itemId);
    line.setKPJE(r.amount);
    line.setKPSL(r.quantity);
    line.setKPDJ(r.price);
    line.setbhsdj(r.priceExTax);
    line.setwpsl(r.taxRate);
    line.setlx(kp.lx());
    line.setdjrq(kp.KPRQ());
    line.setdwid(kp.DWID());
    line.setbz(r.remark);
    // A source id of 0 or less is stored as 0, with no source number.
    line.setfdhsubid(r.sourceLineId > 0 ? r.sourceLineId : 0);
    line.setfdh(r.sourceLineId > 0 ? r.sourceNumber : QString());
    line.setfdhid(0);
    // When the source line is found, its stored id and document number replace the caller's
    // values, and its item must equal the invoice item.
    if (r.sourceLineId > 0 && line.Source().loaded()) {
        // The document and its number as stored, whatever the caller sent.
        line.setfdhid(line.Source().sub_id());
        line.setfdh(line.Source().Header().djbh());
        if (line.Source().sub_wpid() != r.itemId)
            RaiseError(QStringLiteral("开票物品与来源单据 %1 的物品不一致").arg(line.fdh()));
    }
    line.Save();
}

// KPJE := the sum of the line amounts ("开票金额不能为零" when 0), then the
// ledger row and one journal row per line, replacing the old ones.
void postInvoice(TKP& kp)
{
    // The line amounts are added through ExactSum rather than with a plain double +=.
    ExactSum total;
    LedgerInvoice ledger;
    for (const auto& line : kp.LoadLines()) {
        total.add(line->KPJE());
        ledger.lines << JournalLine{line->WPID(), line->KPSL(), line->KPDJ(), line->KPJE()};
    }
    kp.setKPJE(total.value());
    // The header is written before the zero check; the error then leaves the transaction
    // uncommitted.
    kp.Write();
    // Lines of 100 and -100 total 0 and are refused.
    if (kp.KPJE() == 0)
        RaiseError(QStringLiteral("开票金额不能为零"));
    ledger.id = kp.ID();
    ledger.sales = kp.isSales();
    ledger.date = kp.KPRQ();
    ledger.partyId = kp.DWID();
    ledger.number = kp.djbh();
    ledger.remark = kp.BZ();
    ledger.amount = kp.KPJE();
    WriteInvoiceLedger(kp.dm(), ledger);
}

} // namespace

int SaveInvoice(Tdm& dm, const InvoiceHeader& header, const QVector<InvoiceLine>& lines)
{
    checkInput(header, lines);
    TransactionGuard guard(dm);
    TKP kp(dm);
    if (header.id > 0) {
        loadInvoice(kp, header.id);
        // Old lines go first, so the lines saved below replace them instead of adding to them.
        kp.DeleteLines();
    }
    requireParty(dm, header.partyId);
    for (const InvoiceLine& r : lines)
        requireItem(dm, r.itemId);
    // A stored invoice keeps its number unless it is given a new one.
    QString number = header.number.trimmed();
    if (number.isEmpty())
        number = kp.loaded() ? kp.djbh() : NextDocumentNumber(dm, kNumberWidth, QStringLiteral("KP"));
    kp.setdjbh(number);
    kp.setDWID(header.partyId);
    kp.setKPRQ(header.date);
    // This amount is only provisional: postInvoice overwrites KPJE with the sum of the lines.
    kp.setKPJE(header.amount);
    kp.setBZ(header.remark);
    kp.setlx(header.sales ? TKP::SalesKind() : TKP::PurchaseKind());
    kp.Save();
    for (const InvoiceLine& r : lines)
        saveLine(kp, r);

    // A fresh load lets postInvoice total the lines as stored, including the source values
    // saveLine took over.
    TKP stored(dm);
    loadInvoice(stored, kp.ID());
    postInvoice(stored);
    guard.commit();
    return stored.ID();
}

StoredInvoice LoadInvoice(Tdm& dm, int id)
{
    TKP kp(dm);
    loadInvoice(kp, id);
    StoredInvoice out;
    out.header.id = kp.ID();
    out.header.sales = kp.isSales();
    out.header.partyId = kp.DWID();
    out.header.date = kp.KPRQ();
    out.header.number = kp.djbh();
    out.header.remark = kp.BZ();
    out.header.amount = kp.KPJE();

    // A left join keeps a line whose item row is gone; its item fields then come back empty.
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q,
         QStringLiteral("select a.WPID, a.KPSL, a.KPDJ, a.KPJE, a.wpsl, a.bhsdj, a.bz, a.fdhsubid, a.fdhid, a.fdh,"
                        " b.WP_NO, b.WP_MC, b.WP_XH, b.WP_GG, b.WP_JLDW"
                        " from KPSUB a left join jc_wpinfo b on a.WPID = b.ID where a.FID = ? order by a.AUTOID"),
         {id});
    while (q.next()) {
        InvoiceLine l;
        l.itemId = q.value(0).toInt();
        l.quantity = q.value(1).toDouble();
        l.price = q.value(2).toDouble();
        l.amount = q.value(3).toDouble();
        l.taxRate = q.value(4).toDouble();
        l.priceExTax = q.value(5).toDouble();
        l.remark = q.value(6).toString();
        // fdhsubid is the source line and fdhid the source document.
        l.sourceLineId = q.value(7).toInt();
        l.sourceId = q.value(8).toInt();
        l.sourceNumber = q.value(9).toString();
        l.itemNo = q.value(10).toString();
        l.itemName = q.value(11).toString();
        l.model = q.value(12).toString();
        l.size = q.value(13).toString();
        l.unit = q.value(14).toString();
        out.lines << l;
    }
    return out;
}

void DeleteInvoice(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    TKP kp(dm);
    loadInvoice(kp, id);
    // The ledger rows are removed before the invoice they belong to.
    RemoveInvoiceLedger(dm, id);
    kp.Delete();
    guard.commit();
}

int InvoiceIdByNumber(Tdm& dm, const QString& number)
{
    // With duplicate numbers the lowest ID wins; no match gives an invalid value, which becomes 0.
    return Scalar(dm, QStringLiteral("select ID from KP where djbh = ? order by ID"), {number}).toInt();
}

} // namespace cs
