// Invoices: billing delivered and received lines, the invoiced quantities of
// those lines, the invoice ledger rows and what the invoice screens list,
// the refusals (nothing written, not even a number) and two clients billing
// one line at once.
#include "../inventory/test_posting_fixture.h"
#include "core/db/TransactionGuard.h"
#include "core/money/LedgerQueries.h"
#include "core/trade/InvoiceCommands.h"
#include "core/trade/InvoiceDraft.h"
#include "core/trade/InvoicePrintData.h"
#include "core/trade/InvoiceQueries.h"
#include "support/CompanyCheck.h"

#include "support/TwoClients.h"

#include <functional>

using namespace cs::test;

// Adds a posted delivery to bill. Its helpers read back what a save or delete leaves in the source
// lines, the ledger and the journals.
class InvoicesTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        // A skipped base setup leaves no company to post into, so nothing more is written.
        if (IsSkipped())
            return;
        // Stock for the deliveries; a delivery of two lines, 10 and 5.
        post(11, QDate(2024, 3, 1), {PlainLine(item_, 100, 5)});
        // Type 11 puts 100 at 5 in stock so that type 21 can deliver two lines, 10 at 8 and 5 at
        // 9; the tests bill against these figures.
        delivery_ = post(21, QDate(2024, 3, 2), {PlainLine(item_, 10, 8), PlainLine(item_, 5, 9)});
        const auto ids = lineIds(delivery_);
        first_ = ids[0];
        second_ = ids[1];
    }

    QVector<int> lineIds(int documentId)
    {
        QVector<int> out;
        QSqlQuery q(dm().adoc);
        // Lines are ordered by line number, then autoid, so ids[0] is the 10-unit line and ids[1]
        // the 5-unit one.
        cs::Exec(q, QStringLiteral("select autoid from dbjlsub where sub_id = ? order by sub_xh1, autoid"), {documentId});
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    cs::InvoiceLine billing(int sourceLine, double quantity, double price)
    {
        cs::InvoiceLine l;
        l.itemId = item_;
        l.sourceLineId = sourceLine;
        l.quantity = quantity;
        l.price = price;
        // The amount is quantity × price, so each line is consistent, e.g. 4 at 8 gives 32.
        l.amount = quantity * price;
        return l;
    }
    // Sales bill the customer and purchases the supplier. An id of 0 saves a new invoice; any
    // other id resaves that invoice.
    cs::InvoiceHeader invoiceHeader(bool sales = true, int id = 0)
    {
        cs::InvoiceHeader h;
        h.id = id;
        h.sales = sales;
        h.partyId = sales ? customer_ : supplier_;
        h.date = QDate(2024, 3, 5);
        h.remark = QStringLiteral("三月");
        return h;
    }
    int invoice(const QVector<cs::InvoiceLine>& lines, bool sales = true, int id = 0)
    {
        return cs::SaveInvoice(dm(), invoiceHeader(sales, id), lines);
    }
    // "invoiced quantity/amount" of a document line.
    QString invoiced(int autoid)
    {
        // Returns sub_kpsl and sub_kpje joined as "quantity/amount", e.g. "4/32" after billing 4
        // of the first line at 8.
        return QStringLiteral("%1/%2")
            .arg(scalar(QStringLiteral("select sub_kpsl from dbjlsub where autoid = ?"), {autoid}))
            .arg(scalar(QStringLiteral("select sub_kpje from dbjlsub where autoid = ?"), {autoid}));
    }
    // What "选单" offers: source line → quantity not yet invoiced.
    QMap<int, double> offered(bool sales = true)
    {
        QMap<int, double> out;
        // Keyed by source line id with the quantity still open, so a fully billed line drops out
        // of the map.
        cs::DataSet d = cs::InvoiceSourceLines(dm(), sales, sales ? customer_ : supplier_);
        for (int r = 0; r < d.recordCount(); ++r)
            out[d.value(r, QStringLiteral("autoid")).toInt()] = d.value(r, QStringLiteral("kpsl")).toDouble();
        return out;
    }
    QString ledgerRows(int invoiceId)
    {
        QStringList out;
        QSqlQuery q(dm().adoc);
        // Reads only the DJLX 0 rows of this invoice as first amount/second amount/summary. A sale
        // fills the first amount (93/0) and a purchase the second (0/116).
        cs::Exec(q, QStringLiteral("select ZJJE, JSJE, ZY, DJBH from zw_zwjlf where DJLX = 0 and DJID = ? order by AUTOID"), {invoiceId});
        while (q.next())
            out << QStringLiteral("%1/%2/%3").arg(q.value(0).toDouble()).arg(q.value(1).toDouble()).arg(q.value(2).toString());
        return out.join(QLatin1Char(';'));
    }
    QString journalAmounts(const QString& table, int kind, int invoiceId)
    {
        QStringList out;
        QSqlQuery q(dm().adoc);
        // The table name goes into the SQL text because it differs by side: cw_jcjl with kind 210
        // for sales, cw_jcjl1 with 110 for purchases. Amounts come back one per line in ID order.
        cs::Exec(q, QStringLiteral("select kpje from %1 where djlx = ? and fid = ? order by ID").arg(table), {kind, invoiceId});
        while (q.next())
            out << QString::number(q.value(0).toDouble());
        return out.join(QLatin1Char(','));
    }

    int delivery_ = 0, first_ = 0, second_ = 0;
};

