// The document store: documents of every type saved, read back field for
// field, saved again and deleted; the header refusals; unique numbers; the
// daily delivery number; line order; posting sequence numbers.
#include "core/db/Sql.h"
#include "core/entities/DocumentTypes.h"
#include "core/entities/Tdbjl.h"
#include "core/entities/Tdbjlsub.h"
#include "core/frame/DocType.h"
#include "core/base/Errors.h"
#include "core/inventory/DocumentStore.h"
#include "core/inventory/Items.h"
#include "core/inventory/LineSteps.h"
#include "core/inventory/Recost.h"
#include "core/inventory/Warehouses.h"
#include "core/parties/Parties.h"
#include "core/system/tdblink.h"
#include "support/CompanyDb.h"
#include "support/ErrorText.h"
#include "support/MasterData.h"
#include "support/PostedDocuments.h"

#include <functional>
#include <tuple>

using namespace cs::test;

namespace {

// Seventeen significant digits show a double exactly. Two values differing in the last bit print
// differently, so field comparisons miss nothing.
QString n(double v) { return QString::number(v, 'g', 17); }

// The fields a screen sets, one "name=value" each, so a mismatch names its field.
QStringList fieldsOf(const cs::DocumentHeader& h)
{
    // One "name=value" string per field, in a fixed order. A failed EXPECT_EQ on the lists then
    // shows which field differs.
    return {QStringLiteral("type=%1").arg(h.type),
            QStringLiteral("date=") + h.date.toString(Qt::ISODate),
            QStringLiteral("party=%1").arg(h.partyId),
            QStringLiteral("number=") + h.number,
            QStringLiteral("remark=") + h.remark,
            QStringLiteral("warehouse=%1").arg(h.warehouseId),
            QStringLiteral("account=%1").arg(h.accountId),
            QStringLiteral("paid=") + n(h.paidNow),
            QStringLiteral("discount=") + n(h.discount),
            QStringLiteral("maker=") + h.maker,
            QStringLiteral("inOut=%1").arg(h.inOutType),
            QStringLiteral("requisitioner=") + h.requisitioner,
            QStringLiteral("department=%1").arg(h.departmentId),
            QStringLiteral("handler=") + h.handler,
            QStringLiteral("reserved=%1").arg(h.reserved),
            QStringLiteral("customerOrder=") + h.customerOrderNo,
            QStringLiteral("currency=") + h.currency,
            QStringLiteral("paymentNote=") + h.paymentNote};
}

QStringList fieldsOf(const cs::DocumentLine& l)
{
    // autoid is not listed, because a save gives lines new keys. The tests compare those keys
    // separately.
    return {QStringLiteral("item=%1").arg(l.itemId),
            QStringLiteral("qty=") + n(l.quantity),
            QStringLiteral("price=") + n(l.price),
            QStringLiteral("amount=") + n(l.amount),
            QStringLiteral("cost=") + n(l.costPrice),
            QStringLiteral("exTax=") + n(l.priceExTax),
            QStringLiteral("tax=") + n(l.taxRate),
            QStringLiteral("zkl=") + n(l.discountFactor),
            QStringLiteral("before=") + n(l.priceBeforeDiscount),
            QStringLiteral("ref=") + n(l.referencePrice),
            QStringLiteral("dfb=") + n(l.floatRatio),
            QStringLiteral("js=") + n(l.pieces),
            QStringLiteral("warehouse=%1").arg(l.warehouseId),
            QStringLiteral("remark=") + l.remark,
            QStringLiteral("batch=") + l.batch,
            QStringLiteral("xflh=") + l.customerPartNo,
            QStringLiteral("bz1=") + l.specText,
            QStringLiteral("category=") + l.category,
            QStringLiteral("currency=") + l.currency,
            QStringLiteral("reserved=%1").arg(l.reserved),
            QStringLiteral("order=%1").arg(l.orderId),
            QStringLiteral("orderLine=%1").arg(l.orderLineId),
            QStringLiteral("orderNo=") + l.orderNumber,
            QStringLiteral("linked=%1").arg(l.linkedLineId),
            QStringLiteral("xh=%1").arg(l.rowNumber),
            QStringLiteral("xh1=") + n(l.position),
            QStringLiteral("xh11=") + n(l.subPosition),
            QStringLiteral("material=") + n(l.materialCost),
            QStringLiteral("weight=") + n(l.unitWeight),
            QStringLiteral("fee=") + n(l.processingFee)};
}

} // namespace

