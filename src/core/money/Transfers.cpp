/*
 * Each transfer command first checks the operator's change right. It then opens a TransactionGuard
 * and works through one TQL_TXZZ entity, committing only after every step has passed, so a raised
 * error leaves nothing written. Saving checks the texts, number, date, amount and accounts and
 * refuses a changed amount, date or account on a stored transfer whose SH is 1. It then saves and,
 * when asked, posts through a freshly loaded copy. Loading and the two lookups read without a
 * transaction.
 */
#include "core/money/Transfers.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TQL_TXZZ.h"
#include "core/base/Errors.h"
#include "core/money/MoneyInput.h"
#include "core/system/CommandRights.h"
#include "core/system/Numbering.h"

namespace cs {
namespace {

// Every command that writes a transfer needs the operator's right to change transfers.
void requireChangeRight() { RequireOperatorRight(QStringLiteral("提现或转账.修改")); }

// A non-positive id raises the same error as an ID with no row, so callers need no separate check.
void loadStored(TQL_TXZZ& t, int id)
{
    if (id <= 0 || !t.LoadById(id))
        RaiseError(QStringLiteral("单据不存在"));
}

} // namespace

int SaveTransfer(Tdm& dm, const TransferDraft& d, bool post)
{
    requireChangeRight();
    TransactionGuard guard(dm);
    TQL_TXZZ t(dm);
    if (d.id > 0)
        loadStored(t, d.id);
    CheckText(d.number, QStringLiteral("单据编号"), 20);
    CheckText(d.maker, QStringLiteral("制单员"), 20);
    CheckText(d.remark, QStringLiteral("备注"), 100);
    // A stored transfer keeps its number unless it is given a new one.
    if (!d.number.isEmpty())
        t.setDJBH(d.number);
    else if (!t.loaded())
        t.setDJBH(NextDocumentNumber(dm, 3, QStringLiteral("TX")));
    if (!d.date.isValid())
        RaiseError(QStringLiteral("登记日期不能为空"));
    t.setDJRQ(d.date);
    t.setZDR(d.maker);
    t.setBZ(d.remark);
    // A zero amount is the entity's own message; the rest of what a number
    // can hold wrongly is checked here.
    t.setJE(d.amount == 0 ? 0 : CheckAmount(d.amount, QStringLiteral("金额"), AmountSign::Positive));
    t.setFZKID(d.fromAccount);
    t.setSZKID(d.toAccount);
    // Accounts are looked up only when they differ; two equal account IDs skip both lookups.
    if (t.FZKID() != t.SZKID()) {
        RequireAccount(dm, t.FZKID(), QStringLiteral("付款账户"));
        RequireAccount(dm, t.SZKID(), QStringLiteral("收款账户"));
    }
    // Runs after every setter, so the current values are compared with the loaded ones; the test
    // applies only to an entity in mode 0 whose SH is 1.
    if (t.mode() == 0 && t.SH() == 1
        && (t.JE() != t.loadedJE() || t.DJRQ() != t.loadedDJRQ() || t.FZKID() != t.loadedFZKID() || t.SZKID() != t.loadedSZKID()))
        RaiseError(QStringLiteral("此单已经审核，请先取消审核再修改金额、日期或账户"));
    t.Save();
    const int id = t.ID();
    // Posting goes through a second entity loaded by the ID the save returned, so it works on the
    // row as stored, including a new transfer's fresh key.
    if (post) {
        TQL_TXZZ stored(dm);
        loadStored(stored, id);
        stored.Post();
    }
    guard.commit();
    return id;
}

void PostTransfer(Tdm& dm, int id)
{
    requireChangeRight();
    TransactionGuard guard(dm);
    TQL_TXZZ t(dm);
    loadStored(t, id);
    t.Post();
    guard.commit();
}

void UnpostTransfer(Tdm& dm, int id)
{
    requireChangeRight();
    TransactionGuard guard(dm);
    TQL_TXZZ t(dm);
    loadStored(t, id);
    t.Unpost();
    guard.commit();
}

void DeleteTransfer(Tdm& dm, int id)
{
    requireChangeRight();
    TransactionGuard guard(dm);
    TQL_TXZZ t(dm);
    loadStored(t, id);
    // Its ledger rows would stay behind with nothing to unpost them.
    if (t.SH() == 1)
        RaiseError(QStringLiteral("此单已经审核!!!"));
    t.Delete();
    guard.commit();
}

TransferDraft LoadTransfer(Tdm& dm, int id)
{
    TQL_TXZZ t(dm);
    loadStored(t, id);
    TransferDraft d;
    d.id = t.ID();
    d.number = t.DJBH();
    d.date = t.DJRQ();
    d.maker = t.ZDR();
    d.remark = t.BZ();
    d.amount = t.JE();
    d.fromAccount = t.FZKID();
    d.toAccount = t.SZKID();
    return d;
}

// Only an SH of exactly 1 reads as true; any other value, 0 included, reads as false.
bool TransferPosted(Tdm& dm, int id) { return Scalar(dm, QStringLiteral("select SH from ql_txzz where ID = ?"), {id}).toInt() == 1; }

int TransferIdByNumber(Tdm& dm, const QString& number)
{
    // Ordered by ID so that, when more than one row carries the number, the lowest ID is the one
    // read.
    return Scalar(dm, QStringLiteral("select ID from ql_txzz where DJBH = ? order by ID"), {number}).toInt();
}

} // namespace cs
