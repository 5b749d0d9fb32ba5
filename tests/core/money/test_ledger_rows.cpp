// The ledger rows: balances from each party's side, the balance before a
// document, what posting writes for documents, receipts, payments and
// invoices, the journal sequence, and the opening balances.
#include "core/db/Sql.h"
#include "core/entities/TCW_JCJL.h"
#include "core/entities/TZW_ZWJL.h"
#include "core/base/Errors.h"
#include "core/money/PartyBalances.h"
#include "core/frame/TWEXTOOL.h"
#include "core/money/LedgerWriters.h"
#include "core/money/OpeningBalances.h"
#include "core/parties/Parties.h"
#include "support/CompanyDb.h"
#include "support/Days.h"
#include "support/ErrorText.h"
#include "support/MasterData.h"

#include <QSqlRecord>
#include <functional>

using namespace cs::test;

class LedgerRowsTest : public CompanyTest {
protected:
    // A ledger row as any writer stores it; returns its AUTOID.
    int row(int partyId, int kind, int sourceId, double zjje, double jsje, const QDate& date = day(1, 1))
    {
        TZW_ZWJL r(dm());
        r.setDJRQ(date);
        r.setDWID(partyId);
        r.setZJJE(zjje);
        r.setJSJE(jsje);
        r.setDJLX(kind);
        r.setDJID(sourceId);
        r.Save();
        return r.AUTOID();
    }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    // The first row of `sql`, columns joined by '/', numbers in their shortest
    // exact form (so 0.30000000000000004 would show), whatever the backend's types.
    QString rowText(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, sql, params);
        // An empty result gives a marker text, so a failed expectation shows that the row was
        // missing.
        if (!q.next())
            return QStringLiteral("<no row>");
        QStringList out;
        for (int i = 0; i < q.record().count(); ++i) {
            bool number = false;
            // Every value is read through its text, so integer, double and decimal columns all
            // format the same way.
            const double d = q.value(i).toString().toDouble(&number);
            out << (number ? QString::number(d, 'f', QLocale::FloatingPointShortest) : q.value(i).toString());
        }
        return out.join(QLatin1Char('/'));
    }
};

TEST_P(LedgerRowsTest, BalancesAreSumsFromThePartysSide)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    const int idle = NewParty(dm(), QStringLiteral("空闲客户"), QStringLiteral("K"));
    row(customer, 0, 0, 0.1, 0);     // opening receivable
    row(customer, 21, 5, 0.2, 0);    // delivery
    row(customer, 31, 5, 0, 0.05);   // receipt with the same id as the delivery
    row(customer, 22, 6, 0, 0.0001); // return
    row(supplier, 0, 0, 0, 100.1);   // opening payable
    row(supplier, 11, 7, 0, 0.2);    // purchase receipt
    row(supplier, 32, 8, 0.1, 0);    // payment

    // Exact to the stored decimals: 0.1 + 0.2 is 0.3, not 0.30000000000000004.
    EXPECT_EQ(cs::PartyBalance(dm(), customer), 0.2499);
    // The supplier is on the payable side, jsje − zjje: 100.1 + 0.2 − 0.1 = 100.2.
    EXPECT_EQ(cs::PartyBalance(dm(), supplier), 100.2);
    // A party with no rows, or an id that no party has, gives 0 rather than an error.
    EXPECT_EQ(cs::PartyBalance(dm(), idle), 0.0);
    EXPECT_EQ(cs::PartyBalance(dm(), 999), 0.0);
}