// Seeds two parties, two items and two warehouses, plus one approved sales and one purchase order
// line for documents to name. Everything is saved through the document store.
class DocumentStoreTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        if (IsSkipped())
            return;
        supplier_ = NewParty(dm(), QStringLiteral("供应商甲"), QStringLiteral("G"));
        customer_ = NewParty(dm(), QStringLiteral("客户乙"), QStringLiteral("K"));
        itemA_ = NewItem(dm(), QStringLiteral("螺丝"), QStringLiteral("A01"));
        itemB_ = NewItem(dm(), QStringLiteral("螺母"), QStringLiteral("B01"));
        store_ = NewWarehouse(dm(), QStringLiteral("01"), QStringLiteral("总仓"));
        shop_ = NewWarehouse(dm(), QStringLiteral("02"), QStringLiteral("门市"));
        // The posting engine checks every saved line: these lines may carry
        // no price, and the order line they name exists: line 9 of the
        // customer's approved sales order 8, line 19 of the supplier's
        // purchase order 18.
        SetOption(dm(), 6, true);
        for (const auto& [order, kind, party] : {std::tuple{8, 1, customer_}, std::tuple{18, 2, supplier_}}) {
            cs::Exec(dm(), QStringLiteral("insert into xs_dd (ID, djlx, shzt, DJRQ, DWID) values (?, ?, 1, ?, ?)"),
                     {order, kind, QDate(2024, 3, 1), party});
            cs::Exec(dm(), QStringLiteral("insert into xs_ddsub (AUTOID, SUB_FID, SUB_WPID, SUB_DDSL, sub_flg) values (?, ?, ?, 100, ?)"),
                     {order + 1, order, itemA_, kind == 1 ? -1 : 1});
        }
    }

    int count(const QString& sql, const QVariantList& params = {}) { return cs::Scalar(dm(), sql, params).toInt(); }
    // Collects the first column of each row in the query's own order, so an order by in the SQL
    // decides the order compared.
    QVector<int> ints(const QString& sql, const QVariantList& params = {})
    {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, sql, params);
        QVector<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

    // Purchase receipts and returns (11, 12) take the supplier. Deliveries, sales returns and loss
    // reports (21, 22, 61) take the customer. Every other type takes 0; for example, type 13 has
    // no party.
    int partyFor(int type) const { return type == 11 || type == 12 ? supplier_ : type == 21 || type == 22 || type == 61 ? customer_ : 0; }
    cs::DocumentHeader header(int type, const QString& number, const QDate& date = QDate(2024, 3, 5))
    {
        return NewHeader(type, date, partyFor(type), store_, number);
    }
    // Priced at 2, with the amount as quantity times 2. Warehouse 0 leaves the line to the
    // header's warehouse.
    cs::DocumentLine line(int item, double quantity, int warehouse = 0)
    {
        cs::DocumentLine l;
        l.itemId = item;
        l.quantity = quantity;
        l.price = 2;
        l.amount = quantity * 2;
        l.warehouseId = warehouse;
        return l;
    }
    // A document of one line of item A.
    int save(int type, const QString& number, const QDate& date = QDate(2024, 3, 5))
    {
        return cs::SaveDocument(dm(), header(type, number, date), {line(itemA_, 1)});
    }

    int supplier_ = 0, customer_ = 0, itemA_ = 0, itemB_ = 0, store_ = 0, shop_ = 0;
};

