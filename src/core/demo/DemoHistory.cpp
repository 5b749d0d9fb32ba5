/*
 * Writes the demo company's three months of history by queuing dated events and running them in
 * day order against the database. run() first reads back the items, customers, suppliers, operator
 * names and gift in/out type that the company's master data holds, then each event builds headers
 * and lines with the DemoLines helpers and saves them through the document, order and price
 * commands. Every event draws from the one shared random generator, so the order in which events
 * run is part of the output. Later events find earlier results through member IDs (first receipt,
 * first delivery, orders, agreed prices) and through the stock each posting left.
 */
#include "core/demo/DemoHistory.h"

#include "core/db/DataSet.h"
#include "core/db/Sql.h"
#include "core/db/Tdm.h"
#include "core/demo/DemoData.h"
#include "core/demo/DemoLines.h"
#include "core/entities/TJC_KHWPZL.h"
#include "core/entities/TJC_WPINFO.h"
#include "core/system/NewDocument.h"
#include "core/frame/TWEXTOOL.h"
#include "core/inventory/DocumentCommands.h"
#include "core/inventory/PriceLookups.h"
#include "core/inventory/StockAndCost.h"
#include "core/system/Numbering.h"
#include "core/system/Session.h"
#include "core/system/tdblink.h"
#include "core/trade/OrderCommands.h"
#include "core/trade/PriceCommands.h"

#include <QHash>
#include <QMap>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <functional>

namespace cs {
namespace {

using demo::TradedItem;

// Not the master data's seed: the history draws its own sequence, so the
// master data stays as it was before there was a history.
constexpr quint32 kSeed = 20240615;
constexpr int kDays = 90; // the history runs from today − 90 to today

// Who enters and who approves while the history is written; the process's
// own session comes back afterwards.
class SessionAs {
public:
    // The whole Session is copied before the operator name is replaced, so the destructor also
    // undoes anything else a command changed in the session while this object lived.
    explicit SessionAs(const QString& name) : saved_(CurrentSession()) { CurrentSession().operatorName = name; }
    ~SessionAs() { CurrentSession() = saved_; }
    // Copying is deleted so the saved session is put back exactly once, when the single owner goes
    // out of scope.
    SessionAs(const SessionAs&) = delete;
    SessionAs& operator=(const SessionAs&) = delete;

private:
    Session saved_;
};

// Holds the state shared by the events: the generator, the loaded master data, the running summary
// and the IDs one event leaves for a later one.
class HistoryBuilder {
public:
    // Day 0 of the history is today minus kDays; the price and amount masks are read once here and
    // used for every delivery and order line.
    HistoryBuilder(Tdm& dm, const QDate& today)
        : dm_(dm), rng_(kSeed), start_(today.addDays(-kDays)), masks_{tdblink::of(dm).priceMask(), tdblink::of(dm).amountMask()}
    {}

    // loadMasterData must come before any event is queued to run, because the events index
    // customers_, suppliers_ and items_. The clerk stays the session operator for all events;
    // approveOrder switches to the administrator only around each approval.
    DemoHistorySummary run()
    {
        loadMasterData();
        const SessionAs clerk(clerk_);
        struct Event {
            int day;
            std::function<void()> run;
        };
        QVector<Event> events;
        // Supplier i's opening receipt is dated day i, and these events are queued first, so on a
        // shared day they run before that day's delivery.
        for (int i = 0; i < suppliers_.size(); ++i)
            events.push_back({i, [this, i] { openingReceipt(i); }});
        // A delivery every two or three days until two days ago.
        for (int day = 10; day <= kDays - 2; day += day % 5 == 0 ? 2 : 3)
            events.push_back({day, [this, day] { delivery(day); }});
        // The remaining events have fixed days; for example the second sales order is dated day 80
        // and due on day 100, ten days after today.
        events.push_back({18, [this] { giftReceipt(18); }});
        events.push_back({25, [this] { purchaseReturn(25); }});
        events.push_back({30, [this] { purchaseOrder(30, 37); }});
        events.push_back({37, [this] { receiveOrder(37); }});
        events.push_back({40, [this] { salesReturn(40); }});
        events.push_back({46, [this] { restock(46); }});
        events.push_back({50, [this] { salesOrder(50, 70, projectCustomer(), 3); }});
        events.push_back({55, [this] { deliverPartOfFirstOrder(55); }});
        events.push_back({kDays - 10, [this] { salesOrder(kDays - 10, kDays + 10, customers_[3], 2); }});
        events.push_back({kDays - 1, [this] { manualPrices(kDays - 1); }});
        events.push_back({kDays, [this] { drafts(kDays); }});
        // Events of one day run in the order listed; each sale looks at the stock then.
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.day < b.day; });
        // Each event reads the stock that all earlier events left, so a delivery never takes more
        // than earlier postings put into its warehouse.
        for (const Event& e : events)
            e.run();
        return summary_;
    }

private:
    // --- master data ------------------------------------------------------

