// Moving money needs a right. Every command that writes a receipt, payment
// or transfer asks the logged-in operator for it, whichever screen or list
// runs it; a refusal names the missing right and writes nothing, not even a
// document number. Without a login (the command line) nothing is asked.
#include "MoneyCompanyTest.h"
#include "core/frame/Messages.h"
#include "core/inventory/PendingDocuments.h"
#include "core/system/CurrentOperator.h"
#include "support/MessageRecorder.h"
#include "support/TestOperator.h"

#include <functional>

using namespace cs::test;

// Fixture for the money-rights tests; the teardown also drops the logged-in operator.
class MoneyRightsTest : public MoneyCompanyTest {
protected:
    void TearDown() override
    {
        // The operator is cleared before the base teardown runs, so the login made in a test does
        // not carry over past it.
        cs::SetCurrentOperator(nullptr);
        MoneyCompanyTest::TearDown();
    }
    // What a refused command could have left behind.
    QString written()
    {
        // Every counter a money command could move goes into one list: row counts of the document,
        // line, transfer and ledger tables, the SH sums (which change on a post or unpost even
        // when no row count does), and the highest document number kept for the three counters.
        QStringList parts;
        for (const char* sql : {"select count(*) from sfd", "select count(*) from sfdsub", "select sum(SH) from sfd",
                                "select count(*) from ql_txzz", "select sum(SH) from ql_txzz", "select count(*) from zw_zkjl",
                                "select count(*) from zw_zwjl", "select max(js_hm) from xt_js where lower(js_tb) in ('skd', 'fkd', 'tx')"})
            parts << cs::Scalar(dm(), QString::fromLatin1(sql)).toString();
        // The parts are joined with '/', so two calls give equal strings only if no part changed,
        // not even a used document number.
        return parts.join(QLatin1Char('/'));
    }
};

TEST_P(MoneyRightsTest, WritingMoneyWithoutTheRightIsRefusedNamingIt)
{
    // Stored by the command line, which has no login.
    const int storedPayment = cs::SaveSettlement(dm(), payment({{bank, 100, {}}}), false);
    // These documents are written before anyone logs in, so no right is asked; they give the
    // refused commands below a stored and a posted document of each kind to act on.
    const int postedPayment = cs::SaveSettlement(dm(), payment({{bank, 50, {}}}), true);
    const int storedTransfer = cs::SaveTransfer(dm(), transfer(bank, cash, 10), false);
    const int postedTransfer = cs::SaveTransfer(dm(), transfer(bank, cash, 20), true);
    const int storedReceipt = cs::SaveSettlement(dm(), receipt({{bank, 30, {}}}), false);

    // He may open every money screen but change none.
    MakeOperator(dm(), QStringLiteral("王小明"), QStringLiteral("05"),
                 {QStringLiteral("skdcx"), QStringLiteral("fkdcx"), QStringLiteral("txzzcx")});
    // Every case below depends on this login, so a failed login stops the test here instead of
    // producing misleading failures.
    ASSERT_TRUE(LogIn(dm(), QStringLiteral("王小明")));
    MessageRecorder rec;
    // One snapshot serves all cases: each one is refused, so the state it left must still equal
    // this text.
    const QString before = written();
    const QString payments = QStringLiteral("无此权限：付款单修改"), transfers = QStringLiteral("无此权限：提现或转账修改"),
                  receipts = QStringLiteral("无此权限：收款单修改");
    // Each case has a label for the failure output, the command to run, and the single info
    // message its refusal must show.
    const struct {
        const char* what;
        std::function<void()> run;
        QString refusal;
    } cases[] = {
        {"a new payment posted", [&] { cs::SaveSettlement(dm(), payment({{bank, 100, {}}}), true); }, payments},
        {"a payment saved", [&] { cs::SaveSettlement(dm(), payment({{bank, 100, {}}}), false); }, payments},
        {"a stored payment posted", [&] { cs::PostSettlement(dm(), storedPayment); }, payments},
        {"a posted payment unposted", [&] { cs::UnpostSettlement(dm(), postedPayment); }, payments},
        {"a payment deleted", [&] { cs::DeleteSettlement(dm(), storedPayment); }, payments},
        {"a payment posted from the pending list", [&] { cs::PostPendingDocument(dm(), 32, storedPayment); }, payments},
        {"a new transfer posted", [&] { cs::SaveTransfer(dm(), transfer(bank, cash, 10), true); }, transfers},
        {"a stored transfer posted", [&] { cs::PostTransfer(dm(), storedTransfer); }, transfers},
        {"a posted transfer unposted", [&] { cs::UnpostTransfer(dm(), postedTransfer); }, transfers},
        {"a transfer deleted from the pending list", [&] { cs::DeletePendingDocument(dm(), 33, storedTransfer); }, transfers},
        {"a receipt posted", [&] { cs::PostSettlement(dm(), storedReceipt); }, receipts},
    };
    for (const auto& c : cases) {
        // Infos are cleared first, so each case sees only its own messages.
        rec.infos.clear();
        // runCommand returns false for a refused command; the message must be exactly the one
        // naming the missing right.
        EXPECT_FALSE(cs::runCommand(c.run)) << c.what;
        EXPECT_EQ(rec.infos, QStringList{c.refusal}) << c.what;
        EXPECT_EQ(written(), before) << c.what;
    }

    // Granted, the same commands go through.
    const int clerk = cs::CurrentOperator()->autoid();
    // Only the payment and transfer codes are granted. The receipt right stays missing, and the
    // commands below touch no receipt.
    for (const char* code : {"fkdxg", "txzzxg"})
        cs::SetOperatorRight(
            dm(), cs::Scalar(dm(), QStringLiteral("select autoid from SYS_CZYQXB where ryid = ? and qxmc = ?"), {clerk, QString::fromLatin1(code)}).toInt(),
            true);
    // Logging in again means the commands below run under the operator as the rights table now
    // stands.
    ASSERT_TRUE(LogIn(dm(), QStringLiteral("王小明")));
    rec.infos.clear();
    // Both commands run as one command, so a true result with no infos means neither was refused.
    EXPECT_TRUE(cs::runCommand([&] {
        cs::PostSettlement(dm(), storedPayment);
        cs::PostTransfer(dm(), storedTransfer);
    }));
    EXPECT_TRUE(rec.infos.isEmpty()) << rec.infos.join(QLatin1Char('|')).toStdString();
    // The helper returns the single value as an int, so selecting SH gives the posted flag: 1
    // means posted.
    EXPECT_EQ(count(QStringLiteral("select SH from sfd where ID = ?"), {storedPayment}), 1);
    EXPECT_EQ(count(QStringLiteral("select SH from ql_txzz where ID = ?"), {storedTransfer}), 1);
}

// Instantiates this parameterised suite, so each TEST_P above runs once for every parameter the
// macro supplies.
CS_ON_EVERY_BACKEND(MoneyRightsTest);
