/*
 * Gives the receipt, payment, transfer and account tests a company with one customer (kind K), one
 * supplier (kind G) and two accounts, whose ids the tests read from the fields. SetUp runs the
 * base setup first and saves nothing when that setup skipped the test. The receipt, payment and
 * transfer helpers only fill drafts dated 5 March 2024 with a fixed maker and remark, and each
 * test saves or posts them itself. count and number read the first value of a query as an int or a
 * double.
 */
#pragma once
// What the receipt, payment, transfer and account tests build on: a customer,
// a supplier, two accounts, and short ways to read balances and counts.
#include "core/db/Sql.h"
#include "core/money/Accounts.h"
#include "core/money/Settlements.h"
#include "core/money/Transfers.h"
#include "support/CompanyDb.h"
#include "support/Days.h"
#include "support/MasterData.h"

class MoneyCompanyTest : public cs::test::CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (IsSkipped())
            return;
        customer = cs::test::NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
        supplier = cs::test::NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
        bank = cs::SaveAccount(dm(), 0, QStringLiteral("工商银行"));
        cash = cs::SaveAccount(dm(), 0, QStringLiteral("现金"));
    }

    int count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toInt(); }
    double number(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toDouble(); }
    double accountBalance(int account) { return cs::AccountBalance(dm(), account); }

    cs::SettlementDraft receipt(QVector<cs::SettlementLine> lines, int partyId = -1)
    {
        cs::SettlementDraft d;
        d.kind = 31;
        // A negative partyId, the default, means the customer. payment passes the supplier
        // instead.
        d.partyId = partyId < 0 ? customer : partyId;
        d.date = day(3, 5);
        d.remark = QStringLiteral("三月货款");
        d.maker = QStringLiteral("张三");
        d.lines = std::move(lines);
        return d;
    }
    cs::SettlementDraft payment(QVector<cs::SettlementLine> lines, double discount = 0)
    {
        // Starts from a receipt for the supplier and changes only the kind and the discount, so
        // date, remark and maker stay the same as on receipts.
        cs::SettlementDraft d = receipt(std::move(lines), supplier);
        d.kind = 32;
        d.discount = discount;
        return d;
    }

    cs::TransferDraft transfer(int from, int to, double amount)
    {
        cs::TransferDraft t;
        t.date = day(3, 5);
        t.maker = QStringLiteral("张三");
        t.remark = QStringLiteral("存现");
        t.amount = amount;
        t.fromAccount = from;
        t.toAccount = to;
        return t;
    }

    int customer = 0;
    int supplier = 0;
    int bank = 0;
    int cash = 0;
};