    QVector<QVariantList> rows(const QString& sql, const QVariantList& params = {})
    {
        // Copies every row of the result into a plain list of values; an empty result gives an
        // empty vector.
        DataSet set;
        TWEXTOOL(dm_).OpenSql(set, sql, params);
        QVector<QVariantList> result;
        for (int r = 0; r < set.recordCount(); ++r)
            result.push_back(QVariantList(set.row(r).begin(), set.row(r).end()));
        return result;
    }

    // Keeps only the first column of each row, as int.
    QVector<int> ids(const QString& sql)
    {
        QVector<int> result;
        for (const QVariantList& r : rows(sql))
            result << r[0].toInt();
        return result;
    }

    void loadMasterData()
    {
        // Ordering by ID makes items_, and with it every random pick by index, the same on every
        // run. The selected columns fill the TradedItem fields in their declaration order.
        for (const QVariantList& r : rows(QStringLiteral("select ID, wp_ckid, wp_dwid, WP_JLDW, wp_cgdj, WP_LSJG from jc_wpinfo"
                                                         " where WP_SFXJ <> '*' order by ID"))) {
            items_.push_back({r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toString(), r[4].toDouble(), r[5].toDouble()});
            itemIndex_.insert(items_.back().id, items_.size() - 1);
        }
        // Also ordered by ID, so customers_[3], projectCustomer() and the supplier numbers of the
        // opening receipts name the same parties every run.
        customers_ = ids(QStringLiteral("select ID from jc_dwinfo where dw_lx = 'K' and dw_SFXJ <> '*' order by ID"));
        suppliers_ = ids(QStringLiteral("select ID from jc_dwinfo where dw_lx = 'G' and dw_SFXJ <> '*' order by ID"));
        // Looks up an operator's name by its code; "00" is the administrator who approves orders
        // and "01" the clerk who enters everything.
        const auto name = [&](const char* code) {
            return Scalar(dm_, QStringLiteral("select kh_xm from kh_yhyinfo where kh_no = ?"), {QString::fromLatin1(code)}).toString();
        };
        administrator_ = name("00");
        clerk_ = name("01");
        // The in/out type used by giftReceipt: the one whose name is ReceiptTypeName() with
        // category 'R'.
        giftType_ = Scalar(dm_, QStringLiteral("select id from JC_QTCRLX where crlx = ? and djlb = 'R'"),
                           {QString::fromUtf8(demo::ReceiptTypeName())})
                        .toInt();
    }

    // Returns pointers into items_, in ID order; they stay valid because items_ is filled once in
    // loadMasterData and never changed afterwards.
    QVector<const TradedItem*> itemsOf(int supplierId) const
    {
        QVector<const TradedItem*> list;
        for (const TradedItem& i : items_)
            if (i.supplierId == supplierId)
                list << &i;
        return list;
    }

    // The first customer of the last group: a contractor that orders ahead.
    int projectCustomer() const { return customers_[customers_.size() - int(demo::CustomerGroups().back().parties.size())]; }

    // --- shared steps -------------------------------------------------------

    QDate dateOf(int day) const { return start_.addDays(day); }

    // Uniform in [0, n). Each call advances the shared sequence, so adding or removing a draw
    // anywhere changes every later choice.
    int pick(int n) { return int(rng_.bounded(n)); }

    // On-hand quantity in the item's own warehouse at the moment of the call, after every document
    // posted so far.
    double stock(const TradedItem& item) { return StockQuantity(dm_, item.warehouseId, item.id); }

