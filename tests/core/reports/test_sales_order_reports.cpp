// The sales order reports against the order lines: the actual quantity
// counts posted deliveries only (returns not subtracted), the summaries'
// rows, total rows and figures over a generated history, the undelivered
// list, the order line search with its row state, typed text taken
// literally, and the refresh and repair being one transaction each and
// giving the same figures when run again.
#include "../inventory/test_posting_fixture.h"

#include "core/db/TransactionGuard.h"
#include "core/frame/DocType.h"
#include "core/reports/Reports.h"
#include "core/reports/SalesOrderReports.h"
#include "core/trade/OrderActualQuantity.h"
#include "core/trade/OrderCommands.h"
#include "support/CompanyCheck.h"

#include <map>
#include <random>

using namespace cs::test;

namespace {

constexpr int kDelivery = 21, kReturn = 22;

QString num(const QVariant& v) { return cs::PlainNumber(v.toDouble()); }

// Fields compared as numbers (PostgreSQL may hand numerics over as text).
const QStringList kNumbers = {QStringLiteral("lx"), QStringLiteral("sub_wpid"), QStringLiteral("ddsl"),     QStringLiteral("sjfs"),
                              QStringLiteral("jy"), QStringLiteral("sub_ddsl"), QStringLiteral("sub_sjfs"), QStringLiteral("djzt")};

} // namespace

class SalesOrderReportsTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        nut_ = NewItem(dm(), QStringLiteral("螺母"), QStringLiteral("B01"));
        other_ = NewParty(dm(), QStringLiteral("客户丙"), QStringLiteral("K"));
        post(11, QDate(2024, 1, 2), {PlainLine(item_, 10000, 1), PlainLine(nut_, 10000, 1)});
    }

    // An approved sales order of `lines` (item, quantity); returns its ID.
    int salesOrder(int customer, const QDate& date, const QDate& due, const QVector<QPair<int, double>>& lines,
                   const QString& customerOrderNo = {})
    {
        cs::OrderHeader h;
        h.type = code(cs::OrderKind::Sales);
        h.partyId = customer;
        h.date = date;
        h.dueDate = due;
        h.currency = QStringLiteral("RMB");
        h.maker = QStringLiteral("王制单");
        h.customerOrderNo = customerOrderNo;
        QVector<cs::OrderLine> rows;
        for (const auto& [itemId, quantity] : lines) {
            cs::OrderLine l;
            l.itemId = itemId;
            l.quantity = quantity;
            l.price = 2;
            l.amount = quantity * 2;
            l.priceExTax = 2;
            rows << l;
        }
        return cs::SaveOrder(dm(), h, rows, cs::AfterSave::Approve);
    }
    QVector<int> linesOf(int orderId)
    {
        QVector<int> ids;
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select AUTOID from xs_ddsub where SUB_FID = ? order by AUTOID"), {orderId});
        while (q.next())
            ids << q.value(0).toInt();
        return ids;
    }
    // A delivery or return of one line against an order line, posted or only saved.
    int against(int type, int orderId, int orderLine, double quantity, bool posted, const QDate& date = QDate(2024, 3, 20))
    {
        const int itemId = cs::Scalar(dm(), QStringLiteral("select SUB_WPID from xs_ddsub where AUTOID = ?"), {orderLine}).toInt();
        cs::DocumentHeader h = header(type, date);
        h.partyId = cs::Scalar(dm(), QStringLiteral("select DWID from xs_dd where ID = ?"), {orderId}).toInt();
        cs::DocumentLine l = PlainLine(itemId, quantity, 3);
        l.orderId = orderId;
        l.orderLineId = orderLine;
        return posted ? cs::SaveAndPostDocument(dm(), h, {l}) : cs::SaveDocument(dm(), h, {l});
    }

    cs::ReportParams march()
    {
        cs::ReportParams p;
        p.from = QDate(2024, 3, 1);
        p.to = QDate(2024, 3, 31);
        p.dueDate = QDate(2024, 3, 15);
        return p;
    }
    // Rows as "field|field|…" joined texts, numbers in plain form.
    static QStringList rowsOf(const cs::DataSet& rows, const QStringList& fields)
    {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r) {
            QStringList cells;
            for (const QString& f : fields) {
                const QVariant v = rows.value(r, f);
                cells << (kNumbers.contains(f) ? num(v) : v.toString());
            }
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    // Every fulfilment figure of every order line and order.
    QStringList orderState()
    {
        QStringList out;
        QSqlQuery q(dm().adoc);
        cs::Exec(
            q,
            QStringLiteral(
                "select AUTOID, SUB_FHSL, SUB_THSL, sub_jssl, sub_ddsl1, sub_sjfhsl, sub_sjthsl, sub_sjfs from xs_ddsub order by AUTOID"));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 8; ++i)
                cells << num(q.value(i));
            out << cells.join(QLatin1Char('/'));
        }
        cs::Exec(q, QStringLiteral("select ID, DJZT, wcbz, sjdjzt from xs_dd order by ID"));
        while (q.next())
            out << QStringLiteral("%1/%2/%3/%4")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toString())
                       .arg(q.value(3).toInt());
        return out;
    }
    // Makes every update of order line `autoid` fail.
    void failUpdateOf(int autoid)
    {
        if (backend() == cs::Backend::Sqlite) {
            cs::Exec(dm(),
                     QStringLiteral("create trigger t_boom before update on xs_ddsub when new.AUTOID = %1"
                                    " begin select raise(abort, 'boom'); end")
                         .arg(autoid));
        } else {
            cs::Exec(dm(),
                     QStringLiteral("create function f_boom() returns trigger as $$ begin if new.autoid = %1 then"
                                    " raise exception 'boom'; end if; return new; end $$ language plpgsql")
                         .arg(autoid));
            cs::Exec(dm(), QStringLiteral("create trigger t_boom before update on xs_ddsub for each row execute function f_boom()"));
        }
    }

    int nut_ = 0, other_ = 0;
};

