// Receipts and payments: what posting writes into the account ledger, the
// party ledgers and the journals, what unposting takes back, and the
// refusals of save, post, unpost and delete.
#include "MoneyCompanyTest.h"
#include "core/entities/TZW_ZWJL.h"
#include "core/money/PartyBalances.h"
#include "core/money/OpeningBalances.h"
#include "core/money/SettlementPrint.h"
#include "print/TemplateFiles.h"
#include "print/TemplateLayout.h"
#include "support/ErrorText.h"

#include <cmath>
#include <limits>

using namespace cs::test;

// Fixture adding a snapshot of everything a receipt's posting touches.
class MoneySettlementTest : public MoneyCompanyTest {
protected:
    // Everything posting writes, as one comparable text.
    QString ledgerState()
    {
        // The text holds the bank and cash balances, the customer's party balance, and the row
        // counts of zw_zwjlf, cw_jcjl and zw_zkjl. A post followed by an unpost must give the same
        // text.
        return QStringLiteral("%1/%2/%3/%4/%5/%6")
            .arg(accountBalance(bank))
            .arg(accountBalance(cash))
            .arg(cs::PartyBalance(dm(), customer))
            .arg(count(QStringLiteral("select count(*) from zw_zwjlf")))
            .arg(count(QStringLiteral("select count(*) from cw_jcjl")))
            .arg(count(QStringLiteral("select count(*) from zw_zkjl")));
    }
};

TEST_P(MoneySettlementTest, ReceiptLowersTheCustomersBalanceAndRaisesTheAccount)
{
    // Opening balance 1000, so the 300 receipt below leaves 1000 - 300 = 700.
    cs::SaveOpeningBalance(dm(), customer, 1000, 0);
    const QString before = ledgerState();
    // The last argument true saves and posts in one call.
    const int id = cs::SaveSettlement(dm(), receipt({{bank, 300, {}}}), true);

    EXPECT_EQ(cs::PartyBalance(dm(), customer), 700.0);
    EXPECT_EQ(accountBalance(bank), 300.0);
    EXPECT_EQ(count(QStringLiteral("select SH from sfd where ID = ?"), {id}), 1);
    // The ledger row names the line, not the header.
    const int line = count(QStringLiteral("select autoid from sfdsub where sub_fid = ?"), {id});
    // The account ledger row is found by kind 31, the line autoid, the bank account and the amount
    // 300.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zkjl where djlx = 31 and djid = ? and zkid = ? and zjje = 300"), {line, bank}),
              1);

    cs::UnpostSettlement(dm(), id);
    // Unposting must take back every part of the snapshot, not only the balances checked next.
    EXPECT_EQ(ledgerState(), before);
    EXPECT_EQ(cs::PartyBalance(dm(), customer), 1000.0);

    // Unposting and posting again gives the same totals.
    cs::PostSettlement(dm(), id);
    EXPECT_EQ(cs::PartyBalance(dm(), customer), 700.0);
    EXPECT_EQ(accountBalance(bank), 300.0);
}

TEST_P(MoneySettlementTest, PostTwiceAndUnpostTwiceAreRefused)
{
    const int id = cs::SaveSettlement(dm(), receipt({{bank, 300, {}}}), true);
    const QString posted = ledgerState();
    // A second post throws, and the ledger stays exactly as after the first post.
    EXPECT_EQ(ErrorOf([&] { cs::PostSettlement(dm(), id); }), ErrorText(QStringLiteral("此单已经审核!!!")));
    EXPECT_EQ(ledgerState(), posted);
    cs::UnpostSettlement(dm(), id);
    // A second unpost throws too. The document keeps SH 0, so it is not left half posted.
    EXPECT_EQ(ErrorOf([&] { cs::UnpostSettlement(dm(), id); }), ErrorText(QStringLiteral("已经取消此单审核")));
    EXPECT_EQ(count(QStringLiteral("select SH from sfd where ID = ?"), {id}), 0);
}

