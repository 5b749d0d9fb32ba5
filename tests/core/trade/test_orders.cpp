// Orders: saving, approval, completion and deletion with their refusals, and
// the fulfilment arithmetic that stock document lines drive through the
// order-side event steps. Document lines are written straight into dbjlsub
// here and the event each one raises is called as the posting engine calls it.
#include "core/db/SchemaCatalog.h"
#include "core/db/Sql.h"
#include "core/db/TransactionGuard.h"
#include "core/entities/TXS_DD.h"
#include "core/entities/TXS_DDSUB.h"
#include "core/inventory/OrderLookups.h"
#include "core/system/NewDocument.h"
#include "core/inventory/Items.h"
#include "core/inventory/OrderEvents.h"
#include "core/parties/Parties.h"
#include "core/system/Session.h"
#include "core/system/tdblink.h"
#include "core/trade/OrderCommands.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"
#include "support/MasterData.h"

#include <QSqlQuery>

using namespace cs::test;

namespace {

// Order type codes written to the header's type. header() gives kSales the customer and any other
// type the supplier.
constexpr int kSales = 1;
constexpr int kPurchase = 2;

// Shortest exact form: 0.3 reads "0.3", and 0.30000000000000004 shows as such.
QString n(double v) { return QString::number(v, 'f', QLocale::FloatingPointShortest); }

} // namespace

// Public, so that the case tables' functions can arrange through it.
class OrdersTest : public CompanyTest {
public:
    using CompanyTest::dm;

    // The session's operator is swapped for a known name, so approval tests can read it back as
    // the approver. It is saved first so TearDown can put it back for later tests.
    void SetUp() override
    {
        CompanyTest::SetUp();
        savedOperator_ = cs::CurrentSession().operatorName;
        cs::CurrentSession().operatorName = QStringLiteral("李审核");
        customer_ = party(QStringLiteral("东方商场"), QStringLiteral("K"));
        otherCustomer_ = party(QStringLiteral("西方商场"), QStringLiteral("K"));
        supplier_ = party(QStringLiteral("南方工厂"), QStringLiteral("G"));
        bolt_ = item(QStringLiteral("螺丝"), QStringLiteral("A01"));
        nut_ = item(QStringLiteral("螺母"), QStringLiteral("B01"));
    }
    void TearDown() override
    {
        cs::CurrentSession().operatorName = savedOperator_;
        CompanyTest::TearDown();
    }

    int party(const QString& name, const QString& kind) { return cs::test::NewParty(dm(), name, kind); }
    int item(const QString& name, const QString& number) { return cs::test::NewItem(dm(), name, number); }

    // The warehouse is fixed at 7 and the maker is set, so the lookups test expects 7 as the last
    // sales warehouse. The default due date is nine days after the 2024-03-01 date.
    cs::OrderHeader header(int type, const QDate& due = QDate(2024, 3, 10))
    {
        cs::OrderHeader h;
        h.type = type;
        h.partyId = type == kSales ? customer_ : supplier_;
        h.date = QDate(2024, 3, 1);
        h.dueDate = due;
        h.currency = QStringLiteral("RMB");
        h.maker = QStringLiteral("王制单");
        h.warehouseId = 7;
        return h;
    }
    // The amount is quantity × price, so 10 at 2.5 gives 25. salesLine links a purchase line to
    // the sales order line it serves, which is how purchaseOrdered and purchaseReceived find it.
    cs::OrderLine line(int itemId, double quantity, double price = 5, int salesLine = 0)
    {
        cs::OrderLine l;
        l.itemId = itemId;
        l.quantity = quantity;
        l.price = price;
        l.amount = quantity * price;
        l.taxRate = 13;
        l.priceExTax = price / 1.13;
        l.salesOrderLineId = salesLine;
        return l;
    }
    // An order of one line of `quantity` bolts, approved unless asked otherwise.
    int order(int type, double quantity, bool approve = true)
    {
        return cs::SaveOrder(dm(), header(type), {line(bolt_, quantity)}, approve ? cs::AfterSave::Approve : cs::AfterSave::Keep);
    }
    // The lowest autoid is the order's first saved line. The delete test relies on one order's
    // line autoids being consecutive, taking first + 1 as the second line.
    int firstLine(int orderId)
    {
        return cs::Scalar(dm(), QStringLiteral("select min(AUTOID) from xs_ddsub where SUB_FID = ?"), {orderId}).toInt();
    }