TEST_P(LedgerRowsTest, BalanceBeforeADocumentCountsTheOpeningAndEarlierRows)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int other = NewParty(dm(), QStringLiteral("西方商场"), QStringLiteral("K"));
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    row(customer, 21, 5, 0.2, 0);
    row(other, 21, 6, 50, 0);
    row(customer, 31, 9, 0, 0.05); // a receipt whose id is also a delivery's: never "the document's row"
    row(customer, 21, 9, 0.3, 0);
    row(customer, 21, 10, 1, 0);
    row(customer, 0, 0, 0.1, 0); // an opening row written last still counts as opening
    row(supplier, 0, 0, 0, 5);
    row(supplier, 11, 20, 0, 0.2);
    row(supplier, 11, 21, 0, 3);

    // Each case names a party and one of its source ids. The expected value is the party's opening
    // row plus its rows entered before that document's row, leaving out the document's own row.
    // Since every row here has the same date, "before" means entered earlier.
    const struct {
        int party;
        int document;
        double expected;
    } cases[] = {
        {customer, 5, 0.1},                        // the first document: the opening alone
        {customer, 9, 0.25},                       // 0.1 + 0.2 − 0.05; the receipt before it counts, not its own row
        {customer, 10, 0.55},                      // the row of another party in between does not count
        {customer, 77, 0.1},                       // no ledger row: A = 0, only the opening
        {supplier, 20, 5},    {supplier, 21, 5.2}, // payable side: jsje − zjje
    };
    for (const auto& c : cases)
        EXPECT_EQ(cs::PartyBalanceBefore(dm(), c.party, c.document), c.expected) << "party " << c.party << " document " << c.document;
}

TEST_P(LedgerRowsTest, ADocumentRowHoldsTheUnpaidRemainder)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const QString rowOf = QStringLiteral("select count(*) from zw_zwjl where djlx = ? and djid = ?");
    // Amount 1000, less 50, less 200 paid at once, leaves 750, stored in zjje for a kind-21
    // document.
    cs::LedgerDocument doc{21, 40, day(3, 5), customer, QStringLiteral("XS20240305001"), QStringLiteral("三月发货"), 1000, 50, 200};
    cs::WriteDocumentLedger(dm(), doc);
    EXPECT_EQ(rowText(QStringLiteral("select djrq, dwid, zjje, jsje, zy, djbh from zw_zwjl where djlx = 21 and djid = 40")),
              QStringLiteral("2024-03-05/%1/750/0/三月发货/XS20240305001").arg(customer));

    doc.paidAtOnce = 950; // nothing left to pay: the row goes
    cs::WriteDocumentLedger(dm(), doc);
    EXPECT_EQ(count(rowOf, {21, 40}), 0);
    doc.paidAtOnce = 900; // posted again after a change
    cs::WriteDocumentLedger(dm(), doc);
    // Written twice in a row, the document still has one row, holding 1000 − 50 − 900 = 50.
    cs::WriteDocumentLedger(dm(), doc);
    EXPECT_EQ(count(rowOf, {21, 40}), 1);
    EXPECT_EQ(cs::PartyBalance(dm(), customer), 50.0);

    // 0.3 − 0.1 − 0.2 is nothing, however doubles see it.
    cs::WriteDocumentLedger(dm(), {21, 41, day(3, 5), customer, {}, {}, 0.3, 0.1, 0.2});
    EXPECT_EQ(count(rowOf, {21, 41}), 0);

    // Which column each kind raises.
    const struct {
        int kind;
        double zjje, jsje;
    } kinds[] = {{11, 0, 10}, {12, 10, 0}, {21, 10, 0}, {22, 0, 10}};
    for (const auto& k : kinds) {
        // Every kind reuses source id 50, yet each write adds its own row, because rows are keyed
        // by kind and id together.
        cs::WriteDocumentLedger(dm(), {k.kind, 50, day(3, 6), customer, {}, {}, 10, 0, 0});
        EXPECT_EQ(rowText(QStringLiteral("select zjje, jsje from zw_zwjl where djlx = ? and djid = 50"), {k.kind}),
                  QStringLiteral("%1/%2").arg(k.zjje).arg(k.jsje))
            << k.kind;
    }
    // Removal is keyed by kind and id, so only the 21/40 row goes.
    cs::RemoveDocumentLedger(dm(), 21, 40);
    EXPECT_EQ(count(rowOf, {21, 40}), 0);
    EXPECT_EQ(count(rowOf, {22, 50}), 1); // other sources stay
    EXPECT_EQ(ErrorOf([&] {
                  // Kind 13 is refused, with a message that names the kind.
                  cs::WriteDocumentLedger(dm(), {13, 1, day(3, 5), customer, {}, {}, 1, 0, 0});
              }),
              QStringLiteral("错误:单据类型 13 不记应收应付账"));
}

