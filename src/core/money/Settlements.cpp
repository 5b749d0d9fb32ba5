/*
 * Saves, loads, posts, unposts and deletes receipts and payments, the sfd header with its sfdsub
 * lines. A save checks the operator's right and then the whole draft before opening its guard. It
 * then writes the header, replaces all lines, and can post within the same transaction. Posting,
 * unposting and deleting load the stored document, recheck the right for its stored kind, and then
 * act. DocumentOpenAmount answers for a stock document in dbjl.
 */
#include "core/money/Settlements.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/Tsfd.h"
#include "core/entities/Tsfdsub.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/money/MoneyInput.h"
#include "core/money/SettlementPosting.h"
#include "core/system/CommandRights.h"
#include "core/system/Numbering.h"
#include "core/base/NumberText.h"

#include <QSqlQuery>

namespace cs {
namespace {

bool isReceipt(int kind) { return kind == code(DocType::Receipt); }

// Writing a receipt or payment needs the operator's right to change its kind.
void requireChangeRight(int kind)
{
    // Any other kind passes here; checkedDraft refuses it during a save.
    if (kind == code(DocType::Receipt) || kind == code(DocType::Payment))
        RequireOperatorRight(isReceipt(kind) ? QStringLiteral("收款单.修改") : QStringLiteral("付款单.修改"));
}

void loadStored(Tsfd& doc, int id)
{
    // An ID of 0 or less is refused without a lookup.
    if (id <= 0 || !doc.LoadById(id))
        RaiseError(QStringLiteral("单据不存在"));
}

// The screen's checks ask for a party and for lines in the order each screen
// has always asked; a line counts only with an account, since lines without
// one are dropped.
void checkScreenFields(const SettlementDraft& d)
{
    bool hasLine = false;
    for (const SettlementLine& l : d.lines)
        hasLine = hasLine || l.accountId > 0;
    // The two screens report in different orders: a receipt names missing lines first, a payment a
    // missing party first.
    if (isReceipt(d.kind)) {
        if (!hasLine)
            throw Error(QStringLiteral("收款明细不能为空!!!"));
        if (d.partyId <= 0)
            throw Error(QStringLiteral("单位名称不能为空"));
    } else {
        if (d.partyId <= 0)
            throw Error(QStringLiteral("单位编号不能为空!!!"));
        if (!hasLine)
            throw Error(QStringLiteral("明细记录不能为空!!!"));
    }
}

// Everything else a document brings in, checked before the first write.
SettlementDraft checkedDraft(Tdm& dm, const SettlementDraft& in)
{
    SettlementDraft d = in;
    if (d.kind != code(DocType::Receipt) && d.kind != code(DocType::Payment))
        RaiseError(QStringLiteral("单据类型 %1 不是收款单或付款单").arg(d.kind));
    checkScreenFields(d);
    RequireParty(dm, d.partyId);
    RefuseCategoryParty(dm, d.partyId, QStringLiteral("单位名称"));
    CheckText(d.number, QStringLiteral("单据编号"), 20);
    CheckText(d.remark, QStringLiteral("备注"), 50);
    CheckText(d.maker, QStringLiteral("制单人"), 20);
    // An empty receipt type is accepted, as well as the two named ones.
    if (!d.receiptType.isEmpty() && d.receiptType != QStringLiteral("开票收款") && d.receiptType != QStringLiteral("未开票收款"))
        RaiseError(QStringLiteral("收款类型只能是开票收款或未开票收款"));
    // yhje keeps 2 decimals.
    d.discount = CheckAmount(d.discount, QStringLiteral("优惠金额"), AmountSign::NotNegative);
    // The 4-decimal amount must survive rounding to 2 decimals: 12.5 passes, while 1.234 rounds to
    // 1.23 and is refused.
    if (RoundHalfAway(d.discount, 2) != d.discount)
        RaiseError(QStringLiteral("优惠金额最多两位小数"));
    const QString amountField = isReceipt(d.kind) ? QStringLiteral("收款金额") : QStringLiteral("付款金额");
    QVector<SettlementLine> kept;
    for (SettlementLine l : d.lines) {
        // Lines without an account are dropped silently; checkScreenFields has already required at
        // least one line with an account.
        if (l.accountId <= 0)
            continue;
        RequireAccount(dm, l.accountId, QStringLiteral("账户"));
        l.amount = CheckAmount(l.amount, amountField, AmountSign::Positive);
        CheckText(l.remark, QStringLiteral("明细备注"), 50);
        kept << l;
    }
    d.lines = kept;
    return d;
}

void postStored(Tdm& dm, int id)
{
    Tsfd doc(dm);
    loadStored(doc, id);
    requireChangeRight(doc.DJLX());
    PostSettlementRows(doc);
}

} // namespace

int SaveSettlement(Tdm& dm, const SettlementDraft& draft, bool post)
{
    // The right is checked on the draft's kind before any part of the draft is checked.
    requireChangeRight(draft.kind);
    const SettlementDraft d = checkedDraft(dm, draft);
    TransactionGuard guard(dm);
    Tsfd doc(dm);
    if (d.id > 0) {
        loadStored(doc, d.id);
        // A posted document cannot be saved over; it has to be unposted first.
        if (doc.SH() == 1)
            RaiseError(QStringLiteral("此单已经审核!!!"));
        // All stored lines are deleted and the draft's lines are inserted as new rows, so the
        // lines are rewritten on every save.
        Exec(dm, QStringLiteral("delete from sfdsub where sub_fid = ?"), {d.id});
    }
    doc.setDWID(d.partyId);
    // A stored document keeps its number unless it is given a new one.
    if (!d.number.isEmpty())
        doc.setDJBH(d.number);
    else if (!doc.loaded())
        doc.setDJBH(NextDocumentNumber(dm, 3, isReceipt(d.kind) ? QStringLiteral("SKD") : QStringLiteral("FKD")));
    doc.setBZ(d.remark);
    doc.setDJLX(d.kind);
    doc.setdjrq(d.date);
    doc.setzdr(d.maker);
    if (isReceipt(d.kind)) {
        // Only a receipt sets fklx and yckf; saving a payment leaves them as loaded.
        doc.setfklx(d.receiptType);
        doc.setyckf(d.advance ? 1 : 0);
    }
    // Only the payment screen offers a discount; a receipt given one (the
    // command line) keeps it, and posting carries it to the ledger alike.
    doc.setyhje(d.discount);
    doc.Save();
    for (const SettlementLine& l : d.lines) {
        Tsfdsub line(dm);
        line.setsub_fid(doc.ID());
        line.setsub_zkid(l.accountId);
        line.setsub_sfje(l.amount);
        line.setsub_bz(l.remark);
        line.Save();
    }
    // Posting reloads the saved document by its ID within the same guard, so the save and the post
    // are committed together.
    if (post)
        postStored(dm, doc.ID());
    guard.commit();
    return doc.ID();
}

void PostSettlement(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    postStored(dm, id);
    guard.commit();
}

void UnpostSettlement(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Tsfd doc(dm);
    loadStored(doc, id);
    requireChangeRight(doc.DJLX());
    UnpostSettlementRows(doc);
    guard.commit();
}

void DeleteSettlement(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    Tsfd doc(dm);
    loadStored(doc, id);
    // The right is checked for the stored kind, not for a kind given by the caller.
    requireChangeRight(doc.DJLX());
    doc.Delete();
    guard.commit();
}

SettlementDraft LoadSettlement(Tdm& dm, int id)
{
    Tsfd doc(dm);
    loadStored(doc, id);
    SettlementDraft d;
    d.id = doc.ID();
    d.kind = doc.DJLX();
    d.partyId = doc.DWID();
    d.number = doc.DJBH();
    d.date = doc.djrq();
    d.remark = doc.BZ();
    d.maker = doc.zdr();
    d.receiptType = doc.fklx();
    d.advance = doc.yckf() != 0;
    d.discount = doc.yhje();
    QSqlQuery q(dm.adoc);
    q.setForwardOnly(true);
    Exec(q, QStringLiteral("select sub_zkid, sub_sfje, sub_bz from sfdsub where sub_fid = ? order by autoid"), {id});
    // Lines come back in autoid order, the order the last save inserted them.
    while (q.next())
        d.lines << SettlementLine{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toString()};
    return d;
}

QVector<int> SettlementIds(Tdm& dm, int kind)
{
    QVector<int> ids;
    QSqlQuery q(dm.adoc);
    Exec(q, QStringLiteral("select ID from sfd where DJLX = ? order by ID"), {kind});
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

bool IsSettlementPosted(Tdm& dm, int id) { return Scalar(dm, QStringLiteral("select SH from sfd where ID = ?"), {id}).toInt() == 1; }

int SettlementIdByNumber(Tdm& dm, const QString& number)
{
    // When several documents share a number, the lowest ID is returned.
    return Scalar(dm, QStringLiteral("select ID from sfd where DJBH = ? order by ID"), {number}).toInt();
}

} // namespace cs

namespace cs {

double DocumentOpenAmount(Tdm& dm, int documentId)
{
    QSqlQuery q(dm.adoc);
    Exec(q, QStringLiteral("select DJLX, sh, zhje, yhje, sfje from dbjl where ID = ?"), {documentId});
    // An ID with no dbjl row gives 0.
    if (!q.next())
        return 0;
    // For a posted document, the open amount is read back from its zw_zwjl rows. ZJJE and JSJE are
    // added because the remainder sits in one of them, and no row sums to 0.
    if (q.value(1).toInt() == 1)
        return Scalar(dm, QStringLiteral("select coalesce(sum(ZJJE + JSJE), 0) from zw_zwjl where DJLX = ? and DJID = ?"),
                      {q.value(0).toInt(), documentId})
            .toDouble();
    // For an unposted document, the amount is computed from the header: a total of 1000 with a
    // discount of 50 and 300 paid at once gives 650.
    return RoundHalfAway(q.value(2).toDouble() - q.value(3).toDouble() - q.value(4).toDouble(), 4);
}

} // namespace cs
