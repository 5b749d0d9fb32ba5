// The purchase order reports against a small history: two suppliers, posted
// and unposted receipts against order lines, a purchase return, a forced
// order, an unapproved one and a sales order that must never show.
#include "core/db/Sql.h"
#include "core/frame/DocType.h"
#include "core/frame/ExactSum.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/Warehouses.h"
#include "core/reports/Reports.h"
#include "core/trade/OrderCommands.h"
#include "support/CompanyDb.h"
#include "support/MasterData.h"

using namespace cs::test;

namespace {

// Rows as "field:field:…" texts; a field written "#name" is a number,
// shown as it reads (10.3, not 10.3000 as PostgreSQL returns it).
QStringList texts(const cs::DataSet& rows, const QStringList& fields)
{
    // A field named "#x" reads column x as a number, so a PostgreSQL "10.3000" and another
    // backend's 10.3 both show as "10.3"; other fields are compared as text.
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (const QString& f : fields) {
            const bool number = f.startsWith(QLatin1Char('#'));
            const QVariant v = rows.value(r, number ? f.mid(1) : f);
            cells << (number ? QString::number(v.toDouble()) : v.toString());
        }
        out << cells.join(QLatin1Char(':'));
    }
    return out;
}

} // namespace

class PurchaseOrderReportsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (IsSkipped())
            return;
        // The second supplier's apostrophe feeds the literal-matching tests; the customer is used
        // only for the sales order that must stay out of every purchase report.
        first_ = NewParty(dm(), QStringLiteral("供应商甲"), QStringLiteral("G"));
        second_ = NewParty(dm(), QStringLiteral("O'Brien 五金"), QStringLiteral("G"));
        customer_ = NewParty(dm(), QStringLiteral("客户丙"), QStringLiteral("K"));
        bolt_ = NewItem(dm(), QStringLiteral("螺丝"), QStringLiteral("A01"));
        nut_ = NewItem(dm(), QStringLiteral("螺母"), QStringLiteral("B01"));
        store_ = cs::SaveWarehouse(dm(), {0, QStringLiteral("01"), QStringLiteral("总仓"), {}, false});

        // 甲: bolt 10.3 (4.1 received and posted, 3 saved only), nut 5 received in full.
        o1_ = order(first_, day_.addDays(5), {{bolt_, 10.3}, {nut_, 5}});
        receive(o1_, 0, 4.1, true);
        // Only saved, so it does not reduce the open quantity until the summary test posts it.
        unposted_ = receive(o1_, 0, 3, false);
        receive(o1_, 1, 5, true);
        // A return to 甲 is not made against an order line and reopens nothing.
        document(cs::DocType::PurchaseReturn, first_, {{bolt_, 2, 0, 0}}, true);
        // 甲: bolt 6, nothing received, due later.
        o2_ = order(first_, day_.addDays(40), {{bolt_, 6}});
        // O'Brien: nut 8, 2 received.
        o3_ = order(second_, day_.addDays(5), {{nut_, 8}});
        receive(o3_, 0, 2, true);
        // O'Brien: bolt 7 with 1 received, then completed by force.
        o4_ = order(second_, day_.addDays(5), {{bolt_, 7}});
        // One of 7 received before the order is completed by force; the summaries then drop it,
        // while the overdue report still shows 6 short.
        receive(o4_, 0, 1, true);
        cs::ForceCompleteOrder(dm(), o4_);
        // 甲: bolt 9, never approved.
        o5_ = order(first_, day_.addDays(5), {{bolt_, 9}}, false);
        // A sales order of the same items.
        cs::OrderHeader sales = header(customer_, day_.addDays(5));
        sales.type = code(cs::OrderKind::Sales);
        sales.currency = QStringLiteral("RMB");
        // An approved sales order for the same bolt; the purchase reports must never show its 50.
        cs::SaveOrder(dm(), sales, {line(bolt_, 50)}, cs::AfterSave::Approve);
    }

    struct Want {
        int item;
        double quantity;
    };
    // Every purchase order is dated day_ and placed in the one store; only the party and due date
    // differ.
    cs::OrderHeader header(int party, const QDate& due)
    {
        cs::OrderHeader h;
        h.type = code(cs::OrderKind::Purchase);
        h.partyId = party;
        h.date = day_;
        h.dueDate = due;
        h.warehouseId = store_;
        return h;
    }
    static cs::OrderLine line(int item, double quantity)
    {
        cs::OrderLine l;
        l.itemId = item;
        l.quantity = quantity;
        l.price = 2;
        l.priceExTax = 2;
        // At price 2 the amount is twice the quantity, e.g. 10.3 gives 20.6.
        l.amount = quantity * 2;
        return l;
    }
    int order(int party, const QDate& due, const QVector<Want>& wants, bool approve = true)
    {
        QVector<cs::OrderLine> lines;
        for (const Want& w : wants)
            lines << line(w.item, w.quantity);
        // Unless `approve` is false, the order is approved on save; its number is read back after
        // saving, and the tests build their expected "number:item" texts from it.
        const int id = cs::SaveOrder(dm(), header(party, due), lines, approve ? cs::AfterSave::Approve : cs::AfterSave::Keep);
        numbers_.insert(id, cs::LoadOrder(dm(), id).header.number);
        return id;
    }
    struct Line {
        int item;
        double quantity;
        int orderId, orderLineId;
    };
    int document(cs::DocType type, int party, const QVector<Line>& wanted, bool post)
    {
        cs::DocumentHeader h;
        h.type = code(type);
        h.date = day_;
        h.partyId = party;
        // Numbers R1, R2, … stay unique within one test as the counter grows.
        h.number = QStringLiteral("R%1").arg(++documents_);
        h.warehouseId = store_;
        QVector<cs::DocumentLine> lines;
        for (const Line& w : wanted) {
            cs::DocumentLine l;
            l.itemId = w.item;
            l.quantity = w.quantity;
            l.price = l.priceExTax = l.costPrice = 2;
            l.amount = w.quantity * 2;
            l.discountFactor = 1;
            // Order and order-line IDs tie the receipt to the line it fills; the return passes 0
            // for both, so it fills no line and reopens none.
            l.orderId = w.orderId;
            l.orderLineId = w.orderLineId;
            lines << l;
        }
        return post ? cs::SaveAndPostDocument(dm(), h, lines) : cs::SaveDocument(dm(), h, lines);
    }
    // A purchase receipt of `quantity` against line `index` of the order.
    int receive(int orderId, int index, double quantity, bool post)
    {
        const cs::StoredOrder o = cs::LoadOrder(dm(), orderId);
        // The order is reloaded to get its party and the chosen line's item and autoid, so the
        // receipt names the same supplier and line.
        return document(cs::DocType::PurchaseReceipt, o.header.partyId, {{o.lines[index].itemId, quantity, orderId, o.lines[index].autoid}},
                        post);
    }
    cs::DataSet run(const QString& report, const std::function<void(cs::ReportParams&)>& set = {})
    {
        // Starts from the company's default parameters, then sets a 30-day window from day_ and a
        // due limit of day_ + 10 before the caller's changes, which win.
        cs::ReportParams p = cs::DefaultReportParams(dm());
        p.from = day_;
        p.to = day_.addDays(30);
        p.dueDate = day_.addDays(10);
        if (set)
            set(p);
        return cs::RunReport(dm(), report, p);
    }
    QString dwNo(int party) { return cs::Scalar(dm(), QStringLiteral("select dw_no from jc_dwinfo where ID = ?"), {party}).toString(); }

    const QDate day_{2024, 3, 4};
    int first_ = 0, second_ = 0, customer_ = 0, bolt_ = 0, nut_ = 0, store_ = 0;
    int o1_ = 0, o2_ = 0, o3_ = 0, o4_ = 0, o5_ = 0, unposted_ = 0;
    int documents_ = 0;
    QMap<int, QString> numbers_;
};