TEST_P(DocumentStoreTest, EveryTypeIsSavedReadBackSavedAgainAndDeleted)
{
    // Each type's code, the name the store gives it, and the direction every line must carry in
    // sub_fg.
    const struct {
        int type;
        const char* name;
        int direction;
    } types[] = {
        {0, "", 1},
        {11, "采购入库单", 1},
        {12, "采购退货单", -1},
        {13, "其他入库单", 1},
        {21, "销售出库单", -1},
        {22, "销售退货单", 1},
        {23, "其他出库单", -1},
        {61, "报损单", -1},
        {62, "报溢单", 1},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        // Quotes in the number, remark, batch and order text check that values reach the database
        // and come back unchanged.
        cs::DocumentHeader h = header(t.type, QStringLiteral("D'%1").arg(t.type), QDate(2024, 2, 29));
        h.remark = QStringLiteral("O'Neil 的\"单据\"");
        h.accountId = 3;
        h.paidNow = 12.3456;
        // A value at the fourth decimal, the finest the store keeps, survives the round trip.
        h.discount = 0.0001;
        h.maker = QStringLiteral("张三");
        h.inOutType = 2;
        h.requisitioner = QStringLiteral("李四");
        h.departmentId = 4;
        h.handler = QStringLiteral("王五");
        h.reserved = true;
        h.customerOrderNo = QStringLiteral("PO-'7'");
        h.currency = QStringLiteral("RMB");
        h.paymentNote = QStringLiteral("款未付");

        cs::DocumentLine first = line(itemA_, 2.5); // no warehouse of its own: the header's
        first.price = 3.1416;
        first.amount = 7.854;
        first.costPrice = 2.7801;
        first.priceExTax = 2.7802;
        first.taxRate = 13.25;
        first.discountFactor = 0.95;
        first.priceBeforeDiscount = 3.3069;
        first.referencePrice = 1.0001;
        first.floatRatio = 1.5;
        first.pieces = 3;
        first.remark = QStringLiteral("it's");
        first.batch = QStringLiteral("B'1");
        first.customerPartNo = QStringLiteral("X-1");
        first.specText = QStringLiteral("M6×20");
        first.category = QStringLiteral("标准件");
        first.currency = QStringLiteral("RMB");
        first.reserved = true;
        // Purchase documents name the supplier's order 18 and every other type names the
        // customer's order 8. Each names the order's only line, order plus one, so the posting
        // checks find it.
        first.orderId = cs::isPurchaseDocument(t.type) ? 18 : 8;
        first.orderLineId = first.orderId + 1;
        first.orderNumber = QStringLiteral("XD001");
        first.linkedLineId = 10;
        first.rowNumber = 1;
        first.position = 1;
        first.subPosition = 1.5;
        first.materialCost = 0.1234;
        first.unitWeight = 0.0625;
        first.processingFee = 0.5;
        const cs::DocumentLine second = line(itemB_, 4, shop_);

        const int id = cs::SaveDocument(dm(), h, {first, second});
        cs::StoredDocument stored = cs::LoadDocument(dm(), id);
        EXPECT_EQ(fieldsOf(stored.header), fieldsOf(h));
        EXPECT_EQ(stored.header.name, QString::fromUtf8(t.name));
        EXPECT_FALSE(stored.header.posted);
        EXPECT_EQ(stored.header.total, 0);
        ASSERT_EQ(stored.lines.size(), 2);
        cs::DocumentLine expected = first;
        // The first line had no warehouse and is read back with the header's.
        expected.warehouseId = store_;
        cs::DocumentLine expectedSecond = second;
        // Deliveries, returns, other issues, loss and overflow reports cost the
        // moving average (0 with nothing in stock); other issues go out at it.
        for (cs::DocumentLine* l : {&expected, &expectedSecond}) {
            // Types that follow the moving average come back with cost 0, since nothing is in
            // stock. Other issues (23) also go out with price and amount 0.
            if (cs::FollowsAverageCost(t.type))
                l->costPrice = 0;
            if (t.type == 23)
                l->price = l->amount = 0;
        }
        EXPECT_EQ(fieldsOf(stored.lines[0]), fieldsOf(expected));
        EXPECT_EQ(fieldsOf(stored.lines[1]), fieldsOf(expectedSecond));

        // Every line repeats the header's date, type and party and has the type's direction.
        EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_id = ? and sub_djrq = ? and sub_djlx = ?"
                                       " and sub_dwid = ? and sub_fg = ? and sub_dyautoid = 0"),
                        {id, QDate(2024, 2, 29), t.type, partyFor(t.type), t.direction}),
                  2);
        // The view joins the header to item A's line by name. sub_x2 reads 0 on an unposted
        // document.
        EXPECT_EQ(count(QStringLiteral("select count(*) from view_crjl where ID = ? and djbh = ? and WP_MC = '螺丝' and sub_x2 = 0"),
                        {id, h.number}),
                  1);

        // Saved again: every line is written anew and remembers its previous key.
        const QVector<int> before{stored.lines[0].autoid, stored.lines[1].autoid};
        stored.header.remark = QStringLiteral("改过");
        // Swapping the lines and adding a third checks that the store writes lines in the grid's
        // order, not by their keys.
        stored.lines.swapItemsAt(0, 1);
        stored.lines << line(itemB_, 1);
        EXPECT_EQ(cs::SaveDocument(dm(), stored.header, stored.lines), id);
        const cs::StoredDocument again = cs::LoadDocument(dm(), id);
        EXPECT_EQ(again.header.remark, QStringLiteral("改过"));
        ASSERT_EQ(again.lines.size(), 3);
        EXPECT_EQ(again.lines[0].itemId, itemB_); // grid order kept
        // Previous keys follow the new grid. The first row was the old second (before[1]), the
        // second was the old first, and the added line had none (0).
        EXPECT_EQ(ints(QStringLiteral("select sub_dyautoid from dbjlsub where sub_id = ? order by autoid"), {id}),
                  (QVector<int>{before[1], before[0], 0}));
        for (const cs::DocumentLine& l : again.lines)
            EXPECT_GT(l.autoid, std::max(before[0], before[1]));
        EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where autoid in (?, ?)"), {before[0], before[1]}), 0);

        // Deleting removes the header and every line, and leaves nothing under the id.
        cs::DeleteDocument(dm(), id);
        EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where ID = ?"), {id}), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_id = ?"), {id}), 0);
    }
}

