// Accounts and their ledger: transfers, the ordering key of a day, opening
// bank balances, the balance and running-balance statements, the pending
// documents list, and what keeps an account from being deleted.
#include "MoneyCompanyTest.h"
#include "core/db/DataSet.h"
#include "core/entities/TZW_ZKJL.h"
#include "core/inventory/PendingDocuments.h"
#include "core/money/Transfers.h"
#include "support/ErrorText.h"

#include <QSqlQuery>

using namespace cs::test;

class MoneyAccountTest : public MoneyCompanyTest {
protected:
    // Runs AccountDetailSql with the account id as its only parameter and loads the resulting rows
    // into the set it returns.
    cs::DataSet detail(int account)
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, cs::AccountDetailSql(), {account});
        cs::DataSet ds;
        ds.load(q);
        return ds;
    }
};

TEST_P(MoneyAccountTest, TransferMovesMoneyAndUnpostMovesItBack)
{
    // The last argument true posts the transfer at once. The balances show cash down 100 and bank
    // up 100, with one ledger row for each side.
    const int id = cs::SaveTransfer(dm(), transfer(cash, bank, 100), true);
    EXPECT_EQ(accountBalance(cash), -100.0);
    EXPECT_EQ(accountBalance(bank), 100.0);
    // The from-account row carries the amount in jsje under djlx 91, and the to-account row
    // carries it in zjje under djlx 92. Both rows take the transfer id as djid and the remark as
    // zy.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zkjl where djid = ? and zy = '存现'"
                                   " and ((djlx = 91 and zkid = ? and jsje = 100) or (djlx = 92 and zkid = ? and zjje = 100))"),
                    {id, cash, bank}),
              2);
    // A posted transfer refuses a second post, and it also refuses deletion.
    EXPECT_EQ(ErrorOf([&] { cs::PostTransfer(dm(), id); }), ErrorText(QStringLiteral("此单已经审核了，故不能再次审核")));
    EXPECT_EQ(ErrorOf([&] { cs::DeleteTransfer(dm(), id); }), ErrorText(QStringLiteral("此单已经审核!!!")));

    // Unposting removes both ledger rows, so cash is back to 0 and zw_zkjl is empty. Only after
    // that can the transfer itself be deleted from ql_txzz.
    cs::UnpostTransfer(dm(), id);
    EXPECT_EQ(accountBalance(cash), 0.0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zkjl")), 0);
    EXPECT_EQ(ErrorOf([&] { cs::UnpostTransfer(dm(), id); }), ErrorText(QStringLiteral("此单已经取消审核了，故不能再次取消审核")));
    cs::DeleteTransfer(dm(), id);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ql_txzz")), 0);
}