TEST_P(LedgerRowsTest, ReceiptsAndPaymentsWriteBothLedgersAndTheirJournal)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    // A delivery with the receipt's id: its rows must survive the receipt's removal.
    const cs::LedgerDocument delivery{21, 7, day(3, 1), customer, {}, {}, 100, 0, 0};
    cs::WriteDocumentLedger(dm(), delivery);
    cs::WriteDocumentJournal(dm(), delivery, {{3, 1, 100, 100}});

    const cs::LedgerPayment receipt{31, 7, day(3, 5), customer, QStringLiteral("SK001"), QStringLiteral("货款"), 500, 10};
    // A receipt writes three rows: one in zw_zwjl with amount plus discount, one in zw_zwjlf (the
    // table invoices also write) with the amount alone, and one journal row in cw_jcjl.
    cs::WritePaymentLedger(dm(), receipt);
    cs::WritePaymentLedger(dm(), receipt); // posted again: still one row each
    // 500 + 10 discount = 510 in zw_zwjl, while zw_zwjlf holds only the 500. That is why the
    // invoice-book detail leaves discounts out.
    EXPECT_EQ(scalar(QStringLiteral("select jsje from zw_zwjl where djlx = 31 and djid = 7")).toDouble(), 510.0);
    EXPECT_EQ(scalar(QStringLiteral("select jsje from zw_zwjlf where djlx = 31 and djid = 7")).toDouble(), 500.0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl where djlx = 31 and fid = 7")), 1);
    // The journal row is expected to carry wpid −2 and a fixed summary instead of an item line.
    EXPECT_EQ(rowText(QStringLiteral("select skje, yhje, wpid, zysm, dwid from cw_jcjl where djlx = 31")),
              QStringLiteral("500/10/-2/销售收款/%1").arg(customer));

    const cs::LedgerPayment payment{32, 8, day(3, 6), supplier, QStringLiteral("FK001"), QStringLiteral("还款"), 1000, 20};
    cs::WritePaymentLedger(dm(), payment);
    // A payment mirrors the receipt on the opposite columns: 1000 + 20 = 1020 in zjje, 1000 in
    // zw_zwjlf, and its journal row goes to cw_jcjl1.
    EXPECT_EQ(rowText(QStringLiteral("select zjje, jsje, zy, djbh from zw_zwjl where djlx = 32 and djid = 8")),
              QStringLiteral("1020/0/还款/FK001"));
    EXPECT_EQ(rowText(QStringLiteral("select zjje, jsje from zw_zwjlf where djlx = 32 and djid = 8")), QStringLiteral("1000/0"));
    EXPECT_EQ(rowText(QStringLiteral("select fkje, yhje, WPID, ZYSM from cw_jcjl1 where djlx = 32 and fid = 8")),
              QStringLiteral("1000/20/-2/采购付款"));

    // Removal takes only the id, yet the delivery that shares id 7 keeps both its ledger row and
    // its journal row.
    cs::RemovePaymentLedger(dm(), 7);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjl where djid = 7")), 1); // the delivery's
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjlf where djid = 7")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl where fid = 7 and djlx = 21")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl where fid = 7")), 1);
    // The payment writer refuses kind 21.
    EXPECT_EQ(ErrorOf([&] {
                  cs::WritePaymentLedger(dm(), {21, 9, day(3, 5), customer, {}, {}, 1, 0});
              }),
              QStringLiteral("错误:单据类型 21 不是收款单或付款单"));
}