TEST_P(DocumentStoreTest, NumbersAreStoredRoundedTheSameOnEveryBackend)
{
    cs::DocumentHeader h = header(13, QStringLiteral("R1"));
    h.paidNow = 1.23455;
    cs::DocumentLine l = line(itemA_, 1.23455);
    l.amount = -2.00005;
    l.taxRate = 13.125;
    l.discountFactor = 0.955;
    const cs::StoredDocument stored = cs::LoadDocument(dm(), cs::SaveDocument(dm(), h, {l}));
    EXPECT_EQ(stored.header.paidNow, 1.2346);
    EXPECT_EQ(stored.lines[0].quantity, 1.2346);
    EXPECT_EQ(stored.lines[0].amount, -2.0001);
    EXPECT_EQ(stored.lines[0].taxRate, 13.13);
    EXPECT_EQ(stored.lines[0].discountFactor, 0.96);
}

TEST_P(DocumentStoreTest, HeaderRefusalsLeaveNothingBehind)
{
    const int group = NewParty(dm(), QStringLiteral("华东"), QStringLiteral("G"));
    // A child under 华东 makes that party a category, which the case at 822 must refuse.
    NewParty(dm(), QStringLiteral("华东一厂"), QStringLiteral("G"), {.parentCode = PartyCode(dm(), group)});

    const struct {
        const char* message;
        std::function<void(cs::DocumentHeader&, QVector<cs::DocumentLine>&)> change;
    } cases[] = {
        {"错误:登记日期不能为空", [](auto& h, auto&) { h.date = QDate(); }},
        {"错误:登记日期不能为空", [](auto& h, auto&) { h.date = QDate(1899, 12, 30); }},
        {"错误:单位编号不能为空",
         [](auto& h, auto&) {
             h.type = 11;
             h.partyId = 0;
         }},
        {"错误:单位名称不能为空",
         [](auto& h, auto&) {
             h.type = 22;
             h.partyId = 9999;
         }},
        {"错误:单位编号: 所选单位是类别(有下级单位)，不能用在单据上",
         [&](auto& h, auto&) {
             h.type = 12;
             h.partyId = group;
         }},
        {"错误:物品编号不能为空!!!", [&](auto&, auto& lines) { lines << line(0, 1); }},
        {"错误:单据不存在", [](auto& h, auto&) { h.id = 4711; }},
        {"错误:没有明细记录不能保存", [](auto&, auto& lines) { lines.clear(); }},
    };
    // Each case starts from a valid delivery X1 with one line and changes one thing. The save must
    // fail with the case's message and leave both tables empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        cs::DocumentHeader h = header(21, QStringLiteral("X1"));
        QVector<cs::DocumentLine> lines{line(itemA_, 1)};
        c.change(h, lines);
        EXPECT_EQ(ErrorOf([&] { cs::SaveDocument(dm(), h, lines); }), QString::fromUtf8(c.message));
        EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl")), 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub")), 0);
    }
    // Types without a party need none, and a loss report may name one.
    save(13, QStringLiteral("Q1"));
    save(61, QStringLiteral("S1"));

    // A one-item document needs its item.
    Tdbjl oneItem(dm());
    // A header of type 188 saved on its own is refused until it names an item. Once saved, it is
    // stored with an empty djmc.
    oneItem.setDJLX(188);
    oneItem.setDJRQ(QDate(2024, 3, 5));
    EXPECT_EQ(ErrorOf([&] { oneItem.Save(); }), QStringLiteral("错误:物品编号不能为空!!!"));
    oneItem.setwpid(itemA_);
    oneItem.setdjbh(QStringLiteral("L1"));
    oneItem.Save();
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where DJLX = 188 and djmc = ''")), 1);
}