TEST_P(PurchaseOrderReportsTest, SummariesCountApprovedUnforcedLinesAgainstPostedReceipts)
{
    // 甲: bolt 10.3 − 4.1 and bolt 6; the nut is in. O'Brien: nut 8 − 2; the
    // forced bolt order, the unapproved one, the unposted receipt, the return
    // and the sales order count nowhere.
    const cs::DataSet bySupplier = run(QStringLiteral("采购订单未到供应商汇总"));
    // 甲 has bolt 10.3 + 6 = 16.3 ordered, 4.1 received, 12.2 open; its nut line, received in full,
    // drops out; O'Brien has only the nut, 8 − 2 = 6.
    EXPECT_EQ(texts(bySupplier, {QStringLiteral("dw_mc"), QStringLiteral("#cgsl"), QStringLiteral("#fhsl"), QStringLiteral("#ddsl")}),
              (QStringList{QStringLiteral("供应商甲:16.3:4.1:12.2"), QStringLiteral("O'Brien 五金:8:2:6")}));
    const cs::DataSet byItem = run(QStringLiteral("采购订单未到货汇总表"));
    // Per item the same lines regroup: bolt 10.3 + 6 from 甲 only, nut 8 from O'Brien only.
    EXPECT_EQ(texts(byItem, {QStringLiteral("wp_no"), QStringLiteral("#ddsl"), QStringLiteral("#shsl"), QStringLiteral("#je")}),
              (QStringList{QStringLiteral("A01:16.3:4.1:12.2"), QStringLiteral("B01:8:2:6")}));

    // Each summary row is the sum of the detail screen it opens.
    const auto detailAddsUp = [&](const cs::DataSet& summary, const QString& key, const QString& detail,
                                  const std::function<void(cs::ReportParams&, int)>& choose, const QStringList& summaryFields,
                                  const QStringList& detailFields) {
        for (int r = 0; r < summary.recordCount(); ++r) {
            const int id = summary.value(r, key).toInt();
            const cs::DataSet rows = run(detail, [&](cs::ReportParams& p) { choose(p, id); });
            ASSERT_GT(rows.recordCount(), 0);
            for (int f = 0; f < summaryFields.size(); ++f) {
                // ExactSum adds the detail cells so the totals can be compared with EXPECT_EQ, not
                // within a tolerance; plain double addition of 4.1 and 12.2 style values could
                // miss by a last bit.
                cs::ExactSum sum;
                for (int k = 0; k < rows.recordCount(); ++k)
                    sum.add(rows.value(k, detailFields[f]));
                EXPECT_EQ(sum.value(), summary.value(r, summaryFields[f]).toDouble()) << detail.toStdString() << " " << id;
            }
        }
    };
    // Field names differ between the screens: the supplier summary's fhsl and ddsl are the item
    // summary's shsl and je.
    detailAddsUp(bySupplier, QStringLiteral("dwid"), QStringLiteral("采购订单物品汇总表"),
                 [](cs::ReportParams& p, int id) { p.partyId = id; },
                 {QStringLiteral("cgsl"), QStringLiteral("fhsl"), QStringLiteral("ddsl")},
                 {QStringLiteral("cgsl"), QStringLiteral("shsl"), QStringLiteral("je")});
    // Likewise shsl and je of the item summary are the item detail's dhsl and ye.
    detailAddsUp(byItem, QStringLiteral("sub_wpid"), QStringLiteral("采购订单物品明细表"),
                 [](cs::ReportParams& p, int id) { p.itemId = id; }, {QStringLiteral("ddsl"), QStringLiteral("shsl"), QStringLiteral("je")},
                 {QStringLiteral("ddsl"), QStringLiteral("dhsl"), QStringLiteral("ye")});

    const cs::DataSet itemsOfFirst = run(QStringLiteral("采购订单物品汇总表"), [&](cs::ReportParams& p) { p.partyId = first_; });
    EXPECT_EQ(texts(itemsOfFirst, {QStringLiteral("wp_mc"), QStringLiteral("#cgsl"), QStringLiteral("#shsl"), QStringLiteral("#je")}),
              QStringList{QStringLiteral("螺丝:16.3:4.1:12.2")});

    // Posting the saved receipt moves the figures; receiving the rest takes the line out.
    cs::PostDocumentCommand(dm(), unposted_);
    receive(o2_, 0, 6, true);
    EXPECT_EQ(texts(run(QStringLiteral("采购订单物品明细表"), [&](cs::ReportParams& p) { p.itemId = bolt_; }),
                    {QStringLiteral("dw_mc"), QStringLiteral("#ddsl"), QStringLiteral("#dhsl"), QStringLiteral("#ye")}),
              QStringList{QStringLiteral("供应商甲:10.3:7.1:3.2")});
}