// One line of 10: a posted delivery of 3, a saved one of 2 and a posted
// return of 1. Only the posted delivery is actual.
TEST_P(SalesOrderReportsTest, UndeliveredListCountsPostedDeliveriesOnlyAndStopsAtTheDueDate)
{
    const int open = salesOrder(customer_, QDate(2024, 3, 1), QDate(2024, 3, 10), {{item_, 10}});
    const int line = linesOf(open).first();
    against(kDelivery, open, line, 3, true);
    against(kDelivery, open, line, 2, false);
    const int done = salesOrder(other_, QDate(2024, 3, 2), QDate(2024, 3, 15), {{nut_, 5}, {item_, 4}});
    against(kDelivery, done, linesOf(done)[0], 5, true);
    salesOrder(customer_, QDate(2024, 3, 3), QDate(2024, 3, 16), {{nut_, 8}}); // due after the date chosen

    const QStringList fields
        = {QStringLiteral("dw_mc"), QStringLiteral("wp_no"), QStringLiteral("sub_ddsl"), QStringLiteral("sub_sjfs"), QStringLiteral("jy")};
    const QStringList expected = {QStringLiteral("客户乙|A01|10|3|7"), QStringLiteral("客户丙|A01|4|0|4")};
    EXPECT_EQ(rowsOf(cs::RunReport(dm(), QStringLiteral("未发货销售物品汇总表"), march()), fields), expected);

    against(kReturn, open, line, 1, true);
    EXPECT_EQ(rowsOf(cs::RunReport(dm(), QStringLiteral("未发货销售物品汇总表"), march()), fields), expected)
        << "a posted return changes nothing";

    // Filters: party name, item number and item name, each a part of the text.
    cs::ReportParams p = march();
    p.partyName = QStringLiteral("丙");
    EXPECT_EQ(rowsOf(cs::RunReport(dm(), QStringLiteral("未发货销售物品汇总表"), p), fields), QStringList{expected[1]});
    p = march();
    p.itemNumber = QStringLiteral("B0");
    EXPECT_TRUE(rowsOf(cs::RunReport(dm(), QStringLiteral("未发货销售物品汇总表"), p), fields).isEmpty());
    p.dueDate = QDate(2024, 3, 16);
    EXPECT_EQ(rowsOf(cs::RunReport(dm(), QStringLiteral("未发货销售物品汇总表"), p), fields),
              QStringList{QStringLiteral("客户乙|B01|8|0|8")});
}