TEST_P(LedgerRowsTest, JournalRowsTakeTheSequenceOfTheirDay)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    // Reads the lsh of a document's journal rows in ID order, as text, so the long values compare
    // exactly.
    const auto sequences = [&](const QString& table, int fid) {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select lsh from %1 where fid = ? order by ID").arg(table), {fid});
        QStringList out;
        while (q.next())
            out << QString::number(q.value(0).toLongLong());
        return out.join(QLatin1Char(' '));
    };
    cs::WriteDocumentJournal(dm(), {21, 1, day(3, 5), customer, {}, QStringLiteral("发货"), 0, 0, 0},
                             {{3, 2, 0.05, 0.1}, {4, 1, 0.2, 0.2}});
    cs::WriteDocumentJournal(dm(), {22, 2, day(3, 5), customer, {}, {}, 0, 0, 0}, {{3, 1, 0.05, 0.05}});
    cs::WriteDocumentJournal(dm(), {21, 3, day(3, 4), customer, {}, {}, 0, 0, 0}, {{3, 1, 1, 1}}); // back-dated
    cs::WriteDocumentJournal(dm(), {11, 4, day(3, 5), supplier, {}, {}, 0, 0, 0}, {{3, 5, 0, 7.5}});
    // lsh is the date as yyyyMMdd followed by a five-digit count within that day and table. The
    // two lines of document 1 take 1 and 2, the return on the same day takes 3, and the back-dated
    // 4 March line starts again at 1.
    EXPECT_EQ(sequences(QStringLiteral("cw_jcjl"), 1), QStringLiteral("2024030500001 2024030500002"));
    EXPECT_EQ(sequences(QStringLiteral("cw_jcjl"), 2), QStringLiteral("2024030500003"));
    EXPECT_EQ(sequences(QStringLiteral("cw_jcjl"), 3), QStringLiteral("2024030400001"));
    EXPECT_EQ(sequences(QStringLiteral("cw_jcjl1"), 4), QStringLiteral("2024030500001")); // its own sequence

    // Quantities, prices and amounts go to the columns of their kind.
    const QString sales
        = QStringLiteral("select djrq, dwid, wpid, zysm, fhsl, fhdj, fhje, thsl, thdj, thje from cw_jcjl where fid = ? and wpid = 3");
    // A line is item, quantity, price, amount. A delivery fills fhsl, fhdj and fhje with 2, 0.05
    // and 0.1, and the return columns stay 0.
    EXPECT_EQ(rowText(sales, {1}), QStringLiteral("2024-03-05/%1/3/发货/2/0.05/0.1/0/0/0").arg(customer));
    // A return fills the th columns instead, and its empty summary stays empty.
    EXPECT_EQ(rowText(sales, {2}), QStringLiteral("2024-03-05/%1/3//0/0/0/1/0.05/0.05").arg(customer));
    const QString purchases = QStringLiteral("select dwid, WPID, cgrksl, cgrkje, cgthsl, cgthje from cw_jcjl1 where fid = 4 and djlx = ?");
    // Purchase rows keep the quantity and amount only, with no price.
    EXPECT_EQ(rowText(purchases, {11}), QStringLiteral("%1/3/5/7.5/0/0").arg(supplier));
    // A kind-12 return with the same id 4 adds its own row in cw_jcjl1, next to the purchase row.
    cs::WriteDocumentJournal(dm(), {12, 4, day(3, 5), supplier, {}, {}, 0, 0, 0}, {{3, 2, 0, 3}});
    EXPECT_EQ(rowText(purchases, {12}), QStringLiteral("%1/3/0/0/2/3").arg(supplier));

    // Posting again replaces the document's rows; unposting removes them.
    cs::WriteDocumentJournal(dm(), {21, 1, day(3, 5), customer, {}, {}, 0, 0, 0}, {{3, 3, 1, 3}});
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl where fid = 1")), 1);
    // Removal is keyed by kind and id, so only the kind-11 rows of id 4 go.
    cs::RemoveDocumentJournal(dm(), 11, 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl1 where fid = 4")), 1); // the return stays
}