TEST_P(DocumentStoreTest, APostedDocumentCannotBeSavedAgain)
{
    const int id = save(21, QStringLiteral("P1"));
    // sh = 1 marks the document posted, and a save with other lines is then refused. Its one
    // original line stays with its key.
    cs::Exec(dm(), QStringLiteral("update dbjl set sh = 1 where ID = ?"), {id});
    const cs::StoredDocument stored = cs::LoadDocument(dm(), id);
    EXPECT_EQ(ErrorOf([&] { cs::SaveDocument(dm(), stored.header, {line(itemB_, 9)}); }), QStringLiteral("错误:此单已经审核"));
    EXPECT_EQ(ints(QStringLiteral("select autoid from dbjlsub where sub_id = ?"), {id}), QVector<int>{stored.lines[0].autoid});

    // Opening stock is kept posted and saved again at every entry.
    const int opening = save(0, QStringLiteral("C1"));
    cs::Exec(dm(), QStringLiteral("update dbjl set sh = 1 where ID = ?"), {opening});
    // Opening stock (type 0) is saved again while posted, and its line is replaced by item B.
    cs::SaveDocument(dm(), cs::LoadDocument(dm(), opening).header, {line(itemB_, 9)});
    EXPECT_EQ(ints(QStringLiteral("select sub_wpid from dbjlsub where sub_id = ?"), {opening}), QVector<int>{itemB_});

    // Deleting does not ask whether a document is posted.
    cs::DeleteDocument(dm(), id);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_id = ?"), {id}), 0);
    // The second delete finds no document and is refused.
    EXPECT_EQ(ErrorOf([&] { cs::DeleteDocument(dm(), id); }), QStringLiteral("错误:单据不存在"));
}

TEST_P(DocumentStoreTest, NumbersAreUniqueOverAllTypes)
{
    const int delivery = save(21, QStringLiteral("N001"));
    // The number is taken by a delivery and refused for a receipt, so numbers are unique across
    // all types. Neither table gains a row.
    EXPECT_EQ(ErrorOf([&] { save(11, QStringLiteral("N001")); }), QStringLiteral("错误:单据编号 N001 已经存在，不能保存"));
    EXPECT_EQ(ints(QStringLiteral("select ID from dbjl")), QVector<int>{delivery});
    EXPECT_EQ(ints(QStringLiteral("select sub_id from dbjlsub")), QVector<int>{delivery});
    // A document keeps its own number when saved again.
    EXPECT_EQ(cs::SaveDocument(dm(), cs::LoadDocument(dm(), delivery).header, {line(itemA_, 1)}), delivery);
}