    // A new header as the screen of `kind` starts it: its number from the
    // kind's counter, its maker and defaults, then the day, party and
    // warehouse of this document.
    DocumentHeader header(DocType type, int day, int partyId, int warehouseId)
    {
        // Numbered by its own day, as if entered then.
        const NewDocumentHeader fresh = PrepareNewDocument(dm_, type, dateOf(day));
        // The currency and payment note come from the new document's defaults under the keys
        // "bbfh" and "skqk"; the caller may still override them.
        DocumentHeader h;
        h.type = code(type);
        h.number = fresh.number;
        h.maker = fresh.maker;
        h.currency = fresh.defaults.value(QStringLiteral("bbfh")).toString();
        h.paymentNote = fresh.defaults.value(QStringLiteral("skqk")).toString();
        h.date = dateOf(day);
        h.partyId = partyId;
        h.warehouseId = warehouseId;
        return h;
    }

    // Rows are numbered just before saving; the returned document ID is what firstReceipt_ and
    // firstDelivery_ record.
    int post(DocumentHeader h, QVector<DocumentLine> lines)
    {
        demo::NumberRows(lines);
        return SaveAndPostDocument(dm_, h, lines);
    }

    // Settled at once in full, in part (whole hundreds of yuan) or not at all.
    static double settled(double total, int how)
    {
        // The choice cycles with `how`: openingReceipt passes the supplier number, so supplier 0
        // pays in full, 1 in part, 2 nothing, 3 in full again. For part payment a total of 1234.5
        // gives floor(6.17) × 100 = 600.
        switch (how % 3) {
        case 0: return total;
        case 1: return std::floor(total / 200) * 100;
        default: return 0;
        }
    }

    // The price a delivery screen proposes: the customer's record valid at
    // the date, else the item's own selling price without a float.
    std::pair<double, double> proposedPrice(const TradedItem& item, int customerId, int day)
    {
        // A record that is missing, or whose zqdj is not above zero, falls through to the item's
        // sale price with a float of 0.
        const auto record = PriceRecordAt(dm_, item.id, customerId, dateOf(day));
        if (record->loaded() && record->zqdj() > 0)
            return {record->zqdj(), record->zkl()};
        return {item.salePrice, 0};
    }

    DocumentLine deliveryLine(const TradedItem& item, double quantity, int customerId, int day)
    {
        // The base price and float go through DeliveryLine, which derives the remaining price and
        // amount cells.
        const auto [base, floatPercent] = proposedPrice(item, customerId, day);
        return demo::DeliveryLine(item, quantity, base, floatPercent, masks_);
    }

    // An order entered by the clerk in RMB.
    OrderHeader orderHeader(OrderKind kind, int day, int dueDay, int partyId, int warehouseId) const
    {
        // The maker is always the clerk, whichever operator the session holds at the moment.
        OrderHeader h;
        h.type = code(kind);
        h.partyId = partyId;
        h.date = dateOf(day);
        h.dueDate = dateOf(dueDay);
        h.maker = clerk_;
        h.warehouseId = warehouseId;
        h.currency = QStringLiteral("RMB");
        // The number comes from the sales or purchase order counter for the order's own date.
        h.number = NextDocumentNumber(dm_, 3, kind == OrderKind::Sales ? QStringLiteral("xsdd") : QStringLiteral("cgdd"), h.date);
        return h;
    }

    // Saved and approved, the administrator approving.
    int approveOrder(const OrderHeader& h, const QVector<OrderLine>& lines)
    {
        // The session names the administrator only for this save-and-approve; it returns to the
        // clerk as the call returns.
        const SessionAs approver(administrator_);
        return SaveOrder(dm_, h, lines, AfterSave::Approve);
    }

    // A document line that fulfils order line `o`.
    static DocumentLine against(const StoredOrder& order, const OrderLine& o, DocumentLine l)
    {
        // Sets the three links from a document line to the order line it fulfils: order ID, order
        // line autoid and order number.
        l.orderId = order.header.id;
        l.orderLineId = o.autoid;
        l.orderNumber = order.header.number;
        return l;
    }

    // --- purchases ------------------------------------------------------------

