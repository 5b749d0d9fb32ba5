// What the ledger screens read: the party summary per level, a party's detail
// with its running balance and numbering, and the statements of account.
#include "core/db/Sql.h"
#include "core/entities/TZW_ZWJL.h"
#include "core/base/Errors.h"
#include "core/money/LedgerPrintData.h"
#include "core/money/LedgerQueries.h"
#include "core/money/LedgerWriters.h"
#include "core/money/Statements.h"
#include "core/parties/Parties.h"
#include "print/TemplateFiles.h"
#include "print/TemplateLayout.h"
#include "support/CompanyDb.h"
#include "support/Days.h"
#include "support/ErrorText.h"
#include "support/MasterData.h"

#include <functional>

using namespace cs::test;

class LedgerReportsTest : public CompanyTest {
protected:
    // A statement printed through its template: every name the template
    // prints is filled, and the summary's totals are the rows' sums.
    QStringList printed(const QString& templateName, const cs::DataSet& rows, const QString& partyName)
    {
        // Renders the named template with the statement rows, the party name and a fixed March
        // period. It returns the text of every item on every page, in page order.
        const cs::RenderedReport r = cs::RenderTemplate(cs::LoadTemplate(templateName),
                                                        cs::LedgerPrintData(dm(), rows,
                                                                            {{QStringLiteral("单位名称"), partyName},
                                                                             {QStringLiteral("开始日期"), QStringLiteral("2024-03-01")},
                                                                             {QStringLiteral("结束日期"), QStringLiteral("2024-03-31")}}));
        // A name the template asks for that LedgerPrintData does not supply shows up in missing
        // and fails the test.
        EXPECT_EQ(r.missing, QStringList()) << templateName.toStdString();
        QStringList texts;
        for (const auto& page : r.pages)
            for (const auto& item : page)
                texts << item.text;
        return texts;
    }

    // Writes one ledger row through the entity. An opening row (kind 0) gets djid 0. Every other
    // kind gets a new source id from source_, so no two non-opening rows share a source.
    int row(int partyId, const QDate& date, double zjje, double jsje, int kind = 21)
    {
        TZW_ZWJL r(dm());
        r.setDJRQ(date);
        r.setDWID(partyId);
        r.setZJJE(zjje);
        r.setJSJE(jsje);
        r.setDJLX(kind);
        r.setDJID(kind == 0 ? 0 : ++source_);
        r.Save();
        return r.AUTOID();
    }
    int item(const QString& name)
    {
        // The next id is one more than the largest, or 1 on an empty table. The item gets the
        // number W<id>, the model M8 and a code of 9 followed by the id padded to four digits, so
        // id 3 gives 90003.
        const int id = cs::Scalar(dm(), QStringLiteral("select coalesce(max(ID), 0) + 1 from jc_wpinfo")).toInt();
        cs::Exec(dm(),
                 QStringLiteral(
                     "insert into jc_wpinfo (ID, WP_MC, WP_NO, WP_XH, WP_JLDW, WP_SJBM, WP_CCBM) values (?, ?, ?, 'M8', '个', '00000', ?)"),
                 {id, name, QStringLiteral("W%1").arg(id), QStringLiteral("9%1").arg(id, 4, 10, QLatin1Char('0'))});
        return id;
    }
    // Column `field` of every row, numbers in their shortest exact form, nulls as "-".
    static QString column(const cs::DataSet& ds, const QString& field)
    {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r) {
            const QVariant v = ds.value(r, field);
            bool number = false;
            // A value counts as a number when its text parses as a double. Dates such as
            // 2024-03-05 do not parse, so they are shown as text.
            const double d = v.toString().toDouble(&number);
            out << (v.isNull() ? QStringLiteral("-") : number ? QString::number(d, 'f', QLocale::FloatingPointShortest) : v.toString());
        }
        return out.join(QLatin1Char(' '));
    }
    // The counter behind the source ids that row hands out. It starts at 0 in each test.
    int source_ = 0;
};