TEST_P(DocumentStoreTest, DeliveriesAreNumberedPerDayAndKeepTheirNumber)
{
    const QDate day(2024, 3, 5);
    const int first = save(21, QStringLiteral("S1"), day);
    const int receipt = save(11, QStringLiteral("R1"), day);
    const int second = save(21, QStringLiteral("S2"), day);
    const int nextDay = save(21, QStringLiteral("S3"), day.addDays(1));
    // Only deliveries get a daily number, counted within their date. The receipt saved on the same
    // day keeps 0.
    const auto daily = [&](int id) { return cs::LoadDocument(dm(), id).header.dailyNumber; };
    EXPECT_EQ(daily(first), 1);
    EXPECT_EQ(daily(second), 2);
    EXPECT_EQ(daily(nextDay), 1);
    EXPECT_EQ(daily(receipt), 0);

    cs::DocumentHeader moved = cs::LoadDocument(dm(), first).header;
    moved.date = day.addDays(1);
    // Moved to the next day, the first delivery keeps number 1. The next delivery on the old day
    // gets 3, not 2, even though only one delivery is still dated there.
    cs::SaveDocument(dm(), moved, {line(itemA_, 1)});
    EXPECT_EQ(daily(first), 1);
    EXPECT_EQ(daily(save(21, QStringLiteral("S4"), day)), 3);
}

TEST_P(DocumentStoreTest, PostingTotalsAndCarriedColumnsSurviveASave)
{
    const int id = save(11, QStringLiteral("T1"));
    // These columns are set directly and are not part of DocumentHeader. A save from the loaded
    // header must carry them over as stored.
    cs::Exec(dm(),
             QStringLiteral("update dbjl set jsje = 100.5, xszkl = 1, yczkl = 1, zhje = 100.5, shzt = 1, fjsm = '附件',"
                            " ycxfid = 7, yfkxf = 1, ddid = 3 where ID = ?"),
             {id});
    cs::SaveDocument(dm(), cs::LoadDocument(dm(), id).header, {line(itemA_, 2)});
    QSqlQuery q(dm().adoc);
    cs::Exec(q, QStringLiteral("select jsje, xszkl, yczkl, zhje, shzt, fjsm, ycxfid, yfkxf, ddid from dbjl where ID = ?"), {id});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 100.5);
    EXPECT_EQ(q.value(1).toDouble(), 1);
    EXPECT_EQ(q.value(2).toDouble(), 1);
    EXPECT_EQ(q.value(3).toDouble(), 100.5);
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("附件"));
    EXPECT_EQ(q.value(6).toInt(), 7);
    EXPECT_EQ(q.value(7).toInt(), 1);
    EXPECT_EQ(q.value(8).toInt(), 3);
}

TEST_P(DocumentStoreTest, LinesLoadOutOfStockFirstThenByKey)
{
    // Stock-take reports mix directions; the header and its lines are written one by one.
    Tdbjl report(dm());
    report.setDJLX(61);
    report.setDJRQ(QDate(2024, 3, 5));
    report.setdjbh(QStringLiteral("K1"));
    // The header and each line are saved one by one. A stock-take report holds both directions.
    report.Save();
    const int id = report.ID();
    for (int direction : {1, -1, 1, -1}) {
        Tdbjlsub l(dm());
        l.setsub_id(id);
        l.setsub_wpid(itemA_);
        l.setsub_fg(direction);
        l.setsub_wpsl(1);
        cs::SaveLine(l);
    }
    const QVector<int> keys = ints(QStringLiteral("select autoid from dbjlsub where sub_id = ? order by autoid"), {id});
    Tdbjl doc(dm());
    ASSERT_TRUE(doc.LoadById(id));
    QVector<int> loaded;
    for (const auto& l : doc.LoadLines())
        loaded << l->autoid();
    // Tdbjl loads the outgoing lines (keys[1], keys[3]) before the incoming ones, and orders by
    // key within each direction.
    EXPECT_EQ(loaded, (QVector<int>{keys[1], keys[3], keys[0], keys[2]}));
    // A screen shows them in the order they were saved.
    QVector<int> shown;
    for (const cs::DocumentLine& l : cs::LoadDocument(dm(), id).lines)
        shown << l.autoid;
    // LoadDocument returns the lines in key order, the order they were saved.
    EXPECT_EQ(shown, keys);

    // Deletes only the lines; the header row remains.
    cs::DeleteLines(doc);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjlsub where sub_id = ?"), {id}), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl where ID = ?"), {id}), 1);
}