// A generated month of orders, deliveries (posted and not) and returns: each
// summary row is the sum of its order lines, each group ends with its total
// row (lx 1), and the figures cover every row of the period.
TEST_P(SalesOrderReportsTest, SummariesAddUpTheOrderLinesOfThePeriodWithATotalRowPerGroup)
{
    const QVector<int> customers = {customer_, other_, NewParty(dm(), QStringLiteral("客户丁"), QStringLiteral("K"))};
    const QVector<int> items = {item_, nut_};
    std::mt19937 random(7);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // (customer, item) → ordered and actual quantity within March.
    std::map<std::pair<int, int>, std::pair<double, double>> expected;
    for (int o = 0; o < 12; ++o) {
        const QDate date = QDate(2024, 2, 26).addDays(pick(40)); // some before, some after March
        const int customer = customers[pick(3)];
        QVector<QPair<int, double>> lines;
        for (int l = 0; l <= pick(2); ++l)
            lines << QPair<int, double>{items[pick(2)], 1 + pick(20) + (pick(2) ? 0.5 : 0)};
        const int id = salesOrder(customer, date, date.addDays(10), lines);
        const QVector<int> ids = linesOf(id);
        for (int l = 0; l < ids.size(); ++l) {
            const double posted = pick(3) == 0 ? 0 : std::min(lines[l].second, double(1 + pick(8)));
            if (posted > 0)
                against(kDelivery, id, ids[l], posted, true);
            if (pick(2))
                against(kDelivery, id, ids[l], 1, false);
            if (posted > 1 && pick(2))
                against(kReturn, id, ids[l], 1, true);
            if (date.month() == 3) {
                auto& sums = expected[{customer, lines[l].first}];
                sums.first += lines[l].second;
                sums.second += posted;
            }
        }
    }
    ASSERT_FALSE(expected.empty());

    // Per customer: item rows, then the customer's total row.
    QStringList perCustomer;
    std::map<int, std::pair<double, double>> perItemTotals;
    double ordered = 0, actual = 0;
    for (int c : customers) {
        double o = 0, a = 0;
        for (int i : items)
            if (const auto it = expected.find({c, i}); it != expected.end()) {
                perCustomer << QStringLiteral("0|%1|%2|%3|%4")
                                   .arg(i)
                                   .arg(num(it->second.first), num(it->second.second), num(it->second.first - it->second.second));
                o += it->second.first;
                a += it->second.second;
                perItemTotals[i].first += it->second.first;
                perItemTotals[i].second += it->second.second;
            }
        if (o > 0)
            perCustomer << QStringLiteral("1|0|%1|%2|%3").arg(num(o), num(a), num(o - a));
        ordered += o;
        actual += a;
    }
    const cs::DataSet byCustomer = cs::RunReport(dm(), QStringLiteral("客户销售订单汇总表"), march());
    EXPECT_EQ(
        rowsOf(byCustomer,
               {QStringLiteral("lx"), QStringLiteral("sub_wpid"), QStringLiteral("ddsl"), QStringLiteral("sjfs"), QStringLiteral("jy")}),
        perCustomer);
    // A total row names its customer in the item's columns and reads "合计" as the model.
    for (int r = 0; r < byCustomer.recordCount(); ++r)
        if (byCustomer.value(r, QStringLiteral("lx")).toInt() == 1) {
            const int c = byCustomer.value(r, QStringLiteral("sub_dwid")).toInt();
            EXPECT_EQ(byCustomer.value(r, QStringLiteral("wp_mc")).toString(),
                      cs::Scalar(dm(), QStringLiteral("select dw_mc from jc_dwinfo where ID = ?"), {c}).toString());
            EXPECT_EQ(byCustomer.value(r, QStringLiteral("wp_xh")).toString(), QStringLiteral("合计"));
        }
    const cs::OrderFigures f = cs::SumOrderFigures(byCustomer);
    EXPECT_EQ(num(f.ordered), num(ordered));
    EXPECT_EQ(num(f.actual), num(actual));
    EXPECT_EQ(num(f.shortfall), num(ordered - actual));

    // Per item: customer rows, then the item's total row carrying the item's number.
    const cs::DataSet byItem = cs::RunReport(dm(), QStringLiteral("销售订单物品汇总表"), march());
    QStringList totals;
    for (int r = 0; r < byItem.recordCount(); ++r)
        if (byItem.value(r, QStringLiteral("lx")).toInt() == 1)
            totals << rowsOf(byItem, {QStringLiteral("dw_no"), QStringLiteral("ddsl"), QStringLiteral("sjfs")}).at(r);
    QStringList expectedTotals;
    for (const auto& [i, sums] : perItemTotals)
        expectedTotals << QStringLiteral("%1|%2|%3")
                              .arg(cs::Scalar(dm(), QStringLiteral("select wp_no from jc_wpinfo where ID = ?"), {i}).toString())
                              .arg(num(sums.first), num(sums.second));
    EXPECT_EQ(totals, expectedTotals);
    EXPECT_EQ(num(cs::SumOrderFigures(byItem).ordered), num(ordered));
    ExpectCompanyChecksClean(dm());
}