    // A stock document line against an order line, as the posting engine
    // writes it: the row, then the order steps of its save and, when posted,
    // of its posting, in one transaction. Returns the line's autoid.
    int documentLine(int type, int orderId, int orderLineId, double quantity, bool posted = false, int salesLine = 0)
    {
        // The guard rolls back unless commit is reached. So when an order step throws, the
        // inserted row vanishes with it, and the forced-completion test counts on that to find
        // only one dbjlsub row.
        cs::TransactionGuard guard(dm());
        // sub_sh is the posted flag and sub_xsddsubid the served sales order line. sub_fg is −1
        // for a delivery (21) and +1 for every other type.
        cs::Exec(dm(),
                 QStringLiteral("insert into dbjlsub (sub_djlx, sub_wpid, sub_wpsl, sub_ddid, sub_ddsubid, sub_sh, sub_xsddsubid, sub_fg)"
                                " values (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {type, bolt_, quantity, orderId, orderLineId, posted ? 1 : 0, salesLine, type == 21 ? -1 : 1});
        // The newest autoid is read inside the transaction, before the order steps run, so it is
        // the row just inserted.
        const int autoid = cs::Scalar(dm(), QStringLiteral("select max(autoid) from dbjlsub")).toInt();
        const cs::OrderLineLink link{type, orderId, orderLineId, salesLine};
        // Save steps come first and posting steps only after them, in the order the posting engine
        // uses. An unposted line gets only the save steps.
        cs::OrderStepsAfterLineSaved(dm(), link);
        if (posted)
            cs::OrderStepsAfterLinePosting(dm(), link);
        guard.commit();
        return autoid;
    }
    // The order link is read before the delete because the row is gone afterwards. The deletion
    // steps then run inside the same transaction, so a refusal also restores the row.
    void deleteDocumentLine(int autoid)
    {
        cs::TransactionGuard guard(dm());
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select sub_djlx, sub_ddid, sub_ddsubid, sub_xsddsubid from dbjlsub where autoid = ?"), {autoid});
        q.next();
        const cs::OrderLineLink link{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
        // The select is closed before the delete and the order steps use the same connection.
        q.finish();
        cs::Exec(dm(), QStringLiteral("delete from dbjlsub where autoid = ?"), {autoid});
        cs::OrderStepsAfterLineDeleted(dm(), link);
        guard.commit();
    }
    // "delivered/returned/outstanding/effective" of an order line.
    QString quantities(int lineId)
    {
        TXS_DDSUB l(dm());
        l.LoadById(lineId);
        return QStringList{n(l.SUB_FHSL()), n(l.SUB_THSL()), n(l.sub_jssl()), n(l.sub_ddsl1())}.join(QLatin1Char('/'));
    }
    // "DJZT/wcbz" of an order.
    QString completion(int orderId)
    {
        TXS_DD o(dm());
        o.LoadById(orderId);
        return QStringLiteral("%1/%2").arg(o.DJZT()).arg(o.wcbz());
    }
    int count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toInt(); }
    // Writes value1 of the option row, then reloads the parameters so that the next step reads the
    // new value.
    void setOption(int id, bool on)
    {
        cs::Exec(dm(), QStringLiteral("update sys_xtcs set value1 = ? where id = ?"), {on ? 1 : 0, id});
        tdblink::of(dm()).LoadParameters();
    }

    int customer_ = 0, otherCustomer_ = 0, supplier_ = 0, bolt_ = 0, nut_ = 0;

private:
    QString savedOperator_;
};

TEST_P(OrdersTest, SavedOrderReadsBackWithItsLinesViewsAndPriceHistory)
{
    // The two lines have amounts 25 and 4. The save is unapproved because no AfterSave argument is
    // given.
    const int id = cs::SaveOrder(dm(), header(kSales), {line(bolt_, 10, 2.5), line(nut_, 4, 1)});
    cs::StoredOrder stored = cs::LoadOrder(dm(), id);
    EXPECT_TRUE(stored.header.number.startsWith(QStringLiteral("XD"))) << stored.header.number.toStdString(); // the sales order counter
    EXPECT_EQ(stored.header.dueDate, QDate(2024, 3, 10));
    EXPECT_FALSE(stored.header.approved);
    ASSERT_EQ(stored.lines.size(), 2);
    EXPECT_EQ(stored.lines[0].itemId, bolt_);
    EXPECT_EQ(stored.lines[1].itemId, nut_);
    // A new line is outstanding in full.
    EXPECT_EQ(quantities(stored.lines[0].autoid), QStringLiteral("0/0/10/10"));
    // Each line copies header data: sub_flg −1 for a sales order, the party, warehouse 7 and both
    // dates. The count must be 2, one per line.
    EXPECT_EQ(count(QStringLiteral("select count(*) from xs_ddsub where SUB_FID = ? and sub_flg = -1 and sub_dwid = ? and sub_ckid = 7"
                                   " and sub_djrq = ? and sub_jhrq = ?"),
                    {id, customer_, QDate(2024, 3, 1), QDate(2024, 3, 10)}),
              2);

    // The views join header, party and item.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select dw_mc || '/' || WP_MC || '/' || DJBH from VIEW_xsdd where AUTOID = ?"),
                         {stored.lines[0].autoid})
                  .toString(),
              QStringLiteral("东方商场/螺丝/") + stored.header.number);
    // VIEW_DDGL gives one row per line, with the header's due date and a zero posted-state value.
    EXPECT_EQ(count(QStringLiteral("select count(*) from VIEW_DDGL where id = ? and jhrq = ? and sjdjzt = 0"), {id, QDate(2024, 3, 10)}),
              2);