TEST_P(DocumentStoreTest, LinesTakeTheNextSequenceNumberOfTheirDateAndDirection)
{
    const QDate day(2021, 3, 5);
    const auto sequence = [&](int doc) {
        QSqlQuery q(dm().adoc);
        cs::Exec(q, QStringLiteral("select sub_blxh from dbjlsub where sub_id = ? order by autoid"), {doc});
        QVector<qlonglong> out;
        while (q.next())
            out << qlonglong(q.value(0).toDouble());
        return out;
    };
    const int receipt = cs::SaveDocument(dm(), header(11, QStringLiteral("R1"), day), {line(itemA_, 1), line(itemB_, 1)});
    const int issue = save(23, QStringLiteral("I1"), day);
    const int posted = save(13, QStringLiteral("R2"), day);
    const int later = save(62, QStringLiteral("R3"), day.addDays(1));
    // The number is the date, then 1 for incoming or 2 for outgoing, then a six-digit counter per
    // date and direction. For example, the receipt's second line is 20210305, then 1, then 000002.
    EXPECT_EQ(sequence(receipt), (QVector<qlonglong>{202103051000001, 202103051000002}));
    EXPECT_EQ(sequence(issue), QVector<qlonglong>{202103052000001});
    // The other receipt (13, incoming) on the same day continues the receipt's counter at 000003.
    // The next day's overflow report starts again at 000001.
    EXPECT_EQ(sequence(posted), QVector<qlonglong>{202103051000003});
    EXPECT_EQ(sequence(later), QVector<qlonglong>{202103061000001});

    // Lines of every state count; a line saved again moves to the end of its date.
    cs::Exec(dm(), QStringLiteral("update dbjlsub set sub_sh = 1 where sub_id = ?"), {posted});
    cs::StoredDocument again = cs::LoadDocument(dm(), receipt);
    cs::SaveDocument(dm(), again.header, {again.lines[0]});
    EXPECT_EQ(sequence(receipt), QVector<qlonglong>{202103051000004});
    // In number order, the posted line (…1000003) comes before the resaved receipt line
    // (…1000004). Then come the issue (…2000001) and the next day (20210306…).
    EXPECT_EQ(ints(QStringLiteral("select sub_id from dbjlsub order by sub_blxh")), (QVector<int>{posted, receipt, issue, later}));

    // A line takes its header's date, whatever it carried; a line of no
    // direction keeps the number it has.
    Tdbjlsub stray(dm());
    stray.setsub_id(issue);
    stray.setsub_wpid(itemA_);
    stray.setsub_fg(-1);
    stray.setsub_djrq(QDate(2020, 1, 1));
    cs::SaveLine(stray);
    EXPECT_EQ(stray.sub_djrq(), day);
    EXPECT_EQ(qlonglong(stray.sub_blxh()), 202103052000002);
    // A line with no direction set keeps the number 5 it was given.
    Tdbjlsub none(dm());
    none.setsub_id(issue);
    none.setsub_wpid(itemA_);
    none.setsub_blxh(5);
    cs::SaveLine(none);
    EXPECT_EQ(none.sub_blxh(), 5);
}

TEST_P(DocumentStoreTest, TheTypeTableMatchesTheStoredOne)
{
    QSqlQuery q(dm().adoc);
    // Each stored type becomes "code|name|direction|number key|party required". Both sides are
    // compared row by row in code order.
    cs::Exec(q, QStringLiteral("select djlx, djmc, sub_fg, js_tb, dwbx from sys_djlx order by djlx"));
    QStringList stored, known;
    while (q.next())
        stored << QStringLiteral("%1|%2|%3|%4|%5")
                      .arg(q.value(0).toInt())
                      .arg(q.value(1).toString())
                      .arg(q.value(2).toInt())
                      .arg(q.value(3).toString())
                      .arg(q.value(4).toInt());
    for (const cs::DocumentType& t : cs::DocumentTypes())
        known << QStringLiteral("%1|%2|%3|%4|%5").arg(t.code).arg(t.savedName).arg(t.direction).arg(t.numberKey).arg(int(t.partyRequired));
    EXPECT_EQ(stored, known);
}

// Runs every store test once per database backend.
CS_ON_EVERY_BACKEND(DocumentStoreTest);