    // Every item of the supplier, in its purchase quantity.
    void openingReceipt(int supplierNo)
    {
        // `supplierNo` is both the index into suppliers_ and the day of the receipt.
        const int supplierId = suppliers_[supplierNo];
        QVector<DocumentLine> lines;
        for (const TradedItem* item : itemsOf(supplierId)) {
            const demo::QuantitySteps steps = demo::StepsOf(item->unit);
            // A whole number of purchase steps between purchaseMin and purchaseMax inclusive (the
            // upper bound of bounded is exclusive, hence +1). For example a step of 5 with bounds
            // 2 and 4 gives 10, 15 or 20.
            const double quantity = steps.purchase * rng_.bounded(steps.purchaseMin, steps.purchaseMax + 1);
            // restock later compares stock against this figure.
            opening_[item->id] = quantity;
            lines << demo::PurchaseLine(*item, quantity);
        }
        // A supplier with no items gets no receipt; if that is supplier 0, firstReceipt_ stays 0
        // and purchaseReturn does nothing.
        if (lines.isEmpty())
            return;
        // The header takes the warehouse of the first line; each line keeps its own item's
        // warehouse.
        DocumentHeader h = header(DocType::PurchaseReceipt, supplierNo, supplierId, lines.front().warehouseId);
        h.remark = QStringLiteral("首批进货");
        h.paidNow = settled(demo::TotalOf(lines), supplierNo);
        const int id = post(h, lines);
        if (supplierNo == 0)
            firstReceipt_ = id;
        ++summary_.purchaseReceipts;
    }

    // What sold well is bought again up to its opening quantity, unpaid.
    void restock(int day)
    {
        // A QMap keeps suppliers in ascending ID order, so the receipts are numbered and posted in
        // the same order every run.
        QMap<int, QVector<DocumentLine>> bySupplier;
        for (const TradedItem& item : items_) {
            const double opening = opening_.value(item.id);
            const double onHand = stock(item);
            // Restocks only items below 70 % of their opening quantity; an item without an opening
            // receipt has an opening of 0 and is skipped unless its stock is negative.
            if (onHand >= opening * 0.7)
                continue;
            const double step = demo::StepsOf(item.unit).purchase;
            // Tops up to at least the opening quantity in whole purchase steps: opening 200, on
            // hand 120, step 50 gives ceil(80 / 50) × 50 = 100, leaving 220.
            bySupplier[item.supplierId] << demo::PurchaseLine(item, std::ceil((opening - onHand) / step) * step);
        }
        for (auto it = bySupplier.cbegin(); it != bySupplier.cend(); ++it) {
            DocumentHeader h = header(DocType::PurchaseReceipt, day, it.key(), it->front().warehouseId);
            h.remark = QStringLiteral("补货");
            post(h, *it);
            ++summary_.purchaseReceipts;
        }
    }

    // The supplier throws in the cheapest item counted in pieces.
    void giftReceipt(int day)
    {
        // The strict < keeps the first item in ID order when prices tie.
        const TradedItem* cheapest = nullptr;
        for (const TradedItem& i : items_)
            if (i.unit == QStringLiteral("个") && (!cheapest || i.purchasePrice < cheapest->purchasePrice))
                cheapest = &i;
        if (!cheapest)
            return;
        DocumentLine l = demo::PurchaseLine(*cheapest, 200);
        // Replaces the ex-tax cost that PurchaseLine set with the line's price.
        l.costPrice = l.price;
        DocumentHeader h = header(DocType::OtherReceipt, day, cheapest->supplierId, cheapest->warehouseId);
        // Posted as an other receipt with the gift in/out type rather than as a purchase receipt.
        h.inOutType = giftType_;
        h.remark = QStringLiteral("供应商随货赠送");
        post(h, {l});
        ++summary_.otherReceipts;
    }

    // Part of the first opening receipt's first line goes back as faulty.
    void purchaseReturn(int day)
    {
        if (!firstReceipt_)
            return;
        // Reloads the posted receipt so the line's item comes from what was stored.
        const StoredDocument receipt = LoadDocument(dm_, firstReceipt_);
        const TradedItem& item = items_[itemIndex_.value(receipt.lines.front().itemId)];
        // At most two sale steps, and never more than the whole sale steps still in stock: step 5
        // with 7 on hand gives min(10, 5) = 5.
        const double quantity = std::min(demo::StepsOf(item.unit).sale * 2, demo::WholeSteps(stock(item), demo::StepsOf(item.unit).sale));
        if (quantity <= 0)
            return;
        DocumentHeader h = header(DocType::PurchaseReturn, day, item.supplierId, item.warehouseId);
        h.remark = QStringLiteral("质量问题退回");
        // The return flag makes PurchaseLine take the cost from the price instead of the ex-tax
        // price.
        post(h, {demo::PurchaseLine(item, quantity, true)});
        ++summary_.purchaseReturns;
    }

