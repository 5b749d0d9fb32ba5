// The company check: a small company with every kind of posted business
// (receipts, an order delivered in part, a return against the delivery, an
// invoice, a receipt of money and a transfer) checks clean; one stored
// value changed by hand is reported under exactly its category, with the
// row involved.
#include "../inventory/test_posting_fixture.h"
#include "core/check/CompanyCheck.h"
#include "core/db/TransactionGuard.h"
#include "core/money/Accounts.h"
#include "core/money/Settlements.h"
#include "core/money/Transfers.h"
#include "core/trade/InvoiceCommands.h"
#include "core/trade/OrderCommands.h"
#include "support/Days.h"

using namespace cs::test;

namespace {

// Formats one problem per line as [category] text {rows}. A failed expectation then shows
// everything the check found.
QString describe(const QList<cs::CheckProblem>& problems)
{
    QStringList out;
    for (const cs::CheckProblem& p : problems)
        out << QStringLiteral("[%1] %2 {%3}").arg(p.category, p.text, p.rows.join(QStringLiteral(", ")));
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Keeps the ids of the documents posted in SetUp, so the fault cases can aim their changes at
// particular rows.
class CompanyCheckTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // If the base fixture skipped the test, no business is posted.
        if (IsSkipped())
            return;
        firstReceipt_ = post(11, day(3, 1), {PlainLine(item_, 100, 5)});
        // The second receipt has two lines, and only its second line passes shop_.
        secondReceipt_ = post(11, day(3, 2), {PlainLine(item_, 50, 7), PlainLine(item_, 10, 6, shop_)});

        cs::OrderHeader order;
        order.type = cs::code(cs::OrderKind::Sales);
        order.partyId = customer_;
        order.date = day(3, 2);
        order.warehouseId = store_;
        order.dueDate = day(3, 20);
        order.currency = QStringLiteral("RMB");
        order.maker = QStringLiteral("王制单");
        cs::OrderLine ordered;
        ordered.itemId = item_;
        ordered.quantity = 30;
        ordered.price = ordered.priceExTax = 9;
        ordered.amount = 270;
        // The order is saved with AfterSave::Approve. count() then reads back its single line's
        // AUTOID, so here the returned value is an id and not a count.
        order_ = cs::SaveOrder(dm(), order, {ordered}, cs::AfterSave::Approve);
        const int orderLine = count(QStringLiteral("select AUTOID from xs_ddsub where SUB_FID = ?"), {order_});

        // Delivers 20 of the 30 ordered and links the line to the order and its line. The order is
        // therefore only partly delivered.
        cs::DocumentLine delivered = PlainLine(item_, 20, 9);
        delivered.orderId = order_;
        delivered.orderLineId = orderLine;
        delivery_ = post(21, day(3, 3), {delivered});
        deliveryLine_ = count(QStringLiteral("select autoid from dbjlsub where sub_id = ?"), {delivery_});

        cs::DocumentLine returned = PlainLine(item_, 2, 9);
        // The return of 2 links to the delivery document and its line (deliveryLine_), not to the
        // order.
        returned.orderId = delivery_;
        returned.linkedLineId = deliveryLine_;
        post(22, day(3, 4), {returned});

        cs::InvoiceHeader invoice;
        invoice.sales = true;
        invoice.partyId = customer_;
        invoice.date = day(3, 5);
        cs::InvoiceLine billed;
        billed.itemId = item_;
        // Invoices 4 of the 20 delivered against the delivery line: 4 × 9 = 36.
        billed.sourceLineId = deliveryLine_;
        billed.quantity = 4;
        billed.price = 9;
        billed.amount = 36;
        cs::SaveInvoice(dm(), invoice, {billed});

        const int bank = cs::SaveAccount(dm(), 0, QStringLiteral("工商银行"));
        const int cash = cs::SaveAccount(dm(), 0, QStringLiteral("现金"));
        cs::SettlementDraft receipt;
        receipt.kind = cs::code(cs::DocType::Receipt);
        receipt.partyId = customer_;
        receipt.date = day(3, 6);
        // A receipt of 120, split as 100 to bank and 20 to cash. The transfer below then moves 50
        // from bank to cash.
        receipt.lines = {{bank, 100, {}}, {cash, 20, {}}};
        cs::SaveSettlement(dm(), receipt, true);
        cs::TransferDraft transfer;
        transfer.date = day(3, 7);
        transfer.amount = 50;
        transfer.fromAccount = bank;
        transfer.toAccount = cash;
        cs::SaveTransfer(dm(), transfer, true);
    }

