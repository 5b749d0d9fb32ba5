/*
 * Maintains the money accounts in jc_zkinfo and their ledger zw_zkjl, and builds the SQL that the
 * account screens run. Each writer opens a TransactionGuard and commits only after its last write.
 * Opening balances are ledger rows with djid 0 and the opening-balance kind. Every balance here is
 * a sum of zjje minus jsje over an account's rows.
 */
#include "core/money/Accounts.h"

#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TJC_ZKINFO.h"
#include "core/entities/TZW_ZKJL.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/money/MoneyInput.h"

#include <QDate>

namespace cs {

int SaveAccount(Tdm& dm, int id, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        RaiseError(QStringLiteral("账户名称不能为空"));
    // The trimmed text is what gets checked and stored, so surrounding spaces neither count
    // against the limit of 20 passed to CheckText nor get saved.
    CheckText(trimmed, QStringLiteral("账户名称"), 20);
    TransactionGuard guard(dm);
    TJC_ZKINFO account(dm);
    // An id of 0 or less skips the load, and the save creates a new row. A positive id that loads
    // nothing is refused rather than created.
    if (id > 0 && !account.LoadById(id))
        RaiseError(QStringLiteral("账户不存在"));
    account.setzk_mc(trimmed);
    // Kind Y is set on every save, and it is the value AccountListSql filters on.
    account.setzk_lx(QStringLiteral("Y"));
    account.Save();
    guard.commit();
    return account.ID();
}

void DeleteAccount(Tdm& dm, int id)
{
    TransactionGuard guard(dm);
    TJC_ZKINFO account(dm);
    if (!account.LoadById(id))
        RaiseError(QStringLiteral("账户不存在"));
    account.Delete();
    guard.commit();
}

void SaveOpeningBankBalances(Tdm& dm, const QVector<OpeningBankBalance>& balances, const QDate& today)
{
    // Every amount is checked before the transaction opens, so one bad amount raises before any
    // opening row is deleted.
    QVector<OpeningBankBalance> checked;
    for (OpeningBankBalance b : balances) {
        b.amount = CheckAmount(b.amount, QStringLiteral("初始余额"), AmountSign::Any);
        checked << b;
    }
    TransactionGuard guard(dm);
    for (const OpeningBankBalance& b : checked) {
        RequireAccount(dm, b.accountId, QStringLiteral("账户"));
        // Deleting before inserting keeps at most one opening row per account. If the list names
        // an account twice, the later entry wins.
        Exec(dm, QStringLiteral("delete from zw_zkjl where djid = 0 and djlx = ? and zkid = ?"),
             {code(DocType::OpeningBalance), b.accountId});
        // A zero amount leaves the account with no opening row.
        if (b.amount == 0)
            continue;
        TZW_ZKJL row(dm);
        row.setzkid(b.accountId);
        row.setdjrq(today);
        row.setzjje(b.amount);
        row.setdjlx(code(DocType::OpeningBalance));
        row.setdjid(0);
        row.Save();
    }
    guard.commit();
}

QString AccountListSql() { return QStringLiteral("select * from jc_zkinfo where zk_lx = 'Y' order by ID"); }

QString AccountName(Tdm& dm, int accountId)
{
    return Scalar(dm, QStringLiteral("select zk_mc from jc_zkinfo where ID = ?"), {accountId}).toString();
}

QString OpeningBankBalancesSql()
{
    // Lists every jc_zkinfo row, whatever its kind. The left join gives a null zjje for an account
    // without an opening row.
    return QStringLiteral("select a.ID, a.zk_mc, b.zjje from jc_zkinfo a"
                          " left join (select zkid, zjje from zw_zkjl where djid = 0 and djlx = %1) b"
                          " on a.ID = b.zkid order by a.ID")
        .arg(code(DocType::OpeningBalance));
}

QString AccountBalancesSql()
{
    return QStringLiteral("select a.ID, a.zk_mc, b.zhye from jc_zkinfo a"
                          " left join (select zkid, sum(zjje - jsje) as zhye from zw_zkjl group by zkid) b on b.zkid = a.ID"
                          " order by a.ID");
}

QString AccountDetailSql()
{
    // Listed and summed in one order, so the last row's balance is the account's.
    // The sum is left as the database gives it (exact on PostgreSQL); the
    // grid shows it to the cent.
    return QStringLiteral("select djbh, djrq, zy, zjje, jsje,"
                          " sum(zjje - jsje) over (order by djrq, autoid rows unbounded preceding) as ye,"
                          " djlx, djid from zw_zkjl where zkid = ? order by djrq, autoid");
}

double AccountBalance(Tdm& dm, int accountId)
{
    // coalesce turns the null sum of an account without rows into 0.
    return Scalar(dm, QStringLiteral("select coalesce(sum(zjje - jsje), 0) from zw_zkjl where zkid = ?"), {accountId}).toDouble();
}

int LedgerRowDocument(Tdm& dm, int djlx, int djid)
{
    // For receipts and payments, djid is an autoid of sfdsub, so its sub_fid is looked up. A
    // missing line gives an empty value, which toInt reads as 0.
    if (djlx == code(DocType::Receipt) || djlx == code(DocType::Payment))
        return Scalar(dm, QStringLiteral("select sub_fid from sfdsub where autoid = ?"), {djid}).toInt();
    return djid;
}

} // namespace cs