TEST_P(InvoicesTest, PartThenTheRestThenDeletingGivesTheQuantitiesBack)
{
    // Invoice a bills 4 of the first line at 8: 32 invoiced, with 6 and 5 still offered.
    const int a = invoice({billing(first_, 4, 8)});
    EXPECT_EQ(invoiced(first_), QStringLiteral("4/32"));
    EXPECT_EQ(offered(), (QMap<int, double>{{first_, 6}, {second_, 5}}));

    // Invoice b bills the remaining 6 and all 5, so nothing is left to offer.
    const int b = invoice({billing(first_, 6, 8), billing(second_, 5, 9)});
    EXPECT_EQ(invoiced(first_), QStringLiteral("10/80"));
    EXPECT_EQ(invoiced(second_), QStringLiteral("5/45"));
    EXPECT_TRUE(offered().isEmpty());

    // The header's amount is the lines' sum whatever the caller sent; the
    // source document's number and ID come from the line.
    const cs::StoredInvoice stored = cs::LoadInvoice(dm(), b);
    // 93 = 6×8 + 5×9, b's lines alone.
    EXPECT_EQ(stored.header.amount, 93);
    ASSERT_EQ(stored.lines.size(), 2);
    EXPECT_EQ(stored.lines[0].sourceId, delivery_);
    EXPECT_FALSE(stored.lines[0].sourceNumber.isEmpty());
    EXPECT_EQ(stored.lines[1].itemNo, QStringLiteral("A01"));
    EXPECT_EQ(ledgerRows(b), QStringLiteral("93/0/销售开票"));
    // One journal amount per invoice line: 48 and 45.
    EXPECT_EQ(journalAmounts(QStringLiteral("cw_jcjl"), 210, b), QStringLiteral("48,45"));
    const cs::DocumentPrint print = cs::InvoicePrintData(dm(), b);
    EXPECT_EQ(print.templateName, QStringLiteral("开票单.rmf"));
    EXPECT_EQ(print.data.variables.value(QStringLiteral("大写金额")).toString(), QStringLiteral("玖拾叁元整"));
    EXPECT_EQ(print.data.tables.value(QStringLiteral("明细")).size(), 2);

    // An invoiced delivery cannot be unposted.
    EXPECT_EQ(ErrorOf([&] { cs::UnpostDocumentCommand(dm(), delivery_); }), ErrorText(QStringLiteral("已经有开票单据发生了，故不能反审")));

    // Deleting b takes its quantities off both lines, back to what a left. It removes b's lines,
    // ledger row and journal rows; a's ledger row stays.
    cs::DeleteInvoice(dm(), b);
    EXPECT_EQ(invoiced(first_), QStringLiteral("4/32"));
    EXPECT_EQ(invoiced(second_), QStringLiteral("0/0"));
    EXPECT_EQ(offered(), (QMap<int, double>{{first_, 6}, {second_, 5}}));
    EXPECT_EQ(ledgerRows(b), QString());
    EXPECT_EQ(journalAmounts(QStringLiteral("cw_jcjl"), 210, b), QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from KPSUB where FID = ?"), {b}), 0);
    EXPECT_EQ(ledgerRows(a), QStringLiteral("32/0/销售开票"));
}

// "选单" on the screens' draft: the rows bill what is left at the line's price.
TEST_P(InvoicesTest, PickedSourceLinesBillWhatIsLeft)
{
    invoice({billing(first_, 4, 8)});
    cs::DocumentDraft draft(210);
    // After two source rows are taken the draft holds exactly two, so the blank starting row does
    // not remain as a third.
    draft.appendRow(); // the empty row a new grid shows
    draft.header.partyId = customer_;
    draft.header.date = QDate(2024, 3, 6);
    const cs::DataSet source = cs::InvoiceSourceLines(dm(), true, customer_);
    ASSERT_EQ(source.recordCount(), 2);
    EXPECT_EQ(cs::TakeSourceLines(draft, source, {0, 1}), 0);
    ASSERT_EQ(draft.rowCount(), 2);
    // The first line has 6 of 10 left after the earlier invoice of 4. Billed at its price of 8,
    // that gives 48.
    EXPECT_EQ(draft.row(0).line.quantity, 6);
    EXPECT_EQ(draft.row(0).line.amount, 48);
    EXPECT_EQ(draft.row(1).itemNo, QStringLiteral("A01"));
    const int id = cs::SaveInvoiceDraft(dm(), draft);
    EXPECT_TRUE(offered().isEmpty());
    cs::DocumentDraft shown(210);
    cs::LoadInvoiceDraft(dm(), shown, id);
    // The loaded total is 48 + 45 = 93.
    EXPECT_EQ(shown.header.total, 93);
    ASSERT_EQ(shown.rowCount(), 2);
    // The loaded row keeps its link to the delivery line and the source number D2.
    EXPECT_EQ(shown.row(1).line.linkedLineId, second_);
    EXPECT_EQ(shown.row(1).line.orderNumber, QStringLiteral("D2"));
}

TEST_P(InvoicesTest, SavingAgainWithALineFewerLowersTheSourceAndRewritesTheOneLedgerRow)
{
    // The first line billed twice on one invoice adds up: 3 + 2 = 5, at 8 that is 40.
    const int id = invoice({billing(first_, 3, 8), billing(first_, 2, 8), billing(second_, 1, 9)});
    EXPECT_EQ(invoiced(first_), QStringLiteral("5/40"));
    // Resaving the same id without the 2-unit line lowers the first line to 3/24. The one ledger
    // row becomes 24 + 9 = 33, and KP still holds a single invoice.
    invoice({billing(first_, 3, 8), billing(second_, 1, 9)}, true, id);
    EXPECT_EQ(invoiced(first_), QStringLiteral("3/24"));
    EXPECT_EQ(invoiced(second_), QStringLiteral("1/9"));
    EXPECT_EQ(ledgerRows(id), QStringLiteral("33/0/销售开票"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from KP")), 1);
    EXPECT_EQ(journalAmounts(QStringLiteral("cw_jcjl"), 210, id), QStringLiteral("24,9"));
}

TEST_P(InvoicesTest, PurchaseInvoicesAndFreeLinesInTheLedgerByInvoices)
{
    // Receipt of 10 at 11.3, 113, to bill on the purchase side. The line with source 0 is billed
    // freely: 2 at 1.5 = 3.
    const int receipt = lineIds(post(11, QDate(2024, 3, 3), {PlainLine(item_, 10, 11.3)}))[0];
    cs::InvoiceLine free = billing(0, 2, 1.5);
    const int buy = invoice({billing(receipt, 10, 11.3), free}, false);
    EXPECT_EQ(invoiced(receipt), QStringLiteral("10/113"));
    // 113 + 3 = 116, in the second amount column because this is a purchase.
    EXPECT_EQ(ledgerRows(buy), QStringLiteral("0/116/采购开票"));
    EXPECT_EQ(journalAmounts(QStringLiteral("cw_jcjl1"), 110, buy), QStringLiteral("113,3"));
    // Only the receipt line records an invoiced quantity; the free line has no source line to
    // update.
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_kpsl <> 0")), 1);

    const int sell = invoice({billing(first_, 10, 8)});
    // The invoice-based summary and detail ("应收应付账款").
    cs::DataSet summary = cs::LedgerSummary(dm(), cs::LedgerBook::Invoices, QStringLiteral("00000"));
    const int c = summary.locate(QStringLiteral("ID"), customer_);
    const int s = summary.locate(QStringLiteral("ID"), supplier_);
    ASSERT_GE(c, 0);
    ASSERT_GE(s, 0);
    EXPECT_EQ(summary.value(c, QStringLiteral("ysje")).toDouble(), 80);
    EXPECT_EQ(summary.value(s, QStringLiteral("yfje")).toDouble(), 116);
    cs::DataSet detail = cs::PartyLedgerDetail(dm(), cs::LedgerBook::Invoices, customer_);
    ASSERT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.value(0, QStringLiteral("DJID")).toInt(), sell);

    // What is left to invoice per party: sales 10×8 + 5×9 delivered, 80 invoiced.
    cs::DataSet left = cs::UninvoicedSummary(dm(), true);
    ASSERT_EQ(left.recordCount(), 1);
    // 125 = 10×8 + 5×9 delivered, of which 80 is invoiced and 45 left.
    EXPECT_EQ(left.value(0, QStringLiteral("sxje")).toDouble(), 125);
    EXPECT_EQ(left.value(0, QStringLiteral("kpje")).toDouble(), 80);
    EXPECT_EQ(left.value(0, QStringLiteral("wkpje")).toDouble(), 45);
    // Purchases: 100×5 + 113 received, 116 invoiced (the free line counts too).
    cs::DataSet bought = cs::UninvoicedSummary(dm(), false);
    ASSERT_EQ(bought.recordCount(), 1);
    // 497 = 613 received (100×5 + 113) less the 116 invoiced.
    EXPECT_EQ(bought.value(0, QStringLiteral("wkpje")).toDouble(), 497);
    // A filter text of 甲 keeps the one supplier row and 乙 keeps none.
    EXPECT_EQ(cs::UninvoicedSummary(dm(), false, QStringLiteral("甲")).recordCount(), 1);
    EXPECT_EQ(cs::UninvoicedSummary(dm(), false, QStringLiteral("乙")).recordCount(), 0);

    cs::DataSet list = cs::InvoiceList(dm(), false, QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.value(0, QStringLiteral("dw_mc")).toString(), QStringLiteral("供应商甲"));
    // The sales invoice is dated 2024-03-05, so a list starting on the 6th is empty.
    EXPECT_EQ(cs::InvoiceList(dm(), true, QDate(2024, 3, 6), QDate(2024, 3, 31)).recordCount(), 0);
}

TEST_P(InvoicesTest, RefusalsWriteNothingNotEvenANumber)
{
    // Sets the baseline every refusal must leave as it is: one KP row, one KPSUB row, 4/32 on the
    // first line and one ledger row.
    invoice({billing(first_, 4, 8)});
    // save rather than post leaves this delivery unposted, for the "not posted" case.
    const int unposted = lineIds(save(21, QDate(2024, 3, 4), {PlainLine(item_, 3, 8)}))[0];
    const int otherCustomer = NewParty(dm(), QStringLiteral("客户丙"), QStringLiteral("K"));
    const int region = NewParty(dm(), QStringLiteral("华东客户"), QStringLiteral("K"));
    // Giving 华东客户 a child party makes it a category, which an invoice refuses as its party.
    NewParty(dm(), QStringLiteral("华东分店"), QStringLiteral("K"), {.parentCode = PartyCode(dm(), region)});
    struct Case {
        const char* what;
        std::function<void(cs::InvoiceHeader&, QVector<cs::InvoiceLine>&)> arrange;
        QString error;
    };
    const QVector<Case> cases = {
        {"beyond what is left", [&](auto&, auto& l) { l = {billing(first_, 6.0001, 8)}; },
         QStringLiteral("开票数量 6.0001 超过了来源单据 D2 的未开票数量 6")},
        {"one line twice",
         [&](auto&, auto& l) {
             // After the baseline's 4, this line has 6 left. The invoice's own first line takes 4,
             // leaving 2, so 3 is refused.
             l = {billing(first_, 4, 8), billing(first_, 3, 8)};
         },
         QStringLiteral("开票数量 3 超过了来源单据 D2 的未开票数量 2")},
        {"zero quantity", [&](auto&, auto& l) { l = {billing(first_, 0, 8)}; }, QStringLiteral("开票数量不能为零")},
        {"zero amount", [&](auto&, auto& l) { l = {billing(first_, 1, 0)}; }, QStringLiteral("开票金额不能为零")},
        {"no lines", [&](auto&, auto& l) { l = {}; }, QStringLiteral("开票金额不能为零")},
        {"another party",
         [&](auto& h, auto& l) {
             h.partyId = otherCustomer;
             l = {billing(first_, 1, 8)};
         },
         QStringLiteral("来源单据 D2 的单位与开票单位不一致")},
        {"no party", [&](auto& h, auto&) { h.partyId = 0; }, QStringLiteral("单位名称不能为空!!!")},
        {"a category as party", [&](auto& h, auto&) { h.partyId = region; },
         QStringLiteral("单位名称 华东客户 是类别(有下级单位)，不能用在单据上")},
        {"tax rate 100", [&](auto&, auto& l) { l[0].taxRate = 100; }, QStringLiteral("税率(%)须在 0 到 100 之间(不含 100)")},
        {"negative tax rate", [&](auto&, auto& l) { l[0].taxRate = -13; }, QStringLiteral("税率(%)须在 0 到 100 之间(不含 100)")},
        {"no date", [&](auto& h, auto&) { h.date = {}; }, QStringLiteral("开票日期不能为空!!!")},
        {"not posted", [&](auto&, auto& l) { l = {billing(unposted, 1, 8)}; }, QStringLiteral("选择的销售订单没有审核，故不能保存")},
        {"a delivery on a purchase invoice",
         [&](auto& h, auto& l) {
             h.sales = false;
             h.partyId = customer_;
             l = {billing(first_, 1, 8)};
         },
         QStringLiteral("来源单据 D2 不是采购入库单，不能开采购发票")},
        {"remark too long", [&](auto& h, auto&) { h.remark = QString(51, QLatin1Char('x')); }, QStringLiteral("备注不能超过50个字")},
        {"amount beyond the column", [&](auto&, auto& l) { l[0].amount = 1e15; }, QStringLiteral("开票金额超出了允许的范围")},
        {"unknown item",
         [&](auto&, auto& l) {
             l = {billing(0, 1, 8)};
             l[0].itemId = 9999;
         },
         QStringLiteral("此物料代号不存在")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cs::InvoiceHeader h = invoiceHeader();
        // Each case starts from one valid line of 1 at 8, so a header-only change fails on its own
        // check.
        QVector<cs::InvoiceLine> lines{billing(first_, 1, 8)};
        c.arrange(h, lines);
        EXPECT_EQ(ErrorOf([&] { cs::SaveInvoice(dm(), h, lines); }), ErrorText(c.error));
        EXPECT_EQ(count(QStringLiteral("select count(*) from KP")), 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from KPSUB")), 1);
        EXPECT_EQ(invoiced(first_), QStringLiteral("4/32"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjlf")), 1);
    }
    // The refusals took no number: the next invoice follows the first.
    const cs::StoredInvoice next = cs::LoadInvoice(dm(), invoice({billing(first_, 1, 8)}));
    // The refusals took no number, so the next invoice ends in 002.
    EXPECT_TRUE(next.header.number.endsWith(QStringLiteral("002"))) << next.header.number.toStdString();
    // Saving an invoice under a number already in use is refused.
    cs::InvoiceHeader twice = invoiceHeader();
    twice.number = next.header.number;
    EXPECT_EQ(ErrorOf([&] { cs::SaveInvoice(dm(), twice, {billing(first_, 1, 8)}); }),
              ErrorText(QStringLiteral("单据编号 %1 已经存在，不能保存").arg(next.header.number)));
    EXPECT_EQ(ErrorOf([&] { cs::DeleteInvoice(dm(), 999); }), ErrorText(QStringLiteral("单据不存在")));
}

// Two clients bill the same delivery line in full at once: the writer rule
// lets one through, the other sees the first's quantities and is refused.
TEST_P(InvoicesTest, TwoClientsBillingOneLineTogetherCannotOverInvoiceIt)
{
    // Each client saves 2 of the first line per run, and five saves of 2 fill its 10 exactly. The
    // text passed is the refusal a client may meet when the other got there first.
    const TwoClientsResult race = RunTwoClients(
        config_, 5, [&](Tdm& conn, int) { cs::SaveInvoice(conn, invoiceHeader(), {billing(first_, 2, 8)}); },
        QStringLiteral("超过了来源单据"));
    EXPECT_TRUE(race.unexpected[0].isEmpty()) << race.unexpected[0].toStdString();
    EXPECT_TRUE(race.unexpected[1].isEmpty()) << race.unexpected[1].toStdString();
    EXPECT_EQ(race.done, 5);
    // 10/80 and five distinct numbers show the line was not billed past 10 and no two invoices
    // shared a number.
    EXPECT_EQ(invoiced(first_), QStringLiteral("10/80"));
    EXPECT_EQ(count(QStringLiteral("select count(distinct djbh) from KP")), 5);
    ExpectCompanyChecksClean(dm());
}

CS_ON_EVERY_BACKEND(InvoicesTest);

// The grid arithmetic of both invoice screens, through the screens' draft.
TEST(InvoiceArithmetic, EditedCellsAndWhatFollows)
{
    using cs::LineField;
    struct Case {
        const char* what;
        bool sales;
        LineField field;
        double value;
        double quantity, price, rate, exTax, amount; // after the edit
    };
    // Every case starts from 10 at 11.3 with 13 %: 不含税 10, amount 113.
    const Case cases[] = {
        {"quantity", true, LineField::Quantity, 4, 4, 11.3, 13, 10, 45.2},
        {"price", true, LineField::Price, 22.6, 10, 22.6, 13, 20, 226},
        {"rate", false, LineField::TaxRate, 0, 10, 11.3, 0, 11.3, 113},
        {"sales price excl. tax changes nothing else", true, LineField::PriceExTax, 9, 10, 11.3, 13, 9, 113},
        {"purchase price excl. tax", false, LineField::PriceExTax, 20, 10, 22.6, 13, 20, 226},
        {"purchase amount", false, LineField::Amount, 226, 10, 22.6, 13, 20, 226},
        {"sales amount is read-only", true, LineField::Amount, 500, 10, 11.3, 13, 10, 113},
        {"no discount on an invoice", false, LineField::Discount, 0.5, 10, 11.3, 13, 10, 113},
        {"rounded to four places", true, LineField::Price, 1.0 / 3, 10, 0.3333, 13, 0.295, 3.333},
    };
    // Prices include tax and the before-tax price is price / (1 + rate / 100): 22.6 gives 20, and
    // 0.3333 gives 0.29496, which rounds to 0.295. Amount is quantity × price, so 4 × 11.3 = 45.2.
    // Purchases can be driven from the before-tax price or the amount (20 → 22.6 → 226); on sales
    // these edits leave the other cells as they were.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cs::DocumentDraft draft(c.sales ? 210 : 110);
        cs::DraftRow row;
        row.line.itemId = 1;
        row.line.quantity = 10;
        row.line.price = 11.3;
        row.line.taxRate = 13;
        row.line.priceExTax = 10;
        row.line.amount = 113;
        draft.appendRow(row);
        draft.edit(0, c.field, c.value);
        const cs::DocumentLine& l = draft.row(0).line;
        EXPECT_DOUBLE_EQ(l.quantity, c.quantity);
        EXPECT_DOUBLE_EQ(l.price, c.price);
        EXPECT_DOUBLE_EQ(l.taxRate, c.rate);
        EXPECT_DOUBLE_EQ(l.priceExTax, c.exTax);
        EXPECT_DOUBLE_EQ(l.amount, c.amount);
    }
    // 113 typed as the amount of 10 at 13 % on a purchase invoice.
    cs::DocumentDraft purchase(110);
    cs::DraftRow row;
    row.line.quantity = 10;
    row.line.taxRate = 13;
    purchase.appendRow(row);
    // With no price, 113 typed as the amount gives 113 / 10 = 11.3, and 11.3 / 1.13 = 10 before
    // tax.
    purchase.edit(0, LineField::Amount, 113);
    EXPECT_DOUBLE_EQ(purchase.row(0).line.price, 11.3);
    EXPECT_DOUBLE_EQ(purchase.row(0).line.priceExTax, 10);
}