    // Filled in SetUp. deliveryLine_ is read back the same way as the order line.
    int firstReceipt_ = 0, secondReceipt_ = 0, order_ = 0, delivery_ = 0, deliveryLine_ = 0;
};

TEST_P(CompanyCheckTest, ACompanyPostedThroughTheRulesIsClean)
{
    const QList<cs::CheckProblem> problems = cs::CheckCompany(dm());
    EXPECT_TRUE(problems.isEmpty()) << describe(problems).toStdString();
}

TEST_P(CompanyCheckTest, EachPlantedFaultIsReportedUnderItsCategoryAlone)
{
    // Each case pairs a statement that alters stored data with the category its problem must fall
    // under. When row is not empty, it must also be one of the rows of the first problem.
    const struct {
        const char* fault;
        QString sql;
        QVariantList params;
        QString category;
        QString row; // the stored row the problem names
    } cases[] = {
        {"a wrong stock total", QStringLiteral("update kc_wpck set sl = sl + 10000 where wpid = ? and ckid = ?"), {item_, store_},
         cs::kCheckStockTotals, QStringLiteral("kc_wpck wpid=%1 ckid=%2").arg(item_).arg(store_)},
        {"a wrong line cost", QStringLiteral("update dbjlsub set sub_cbj = sub_cbj + 1 where autoid = ?"), {deliveryLine_},
         cs::kCheckLineCosts, QStringLiteral("dbjlsub autoid=%1").arg(deliveryLine_)},
        {"a changed party ledger row", QStringLiteral("update zw_zwjl set ZJJE = ZJJE + 1 where DJLX = 21 and DJID = ?"), {delivery_},
         cs::kCheckPartyLedger, QStringLiteral("zw_zwjl djlx=21 djid=%1").arg(delivery_)},
        {"a party ledger row of another party", QStringLiteral("update zw_zwjl set DWID = ? where DJLX = 11 and DJID = ?"),
         {customer_, firstReceipt_}, cs::kCheckPartyLedger, QStringLiteral("zw_zwjl djlx=11 djid=%1").arg(firstReceipt_)},
        {"a changed invoice ledger row", QStringLiteral("update zw_zwjlf set ZJJE = 1 where DJLX = 0"), {}, cs::kCheckPartyLedger, {}},
        {"a changed account ledger row", QStringLiteral("update zw_zkjl set jsje = jsje + 1 where djlx = 91"), {}, cs::kCheckAccountLedger, {}},
        {"a changed invoiced quantity", QStringLiteral("update dbjlsub set sub_kpsl = 5 where autoid = ?"), {deliveryLine_},
         cs::kCheckInvoiced, QStringLiteral("dbjlsub autoid=%1").arg(deliveryLine_)},
        {"a changed delivered figure", QStringLiteral("update xs_ddsub set SUB_FHSL = SUB_FHSL + 1 where SUB_FID = ?"), {order_},
         cs::kCheckOrders, {}},
        {"a changed returned quantity of a delivery line", QStringLiteral("update dbjlsub set sub_thsl = 0 where autoid = ?"),
         {deliveryLine_}, cs::kCheckOrders, QStringLiteral("dbjlsub autoid=%1").arg(deliveryLine_)},
        {"a line without its document",
         QStringLiteral("insert into dbjlsub (sub_id, sub_wpid, sub_wpsl, sub_fg, sub_djlx) values (9999, ?, 1, 1, 13)"), {item_},
         cs::kCheckOrphans, {}},
        {"a ledger row without its document",
         QStringLiteral("insert into zw_zwjl (DJRQ, DWID, ZJJE, DJLX, DJID, DJBH) values (?, ?, 5, 21, 9999, 'XS9999')"),
         {day(3, 8), customer_}, cs::kCheckOrphans, {}},
        {"a duplicated number", QStringLiteral("update dbjl set djbh = (select djbh from dbjl where ID = ?) where ID = ?"),
         {firstReceipt_, secondReceipt_}, cs::kCheckNumbers, QStringLiteral("dbjl ID=%1").arg(secondReceipt_)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Each case runs inside a transaction that is rolled back after the check. Faults
        // therefore never pile up from one case to the next.
        cs::TransactionGuard copy(dm()); // the company as it was after each case
        cs::Exec(dm(), c.sql, c.params);
        const QList<cs::CheckProblem> problems = cs::CheckCompany(dm());
        // Rolled back before the assertions, so an ASSERT that leaves the loop still restores the
        // company.
        copy.rollback();
        ASSERT_FALSE(problems.isEmpty());
        // Every reported problem must carry the case's category. A fault that also trips another
        // check fails here.
        for (const cs::CheckProblem& p : problems)
            EXPECT_EQ(p.category, c.category) << describe(problems).toStdString();
        // Cases with an empty row, such as the invoice ledger, order figures and orphans, check
        // only the category.
        if (!c.row.isEmpty()) {
            EXPECT_TRUE(problems.first().rows.contains(c.row)) << describe(problems).toStdString();
        }
    }
    // After all the rollbacks, the company checks clean again.
    EXPECT_TRUE(cs::CheckCompany(dm()).isEmpty());
}

// The cost replay follows the engine across warehouses, back-dated receipts
// and a stock that runs out: the engine's own costs pass, one changed cent fails.
TEST_P(CompanyCheckTest, LineCostsFollowTheEngineThroughBackDatedPosting)
{
    SetOption(dm(), 5, true); // negative stock allowed: issues with nothing on hand take the last cost
    SetOption(dm(), 6, true); // zero prices allowed: the other issue and the overflow are priced by their cost
    // An issue of 200 is more than the 160 received in SetUp (100 + 50 + 10), so the stock runs
    // out.
    post(21, day(3, 8), {PlainLine(item_, 200, 9)});
    // Dated before every SetUp posting.
    post(11, day(2, 20), {PlainLine(item_, 10, 3)}); // back-dated: every later issue is recosted
    post(23, day(3, 9), {PlainLine(item_, 5, 0, shop_)});
    post(62, day(3, 9), {PlainLine(item_, 1, 0)});
    EXPECT_TRUE(cs::CheckCompany(dm()).isEmpty()) << describe(cs::CheckCompany(dm())).toStdString();

    cs::TransactionGuard copy(dm());
    // A change of 0.0001 to the cost of the sub_djlx 23 line must show up as exactly one line-cost
    // problem.
    cs::Exec(dm(), QStringLiteral("update dbjlsub set sub_cbj = sub_cbj + 0.0001 where sub_djlx = 23"));
    const QList<cs::CheckProblem> problems = cs::CheckCompany(dm());
    ASSERT_EQ(problems.size(), 1) << describe(problems).toStdString();
    EXPECT_EQ(problems[0].category, cs::kCheckLineCosts);
}

// The check only reads: it leaves no transaction open and changes nothing,
// and a problem list beyond its limit says how many more there are.
TEST_P(CompanyCheckTest, ReadsOnlyAndBoundsALongList)
{
    // Here count() returns a real row count. It must be the same before and after the check.
    const QString totals = QStringLiteral("select count(*) from kc_wpck");
    const int before = count(totals);
    cs::CheckCompany(dm());
    EXPECT_EQ(count(totals), before);
    cs::TransactionGuard writer(dm()); // a transaction left open would refuse this
    // 600 settlement lines for documents 90000 to 90599, none of which SetUp posted.
    for (int i = 0; i < 600; ++i)
        cs::Exec(dm(), QStringLiteral("insert into sfdsub (sub_fid, sub_zkid, sub_sfje) values (?, 0, 1)"), {90000 + i});
    const QList<cs::CheckProblem> problems = cs::CheckCompany(dm());
    writer.rollback();
    // 600 problems give 500 listed plus one closing entry that counts the remaining 100.
    ASSERT_EQ(problems.size(), 501);
    EXPECT_EQ(problems.last().text, QStringLiteral("另有 100 处同类问题未列出"));
}

CS_ON_EVERY_BACKEND(CompanyCheckTest);