TEST_P(PurchaseOrderReportsTest, OverdueLinesComeFromPostedReceiptsRefreshedFirst)
{
    // Stale work column: the report refreshes it before it reads.
    cs::Exec(dm(), QStringLiteral("update xs_ddsub set sub_sjfs = 99"));
    const cs::DataSet rows = run(QStringLiteral("超期采购订单"));
    // Due by day + 10, anything short of its order, whatever the order's state
    // (the forced and the unapproved orders too); o2 is due later, o1's nut is in.
    EXPECT_EQ(texts(rows,
                    {QStringLiteral("djbh"), QStringLiteral("dw_mc"), QStringLiteral("wp_no"), QStringLiteral("#sub_ddsl"),
                     QStringLiteral("#sub_sjfs"), QStringLiteral("#jy")}),
              (QStringList{
                  numbers_[o1_] + QStringLiteral(":供应商甲:A01:10.3:4.1:6.2"), numbers_[o3_] + QStringLiteral(":O'Brien 五金:B01:8:2:6"),
                  numbers_[o4_] + QStringLiteral(":O'Brien 五金:A01:7:1:6"), numbers_[o5_] + QStringLiteral(":供应商甲:A01:9:0:9")}));
    EXPECT_EQ(rows.value(0, QStringLiteral("id")).toInt(), o1_);
    EXPECT_EQ(rows.value(0, QStringLiteral("djlx")).toInt(), code(cs::OrderKind::Purchase));
    // Sales order lines keep what they had.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select sub_sjfs from xs_ddsub where sub_flg = -1")).toDouble(), 99);

    // Every order but o2 is due at day + 5, so a limit of day + 4 leaves none, and day + 40 takes
    // in o2 as well: 5 rows.
    EXPECT_EQ(run(QStringLiteral("超期采购订单"), [&](cs::ReportParams& p) { p.dueDate = day_.addDays(4); }).recordCount(), 0);
    EXPECT_EQ(run(QStringLiteral("超期采购订单"), [&](cs::ReportParams& p) { p.dueDate = day_.addDays(40); }).recordCount(), 5);
}