// The field choice narrows the rows and the figures; a quote, % or _ in the
// text is an ordinary character.
TEST_P(SalesOrderReportsTest, TypedTextIsMatchedLiterally)
{
    const int quoted = NewParty(dm(), QStringLiteral("O'Neil商行"), QStringLiteral("K"));
    const int percent = NewItem(dm(), QStringLiteral("5%钢管"), QStringLiteral("C_1"));
    post(11, QDate(2024, 1, 2), {PlainLine(percent, 100, 1)});
    salesOrder(quoted, QDate(2024, 3, 4), QDate(2024, 3, 5), {{percent, 6}, {item_, 2}}, QStringLiteral("PO'7"));
    salesOrder(customer_, QDate(2024, 3, 4), QDate(2024, 3, 5), {{nut_, 3}}, QStringLiteral("PO-8"));

    cs::ReportParams p = march();
    p.choiceField = QStringLiteral("wp_mc");
    p.choiceText = QStringLiteral("%");
    const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("客户销售订单汇总表"), p);
    EXPECT_EQ(rowsOf(rows, {QStringLiteral("wp_mc"), QStringLiteral("ddsl")}),
              (QStringList{QStringLiteral("5%钢管|6"), QStringLiteral("O'Neil商行|6")}));
    EXPECT_EQ(num(cs::SumOrderFigures(rows).ordered), QStringLiteral("6"));

    p = march();
    p.choiceField = QStringLiteral("dw_mc");
    p.choiceText = QStringLiteral("'");
    EXPECT_EQ(rowsOf(cs::RunReport(dm(), QStringLiteral("销售订单物品汇总表"), p), {QStringLiteral("dw_mc"), QStringLiteral("ddsl")}),
              (QStringList{QStringLiteral("O'Neil商行|2"), QStringLiteral("螺丝|2"), QStringLiteral("O'Neil商行|6"),
                           QStringLiteral("5%钢管|6")}));
    p.choiceField = QStringLiteral("wp_mc"); // not a choice of the per-item summary
    EXPECT_EQ(ErrorOf([&] { cs::RunReport(dm(), QStringLiteral("销售订单物品汇总表"), p); }),
              ErrorText(QStringLiteral("过滤条件“wp_mc”不是可选的字段")));

    p = march();
    p.customerOrderNo = QStringLiteral("'");
    EXPECT_EQ(cs::RunReport(dm(), QStringLiteral("销售订单查找"), p).recordCount(), 2);
    p = march();
    p.itemText = QStringLiteral("_");
    EXPECT_EQ(rowsOf(cs::RunReport(dm(), QStringLiteral("销售订单查找"), p), {QStringLiteral("wp_mc")}),
              QStringList{QStringLiteral("5%钢管")});
    p = march();
    p.partyName = QStringLiteral("O'");
    p.itemText = QStringLiteral("5%");
    EXPECT_EQ(rowsOf(cs::RunReport(dm(), QStringLiteral("未发货销售物品汇总表"), p), {QStringLiteral("dw_mc"), QStringLiteral("wp_mc")}),
              QStringList{QStringLiteral("O'Neil商行|5%钢管")});
}