TEST_P(LedgerReportsTest, TheSummaryShowsEachPartysSumAtItsLevel)
{
    const int group = NewParty(dm(), QStringLiteral("华东客户"), QStringLiteral("K"));
    const int first = NewParty(dm(), QStringLiteral("上海商场"), QStringLiteral("K"), {.parentCode = PartyCode(dm(), group)});
    const int second = NewParty(dm(), QStringLiteral("杭州商场"), QStringLiteral("K"), {.parentCode = PartyCode(dm(), group)});
    const int idle = NewParty(dm(), QStringLiteral("空闲客户"), QStringLiteral("K"));
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    row(first, day(1, 2), 0.1, 0);
    row(first, day(1, 3), 0.2, 0);
    row(second, day(1, 3), 5, 0.7, 31);
    row(supplier, day(1, 4), 0.1, 0, 32);
    row(supplier, day(1, 5), 0, 0.3, 11);
    // The 2.5 invoice for the first member goes only to the invoice book. It appears in the
    // Invoices summary and stays out of ReceivableTotal.
    cs::WriteInvoiceLedger(dm(), {9, true, day(1, 6), first, {}, {}, 2.5, {}});

    cs::DataSet top = cs::LedgerSummary(dm(), cs::LedgerBook::Documents, QStringLiteral("00000"));
    // The top level lists the parties whose parent code is 00000. With no kind passed it includes
    // both kinds, here the group, the idle customer and the supplier.
    EXPECT_EQ(column(top, QStringLiteral("ID")), QStringLiteral("%1 %2 %3").arg(group).arg(idle).arg(supplier));
    EXPECT_EQ(top.value(0, QStringLiteral("dw_SFXJ")).toString().trimmed(), QStringLiteral("*"));
    EXPECT_EQ(column(top, QStringLiteral("ysje")), QStringLiteral("- - -")); // a group shows only its own rows
    // The supplier's payable is 0.3 received on kind 11 less 0.1 paid on kind 32, so 0.2. The
    // customers have no payable and show null.
    EXPECT_EQ(column(top, QStringLiteral("yfje")), QStringLiteral("- - 0.2"));
    // Passing G keeps only the supplier.
    EXPECT_EQ(cs::LedgerSummary(dm(), cs::LedgerBook::Documents, QStringLiteral("00000"), QStringLiteral("G")).recordCount(), 1);

    cs::DataSet members = cs::LedgerSummary(dm(), cs::LedgerBook::Documents, PartyCode(dm(), group), QStringLiteral("K"));
    EXPECT_EQ(column(members, QStringLiteral("ID")), QStringLiteral("%1 %2").arg(first).arg(second));
    // Receivable is zjje − jsje. The first member has 0.1 + 0.2 = 0.3, and the second has 5 − 0.7
    // = 4.3.
    EXPECT_EQ(column(members, QStringLiteral("ysje")), QStringLiteral("0.3 4.3"));
    EXPECT_EQ(column(members, QStringLiteral("yfje")), QStringLiteral("- -"));

    cs::DataSet invoices = cs::LedgerSummary(dm(), cs::LedgerBook::Invoices, PartyCode(dm(), group));
    EXPECT_EQ(column(invoices, QStringLiteral("ysje")), QStringLiteral("2.5 -"));

    // 4.6 is the members' 0.3 + 4.3, and 0.2 is the supplier's payable. Both are compared exactly,
    // so the sums must come back without binary drift.
    EXPECT_EQ(cs::ReceivableTotal(dm()), 4.6);
    EXPECT_EQ(cs::PayableTotal(dm()), 0.2);
}