    // Each line saved records its price once; saving again replaces the rows
    // and keeps the lines' keys.
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_GKJGB where djid = ? and djlx = 1 and dwid = ?"), {id, customer_}), 2);
    // Changing a quantity and appending a line, then saving again, must return the same id.
    stored.header.remark = QStringLiteral("改");
    stored.lines[0].quantity = 12;
    stored.lines << line(bolt_, 1, 3);
    EXPECT_EQ(cs::SaveOrder(dm(), stored.header, stored.lines), id);
    const cs::StoredOrder again = cs::LoadOrder(dm(), id);
    ASSERT_EQ(again.lines.size(), 3);
    // The first line keeps its autoid, and its outstanding quantity follows the new 12.
    EXPECT_EQ(again.lines[0].autoid, stored.lines[0].autoid);
    EXPECT_EQ(again.lines[0].outstanding, 12);
    EXPECT_EQ(again.header.remark, QStringLiteral("改"));
    // Price history is rewritten rather than added to. Three lines give three rows, where adding
    // would have left five.
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_GKJGB where djid = ?"), {id}), 3);
    // The nut's history row still holds the price of 1 it was saved with.
    EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select WPDJ from JC_GKJGB where djid = ? and wpid = ?"), {id, nut_}).toDouble(), 1.0);
}

TEST_P(OrdersTest, SaveRefusalsWriteNothing)
{
    const struct {
        const char* message;
        int type;
        // Each case breaks one field of a valid header or of its two lines before the save.
        std::function<void(cs::OrderHeader&, QVector<cs::OrderLine>&)> change;
    } cases[] = {
        {"必须选择一下币别", kSales, [](auto& h, auto&) { h.currency = QStringLiteral(" "); }},
        {"交货日期不能为空", kSales, [](auto& h, auto&) { h.dueDate = QDate(); }},
        {"交货日期不能小于登记日期", kSales, [](auto& h, auto&) { h.dueDate = QDate(2024, 2, 29); }},
        {"交货日期不能为空", kPurchase, [](auto& h, auto&) { h.dueDate = QDate(); }},
        {"登记日期不能为空!!!", kPurchase, [](auto& h, auto&) { h.date = QDate(1905, 1, 1); }},
        {"物品编号不能为空", kSales, [](auto&, auto& lines) { lines[1].itemId = 0; }},
    };
    // Every case must leave the order, line and price history tables empty, so each refusal comes
    // before any write.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        cs::OrderHeader h = header(c.type);
        QVector<cs::OrderLine> lines{line(bolt_, 1), line(nut_, 1)};
        c.change(h, lines);
        EXPECT_EQ(ErrorOf([&] { cs::SaveOrder(dm(), h, lines); }), ErrorText(QString::fromUtf8(c.message)));
        EXPECT_EQ(count(QStringLiteral("select count(*) from xs_dd")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from xs_ddsub")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from JC_GKJGB")), 0);
    }
    // A purchase order needs no currency and may be due on its own date.
    cs::OrderHeader purchase = header(kPurchase, QDate(2024, 3, 1));
    purchase.currency.clear();
    EXPECT_GT(cs::SaveOrder(dm(), purchase, {line(bolt_, 1)}), 0);
}