    // Three items of the sixth supplier, ordered, approved and due a week later.
    void purchaseOrder(int day, int dueDay)
    {
        // Takes the last supplier when there are fewer than six.
        const int supplierId = suppliers_[std::min(5, int(suppliers_.size()) - 1)];
        const auto items = itemsOf(supplierId);
        QVector<OrderLine> lines;
        for (int i = 0; i < std::min(3, int(items.size())); ++i) {
            const demo::QuantitySteps steps = demo::StepsOf(items[i]->unit);
            // One or two purchase steps per line, at the item's purchase price.
            lines << demo::OrderLineAt(OrderKind::Purchase, items[i]->id, steps.purchase * rng_.bounded(1, 3), items[i]->purchasePrice, masks_);
        }
        if (lines.isEmpty())
            return;
        // The header takes the first item's warehouse, and the approved order's ID is kept for
        // receiveOrder.
        purchaseOrder_ = approveOrder(orderHeader(OrderKind::Purchase, day, dueDay, supplierId, items.front()->warehouseId), lines);
        ++summary_.purchaseOrders;
    }

    // The purchase order arrives in full and is paid on delivery.
    void receiveOrder(int day)
    {
        if (!purchaseOrder_)
            return;
        const StoredOrder order = LoadOrder(dm_, purchaseOrder_);
        QVector<DocumentLine> lines;
        for (const OrderLine& o : order.lines) {
            // Receives what is still open on each line: ordered minus delivered plus returned,
            // e.g. 10 − 0 + 0 = 10 for an untouched line.
            lines << against(order, o, demo::PurchaseLine(items_[itemIndex_.value(o.itemId)], o.quantity - o.delivered + o.returned));
        }
        DocumentHeader h = header(DocType::PurchaseReceipt, day, order.header.partyId, order.header.warehouseId);
        h.remark = QStringLiteral("采购订单 %1 到货").arg(order.header.number);
        // Paid in full on arrival.
        h.paidNow = demo::TotalOf(lines);
        post(h, lines);
        ++summary_.purchaseReceipts;
    }

    // --- sales ----------------------------------------------------------------

    // One to four items in stock to a customer; about a third paid in cash.
    void delivery(int day)
    {
        // The draw order (customer, line count, items, quantities, cash) is fixed, so the same
        // stock gives the same delivery.
        const int customerId = customers_[pick(customers_.size())];
        QVector<DocumentLine> lines;
        QVector<int> taken;
        const int wanted = 1 + pick(4);
        // Up to twelve picks for one to four lines; an item already on the delivery or without a
        // whole sale step in stock costs a try.
        for (int tries = 0; lines.size() < wanted && tries < 12; ++tries) {
            const TradedItem& item = items_[pick(items_.size())];
            if (taken.contains(item.id))
                continue;
            const demo::QuantitySteps steps = demo::StepsOf(item.unit);
            // Between one and saleSteps sale steps, cut to the whole steps in stock: step 5, three
            // steps drawn, 12 on hand gives min(15, 10) = 10.
            const double quantity = std::min(steps.sale * rng_.bounded(1, steps.saleSteps + 1), demo::WholeSteps(stock(item), steps.sale));
            if (quantity <= 0)
                continue;
            taken << item.id;
            lines << deliveryLine(item, quantity, customerId, day);
        }
        if (lines.isEmpty())
            return;
        DocumentHeader h = header(DocType::SalesDelivery, day, customerId, lines.front().warehouseId);
        h.handler = clerk_;
        // One delivery in three, on average, is paid in cash at once.
        if (pick(3) == 0) {
            h.paidNow = demo::TotalOf(lines);
            h.paymentNote = QStringLiteral("现金");
        }
        const int id = post(h, lines);
        // The first delivery that actually posted, normally day 10's, is the one salesReturn
        // returns against.
        if (!firstDelivery_)
            firstDelivery_ = id;
        ++summary_.deliveries;
    }