TEST_P(LedgerReportsTest, TheDetailRunsTheBalanceInDateOrder)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    const int opening = row(customer, day(1, 1), 0.1, 0, 0);
    const int delivery = row(customer, day(1, 10), 0.2, 0);
    const int receipt = row(customer, day(1, 20), 0, 0.3, 31);
    const int backDated = row(customer, day(1, 5), 0.7, 0);
    // The supplier's opening row on the same day must stay out of the customer's detail.
    row(supplier, day(1, 5), 0, 100, 0);

    cs::DataSet d = cs::PartyLedgerDetail(dm(), cs::LedgerBook::Documents, customer);
    // Rows are sorted by date, not by AUTOID. The back-dated 5 January row therefore comes second,
    // and xh numbers the rows 1 to 4 in that order.
    EXPECT_EQ(column(d, QStringLiteral("AUTOID")), QStringLiteral("%1 %2 %3 %4").arg(opening).arg(backDated).arg(delivery).arg(receipt));
    EXPECT_EQ(column(d, QStringLiteral("xh")), QStringLiteral("1 2 3 4"));
    // The running receivable is 0.1, then + 0.7 = 0.8, then + 0.2 = 1, then − 0.3 = 0.7.
    EXPECT_EQ(column(d, QStringLiteral("ye")), QStringLiteral("0.1 0.8 1 0.7"));
    EXPECT_EQ(column(d, QStringLiteral("DJRQ")), QStringLiteral("2024-01-01 2024-01-05 2024-01-10 2024-01-20"));

    // A supplier's payable runs positive.
    row(supplier, day(1, 6), 0.1, 0, 32);
    row(supplier, day(1, 7), 0, 0.2, 11);
    // A payable runs as jsje − zjje: 100 opening, less the 0.1 payment, plus the 0.2 purchase
    // receipt.
    EXPECT_EQ(column(cs::PartyLedgerDetail(dm(), cs::LedgerBook::Documents, supplier), QStringLiteral("ye")),
              QStringLiteral("100 99.9 100.1"));

    // By invoices: the invoice rows and the receipts without their discount.
    cs::WriteInvoiceLedger(dm(), {3, true, day(2, 1), customer, {}, {}, 0.2, {}});
    cs::WritePaymentLedger(dm(), {31, 4, day(2, 2), customer, {}, {}, 0.3, 0.05});
    cs::WriteInvoiceLedger(dm(), {5, true, day(1, 31), customer, {}, {}, 0.1, {}});
    cs::DataSet f = cs::PartyLedgerDetail(dm(), cs::LedgerBook::Invoices, customer);
    EXPECT_EQ(column(f, QStringLiteral("DJLX")), QStringLiteral("0 0 31"));
    // Invoice rows carry kind 0. By date, the 31 January invoice of 0.1 comes first, the 0.2
    // invoice brings the balance to 0.3, and the receipt's 0.3 clears it, because its 0.05
    // discount is not counted.
    EXPECT_EQ(column(f, QStringLiteral("ye")), QStringLiteral("0.1 0.3 0"));
    // An unknown party gives an empty set rather than an error.
    EXPECT_EQ(cs::PartyLedgerDetail(dm(), cs::LedgerBook::Documents, 999).recordCount(), 0);
}

TEST_P(LedgerReportsTest, NumberingStoresTheDateOrderAndRenumbersAfterABackDatedRow)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int other = NewParty(dm(), QStringLiteral("西方商场"), QStringLiteral("K"));
    const int a = row(customer, day(1, 10), 1, 0);
    const int b = row(customer, day(1, 2), 1, 0);
    const int c = row(customer, day(1, 10), 1, 0);
    row(other, day(1, 1), 1, 0);
    const auto positions = [&] {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select autoid, xh from zw_zwjl where dwid = ? order by xh"), {customer});
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toInt());
        return out.join(QLatin1Char(' '));
    };
    // Stores each row's date position in xh, for this party only. Equal dates keep their order of
    // entry, so a comes before c.
    cs::NumberPartyLedger(dm(), customer);
    const QString first = QStringLiteral("%1:1 %2:2 %3:3").arg(b).arg(a).arg(c);
    EXPECT_EQ(positions(), first);
    // A second run with no new rows leaves every position unchanged.
    cs::NumberPartyLedger(dm(), customer);
    EXPECT_EQ(positions(), first);

    const int d = row(customer, day(1, 5), 1, 0);
    cs::NumberPartyLedger(dm(), customer);
    // The 5 January row takes position 2, and the later rows each move down one.
    EXPECT_EQ(positions(), QStringLiteral("%1:1 %2:2 %3:3 %4:4").arg(b).arg(d).arg(a).arg(c));
    // The other party's row is never numbered, so it keeps xh 0.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select xh from zw_zwjl where dwid = ?"), {other}).toInt(), 0);
}