TEST_P(OrdersTest, StoredOrdersRefuseToBeSavedAgainOnceApprovedCompletedOrPlanned)
{
    const int approved = order(kSales, 5);
    const int completed = order(kPurchase, 5, false);
    cs::ForceCompleteOrder(dm(), completed);
    const int planned = order(kSales, 5, false);
    // A line with sub_bomsh = 1 makes its order count as planned, which blocks saving it again.
    cs::Exec(dm(), QStringLiteral("update xs_ddsub set sub_bomsh = 1 where SUB_FID = ?"), {planned});

    const struct {
        int id;
        const char* message;
    } cases[] = {
        {approved, "此单已经审核，故不能保存"},
        {completed, "此单已经完成，故不能修改保存"},
        {planned, "BOM清单已经审核了，故不能再次更改"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        cs::StoredOrder stored = cs::LoadOrder(dm(), c.id);
        stored.lines[0].quantity = 9;
        EXPECT_EQ(ErrorOf([&] { cs::SaveOrder(dm(), stored.header, stored.lines); }), ErrorText(QString::fromUtf8(c.message)));
        EXPECT_EQ(cs::LoadOrder(dm(), c.id).lines[0].quantity, 5);
        // Each refused order still has the one price history row from its first save.
        EXPECT_EQ(count(QStringLiteral("select count(*) from JC_GKJGB where djid = ?"), {c.id}), 1); // history kept
    }
    // A line of a completed order is not saved again on its own either.
    TXS_DDSUB l(dm());
    ASSERT_TRUE(l.LoadById(firstLine(completed)));
    EXPECT_EQ(ErrorOf([&] { l.Save(); }), ErrorText(QStringLiteral("已完成不能生成销售单或进货单")));
}

TEST_P(OrdersTest, ApprovalMarksOrderAndLinesAndIsWithdrawnWhileNothingHappened)
{
    const int id = cs::SaveOrder(dm(), header(kSales), {line(bolt_, 5), line(nut_, 5)});
    cs::ApproveOrder(dm(), id);
    cs::StoredOrder stored = cs::LoadOrder(dm(), id);
    EXPECT_TRUE(stored.header.approved);
    EXPECT_EQ(stored.header.approver, QStringLiteral("李审核"));
    // Approval sets sub_djzt on every line as well as the header flag.
    EXPECT_EQ(count(QStringLiteral("select count(*) from xs_ddsub where SUB_FID = ? and sub_djzt = 1"), {id}), 2);
    EXPECT_EQ(ErrorOf([&] { cs::ApproveOrder(dm(), id); }), ErrorText(QStringLiteral("此单据已经审核了，不能再次审核")));

    cs::UnapproveOrder(dm(), id);
    stored = cs::LoadOrder(dm(), id);
    EXPECT_FALSE(stored.header.approved);
    EXPECT_EQ(stored.header.approver, QString());
    EXPECT_EQ(count(QStringLiteral("select count(*) from xs_ddsub where SUB_FID = ? and sub_djzt = 0"), {id}), 2);
    EXPECT_EQ(ErrorOf([&] { cs::UnapproveOrder(dm(), id); }), ErrorText(QStringLiteral("已经取消审核了，故不能再次取消审核")));

    // Clearing the party directly in the table shows that approval checks the party again. An id
    // with no order is refused separately.
    cs::Exec(dm(), QStringLiteral("update xs_dd set DWID = 0 where ID = ?"), {id});
    EXPECT_EQ(ErrorOf([&] { cs::ApproveOrder(dm(), id); }), ErrorText(QStringLiteral("单位名称不能为空")));
    EXPECT_EQ(ErrorOf([&] { cs::ApproveOrder(dm(), 999); }), ErrorText(QStringLiteral("单据不存在")));
}

TEST_P(OrdersTest, UnapproveRefusals)
{
    const struct {
        const char* message;
        // Each arrange step receives the test, a freshly approved order and its first line. A
        // delivery or a return against the line, a BOM approval, forced completion or a purchase
        // summary number each block unapproval.
        std::function<void(OrdersTest&, int order, int line)> arrange;
    } cases[] = {
        {"已经在销售单中发生的记录，故不能反审", [](OrdersTest& t, int o, int l) { t.documentLine(21, o, l, 1); }},
        {"已经在销售单中发生的记录，故不能反审", [](OrdersTest& t, int o, int l) { t.documentLine(22, o, l, 1); }},
        {"已经BOM物料审核了，故不能反审",
         [](OrdersTest& t, int o, int) { cs::Exec(t.dm(), QStringLiteral("update xs_dd set bomsh = 1 where ID = ?"), {o}); }},
        {"此单已经完成了,不能取消审核", [](OrdersTest& t, int o, int) { cs::ForceCompleteOrder(t.dm(), o); }},
        {"已经生成采购汇总表，不能取消审核",
         [](OrdersTest& t, int, int l) { cs::Exec(t.dm(), QStringLiteral("update xs_ddsub set sub_sccgxh = 3 where AUTOID = ?"), {l}); }},
    };
    // A new order for each case, so no arrangement carries over to the next one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const int id = order(kSales, 5);
        c.arrange(*this, id, firstLine(id));
        EXPECT_EQ(ErrorOf([&] { cs::UnapproveOrder(dm(), id); }), ErrorText(QString::fromUtf8(c.message)));
        EXPECT_TRUE(cs::LoadOrder(dm(), id).header.approved);
    }
    // A return made from a delivery carries the delivery's ID where an order
    // ID would be, and no order line: it does not hold an order back.
    const int id = order(kSales, 5);
    documentLine(22, id, 0, 1);
    cs::UnapproveOrder(dm(), id);
    EXPECT_FALSE(cs::LoadOrder(dm(), id).header.approved);
}