    // A quarter of the first delivery's first line comes back.
    void salesReturn(int day)
    {
        if (!firstDelivery_)
            return;
        const StoredDocument delivery = LoadDocument(dm_, firstDelivery_);
        const DocumentLine& delivered = delivery.lines.front();
        // Rounds in the sale step of the delivered line's item.
        const double step = demo::StepsOf(items_[itemIndex_.value(delivered.itemId)].unit).sale;
        // A quarter rounded down to whole steps but never less than one: 30 delivered, step 5
        // gives WholeSteps(7.5, 5) = 5.
        const double quantity = std::max(step, demo::WholeSteps(delivered.quantity / 4, step));
        DocumentHeader h = header(DocType::SalesReturn, day, delivery.header.partyId, delivered.warehouseId);
        h.remark = QStringLiteral("客户退货：规格不符");
        // ReturnLine carries the delivered line's prices and links the return to that delivery and
        // line.
        post(h, {demo::ReturnLine(delivered, quantity, delivery.header.id, delivery.header.number)});
        ++summary_.salesReturns;
    }

    // An approved sales order of `lineCount` items in stock, each of at least
    // two sale steps so that part of it can be delivered.
    void salesOrder(int day, int dueDay, int customerId, int lineCount)
    {
        QVector<OrderLine> lines;
        // Up to thirty picks for `lineCount` lines.
        for (int tries = 0; lines.size() < lineCount && tries < 30; ++tries) {
            const TradedItem& item = items_[pick(items_.size())];
            const demo::QuantitySteps steps = demo::StepsOf(item.unit);
            const double quantity
                = std::min(steps.sale * rng_.bounded(2, steps.saleSteps + 2), demo::WholeSteps(stock(item) / 2, steps.sale));
            const bool again = std::any_of(lines.begin(), lines.end(), [&](const OrderLine& l) { return l.itemId == item.id; });
            // Lines under two steps are dropped, since deliverPartOfFirstOrder delivers half of
            // the second line; an item already on the order is dropped too.
            if (quantity < steps.sale * 2 || again)
                continue;
            // The order price is the price a delivery to this customer would propose on that day,
            // float included.
            lines << demo::OrderLineAt(OrderKind::Sales, item.id, quantity, deliveryLine(item, quantity, customerId, day).price, masks_);
        }
        if (lines.isEmpty())
            return;
        OrderHeader h = orderHeader(OrderKind::Sales, day, dueDay, customerId, items_[itemIndex_.value(lines.front().itemId)].warehouseId);
        // Builds the customer's contract number from the order's year and its day padded to three
        // digits, e.g. day 50 gives "HT-<year>-050".
        h.customerOrderNo = QStringLiteral("HT-%1-%2").arg(h.date.year()).arg(day, 3, 10, QLatin1Char('0'));
        const int id = approveOrder(h, lines);
        // The day-50 order runs before the day-80 one, so it is the one deliverPartOfFirstOrder
        // finds.
        if (!firstSalesOrder_)
            firstSalesOrder_ = id;
        ++summary_.salesOrders;
    }

    // The first line in full, the second in half, the third not yet.
    void deliverPartOfFirstOrder(int day)
    {
        if (!firstSalesOrder_)
            return;
        const StoredOrder order = LoadOrder(dm_, firstSalesOrder_);
        QVector<DocumentLine> lines;
        // Only the first two order lines are delivered; a third stays open.
        for (int i = 0; i < std::min(2, int(order.lines.size())); ++i) {
            const OrderLine& o = order.lines[i];
            const TradedItem& item = items_[itemIndex_.value(o.itemId)];
            const double step = demo::StepsOf(item.unit).sale;
            // Other deliveries since the order may have left less than it asks.
            const double quantity
                = std::min(i == 0 ? o.quantity : demo::WholeSteps(o.quantity / 2, step), demo::WholeSteps(stock(item), step));
            // A line with nothing left in stock is left out rather than delivered as zero.
            if (quantity <= 0)
                continue;
            // Each delivery line is linked back to its order line, so the order's delivered
            // quantities rise when it posts.
            lines << against(order, o, deliveryLine(item, quantity, order.header.partyId, day));
        }
        if (lines.isEmpty())
            return;
        // The header repeats the order's customer, warehouse and contract number.
        DocumentHeader h = header(DocType::SalesDelivery, day, order.header.partyId, order.header.warehouseId);
        h.handler = clerk_;
        h.customerOrderNo = order.header.customerOrderNo;
        h.remark = QStringLiteral("按订单 %1 首批发货").arg(order.header.number);
        post(h, lines);
        ++summary_.deliveries;
    }