TEST_P(PurchaseOrderReportsTest, OrderSearchFindsPurchaseLinesByStateSupplierAndItem)
{
    struct Case {
        const char* what;
        int state;
        QString party, item;
        QStringList want; // "order number:item number"
    };
    const QString n1 = numbers_[o1_], n2 = numbers_[o2_], n3 = numbers_[o3_], n4 = numbers_[o4_], n5 = numbers_[o5_];
    // States: 0 all, 1 open, 2 completed; o1's nut is listed under open though received in full,
    // and the "A01" case finds nothing because the item text is matched against names only here.
    const QVector<Case> cases = {
        {"all",
         0,
         {},
         {},
         {n1 + QStringLiteral(":A01"), n1 + QStringLiteral(":B01"), n2 + QStringLiteral(":A01"), n3 + QStringLiteral(":B01"),
          n4 + QStringLiteral(":A01"), n5 + QStringLiteral(":A01")}},
        {"completed", 2, {}, {}, {n4 + QStringLiteral(":A01")}},
        {"open, by item name", 1, {}, QStringLiteral("螺母"), {n1 + QStringLiteral(":B01"), n3 + QStringLiteral(":B01")}},
        {"a quote in the name", 0, QStringLiteral("O'Brien"), {}, {n3 + QStringLiteral(":B01"), n4 + QStringLiteral(":A01")}},
        {"names only, not numbers", 0, {}, QStringLiteral("A01"), {}},
    };
    for (const Case& c : cases) {
        const cs::DataSet rows = run(QStringLiteral("采购订单查找"), [&](cs::ReportParams& p) {
            // The case's int is cast straight to the enum, so the 0, 1 and 2 above have to match
            // its order.
            p.orderState = static_cast<cs::ReportParams::OrderState>(c.state);
            p.partyName = c.party;
            p.itemText = c.item;
        });
        EXPECT_EQ(texts(rows, {QStringLiteral("djbh"), QStringLiteral("wp_no")}), c.want) << c.what;
    }
    // O'Brien's lines come as o3 then o4; row 1 is the forced order, shown as completed with its 1
    // received.
    const cs::DataSet rows = run(QStringLiteral("采购订单查找"), [&](cs::ReportParams& p) { p.partyName = QStringLiteral("O'Brien"); });
    EXPECT_EQ(rows.value(1, QStringLiteral("djzt")).toString(), QStringLiteral("已完成"));
    EXPECT_EQ(rows.value(1, QStringLiteral("lxmc")).toString(), QStringLiteral("采购订单"));
    EXPECT_DOUBLE_EQ(rows.value(1, QStringLiteral("sub_fhsl")).toDouble(), 1);
    EXPECT_EQ(rows.value(1, QStringLiteral("id")).toInt(), o4_);
}

TEST_P(PurchaseOrderReportsTest, OneTextFilterMatchesNumberOrNameLiterally)
{
    const auto suppliers = [&](const QString& text) {
        return texts(run(QStringLiteral("采购订单未到供应商汇总"), [&](cs::ReportParams& p) { p.partyName = text; }),
                     {QStringLiteral("dw_mc")});
    };
    // The text is matched as written, apostrophe included; the supplier's number finds it too, and
    // "%" finds nothing, since no name or number holds that character.
    EXPECT_EQ(suppliers(QStringLiteral("'Brien")), QStringList{QStringLiteral("O'Brien 五金")});
    EXPECT_EQ(suppliers(dwNo(first_)), QStringList{QStringLiteral("供应商甲")});
    EXPECT_EQ(suppliers(QStringLiteral("%")), QStringList{});

    const auto items = [&](const QString& text) {
        return texts(run(QStringLiteral("采购订单未到货汇总表"), [&](cs::ReportParams& p) { p.itemText = text; }),
                     {QStringLiteral("wp_mc")});
    };
    // The item filter in this report takes number text as well: "B0" finds the nut by its number
    // B01.
    EXPECT_EQ(items(QStringLiteral("B0")), QStringList{QStringLiteral("螺母")});
    EXPECT_EQ(items(QStringLiteral("螺丝")), QStringList{QStringLiteral("螺丝")});
    // Quote and comment characters stay part of the searched text, which no item contains.
    EXPECT_EQ(items(QStringLiteral("x' or 1=1 --")), QStringList{});
}

CS_ON_EVERY_BACKEND(PurchaseOrderReportsTest);