TEST_P(MoneyAccountTest, TransferRefusalsComeInTheEntitysOrderAndWriteNothing)
{
    // Each case breaks one rule, and the expected message is the first check the save reaches. For
    // example, {bank, 0, 0} fails on the zero amount rather than on the empty receiving account.
    struct Case {
        int from, to;
        double amount;
        QString message;
    } cases[] = {
        {bank, bank, 100, QStringLiteral("收款付款账户不能一致!!!")},
        {bank, 0, 0, QStringLiteral("提现或存现不能金额不能为零!!!")}, // the amount is set before the accounts
        {0, bank, 100, QStringLiteral("付款账号不能为空!!!")},
        {bank, 0, 100, QStringLiteral("收款账号不能为空!!!")},
        {bank, 99, 100, QStringLiteral("收款账户不存在")},
        {bank, cash, -100, QStringLiteral("金额不能为负数")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf([&] { cs::SaveTransfer(dm(), transfer(c.from, c.to, c.amount), true); }), ErrorText(c.message))
            << c.message.toStdString();
    // This runs once, after all the cases, so it proves that none of the refusals left a transfer
    // or a ledger row behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from ql_txzz")) + count(QStringLiteral("select count(*) from zw_zkjl")), 0);
}

TEST_P(MoneyAccountTest, APostedTransferKeepsItsLedgerRowsWhenOnlyTheRemarkChanges)
{
    cs::TransferDraft t = transfer(cash, bank, 100);
    // The returned id goes into the draft, so the later saves update this transfer instead of
    // creating a new one.
    t.id = cs::SaveTransfer(dm(), t, true);
    t.remark = QStringLiteral("补记");
    // A posted transfer may be saved again when only its remark differs, and its ledger rows are
    // left as they were.
    cs::SaveTransfer(dm(), t, false);
    EXPECT_EQ(cs::LoadTransfer(dm(), t.id).remark, QStringLiteral("补记"));
    t.amount = 200;
    // Changing the amount of a posted transfer is refused, and the bank balance stays at the
    // posted 100.
    EXPECT_EQ(ErrorOf([&] { cs::SaveTransfer(dm(), t, false); }),
              ErrorText(QStringLiteral("此单已经审核，请先取消审核再修改金额、日期或账户")));
    EXPECT_EQ(accountBalance(bank), 100.0);
}

TEST_P(MoneyAccountTest, RowsOfADayAreNumberedInOrderWhateverTheAccount)
{
    // Saves one ledger row through the entity and returns the ordering key it received. The key is
    // the date as yyyyMMdd followed by a six-digit count of that day's rows across all accounts.
    // For example, the second row of 5 March 2024 gets 20240305000002, even though it is on a
    // different account from the first.
    const auto rowOn = [&](int account, const QDate& date) {
        TZW_ZKJL r(dm());
        r.setzkid(account);
        r.setdjrq(date);
        r.setzjje(1);
        r.Save();
        return cs::Scalar(dm(), QStringLiteral("select xh from zw_zkjl where autoid = ?"), {r.autoid()}).toLongLong();
    };
    EXPECT_EQ(rowOn(bank, QDate(2024, 3, 5)), 20240305000001LL);
    EXPECT_EQ(rowOn(cash, QDate(2024, 3, 5)), 20240305000002LL);
    EXPECT_EQ(rowOn(cash, QDate(2024, 3, 6)), 20240306000001LL);
    // A row written by other means without a key gets one at the next save.
    cs::Exec(dm(), QStringLiteral("insert into zw_zkjl (zkid, djrq, zjje) values (?, ?, 1)"), {bank, QDate(2024, 3, 5)});
    // The next save is dated 1 April. Even so, the keyless 5 March row is expected to receive
    // 20240305000003, the third key of its own day.
    rowOn(bank, QDate(2024, 4, 1));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zkjl where xh = 20240305000003")), 1);
}

TEST_P(MoneyAccountTest, OpeningBankBalanceReplacesOrRemovesTheOpeningRow)
{
    const QDate today = day(6, 1);
    // The first call writes openings dated 1 May. The second replaces the bank's opening with 500
    // dated 1 June, and its 0 for cash removes the cash opening row instead of keeping a zero row.
    cs::SaveOpeningBankBalances(dm(), {{bank, 300}, {cash, 50}}, day(5, 1));
    cs::SaveOpeningBankBalances(dm(), {{bank, 500}, {cash, 0}}, today);
    // Opening rows are the ones with djlx 0 and djid 0, and exactly one of them remains for the
    // bank.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zkjl where djlx = 0 and djid = 0 and zkid = ?"), {bank}), 1);
    EXPECT_EQ(accountBalance(bank), 500.0);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select djrq from zw_zkjl where zkid = ?"), {bank}).toDate(), today);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zkjl where zkid = ?"), {cash}), 0);
    // A refused amount leaves every account as it was.
    EXPECT_EQ(ErrorOf([&] {
                  // 1e15 is refused as an invalid amount. The bank's 0 comes first in the list and
                  // would have removed the bank's row, yet the bank still reads 500.
                  cs::SaveOpeningBankBalances(dm(), {{bank, 0}, {cash, 1e15}}, today);
              }),
              ErrorText(QStringLiteral("初始余额不是有效的金额")));
    EXPECT_EQ(accountBalance(bank), 500.0);
}

TEST_P(MoneyAccountTest, DetailRunsTheBalanceInListOrderAndBalancesAreEmptyWithoutRows)
{
    cs::SaveOpeningBankBalances(dm(), {{bank, 1000}}, day(1, 1));
    // A posted receipt of 300 into the bank, dated 5 March by the helper.
    const int receiptId = cs::SaveSettlement(dm(), receipt({{bank, 300, {}}}), true);
    // Entered later but dated earlier: listed before the receipt, and counted there.
    cs::TransferDraft t = transfer(bank, cash, 100);
    // Dated 1 February, which is before the receipt, although it is saved after it.
    t.date = day(2, 1);
    cs::SaveTransfer(dm(), t, true);

    // The three rows come in date order: the opening at 1000, the 1 February transfer out (1000 −
    // 100 = 900), then the receipt (900 + 300 = 1200). ye is the running balance in that order.
    const cs::DataSet rows = detail(bank);
    ASSERT_EQ(rows.recordCount(), 3);
    QStringList balances;
    for (int r = 0; r < rows.recordCount(); ++r)
        balances << QString::number(rows.value(r, QStringLiteral("ye")).toDouble());
    EXPECT_EQ(balances, (QStringList{QStringLiteral("1000"), QStringLiteral("900"), QStringLiteral("1200")}));
    // The receipt row opens the receipt, not a document with the line's key.
    EXPECT_EQ(cs::LedgerRowDocument(dm(), 31, rows.value(2, QStringLiteral("djid")).toInt()), receiptId);
    EXPECT_EQ(cs::LedgerRowDocument(dm(), 31, 12345), 0);

    const int idle = cs::SaveAccount(dm(), 0, QStringLiteral("备用金"));
    QSqlQuery q(dm().adoc);
    cs::Exec(q, cs::AccountBalancesSql());
    cs::DataSet list;
    list.load(q);
    const int idleRow = list.locate(QStringLiteral("ID"), idle);
    const int bankRow = list.locate(QStringLiteral("ID"), bank);
    ASSERT_GE(idleRow, 0);
    ASSERT_GE(bankRow, 0);
    // An account with no ledger rows shows a null balance, not 0.
    EXPECT_TRUE(list.value(idleRow, QStringLiteral("zhye")).isNull());
    EXPECT_EQ(list.value(bankRow, QStringLiteral("zhye")).toDouble(), 1200.0);
}