// The order line search: each filter, and the row state read from the
// delivered and returned quantities of all documents.
TEST_P(SalesOrderReportsTest, OrderSearchFiltersAndRowState)
{
    const int first = salesOrder(customer_, QDate(2024, 3, 2), QDate(2024, 3, 9), {{item_, 10}, {nut_, 0.3}}, QStringLiteral("K-1"));
    const int second = salesOrder(other_, QDate(2024, 3, 6), QDate(2024, 3, 9), {{nut_, 4}}, QStringLiteral("K-2"));
    salesOrder(other_, QDate(2024, 4, 1), QDate(2024, 4, 9), {{nut_, 4}}); // after the period
    const QVector<int> lines = linesOf(first);
    cs::ForceCompleteOrder(dm(), second);

    struct Case {
        const char* what;
        std::function<void(cs::ReportParams&)> set;
        QStringList rows; // "djbh-less" as party|item|state
    };
    const QVector<Case> cases = {
        {"all of the period",
         [](cs::ReportParams&) {},
         {QStringLiteral("客户乙|螺丝|0"), QStringLiteral("客户乙|螺母|0"), QStringLiteral("客户丙|螺母|1")}},
        {"party by number",
         [&](cs::ReportParams& p) {
             p.partyName = cs::Scalar(dm(), QStringLiteral("select dw_no from jc_dwinfo where ID = ?"), {other_}).toString();
         },
         {QStringLiteral("客户丙|螺母|1")}},
        {"item by number", [](cs::ReportParams& p) { p.itemText = QStringLiteral("A0"); }, {QStringLiteral("客户乙|螺丝|0")}},
        {"customer order number",
         [](cs::ReportParams& p) { p.customerOrderNo = QStringLiteral("K-2"); },
         {QStringLiteral("客户丙|螺母|1")}},
        {"open orders",
         [](cs::ReportParams& p) { p.orderState = cs::ReportParams::OrderState::Open; },
         {QStringLiteral("客户乙|螺丝|0"), QStringLiteral("客户乙|螺母|0")}},
        {"completed orders",
         [](cs::ReportParams& p) { p.orderState = cs::ReportParams::OrderState::Completed; },
         {QStringLiteral("客户丙|螺母|1")}},
        {"purchase orders", [](cs::ReportParams& p) { p.orderKind = code(cs::OrderKind::Purchase); }, {}},
    };
    for (const Case& c : cases) {
        cs::ReportParams p = march();
        c.set(p);
        EXPECT_EQ(rowsOf(cs::RunReport(dm(), QStringLiteral("销售订单查找"), p),
                         {QStringLiteral("dw_mc"), QStringLiteral("wp_mc"), QStringLiteral("djzt")}),
                  c.rows)
            << c.what;
    }

    // 行状态: "已完成" exactly when ordered ≤ delivered − returned, to the 4th decimal.
    struct State {
        double delivered, returned;
        const char* expected;
    };
    for (const State& s : {State{10, 0, "已完成"}, State{10, 2, "未完成"}, State{12, 2, "已完成"}, State{9.9999, 0, "未完成"}}) {
        cs::Exec(dm(), QStringLiteral("update xs_ddsub set SUB_FHSL = ?, SUB_THSL = ? where AUTOID = ?"),
                 {s.delivered, s.returned, lines[0]});
        // 0.1 + 0.2 delivered against 0.3 ordered is complete on both backends.
        cs::Exec(dm(), QStringLiteral("update xs_ddsub set SUB_FHSL = 0.1 + 0.2 where AUTOID = ?"), {lines[1]});
        const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("销售订单查找"), march());
        EXPECT_EQ(rows.value(0, QStringLiteral("hzt")).toString(), QString::fromUtf8(s.expected)) << s.delivered << " − " << s.returned;
        EXPECT_EQ(rows.value(1, QStringLiteral("hzt")).toString(), QStringLiteral("已完成"));
    }
}