TEST_P(MoneySettlementTest, ReceiptLinesGoToTheirAccountsAndTheDiscountOnlyToTheDocumentLedger)
{
    // The third line has account 0. It is dropped at save, so only two lines are stored and its
    // 999 appears in no total.
    cs::SettlementDraft d = receipt({{bank, 300, {}}, {cash, 200, {}}, {0, 999, QStringLiteral("没有账户的行")}});
    // Only the payment screen shows a discount; a receipt given one (the
    // command line) keeps it, and the party's ledger row carries it.
    d.discount = 10;
    const int id = cs::SaveSettlement(dm(), d, true);
    EXPECT_EQ(count(QStringLiteral("select count(*) from sfdsub where sub_fid = ?"), {id}), 2);
    // yhje stores the discount as given.
    EXPECT_EQ(number(QStringLiteral("select yhje from sfd where ID = ?"), {id}), 10.0);
    EXPECT_EQ(accountBalance(bank), 300.0);
    EXPECT_EQ(accountBalance(cash), 200.0);
    // zw_zwjl takes lines plus discount, 300 + 200 + 10 = 510; zw_zwjlf and cw_jcjl take the lines
    // alone, 500.
    EXPECT_EQ(number(QStringLiteral("select JSJE from zw_zwjl where DJLX = 31 and DJID = ?"), {id}), 510.0);
    EXPECT_EQ(number(QStringLiteral("select JSJE from zw_zwjlf where DJLX = 31 and DJID = ?"), {id}), 500.0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl where djlx = 31 and fid = ? and skje = 500 and wpid = -2"), {id}), 1);
}

TEST_P(MoneySettlementTest, PaymentWithDiscountWritesLinesPlusDiscountIntoTheLedger)
{
    // The second argument of payment() is the discount, as the yhje = 20 check below shows.
    const int id = cs::SaveSettlement(dm(), payment({{bank, 1000, {}}}, 20), true);
    EXPECT_EQ(accountBalance(bank), -1000.0);
    // As with the receipt, zw_zwjl carries 1000 + 20 = 1020 and zw_zwjlf only the 1000 of the
    // lines.
    EXPECT_EQ(number(QStringLiteral("select ZJJE from zw_zwjl where DJLX = 32 and DJID = ?"), {id}), 1020.0);
    EXPECT_EQ(number(QStringLiteral("select ZJJE from zw_zwjlf where DJLX = 32 and DJID = ?"), {id}), 1000.0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl1 where djlx = 32 and fid = ? and fkje = 1000 and yhje = 20"), {id}), 1);
    // The supplier's payable falls by lines and discount.
    EXPECT_EQ(cs::PartyBalance(dm(), supplier), -1020.0);

    // This is the only document in the test, so after the unpost all four ledger tables must be
    // empty.
    cs::UnpostSettlement(dm(), id);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjl")) + count(QStringLiteral("select count(*) from zw_zwjlf"))
                  + count(QStringLiteral("select count(*) from cw_jcjl1")) + count(QStringLiteral("select count(*) from zw_zkjl")),
              0);
}

TEST_P(MoneySettlementTest, ResavingReplacesTheLinesAndAPostedDocumentMustBeUnpostedFirst)
{
    cs::SettlementDraft d = receipt({{bank, 300, {}}});
    // The returned id is written back into the draft, so the next save updates this document
    // instead of creating one.
    d.id = cs::SaveSettlement(dm(), d, false);
    const int firstLine = count(QStringLiteral("select autoid from sfdsub where sub_fid = ?"), {d.id});
    d.lines = {{cash, 120, QStringLiteral("改")}};
    // Saving with the id returns the same id and, with true, posts the replacement line.
    EXPECT_EQ(cs::SaveSettlement(dm(), d, true), d.id);
    EXPECT_EQ(count(QStringLiteral("select count(*) from sfdsub where sub_fid = ?"), {d.id}), 1);
    // The new line's autoid is higher than the old one, so the old lines were deleted and new ones
    // inserted rather than updated in place.
    EXPECT_GT(count(QStringLiteral("select autoid from sfdsub where sub_fid = ?"), {d.id}), firstLine);
    // Only the new 120 cash line was posted; the old 300 bank line never reached the ledger.
    EXPECT_EQ(accountBalance(cash), 120.0);

    d.lines = {{bank, 50, {}}};
    // Once posted, both save and delete are refused with the same message, and the balance is
    // unchanged.
    EXPECT_EQ(ErrorOf([&] { cs::SaveSettlement(dm(), d, false); }), ErrorText(QStringLiteral("此单已经审核!!!")));
    EXPECT_EQ(ErrorOf([&] { cs::DeleteSettlement(dm(), d.id); }), ErrorText(QStringLiteral("此单已经审核!!!")));
    EXPECT_EQ(accountBalance(cash), 120.0);

    // The only way out is to unpost first; after that the delete removes the header and its lines.
    cs::UnpostSettlement(dm(), d.id);
    cs::DeleteSettlement(dm(), d.id);
    EXPECT_EQ(count(QStringLiteral("select count(*) from sfd")) + count(QStringLiteral("select count(*) from sfdsub")), 0);
}

TEST_P(MoneySettlementTest, BadInputIsRefusedBeforeAnythingIsWritten)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A category holds no balance of its own.
    const int region = NewParty(dm(), QStringLiteral("华南供应商"), QStringLiteral("G"));
    NewParty(dm(), QStringLiteral("华南一厂"), QStringLiteral("G"), {.parentCode = PartyCode(dm(), region)});
    // Each case changes a valid receipt in one way and names the exact error. The first five are
    // compared as raw text, the rest through ErrorText.
    struct Case {
        const char* name;
        std::function<void(cs::SettlementDraft&)> change;
        QString message;
    } cases[] = {
        {"no lines", [](auto& d) { d.lines.clear(); }, QStringLiteral("收款明细不能为空!!!")},
        {"only lines without account",
         [](auto& d) {
             d.lines = {{0, 5, {}}};
         },
         QStringLiteral("收款明细不能为空!!!")},
        {"no party", [](auto& d) { d.partyId = 0; }, QStringLiteral("单位名称不能为空")},
        {"payment without party",
         [](auto& d) {
             // A payment reports missing party and missing lines with texts of its own, different
             // from a receipt's.
             d.kind = 32;
             d.partyId = 0;
             d.lines.clear();
         },
         QStringLiteral("单位编号不能为空!!!")},
        {"payment without lines",
         [](auto& d) {
             d.kind = 32;
             d.lines.clear();
         },
         QStringLiteral("明细记录不能为空!!!")},
        {"not a number", [&](auto& d) { d.lines[0].amount = nan; }, ErrorText(QStringLiteral("收款金额不是有效的金额"))},
        {"too large", [](auto& d) { d.lines[0].amount = 1e15; }, ErrorText(QStringLiteral("收款金额不是有效的金额"))},
        {"zero", [](auto& d) { d.lines[0].amount = 0.00001; }, ErrorText(QStringLiteral("收款金额不能为零"))},
        {"negative", [](auto& d) { d.lines[0].amount = -5; }, ErrorText(QStringLiteral("收款金额不能为负数"))},
        {"negative discount",
         [](auto& d) {
             // The discount is set on a payment, since only the payment screen offers one.
             d.kind = 32;
             d.discount = -1;
         },
         ErrorText(QStringLiteral("优惠金额不能为负数"))},
        {"unknown account", [](auto& d) { d.lines[0].accountId = 99; }, ErrorText(QStringLiteral("账户不存在"))},
        {"unknown party", [](auto& d) { d.partyId = 999; }, ErrorText(QStringLiteral("单位不存在"))},
        {"a category as party", [&](auto& d) { d.partyId = region; },
         ErrorText(QStringLiteral("单位名称 华南供应商 是类别(有下级单位)，不能用在单据上"))},
        {"a category as a payment's party",
         [&](auto& d) {
             d.kind = 32;
             d.partyId = region;
         },
         ErrorText(QStringLiteral("单位名称 华南供应商 是类别(有下级单位)，不能用在单据上"))},
        {"no date", [](auto& d) { d.date = {}; }, ErrorText(QStringLiteral("登记日期不能为空"))},
        {"long remark", [](auto& d) { d.remark = QString(51, QLatin1Char('x')); }, ErrorText(QStringLiteral("备注不能超过50个字"))},
        {"unknown kind", [](auto& d) { d.kind = 21; }, ErrorText(QStringLiteral("单据类型 21 不是收款单或付款单"))},
    };
    // The SKD counter is read first; an unchanged value at the end shows no refusal used up a
    // document number.
    const QString counter = cs::Scalar(dm(), QStringLiteral("select js_hm from xt_js where js_tb = 'SKD'")).toString();
    for (const Case& c : cases) {
        // Each case starts from a fresh valid receipt, so only its own change can cause the
        // refusal.
        cs::SettlementDraft d = receipt({{bank, 300, {}}});
        c.change(d);
        EXPECT_EQ(ErrorOf([&] { cs::SaveSettlement(dm(), d, true); }), c.message) << c.name;
    }
    // No case may leave a header or an account-ledger row behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from sfd")) + count(QStringLiteral("select count(*) from zw_zkjl")), 0);
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select js_hm from xt_js where js_tb = 'SKD'")).toString(), counter);
}

