#pragma once
// Money accounts (jc_zkinfo), their opening balances, and the statements the
// balance and detail screens read. Balances are sums over the account ledger
// zw_zkjl; nothing is stored.
#include <QString>
#include <QVariantList>
#include <QVector>

class Tdm;

namespace cs {

// Saves an account under `name` (kind "Y"); id 0 creates one. Returns its ID.
int SaveAccount(Tdm& dm, int id, const QString& name);
// Refused while stock documents, transfers, receipt or payment lines or
// ledger rows refer to the account.
void DeleteAccount(Tdm& dm, int id);

struct OpeningBankBalance {
    int accountId = 0;
    double amount = 0; // 0 removes the account's opening row
};
// Replaces each account's opening row (kind 0) by one of the amount, dated
// `today`, in one transaction.
void SaveOpeningBankBalances(Tdm& dm, const QVector<OpeningBankBalance>& balances, const QDate& today);

// The accounts of the account screen: every column of jc_zkinfo, kind "Y", by ID.
QString AccountListSql();
// The name of account n ("" when there is none).
QString AccountName(Tdm& dm, int accountId);
// The opening-balance screen's rows: ID, zk_mc and the opening amount zjje
// (empty for an account without an opening row).
QString OpeningBankBalancesSql();
// The account list of the balance screen: ID, zk_mc, zhye (empty for an
// account without ledger rows).
QString AccountBalancesSql();
// The ledger rows of one account in date order, each with its running
// balance ye: djbh, djrq, zy, zjje, jsje, ye, djlx, djid. One
// statement, the balance a window sum over the rows before it.
QString AccountDetailSql();
// The balance of one account (0 without rows).
double AccountBalance(Tdm& dm, int accountId);

// The key OpenDocument takes for a ledger row: receipt and payment rows name
// their line, so the document is the line's header (0 when the line is gone);
// other kinds name their document itself.
int LedgerRowDocument(Tdm& dm, int djlx, int djid);

} // namespace cs