// Refreshing twice gives the same figures; a failure on one line leaves
// every line as before the refresh, not half rewritten.
TEST_P(SalesOrderReportsTest, ActualQuantityRefreshIsOneTransactionAndRepeatable)
{
    const int a = salesOrder(customer_, QDate(2024, 3, 1), QDate(2024, 3, 10), {{item_, 10}, {nut_, 5}});
    const int b = salesOrder(other_, QDate(2024, 3, 2), QDate(2024, 3, 10), {{item_, 7}});
    const QVector<int> linesA = linesOf(a);
    against(kDelivery, a, linesA[0], 3, true);
    against(kDelivery, a, linesA[1], 5, true);
    against(kDelivery, b, linesOf(b)[0], 2, false);

    cs::RunReport(dm(), QStringLiteral("未发货销售物品汇总表"), march());
    const QStringList once = orderState();
    cs::RefreshActualQuantities(dm(), cs::OrderKind::Sales);
    EXPECT_EQ(orderState(), once);

    cs::Exec(dm(), QStringLiteral("update xs_ddsub set sub_sjfs = 99"));
    const QStringList before = orderState();
    failUpdateOf(linesA[1]);
    EXPECT_THROW(cs::RunReport(dm(), QStringLiteral("客户销售订单汇总表"), march()), cs::Error);
    EXPECT_EQ(orderState(), before);
}

// The repair counts every order line from its documents in one transaction:
// a second run changes nothing, a failure changes nothing.
TEST_P(SalesOrderReportsTest, RepairTwiceIsRepairOnceAndAFailureLeavesTheOrders)
{
    const int a = salesOrder(customer_, QDate(2024, 3, 1), QDate(2024, 3, 10), {{item_, 10}, {nut_, 5}});
    const QVector<int> lines = linesOf(a);
    against(kDelivery, a, lines[0], 10, true);
    against(kDelivery, a, lines[1], 5, false);
    against(kReturn, a, lines[0], 4, true);
    cs::Exec(dm(), QStringLiteral("update xs_ddsub set SUB_FHSL = 0, SUB_THSL = 7"));

    cs::RepairOrderFulfilment(dm());
    const QStringList once = orderState();
    EXPECT_EQ(once.first().section(QLatin1Char('/'), 1, 2), QStringLiteral("10/4")) << "delivered and returned recounted";
    cs::RepairOrderFulfilment(dm());
    EXPECT_EQ(orderState(), once);

    cs::Exec(dm(), QStringLiteral("update xs_ddsub set SUB_FHSL = 0, SUB_THSL = 7"));
    const QStringList damaged = orderState();
    failUpdateOf(lines[1]);
    EXPECT_THROW(cs::RepairOrderFulfilment(dm()), cs::Error);
    EXPECT_EQ(orderState(), damaged);
}

CS_ON_EVERY_BACKEND(SalesOrderReportsTest);