TEST_P(LedgerReportsTest, TheSalesStatementCarriesWhatWasOpenBeforeThePeriod)
{
    const int customer = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int other = NewParty(dm(), QStringLiteral("西方商场"), QStringLiteral("K"));
    const int bolt = item(QStringLiteral("螺栓"));
    const int nut = item(QStringLiteral("螺母"));
    // Written out of date order: the journal sequence puts them in date order.
    cs::WriteDocumentJournal(dm(), {21, 2, day(3, 1), customer, {}, QStringLiteral("三月发货"), 0, 0, 0}, {{nut, 1, 0.2, 0.2}});
    cs::WriteDocumentJournal(dm(), {21, 1, day(2, 20), customer, {}, {}, 0, 0, 0}, {{bolt, 2, 0.05, 0.1}});
    cs::WritePaymentLedger(dm(), {31, 1, day(3, 5), customer, {}, {}, 0.25, 0.01});
    cs::WriteDocumentJournal(dm(), {22, 3, day(3, 31), customer, {}, {}, 0, 0, 0}, {{bolt, 1, 0.05, 0.05}});
    cs::WriteInvoiceLedger(dm(), {4, true, day(3, 15), customer, {}, {}, 0.2, {{nut, 0, 0, 0.2}}});
    cs::WriteDocumentJournal(dm(), {21, 5, day(4, 1), customer, {}, {}, 0, 0, 0}, {{bolt, 20, 0.05, 1}});
    cs::WriteDocumentJournal(dm(), {21, 6, day(3, 2), other, {}, {}, 0, 0, 0}, {{bolt, 100, 1, 100}});

    cs::DataSet s = cs::SalesStatement(dm(), customer, day(3, 1), day(3, 31));
    // Only the customer's rows dated inside March appear, in date order. The invoice is listed as
    // kind 210, and the receipt has no item, shown as -.
    EXPECT_EQ(column(s, QStringLiteral("djrq")), QStringLiteral("2024-03-01 2024-03-05 2024-03-15 2024-03-31"));
    EXPECT_EQ(column(s, QStringLiteral("djlx")), QStringLiteral("21 31 210 22"));
    EXPECT_EQ(column(s, QStringLiteral("wp_mc")), QStringLiteral("螺母 - 螺母 螺栓"));
    EXPECT_EQ(column(s, QStringLiteral("wp_xh")), QStringLiteral("M8 - M8 M8"));
    EXPECT_EQ(column(s, QStringLiteral("zysm")), QStringLiteral("三月发货 销售收款  "));
    EXPECT_EQ(column(s, QStringLiteral("fhje")), QStringLiteral("0.2 0 0 0"));
    EXPECT_EQ(column(s, QStringLiteral("skje")), QStringLiteral("0 0.25 0 0"));
    EXPECT_EQ(column(s, QStringLiteral("thje")), QStringLiteral("0 0 0 0.05"));
    EXPECT_EQ(column(s, QStringLiteral("kpje")), QStringLiteral("0 0 0.2 0"));
    // February's 0.1 is still open on the first of March; the discount never counts.
    EXPECT_EQ(column(s, QStringLiteral("wskje1")), QStringLiteral("0.3 0.05 0.05 0"));
    // The not-yet-received column runs 0.3, then 0.05 after the 0.25 receipt, unchanged by the
    // invoice, then 0 after the 0.05 return. The not-yet-invoiced column runs 0.3, still 0.3 after
    // the receipt, 0.1 after the 0.2 invoice, and 0.05 after the return.
    EXPECT_EQ(column(s, QStringLiteral("wkpje1")), QStringLiteral("0.3 0.3 0.1 0.05"));

    // The party name and the period arrive in the header texts, and the summary's receipt total
    // comes from the single 0.25 row.
    const QStringList texts = printed(QStringLiteral("往来账款对账单销售.rmf"), s, QStringLiteral("东方商场"));
    EXPECT_TRUE(texts.contains(QStringLiteral("单位名称：东方商场"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("日期：2024-03-01 到 2024-03-31")));
    EXPECT_TRUE(texts.contains(QStringLiteral("0.25"))); // 收款金额 summed

    // A period with no rows gives an empty statement, and party id 0 is refused.
    EXPECT_EQ(cs::SalesStatement(dm(), customer, day(5, 1), day(5, 31)).recordCount(), 0);
    EXPECT_EQ(ErrorOf([&] { cs::SalesStatement(dm(), 0, day(3, 1), day(3, 31)); }), QStringLiteral("错误:单位名称没有选择"));
}

TEST_P(LedgerReportsTest, ThePurchaseStatementRunsOverTheSuppliersJournal)
{
    const int supplier = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    const int bolt = item(QStringLiteral("螺栓"));
    cs::WriteDocumentJournal(dm(), {11, 1, day(3, 1), supplier, {}, {}, 0, 0, 0}, {{bolt, 10, 0, 0.7}, {bolt, 1, 0, 0.1}});
    cs::WritePaymentLedger(dm(), {32, 1, day(3, 2), supplier, {}, {}, 0.3, 0.02});
    cs::WriteDocumentJournal(dm(), {12, 2, day(3, 3), supplier, {}, {}, 0, 0, 0}, {{bolt, 1, 0, 0.1}});
    cs::WriteInvoiceLedger(dm(), {3, false, day(3, 4), supplier, {}, {}, 0.6, {{bolt, 0, 0, 0.6}}});

    cs::DataSet s = cs::PurchaseStatement(dm(), supplier, day(3, 2), day(3, 4));
    // The 1 March purchase falls before the period, so it only sets the opening 0.8. The invoice
    // is listed as kind 110.
    EXPECT_EQ(column(s, QStringLiteral("djlx")), QStringLiteral("32 12 110"));
    EXPECT_EQ(column(s, QStringLiteral("wp_no")), QStringLiteral("- W%1 W%1").arg(bolt));
    // Unpaid runs 0.8 − 0.3 = 0.5 (the 0.02 discount is ignored), then 0.4 after the 0.1 return,
    // unchanged by the invoice. Uninvoiced runs 0.8, then 0.7 after the return, then 0.1 after the
    // 0.6 invoice.
    EXPECT_EQ(column(s, QStringLiteral("wfkje1")), QStringLiteral("0.5 0.4 0.4"));
    EXPECT_EQ(column(s, QStringLiteral("wkpje1")), QStringLiteral("0.8 0.7 0.1"));
    EXPECT_TRUE(
        printed(QStringLiteral("采购往来对账单.rmf"), s, QStringLiteral("南方工厂")).contains(QStringLiteral("单位名称：南方工厂")));
    // A negative party id is refused with the same message as 0.
    EXPECT_EQ(ErrorOf([&] { cs::PurchaseStatement(dm(), -1, day(3, 1), day(3, 31)); }), QStringLiteral("错误:单位名称没有选择"));
}

CS_ON_EVERY_BACKEND(LedgerReportsTest);