TEST_P(LedgerRowsTest, AnInvoiceReplacesItsLedgerRowAndJournalLines)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    // true marks a sales invoice: its ledger row raises zjje and its lines go to cw_jcjl as kind
    // 210. The purchase invoice further down uses false, which gives jsje and cw_jcjl1 with kind
    // 110.
    cs::LedgerInvoice sales{
        5, true, day(3, 8), customer, QStringLiteral("KP001"), QStringLiteral("三月发票"), 300, {{3, 0, 0, 100}, {4, 0, 0, 200}}};
    cs::WriteInvoiceLedger(dm(), sales);
    // Invoice rows are stored with djlx 0 and the invoice id as djid.
    EXPECT_EQ(scalar(QStringLiteral("select zjje from zw_zwjlf where djlx = 0 and djid = 5")).toDouble(), 300.0);
    EXPECT_EQ(scalar(QStringLiteral("select zy from zw_zwjlf where djlx = 0 and djid = 5")).toString(), QStringLiteral("销售开票"));
    EXPECT_EQ(scalar(QStringLiteral("select sum(kpje) from cw_jcjl where djlx = 210 and fid = 5")).toDouble(), 300.0);

    sales.amount = 100; // saved again with one line fewer
    sales.lines.removeLast();
    // Saving again replaces the earlier rows rather than adding to them, leaving one ledger row of
    // the new 100 and one journal line.
    cs::WriteInvoiceLedger(dm(), sales);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjlf where djid = 5")), 1);
    EXPECT_EQ(scalar(QStringLiteral("select zjje from zw_zwjlf where djid = 5")).toDouble(), 100.0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl where fid = 5")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjl")), 0); // the document ledger is not the invoices'

    cs::WriteInvoiceLedger(dm(), {6, false, day(3, 9), supplier, QStringLiteral("KP002"), {}, 80, {{3, 0, 0, 80}}});
    EXPECT_EQ(scalar(QStringLiteral("select jsje from zw_zwjlf where djlx = 0 and djid = 6")).toDouble(), 80.0);
    EXPECT_EQ(scalar(QStringLiteral("select zy from zw_zwjlf where djid = 6")).toString(), QStringLiteral("采购开票"));
    EXPECT_EQ(scalar(QStringLiteral("select kpje from cw_jcjl1 where djlx = 110 and fid = 6")).toDouble(), 80.0);

    // Clears the sales invoice's ledger row and journal lines and leaves the purchase invoice 6
    // alone.
    cs::RemoveInvoiceLedger(dm(), 5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjlf where djid = 5")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cw_jcjl1 where fid = 6")), 1);
}

TEST_P(LedgerRowsTest, RowsAreStoredAlikeOnBothBackends)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    TZW_ZWJL r(dm());
    r.setDJRQ(day(3, 5));
    r.setDWID(customer);
    r.setZJJE(0.12345); // half away from zero at the 4th decimal
    // Rounding half away from zero applies to negatives as well, so −0.00005 is stored as −0.0001.
    r.setJSJE(-0.00005);
    // A summary of 120 identical characters is cut to 100.
    r.setZY(QString(120, QChar(0x8D26)));
    r.Save();
    // Reloads the row by AUTOID to see what the database actually kept.
    TZW_ZWJL back(dm(), r.AUTOID());
    ASSERT_TRUE(back.loaded());
    EXPECT_EQ(back.ZJJE(), 0.1235);
    EXPECT_EQ(back.JSJE(), -0.0001);
    EXPECT_EQ(back.ZY().size(), 100);
    EXPECT_EQ(back.DJRQ(), day(3, 5));

    TCW_JCJL j(dm());
    // Both entities refuse to save a row that has no date.
    EXPECT_EQ(ErrorOf([&] { j.Save(); }), QStringLiteral("错误:登记日期不能为空"));
    TZW_ZWJL undated(dm());
    EXPECT_EQ(ErrorOf([&] { undated.Save(); }), QStringLiteral("错误:登记日期不能为空"));
}