TEST_P(OrdersTest, DeleteRefusalsAndWhatADeleteRemoves)
{
    // The delete looks at these two tables, so they are created when absent. The catalog is then
    // forgotten so the new tables are seen.
    ensureTable(QStringLiteral("XSDDBOM"), QStringLiteral("create table XSDDBOM (ddid integer)"));
    ensureTable(QStringLiteral("cbom"), QStringLiteral("create table cbom (ddid integer)"));
    cs::ForgetCatalog(dm());

    const int approved = order(kSales, 5);
    const int completed = order(kSales, 5, false);
    cs::ForceCompleteOrder(dm(), completed);
    const int computed = order(kSales, 5, false);
    // A row in XSDDBOM naming the order marks it as computed.
    cs::Exec(dm(), QStringLiteral("insert into XSDDBOM (ddid) values (?)"), {computed});
    // An unapproved order whose second line a document names.
    const int used = cs::SaveOrder(dm(), header(kSales), {line(bolt_, 1), line(nut_, 1)});
    // The raw insert runs no order steps, so the order stays unapproved and only its second line
    // is named by a document.
    cs::Exec(dm(), QStringLiteral("insert into dbjlsub (sub_djlx, sub_wpid, sub_wpsl, sub_ddid, sub_ddsubid) values (21, ?, 1, ?, ?)"),
             {nut_, used, firstLine(used) + 1});

    const struct {
        int id;
        const char* message;
    } cases[] = {
        {approved, "此单据已经审核了，估不能删除"},
        {completed, "此单已经完成了，故不能删除"},
        {computed, "此单已经运算了，不能删除"},
        {used, "在销售单中已经发生,故不能删除"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each refusal must leave the lines and price history rows exactly as many as before the
        // attempt.
        const int lines = count(QStringLiteral("select count(*) from xs_ddsub where SUB_FID = ?"), {c.id});
        EXPECT_EQ(ErrorOf([&] { cs::DeleteOrder(dm(), c.id); }), ErrorText(QString::fromUtf8(c.message)));
        EXPECT_EQ(count(QStringLiteral("select count(*) from xs_ddsub where SUB_FID = ?"), {c.id}), lines);
        EXPECT_EQ(count(QStringLiteral("select count(*) from JC_GKJGB where djid = ?"), {c.id}), lines);
    }
    // Lines alone: not of a completed or approved order, not once used.
    EXPECT_EQ(ErrorOf([&] { cs::DeleteOrderLine(dm(), firstLine(completed)); }), ErrorText(QStringLiteral("已完成不能生成销售单或进货单")));
    EXPECT_EQ(ErrorOf([&] { cs::DeleteOrderLine(dm(), firstLine(approved)); }), ErrorText(QStringLiteral("此单据已经审核了，估不能删除")));
    EXPECT_EQ(ErrorOf([&] { cs::DeleteOrderLine(dm(), firstLine(used) + 1); }), ErrorText(QStringLiteral("在销售单中已经发生,故不能删除")));
    cs::DeleteOrderLine(dm(), firstLine(used));
    EXPECT_EQ(count(QStringLiteral("select count(*) from xs_ddsub where SUB_FID = ?"), {used}), 1);

    const int plain = cs::SaveOrder(dm(), header(kSales), {line(bolt_, 1), line(nut_, 1)});
    // A cbom row naming the order is removed along with the order, its lines and its history.
    cs::Exec(dm(), QStringLiteral("insert into cbom (ddid) values (?)"), {plain});
    cs::DeleteOrder(dm(), plain);
    EXPECT_EQ(count(QStringLiteral("select count(*) from xs_dd where ID = ?"), {plain}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from xs_ddsub where SUB_FID = ?"), {plain}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_GKJGB where djid = ?"), {plain}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from cbom where ddid = ?"), {plain}), 0);
}

// Outstanding = ordered − delivered + returned. Saving a return does not
// touch the order line; the repair command counts it.
TEST_P(OrdersTest, DeliveriesCompleteAnOrderAndRepairedReturnsReopenIt)
{
    // Ten ordered, with 6 delivered, leaves 4 outstanding and the order open. Four more deliveries
    // bring it to 0 outstanding and complete the order normally.
    const int id = order(kSales, 10);
    const int l = firstLine(id);
    documentLine(21, id, l, 6);
    EXPECT_EQ(quantities(l), QStringLiteral("6/0/4/10"));
    EXPECT_EQ(completion(id), QStringLiteral("0/"));
    documentLine(21, id, l, 4);
    EXPECT_EQ(quantities(l), QStringLiteral("10/0/0/10"));
    EXPECT_EQ(completion(id), QStringLiteral("1/正常完成"));
    // A line with nothing outstanding is no longer found as open for the party and item.
    EXPECT_EQ(cs::FindOpenOrderLine(dm(), customer_, bolt_), 0);

    // Saving a return leaves the line as it was. The repair counts the return of 2, so outstanding
    // is 10 − 10 + 2 = 2, the order reopens and the line is found again.
    documentLine(22, id, l, 2);
    EXPECT_EQ(quantities(l), QStringLiteral("10/0/0/10"));
    cs::RepairOrderFulfilment(dm());
    EXPECT_EQ(quantities(l), QStringLiteral("10/2/2/10"));
    EXPECT_EQ(completion(id), QStringLiteral("0/"));
    EXPECT_EQ(cs::FindOpenOrderLine(dm(), customer_, bolt_), l);

    // The repair puts damaged counts right, and a second run changes nothing.
    cs::Exec(dm(), QStringLiteral("update xs_ddsub set SUB_FHSL = 99, SUB_THSL = 0"));
    cs::Exec(dm(), QStringLiteral("update xs_dd set DJZT = 1, wcbz = '正常完成'"));
    for (int run = 0; run < 2; ++run) {
        cs::RepairOrderFulfilment(dm());
        EXPECT_EQ(quantities(l), QStringLiteral("10/2/2/10"));
        EXPECT_EQ(completion(id), QStringLiteral("0/"));
    }
}

// Delivering 8 and then 4 against 10 raises the effective quantity to the delivered 12 and
// completes the order.
TEST_P(OrdersTest, OverDeliveryRaisesTheEffectiveQuantityUntilALineIsDeleted)
{
    const int id = order(kSales, 10);
    const int l = firstLine(id);
    documentLine(21, id, l, 8);
    const int second = documentLine(21, id, l, 4);
    EXPECT_EQ(quantities(l), QStringLiteral("12/0/0/12"));
    EXPECT_EQ(completion(id), QStringLiteral("1/正常完成"));

    // Deleting a delivery reopens the order; the effective quantity is the ordered one again.
    deleteDocumentLine(second);
    // Removing the delivery of 4 leaves 8 delivered. Effective falls back to the ordered 10 and 2
    // are outstanding again.
    EXPECT_EQ(quantities(l), QStringLiteral("8/0/2/10"));
    EXPECT_EQ(completion(id), QStringLiteral("0/"));
    // A single over-delivery that completes the order raises it at once.
    documentLine(21, id, l, 5);
    EXPECT_EQ(quantities(l), QStringLiteral("13/0/0/13"));
}

// Forcing completion after 4 of 10 sets effective to the delivered 4 while outstanding still shows
// 6. A second force is refused.
TEST_P(OrdersTest, ForcedCompletionRefusesFurtherDocumentLinesUntilCancelled)
{
    const int id = order(kSales, 10);
    const int l = firstLine(id);
    const int first = documentLine(21, id, l, 4);
    cs::ForceCompleteOrder(dm(), id);
    EXPECT_EQ(completion(id), QStringLiteral("1/强制完成"));
    EXPECT_EQ(quantities(l), QStringLiteral("4/0/6/4"));
    EXPECT_EQ(ErrorOf([&] { cs::ForceCompleteOrder(dm(), id); }), ErrorText(QStringLiteral("此单已经设置了，强制完成")));

    // Even a line that would complete the order, and even a deletion; nothing is written.
    EXPECT_EQ(ErrorOf([&] { documentLine(21, id, l, 6); }), ErrorText(QStringLiteral("此单已经强制完成了!!!")));
    EXPECT_EQ(ErrorOf([&] { deleteDocumentLine(first); }), ErrorText(QStringLiteral("此单已经强制完成了!!!")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_ddid = ?"), {id}), 1);
    EXPECT_EQ(quantities(l), QStringLiteral("4/0/6/4"));
    // The repair command leaves a forced order as it is.
    cs::RepairOrderFulfilment(dm());
    EXPECT_EQ(completion(id), QStringLiteral("1/强制完成"));

    // Cancelling restores the ordered 10 as effective. The missing 6 then completes the order
    // normally.
    cs::CancelOrderCompletion(dm(), id);
    EXPECT_EQ(completion(id), QStringLiteral("0/"));
    EXPECT_EQ(quantities(l), QStringLiteral("4/0/6/10"));
    EXPECT_EQ(ErrorOf([&] { cs::CancelOrderCompletion(dm(), id); }), ErrorText(QStringLiteral("已经取消完成标志")));
    documentLine(21, id, l, 6);
    EXPECT_EQ(completion(id), QStringLiteral("1/正常完成"));
}

// With option 12 on, 9.9999 plus 0.0002 would make 10.0001 against 10 and is refused. Adding
// 0.0001 lands exactly on 10. With the option off, one more is accepted and raises effective to
// 11.
TEST_P(OrdersTest, OptionTwelveRefusesDeliveriesAndReceiptsBeyondTheOrder)
{
    const struct {
        int orderType, documentType;
        const char* message;
    } cases[] = {
        {kSales, 21, "销售出库数量不能大于销售订单数量"},
        {kPurchase, 11, "采购入库数量不能大于采购订单数量"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const int id = order(c.orderType, 10);
        const int l = firstLine(id);
        setOption(12, true);
        documentLine(c.documentType, id, l, 9.9999);
        EXPECT_EQ(ErrorOf([&] { documentLine(c.documentType, id, l, 0.0002); }), ErrorText(QString::fromUtf8(c.message)));
        EXPECT_EQ(quantities(l), QStringLiteral("9.9999/0/0.0001/10"));
        documentLine(c.documentType, id, l, 0.0001);
        EXPECT_EQ(completion(id), QStringLiteral("1/正常完成"));
        setOption(12, false);
        documentLine(c.documentType, id, l, 1);
        EXPECT_EQ(quantities(l), QStringLiteral("11/0/0/11"));
    }
}

// Quantities add and compare exactly on both backends: 0.1 + 0.2 delivered
// is 0.3, and 0.1 ordered, 0.3 delivered and 0.2 returned leaves nothing
// open (in binary arithmetic 0.1 − 0.3 + 0.2 is above 0).
TEST_P(OrdersTest, DecimalQuantitiesAddUpExactly)
{
    // The order is for 0.1. Deliveries of 0.1 and 0.2 make 0.3 and raise effective to 0.3. After
    // the posted return of 0.2 is counted by the repair, outstanding is 0.1 − 0.3 + 0.2 = 0 and
    // effective is back to 0.1. Both the all-documents and the posted completion are set.
    const int id = order(kSales, 0.1);
    const int l = firstLine(id);
    documentLine(21, id, l, 0.1, true);
    documentLine(21, id, l, 0.2, true);
    EXPECT_EQ(quantities(l), QStringLiteral("0.3/0/0/0.3"));
    documentLine(22, id, l, 0.2, true);
    cs::RepairOrderFulfilment(dm());
    EXPECT_EQ(quantities(l), QStringLiteral("0.3/0.2/0/0.1"));
    EXPECT_EQ(completion(id), QStringLiteral("1/正常完成"));
    EXPECT_EQ(cs::LoadOrder(dm(), id).header.postedCompleted, 1);
}

// Of 10, 6 are delivered on a posted line and 4 on an unposted one. All documents complete the
// order, but the posted ones do not.
TEST_P(OrdersTest, PostedDocumentsAloneMakeTheApprovedState)
{
    const int id = order(kSales, 10);
    const int l = firstLine(id);
    documentLine(21, id, l, 6, true);
    documentLine(21, id, l, 4);
    cs::StoredOrder stored = cs::LoadOrder(dm(), id);
    EXPECT_EQ(stored.lines[0].postedDelivered, 6);
    EXPECT_EQ(stored.header.completed, 1);
    EXPECT_EQ(stored.header.postedCompleted, 0);

    // Posting the second delivery, then a posted return against the order line.
    cs::Exec(dm(), QStringLiteral("update dbjlsub set sub_sh = 1"));
    cs::OrderStepsAfterLinePosting(dm(), {21, id, l, 0});
    EXPECT_EQ(cs::LoadOrder(dm(), id).header.postedCompleted, 1);
    // A posted return of 2 lowers the posted completion at once, while the all-documents returned
    // count stays 0 until a repair.
    const int returned = documentLine(22, id, l, 2, true);
    stored = cs::LoadOrder(dm(), id);
    EXPECT_EQ(stored.lines[0].postedReturned, 2);
    EXPECT_EQ(stored.lines[0].returned, 0); // all-documents count waits for the repair command
    EXPECT_EQ(stored.header.postedCompleted, 0);
    // A posted document may be deleted without unposting: its lines leave the posted counts.
    deleteDocumentLine(returned);
    stored = cs::LoadOrder(dm(), id);
    EXPECT_EQ(stored.lines[0].postedReturned, 0);
    EXPECT_EQ(stored.header.postedCompleted, 1);

    // A return made from a delivery names no order line: no order moves.
    const int other = order(kSales, 10);
    documentLine(21, other, firstLine(other), 10, true);
    documentLine(22, other, 0, 3, true);
    cs::RepairOrderFulfilment(dm());
    EXPECT_EQ(quantities(firstLine(other)), QStringLiteral("10/0/0/10"));
    EXPECT_EQ(cs::LoadOrder(dm(), other).header.postedCompleted, 1);
}

// purchaseOrdered sums the approved purchase lines that name the sales line. 7 is counted after
// approval, then 3 plus the nut's 0.5 gives 10.5, and unapproving the first order leaves 3.5.
TEST_P(OrdersTest, PurchaseOrdersAndReceiptsCountOnTheSalesOrderLineTheyServe)
{
    const int sales = order(kSales, 20);
    const int s = firstLine(sales);
    const int first = cs::SaveOrder(dm(), header(kPurchase), {line(bolt_, 7, 5, s)});
    EXPECT_EQ(cs::LoadOrder(dm(), sales).lines[0].purchaseOrdered, 0); // not approved yet
    cs::ApproveOrder(dm(), first);
    EXPECT_EQ(cs::LoadOrder(dm(), sales).lines[0].purchaseOrdered, 7);
    const int second = cs::SaveOrder(dm(), header(kPurchase), {line(bolt_, 3, 5, s), line(nut_, 0.5, 5, s)}, cs::AfterSave::Approve);
    EXPECT_EQ(cs::LoadOrder(dm(), sales).lines[0].purchaseOrdered, 10.5);
    cs::UnapproveOrder(dm(), first);
    EXPECT_EQ(cs::LoadOrder(dm(), sales).lines[0].purchaseOrdered, 3.5);

    // Posted receipts bought for the line count; a posted return whose
    // delivery line has the same key does not.
    documentLine(11, second, firstLine(second), 3, true, s);
    const int bought = documentLine(11, 0, 0, 2, true, s);
    documentLine(11, 0, 0, 9, false, s);
    documentLine(22, 0, 0, 1, true, s);
    EXPECT_EQ(cs::LoadOrder(dm(), sales).lines[0].purchaseReceived, 5);
    deleteDocumentLine(bought);
    EXPECT_EQ(cs::LoadOrder(dm(), sales).lines[0].purchaseReceived, 3);
}

// The open line found for a party and item is the one due first, 2024-03-05, even though it is
// unapproved. Only approved, open sales lines count for the item-only lookup, so the later
// approved line wins once the earlier approved one is fully delivered.
TEST_P(OrdersTest, OpenLineLookUps)
{
    cs::OrderHeader late = header(kSales, QDate(2024, 4, 1));
    const int lateLine = firstLine(cs::SaveOrder(dm(), late, {line(bolt_, 5)}, cs::AfterSave::Approve));
    const int unapproved = firstLine(cs::SaveOrder(dm(), header(kSales, QDate(2024, 3, 5)), {line(bolt_, 5)}));
    const int delivered = order(kSales, 5);
    documentLine(21, delivered, firstLine(delivered), 5);

    // By due date among the party's open lines; approval is not asked for.
    EXPECT_EQ(cs::FindOpenOrderLine(dm(), customer_, bolt_), unapproved);
    EXPECT_EQ(cs::FindOpenOrderLine(dm(), otherCustomer_, bolt_), 0);
    EXPECT_EQ(cs::FindOpenOrderLine(dm(), customer_, nut_), 0);
    // Approved, open sales orders only.
    EXPECT_EQ(cs::FirstOpenSalesOrderLine(dm(), bolt_), lateLine);
    EXPECT_EQ(cs::FirstOpenSalesOrderLine(dm(), nut_), 0);

    // The last warehouse follows the order date, not the order of saving. A second order dated
    // 2024-01-01, saved after the 2024-03-01 one with warehouse 4, still leaves 4.
    EXPECT_EQ(cs::LastWarehouseOfType(dm(), kPurchase), 0);
    cs::OrderHeader early = header(kPurchase);
    early.date = QDate(2024, 1, 1);
    early.warehouseId = 3;
    cs::SaveOrder(dm(), early, {line(bolt_, 1)});
    cs::OrderHeader recent = header(kPurchase);
    recent.warehouseId = 4;
    cs::SaveOrder(dm(), recent, {line(bolt_, 1)});
    cs::SaveOrder(dm(), early, {line(bolt_, 1)}); // saved last, dated earlier
    EXPECT_EQ(cs::LastWarehouseOfType(dm(), kPurchase), 4);
    EXPECT_EQ(cs::LastWarehouseOfType(dm(), kSales), 7);
}

// Instantiates the parameterized tests once for each backend the macro covers.
CS_ON_EVERY_BACKEND(OrdersTest);