    // An agreed price 5 % below list for two items of the second order's
    // customer, from yesterday on.
    void manualPrices(int day)
    {
        // The same customer as the day-80 sales order and today's draft delivery.
        const int customerId = customers_[3];
        // Picks two distinct items at random; agreed_ keeps them for drafts.
        while (agreed_.size() < 2) {
            const TradedItem& item = items_[pick(items_.size())];
            if (agreed_.contains(item.id))
                continue;
            // Name, model, size and unit come from the item's card, as the price screen shows
            // them.
            TJC_WPINFO card(dm_);
            card.LoadById(item.id);
            PriceRecordEdit edit;
            edit.partyId = customerId;
            edit.itemId = item.id;
            edit.itemName = card.WP_MC();
            edit.model = card.WP_XH();
            edit.size = card.WP_GG();
            edit.unit = card.WP_JLDW();
            edit.basePrice = item.salePrice;
            // −5 on the list price, dated day 89, so a lookup on day 90 finds this record.
            edit.rate = -5;
            edit.date = dateOf(day);
            edit.remark = QStringLiteral("年度协议价");
            // Saved on the customer side, so PriceRecordAt in proposedPrice returns it for this
            // customer.
            SavePriceRecord(dm_, PriceSide::Customer, edit);
            agreed_ << item.id;
            ++summary_.manualPrices;
        }
    }

    // Today's work not posted yet: a delivery at the agreed prices and a
    // receipt from the first supplier.
    void drafts(int day)
    {
        // The same customer as manualPrices, so proposedPrice returns the agreed prices.
        const int customerId = customers_[3];
        QVector<DocumentLine> delivery;
        for (int itemId : agreed_) {
            const TradedItem& item = items_[itemIndex_.value(itemId)];
            const double quantity
                = demo::WholeSteps(std::min(stock(item), demo::StepsOf(item.unit).sale * 2), demo::StepsOf(item.unit).sale);
            if (quantity > 0 && !std::any_of(delivery.begin(), delivery.end(), [&](const DocumentLine& l) { return l.itemId == itemId; }))
                delivery << deliveryLine(item, quantity, customerId, day);
        }
        if (!delivery.isEmpty()) {
            DocumentHeader h = header(DocType::SalesDelivery, day, customerId, delivery.front().warehouseId);
            h.handler = clerk_;
            // Rows are numbered here because SaveDocument is called directly instead of through
            // post().
            demo::NumberRows(delivery);
            // Saved without posting, so it changes neither stock nor balances.
            SaveDocument(dm_, h, delivery);
            ++summary_.drafts;
        }
        // The first two items of the first supplier, one purchase step each, again saved but not
        // posted.
        const auto items = itemsOf(suppliers_.front());
        QVector<DocumentLine> receipt;
        for (int i = 0; i < std::min(2, int(items.size())); ++i)
            receipt << demo::PurchaseLine(*items[i], demo::StepsOf(items[i]->unit).purchase);
        if (!receipt.isEmpty()) {
            demo::NumberRows(receipt);
            SaveDocument(dm_, header(DocType::PurchaseReceipt, day, suppliers_.front(), receipt.front().warehouseId), receipt);
            ++summary_.drafts;
        }
    }

    Tdm& dm_;
    // The one generator every event draws from, seeded with kSeed.
    QRandomGenerator rng_;
    // Day 0 of the history; dateOf counts from here.
    QDate start_;
    // The price and amount masks passed to every delivery and order line.
    LineMasks masks_;
    // Counts what was saved, returned by run().
    DemoHistorySummary summary_;

    QVector<TradedItem> items_;
    QHash<int, int> itemIndex_; // item ID → index in items_
    QVector<int> customers_, suppliers_;
    QString administrator_, clerk_;
    int giftType_ = 0;

    QHash<int, double> opening_; // item ID → quantity of its opening receipt
    QVector<int> agreed_;        // items with a manual price
    // 0 means the event has not produced its document or order yet; the later events that need
    // them check for it and skip.
    int firstReceipt_ = 0, firstDelivery_ = 0, purchaseOrder_ = 0, firstSalesOrder_ = 0;
};

} // namespace

// A new builder per call, so every call starts the sequence again from kSeed.
DemoHistorySummary CreateDemoHistory(Tdm& dm, const QDate& today) { return HistoryBuilder(dm, today).run(); }

} // namespace cs