TEST_P(LedgerRowsTest, OpeningBalancesAreWrittenAndReplaced)
{
    const int group = NewParty(dm(), QStringLiteral("华东客户"), QStringLiteral("K"));
    const QString groupCode = PartyCode(dm(), group);
    const int customer = NewParty(dm(), QStringLiteral("上海商场"), QStringLiteral("K"), {.parentCode = groupCode});
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    const QString openingRows = QStringLiteral("select count(*) from zw_zwjl where dwid = ? and djlx = 0 and djid = 0");
    row(customer, 21, 3, 40, 0); // a delivery is no opening row

    // Writes the opening as a djlx 0, djid 0 row dated with the server's date and with no document
    // number. The balance becomes 40 + 0.1 − 0.2 = 39.9.
    cs::SaveOpeningBalance(dm(), customer, 0.1, 0.2);
    ASSERT_EQ(count(openingRows, {customer}), 1);
    const int autoid = scalar(QStringLiteral("select autoid from zw_zwjl where dwid = ? and djlx = 0"), {customer}).toInt();
    TZW_ZWJL opening(dm(), autoid);
    EXPECT_EQ(opening.ZJJE(), 0.1);
    EXPECT_EQ(opening.JSJE(), 0.2);
    EXPECT_EQ(opening.DJRQ(), TWEXTOOL(dm()).ServerDate());
    EXPECT_EQ(opening.DJBH(), QString());
    EXPECT_EQ(cs::PartyBalance(dm(), customer), 39.9);

    // Replaced in place, keeping its summary; a second stray opening row goes.
    cs::Exec(dm(), QStringLiteral("update zw_zwjl set zy = '上年结转' where autoid = ?"), {autoid});
    row(customer, 0, 0, 7, 0);
    // The original row is updated in place, keeping the same autoid and summary, and the stray row
    // is removed. The balance becomes 40 + 1000.5 = 1040.5.
    cs::SaveOpeningBalance(dm(), customer, 1000.5, 0);
    EXPECT_EQ(count(openingRows, {customer}), 1);
    TZW_ZWJL replaced(dm(), autoid);
    ASSERT_TRUE(replaced.loaded());
    EXPECT_EQ(replaced.ZY(), QStringLiteral("上年结转"));
    EXPECT_EQ(cs::PartyBalance(dm(), customer), 1040.5);

    cs::SaveOpeningBalance(dm(), customer, 0, 0); // a zero row stays
    EXPECT_EQ(count(openingRows, {customer}), 1);
    // An unknown party is refused, and no row is written for it.
    EXPECT_EQ(ErrorOf([&] { cs::SaveOpeningBalance(dm(), 999, 1, 0); }), QStringLiteral("错误:单位不存在"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from zw_zwjl where dwid = 999")), 0);

    // The list: one level of one kind, each party with its opening row.
    cs::SaveOpeningBalance(dm(), supplier, 0, 12.5);
    // Listing K at the top level gives only the group, because the customer sits under it. The
    // group has no opening row, so its zjje is null.
    cs::DataSet top = cs::OpeningBalanceList(dm(), QStringLiteral("K"));
    ASSERT_EQ(top.recordCount(), 1);
    EXPECT_EQ(top.value(0, QStringLiteral("ID")).toInt(), group);
    EXPECT_EQ(top.value(0, QStringLiteral("dw_SFXJ")).toString(), QStringLiteral("*"));
    EXPECT_TRUE(top.value(0, QStringLiteral("zjje")).isNull());
    cs::DataSet members = cs::OpeningBalanceList(dm(), QStringLiteral("K"), groupCode);
    ASSERT_EQ(members.recordCount(), 1);
    EXPECT_EQ(members.value(0, QStringLiteral("ID")).toInt(), customer);
    // The member's opening row from the 0, 0 save reads 0, not null.
    EXPECT_EQ(members.value(0, QStringLiteral("zjje")).toDouble(), 0.0);
    cs::DataSet suppliers = cs::OpeningBalanceList(dm(), QStringLiteral("G"));
    ASSERT_EQ(suppliers.recordCount(), 1);
    // The supplier's 12.5 payable opening is stored in jsje.
    EXPECT_EQ(suppliers.value(0, QStringLiteral("jsje")).toDouble(), 12.5);
}

CS_ON_EVERY_BACKEND(LedgerRowsTest);