TEST_P(MoneyAccountTest, AnAccountInUseCannotBeDeleted)
{
    const int idle = cs::SaveAccount(dm(), 0, QStringLiteral("备用金"));
    // An account that has never been used can be deleted.
    cs::DeleteAccount(dm(), idle);
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_zkinfo where ID = ?"), {idle}), 0);

    // Even an unposted receipt blocks deleting the account it names.
    const int id = cs::SaveSettlement(dm(), receipt({{bank, 300, {}}}), false);
    EXPECT_EQ(ErrorOf([&] { cs::DeleteAccount(dm(), bank); }), ErrorText(QStringLiteral("已经有发生的记录，做不能删除!!!")));
    cs::DeleteSettlement(dm(), id);
    // Once the receipt is deleted, an unposted transfer blocks deleting cash, with a message of
    // its own.
    cs::SaveTransfer(dm(), transfer(bank, cash, 10), false);
    EXPECT_EQ(ErrorOf([&] { cs::DeleteAccount(dm(), cash); }), ErrorText(QStringLiteral("已经在转账提现单中发生，故不能删除")));
    cs::Exec(dm(), QStringLiteral("delete from ql_txzz"));
    // With the transfers cleared away, an opening balance alone is enough to block deleting the
    // bank.
    cs::SaveOpeningBankBalances(dm(), {{bank, 5}}, day(1, 1));
    EXPECT_EQ(ErrorOf([&] { cs::DeleteAccount(dm(), bank); }), ErrorText(QStringLiteral("已经有发生的记录，做不能删除!!!")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from jc_zkinfo")), 2);
    // A name made only of a space counts as empty.
    EXPECT_EQ(ErrorOf([&] { cs::SaveAccount(dm(), 0, QStringLiteral(" ")); }), ErrorText(QStringLiteral("账户名称不能为空")));
}

TEST_P(MoneyAccountTest, PendingListHoldsUnpostedDocumentsOfGrantedKindsTransfersIncluded)
{
    // Grants operator 7 the right named skdxg, for kind 31 only.
    cs::Exec(dm(), QStringLiteral("insert into SYS_CZYQXB (qxmc, qxzt, ryid, djlx) values ('skdxg', 1, 7, 31)"));
    const int receiptId = cs::SaveSettlement(dm(), receipt({{bank, 300, {}}}), false);
    cs::SaveSettlement(dm(), payment({{bank, 100, {}}}), false); // payments not granted to operator 7
    const int transferId = cs::SaveTransfer(dm(), transfer(bank, cash, 10), false);
    // Formats each pending document as kind:id:party name:kind name, read from columns 1, 0, 8 and
    // 10 of the pending query for operator 7.
    const auto listed = [&] {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, cs::PendingDocumentsSql(), cs::PendingDocumentsParams(7));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(q.value(1).toInt())
                       .arg(q.value(0).toInt())
                       .arg(q.value(8).toString(), q.value(10).toString());
        return out;
    };
    EXPECT_EQ(listed(), QStringList{QStringLiteral("31:%1:东方商场:收款单").arg(receiptId)}); // transfers not granted either
    cs::Exec(dm(), QStringLiteral("insert into SYS_CZYQXB (qxmc, qxzt, ryid, djlx) values ('txzzcx', 1, 7, 33)"));
    // Once kind 33 is granted, the transfer is listed after the receipt, with an empty party name.
    EXPECT_EQ(listed(),
              (QStringList{QStringLiteral("31:%1:东方商场:收款单").arg(receiptId), QStringLiteral("33:%1::提现或转账").arg(transferId)}));

    // Posting through the pending list books the receipt, so the bank holds 300, and deleting
    // removes the transfer. Nothing is left pending, because the payment was never listed.
    cs::PostPendingDocument(dm(), 31, receiptId);
    cs::DeletePendingDocument(dm(), 33, transferId);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(accountBalance(bank), 300.0);
}

CS_ON_EVERY_BACKEND(MoneyAccountTest);