TEST_P(MoneySettlementTest, ADamagedAccountLedgerNamesTheDocumentAndLine)
{
    const int id = cs::SaveSettlement(dm(), receipt({{bank, 300, {}}}), true);
    const QString number = cs::Scalar(dm(), QStringLiteral("select DJBH from sfd where ID = ?"), {id}).toString();
    const int line = count(QStringLiteral("select autoid from sfdsub where sub_fid = ?"), {id});
    // Removing the account ledger rows leaves the posted receipt without the rows that unposting
    // must take back.
    cs::Exec(dm(), QStringLiteral("delete from zw_zkjl"));
    const QString message
        = ErrorText(QStringLiteral("数据有误，请与供应商联系（单据 %1 的明细 %2，账户 %3）").arg(number).arg(line).arg(bank));
    EXPECT_EQ(ErrorOf([&] { cs::UnpostSettlement(dm(), id); }), message);
    // Refused whole: the receipt stays posted with its party rows.
    EXPECT_EQ(count(QStringLiteral("select SH from sfd where ID = ?"), {id}), 1);
    // The party ledger row is still there, so the unpost was undone as a whole, not stopped
    // halfway.
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjl where DJID = ?"), {id}), 1);
}

TEST_P(MoneySettlementTest, PrintsThroughItsTemplateWithTheTotalInCapitalFigures)
{
    // The lines total 300 + 200.5 = 500.5, which appears below in capital figures.
    const int receiptId = cs::SaveSettlement(dm(), receipt({{bank, 300, {}}, {cash, 200.5, QStringLiteral("现金部分")}}), true);
    const cs::SettlementPrint print = cs::SettlementPrintData(dm(), receiptId);
    EXPECT_EQ(print.templateName, QStringLiteral("收款单.rmf"));
    EXPECT_EQ(print.data.variables.value(QStringLiteral("大写")).toString(), QStringLiteral("伍佰元伍角整"));
    EXPECT_EQ(print.data.variables.value(QStringLiteral("单位名称")).toString(), QStringLiteral("东方商场"));
    // Row 1 of the detail table is the second line, the cash one.
    EXPECT_EQ(print.data.tables.value(QStringLiteral("明细")).value(1).value(QStringLiteral("账户名称")).toString(),
              QStringLiteral("现金"));
    // Every field the shipped templates name is filled, for both kinds.
    const int paymentId = cs::SaveSettlement(dm(), payment({{bank, 80, {}}}, 5), false);
    for (const int id : {receiptId, paymentId}) {
        const cs::SettlementPrint p = cs::SettlementPrintData(dm(), id);
        // Rendering reports every template field the data lacks, so an empty missing list and one
        // page mean both templates are fully served.
        const cs::RenderedReport r = cs::RenderTemplate(cs::LoadTemplate(p.templateName), p.data);
        EXPECT_TRUE(r.missing.isEmpty()) << r.missing.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.pages.size(), 1);
    }
}

// Instantiates this parameterised suite, so each test above runs once for every parameter the
// macro supplies.
CS_ON_EVERY_BACKEND(MoneySettlementTest);
