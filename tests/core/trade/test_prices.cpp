// Price records: the record that applies at a date, the last price of a
// supplier, history prices, the rate arithmetic, the editor's save for both
// sides with its refusals, bulk rate change and deletion, and the repair.
#include "core/db/Sql.h"
#include "core/entities/TJC_GKJGB.h"
#include "core/base/Errors.h"
#include "core/system/tdblink.h"
#include "core/trade/DataRepair.h"
#include "core/trade/PriceArithmetic.h"
#include "core/trade/PriceCommands.h"
#include "core/trade/PriceLists.h"
#include "support/ErrorText.h"
#include "support/TestOperator.h"
#include "test_price_fixture.h"
#include "core/inventory/PriceLookups.h"

using namespace cs::test;

// Each test adds its own parties and items, then checks price records through the fixture's
// rowText, where numbers come back in shortest form, e.g. 17.6991 rather than a backend's padded
// decimal.
class PricesTest : public PriceTest {
protected:
    // Writes 1 or 0 into value1 of the sys_xtcs row with this id, then reloads the parameters.
    // OptionTwentyOneMarksThePricedItem shows that the option counts only for records stored after
    // the call.
    void setOption(int id, bool on)
    {
        cs::Exec(dm(), QStringLiteral("update sys_xtcs set value1 = ? where id = ?"), {on ? 1 : 0, id});
        tdblink::of(dm()).LoadParameters();
    }
    // The price mask lives in defvalue of sys_xtcs row 25. Saves then round to it, e.g. "0.00"
    // gives 105 for a base of 100 at 5%.
    void setPriceMask(const QString& mask)
    {
        cs::Exec(dm(), QStringLiteral("update sys_xtcs set defvalue = ? where id = 25"), {mask});
        tdblink::of(dm()).LoadParameters();
    }
    // The date is fixed at March 1 and the id is left unset. Each save of such an edit therefore
    // writes a new record, as the two distinct ids in ARecordWithoutAPickedItem show, and a test
    // sets e.id to update one instead.
    cs::PriceRecordEdit edit(int partyId, int itemId, double base, double rate, double tax = 0)
    {
        cs::PriceRecordEdit e;
        e.partyId = partyId;
        e.itemId = itemId;
        e.basePrice = base;
        e.rate = rate;
        e.taxRate = tax;
        e.date = day(3, 1);
        return e;
    }
    // Columns in order: base price, rate, price, price excluding tax, kind and source, so
    // "100/5/105/105/K/手动" reads base 100, rate 5%, price 105.
    QString stored(int id)
    {
        return rowText(QStringLiteral("select zqdj, zkl, wpdj, wpbhsdj, khlb, ly from JC_KHWPZL where id = ?"), {id});
    }
};

TEST_P(PricesTest, TheRecordThatAppliesIsTheLatestNotAfterTheDate)
{
    const int shop = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int other = NewParty(dm(), QStringLiteral("西方商场"), QStringLiteral("K"));
    const int lamp = item(QStringLiteral("台灯"));
    const int desk = item(QStringLiteral("书桌"));
    // Four records: the shop's lamp at 10 and at 12, plus one for another party and one for
    // another item. Neither of the last two may ever be chosen.
    record(shop, lamp, day(3, 1), 10);
    // Stamped with a time of day: it applies from the start of its day.
    record(shop, lamp, QDateTime(day(5, 1), QTime(14, 30)), 12);
    record(other, lamp, day(4, 1), 99);
    record(shop, desk, day(4, 1), 77);

    const struct {
        QDate at;
        double price;
        bool found;
    } cases[] = {{day(4, 15), 10, true}, {day(5, 1), 12, true}, {day(12, 31), 12, true}, {day(2, 1), 0, false}, {QDate(), 0, false}};
    for (const auto& c : cases) {
        // A miss still returns a record, one that is not loaded and has price 0. This covers dates
        // before the first record and the invalid QDate().
        const auto r = cs::PriceRecordAt(dm(), lamp, shop, c.at);
        EXPECT_EQ(r->wpdj(), c.price) << c.at.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(r->loaded(), c.found) << c.at.toString(Qt::ISODate).toStdString();
    }
    // Of two records of one day the later written applies.
    record(shop, lamp, day(3, 1), 13);
    EXPECT_EQ(cs::PriceRecordAt(dm(), lamp, shop, day(4, 15))->wpdj(), 13);
}

TEST_P(PricesTest, ASuppliersLastPriceComesFromItsRecordsOrTheOrderHistory)
{
    const int byRecords = NewParty(dm(), QStringLiteral("甲厂"), QStringLiteral("G"), {.qjfs = QStringLiteral("1")});
    const int byOrders = NewParty(dm(), QStringLiteral("乙厂"), QStringLiteral("G"));
    const int bolt = item(QStringLiteral("螺栓"));
    // Both parties get identical records and order history, so only the qjfs "1" of byRecords
    // decides where the last price comes from. The history is not older in all cases: it runs to
    // 1/20 against records to 2/1, yet byOrders still gets 8.
    for (int who : {byRecords, byOrders}) {
        record(who, bolt, day(1, 1), 5, QStringLiteral("G"));
        record(who, bolt, day(2, 1), 6, QStringLiteral("G"));
        for (const auto& [date, price] : {std::pair{day(1, 5), 7.0}, std::pair{day(1, 20), 8.0}}) {
            TJC_GKJGB h(dm());
            h.setDWID(who);
            h.setWPID(bolt);
            h.setWPDJ(price);
            h.setWPSL(13);
            h.setWPBHSDJ(price - 1);
            h.setDJLX(2);
            h.setdjrq(QDateTime(date, QTime(0, 0)));
            h.Save();
        }
    }
    const cs::PartyPrice fromRecords = cs::LastPartyPrice(dm(), bolt, byRecords);
    EXPECT_EQ(fromRecords.price, 6);
    EXPECT_EQ(fromRecords.priceExTax, 6);
    // From the order history the tax rate is read from WPSL (13) and the price excluding tax from
    // WPBHSDJ (8 − 1 = 7).
    const cs::PartyPrice fromOrders = cs::LastPartyPrice(dm(), bolt, byOrders);
    EXPECT_EQ(fromOrders.price, 8);
    EXPECT_EQ(fromOrders.taxRate, 13);
    EXPECT_EQ(fromOrders.priceExTax, 7);
    // An item with neither records nor history gives zeros rather than an error.
    const cs::PartyPrice none = cs::LastPartyPrice(dm(), item(QStringLiteral("垫圈")), byOrders);
    EXPECT_EQ(none.price, 0);
    EXPECT_EQ(none.taxRate, 0);
}

TEST_P(PricesTest, HistoryPricesListTheDocumentsOfTheCallersKind)
{
    const int partyId = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int lamp = item(QStringLiteral("台灯"));
    const struct {
        int id, type;
        QDate date;
        double price;
    } docs[] = {{1, 11, day(1, 1), 5}, {2, 12, day(2, 1), 6}, {3, 21, day(3, 1), 9}, {4, 21, day(4, 1), 10}, {5, 13, day(5, 1), 1}};
    for (const auto& d : docs) {
        // Documents are inserted directly into dbjl/dbjlsub with an ISO date string, one line each
        // at quantity 2.
        cs::Exec(dm(), QStringLiteral("insert into dbjl (ID, DJLX, DWID, DJRQ) values (?, ?, ?, ?)"),
                 {d.id, d.type, partyId, d.date.toString(Qt::ISODate)});
        cs::Exec(dm(), QStringLiteral("insert into dbjlsub (sub_id, sub_wpid, sub_wpdj, sub_wpsl) values (?, ?, ?, 2)"),
                 {d.id, lamp, d.price});
    }
    const auto prices = [&](int type) {
        cs::DataSet rows = cs::HistoryPrices(dm(), partyId, lamp, type);
        QList<double> out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, QStringLiteral("sub_wpdj")).toDouble();
        return out;
    };
    // Types 11 and 12 return the same pair, newest first. So do 21 and 22, while type 13 returns
    // nothing although document 5 exists.
    EXPECT_EQ(prices(11), (QList<double>{6, 5}));
    EXPECT_EQ(prices(12), (QList<double>{6, 5}));
    EXPECT_EQ(prices(21), (QList<double>{10, 9}));
    EXPECT_EQ(prices(22), (QList<double>{10, 9}));
    EXPECT_TRUE(prices(13).isEmpty());
}

TEST_P(PricesTest, RateArithmetic)
{
    // A mark-up in percent, rounded by the mask; the price excluding tax
    // divides by (1 + tax rate / 100) as every other price of the system.
    EXPECT_EQ(cs::MarkedUpPrice(100, 5, QStringLiteral("0.00")), 105);
    // 9.99 × 1.05 = 10.4895, and the mask "0.0" rounds it to 10.5. Without a mask, 0.1 × 1.05
    // stays 0.105.
    EXPECT_EQ(cs::MarkedUpPrice(9.99, 5, QStringLiteral("0.0")), 10.5);
    EXPECT_EQ(cs::MarkedUpPrice(0.1, 5), 0.105);
    EXPECT_EQ(cs::DiscountedPrice(20, cs::EffectiveDiscountFactor(0)), 20);
    EXPECT_EQ(cs::DiscountedPrice(20, 0.9), 18);
    // 55 / 1.13 = 48.67256…, kept to four decimals as 48.6726.
    EXPECT_EQ(cs::PriceExcludingTax(55, 13), 48.6726);
    EXPECT_EQ(cs::ParseFloatRate(QStringLiteral(" 7.5 ")), 7.5);
    EXPECT_FALSE(cs::ParseFloatRate(QStringLiteral("五")).has_value());
    EXPECT_FALSE(cs::ParseFloatRate(QString()).has_value());

    // ApplyFloatRate starts from zqdj (50), ignores the earlier wpdj of 1 and takes wpsl (13) as
    // the tax rate. For −10: 50 × 0.9 = 45, and 45 / 1.13 = 39.82301… is stored as 39.823.
    const struct {
        double rate, price, priceExTax;
    } cases[] = {{10, 55, 48.6726}, {0, 50, 44.2478}, {-10, 45, 39.823}};
    for (const auto& c : cases) {
        TJC_KHWPZL r(dm());
        r.setzqdj(50);
        r.setwpsl(13);
        r.setwpdj(1);
        cs::ApplyFloatRate(r, c.rate);
        EXPECT_EQ(r.zkl(), c.rate);
        EXPECT_EQ(r.wpdj(), c.price) << c.rate;
        EXPECT_EQ(r.wpbhsdj(), c.priceExTax) << c.rate;
    }
}

TEST_P(PricesTest, TheCustomerEditorSavesTheMarkedUpPriceAndTheItemTexts)
{
    setPriceMask(QStringLiteral("0.00"));
    const int shop = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int lamp = item(QStringLiteral("台灯"), QStringLiteral("T1"));

    cs::PriceRecordEdit e = edit(shop, lamp, 100, 5);
    e.itemName = QStringLiteral("护眼台灯");
    e.model = QStringLiteral("T2");
    e.unit = QStringLiteral("盏");
    const int untaxed = cs::SavePriceRecord(dm(), cs::PriceSide::Customer, e);
    // With tax 0 the price excluding tax equals the price, 105. The edited name, model and unit
    // are written back onto the item itself.
    EXPECT_EQ(stored(untaxed), QStringLiteral("100/5/105/105/K/手动"));
    EXPECT_EQ(rowText(QStringLiteral("select WP_MC, WP_XH, WP_JLDW from jc_wpinfo where ID = ?"), {lamp}),
              QStringLiteral("护眼台灯/T2/盏"));

    e.taxRate = 5;
    // Tax 5 makes the price excluding tax 105 / 1.05 = 100.
    EXPECT_EQ(stored(cs::SavePriceRecord(dm(), cs::PriceSide::Customer, e)), QStringLiteral("100/5/105/100/K/手动"));

    // Editing an automatic record makes it a manual one of the same document.
    cs::Exec(dm(), QStringLiteral("update JC_KHWPZL set ly = '自动', djid = 7 where id = ?"), {untaxed});
    // ReadPriceRecord returns the item's current texts, so the earlier rename is visible in the
    // edit.
    e = cs::ReadPriceRecord(dm(), untaxed);
    EXPECT_EQ(e.itemName, QStringLiteral("护眼台灯"));
    e.rate = 10;
    cs::SavePriceRecord(dm(), cs::PriceSide::Customer, e);
    // Rate 10 gives 110. The source turns to 手动 while djid 7 stays, so the record keeps its link
    // to the document.
    EXPECT_EQ(rowText(QStringLiteral("select wpdj, ly, djid from JC_KHWPZL where id = ?"), {untaxed}), QStringLiteral("110/手动/7"));
}

TEST_P(PricesTest, ARecordWithoutAPickedItemTakesOrCreatesThePartysItem)
{
    const int shop = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    cs::PriceRecordEdit e = edit(shop, 0, 8, 0);
    // No picked item and no name is refused before anything is written.
    EXPECT_EQ(ErrorOf([&] { cs::SavePriceRecord(dm(), cs::PriceSide::Customer, e); }), ErrorText(QStringLiteral("请选择对应的物品编号")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_KHWPZL")), 0);

    e.itemName = QStringLiteral("定制灯罩");
    e.model = QStringLiteral("D1");
    // The first save creates the item from name and model; the second reuses it, hence one
    // distinct wpid under two records.
    const int first = cs::SavePriceRecord(dm(), cs::PriceSide::Customer, e);
    const int second = cs::SavePriceRecord(dm(), cs::PriceSide::Customer, e);
    EXPECT_NE(first, second);
    EXPECT_EQ(count(QStringLiteral("select count(distinct wpid) from JC_KHWPZL")), 1);
    // The item is the customer's, under the category named after it.
    EXPECT_EQ(rowText(QStringLiteral("select b.wp_qy, c.WP_MC, b.wp_sx from JC_KHWPZL a join jc_wpinfo b on a.wpid = b.ID"
                                     " join jc_wpinfo c on c.WP_CCBM = b.WP_SJBM where a.id = ?"),
                      {first}),
              QStringLiteral("东方商场/东方商场/外购件"));
}

TEST_P(PricesTest, OptionTwentyOneMarksThePricedItem)
{
    const int shop = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int lamp = item(QStringLiteral("台灯"));
    const int desk = item(QStringLiteral("书桌"));
    // The lamp's record is stored while option 21 is off, so its WP_TYF stays 0. Only the desk,
    // priced after the option is on, gets 1.
    record(shop, lamp, day(1, 1), 1);
    setOption(21, true);
    record(shop, desk, day(1, 1), 1);
    EXPECT_EQ(count(QStringLiteral("select WP_TYF from jc_wpinfo where ID = ?"), {lamp}), 0);
    EXPECT_EQ(count(QStringLiteral("select WP_TYF from jc_wpinfo where ID = ?"), {desk}), 1);
}

TEST_P(PricesTest, SupplierRecordsNeedTheRightAndTakeTheDiscountFactor)
{
    const int mill = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    const int bolt = item(QStringLiteral("螺栓"));
    // Only 李四 holds the gysjgxg right that supplier saves and deletes require.
    MakeOperator(dm(), QStringLiteral("王五"), QStringLiteral("05"));
    MakeOperator(dm(), QStringLiteral("李四"), QStringLiteral("04"), {QStringLiteral("gysjgxg")});

    cs::PriceRecordEdit e = edit(mill, bolt, 20, 0, 13);
    ASSERT_TRUE(LogIn(dm(), QStringLiteral("王五")));
    // The refusal throws cs::Abort and leaves the table empty.
    EXPECT_THROW(cs::SavePriceRecord(dm(), cs::PriceSide::Supplier, e), cs::Abort);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_KHWPZL")), 0);

    ASSERT_TRUE(LogIn(dm(), QStringLiteral("李四")));
    const int id = cs::SavePriceRecord(dm(), cs::PriceSide::Supplier, e);
    // A factor left at 0 is no discount.
    EXPECT_EQ(stored(id), QStringLiteral("20/1/20/17.6991/G/手动"));
    e.id = id;
    e.rate = 0.9;
    cs::SavePriceRecord(dm(), cs::PriceSide::Supplier, e);
    // Factor 0.9 on the same id gives 18, and 18 / 1.13 = 15.9292.
    EXPECT_EQ(stored(id), QStringLiteral("20/0.9/18/15.9292/G/手动"));

    ASSERT_TRUE(LogIn(dm(), QStringLiteral("王五")));
    EXPECT_THROW(cs::DeletePriceRecords(dm(), cs::PriceSide::Supplier, {id}), cs::Abort);
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_KHWPZL")), 1);
    // Customer records need no such right.
    const int shop = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int kept = record(shop, bolt, day(1, 1), 1);
    // The two records are created inside the argument list, so both exist by the time the delete
    // runs.
    cs::DeletePriceRecords(dm(), cs::PriceSide::Customer, {record(shop, bolt, day(1, 2), 2), record(shop, bolt, day(1, 3), 3)});
    EXPECT_EQ(count(QStringLiteral("select count(*) from JC_KHWPZL where dwid = ?"), {shop}), 1);
    // count() reads the scalar as an int, so here it returns the one remaining id rather than a
    // count.
    EXPECT_EQ(count(QStringLiteral("select id from JC_KHWPZL where dwid = ?"), {shop}), kept);
}

TEST_P(PricesTest, TheBulkRateChangeWritesItsOwnPriceExcludingTax)
{
    const int shop = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int lamp = item(QStringLiteral("台灯"));
    const int a = record(shop, lamp, day(1, 1), 50);
    const int b = record(shop, lamp, day(2, 1), 80);
    const int untouched = record(shop, lamp, day(3, 1), 30);
    cs::Exec(dm(), QStringLiteral("update JC_KHWPZL set wpsl = 13 where id = ?"), {a});
    cs::ApplyFloatRateToRecords(dm(), {a, b}, 10);
    // Only a carries wpsl 13. b, with no tax rate, has its price excluding tax equal to its price
    // (88), and the record outside the id list keeps rate 0.
    EXPECT_EQ(stored(a), QStringLiteral("50/10/55/48.6726/K/手动"));
    EXPECT_EQ(stored(b), QStringLiteral("80/10/88/88/K/手动"));
    EXPECT_EQ(stored(untouched), QStringLiteral("30/0/30/30/K/手动"));
}

TEST_P(PricesTest, TheRepairRecomputesCustomerPricesOnly)
{
    const int shop = NewParty(dm(), QStringLiteral("东方商场"), QStringLiteral("K"));
    const int mill = NewParty(dm(), QStringLiteral("南方工厂"), QStringLiteral("G"));
    const int lamp = item(QStringLiteral("台灯"));
    const struct {
        double base, rate, tax;
        const char* repaired;
    } cases[] = {
        {10, 15, 0, "11.5/11.5"},
        {10.05, 0, 0, "10.1/10.1"}, // half away from zero on the exact decimal
        {1.25, 2, 0, "1.3/1.3"},    // 1.275
        {10, 15, 15, "11.5/10"},    // the price excluding tax follows the tax rate
    };
    QList<int> ids;
    for (const auto& c : cases) {
        const int id = record(shop, lamp, day(1, 1), 0);
        // The tax rate goes into wpsl, and wpdj/wpbhsdj are zeroed so each expected value must
        // come from the repair.
        cs::Exec(dm(), QStringLiteral("update JC_KHWPZL set zqdj = ?, zkl = ?, wpsl = ?, wpdj = 0, wpbhsdj = 0 where id = ?"),
                 {c.base, c.rate, c.tax, id});
        ids << id;
    }
    const int supplier = record(mill, lamp, day(1, 1), 20, QStringLiteral("G"));
    // The supplier's factor 0.9 would be a 0.9% mark-up if treated as a customer record (20.18).
    // Its price staying 18 shows it was skipped.
    cs::Exec(dm(), QStringLiteral("update JC_KHWPZL set zkl = 0.9, wpdj = 18 where id = ?"), {supplier});

    cs::RepairCustomerPrices(dm());
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(rowText(QStringLiteral("select wpdj, wpbhsdj from JC_KHWPZL where id = ?"), {ids[i]}),
                  QString::fromUtf8(cases[i].repaired))
            << i;
    EXPECT_EQ(rowText(QStringLiteral("select wpdj from JC_KHWPZL where id = ?"), {supplier}), QStringLiteral("18"));
}

TEST_P(PricesTest, TheListsSearchPartiesRecordsAndTheQuery)
{
    const int a = NewParty(dm(), QStringLiteral("A商场"), QStringLiteral("K"));
    const int b = NewParty(dm(), QStringLiteral("B商场"), QStringLiteral("K"));
    const int mill = NewParty(dm(), QStringLiteral("A工厂"), QStringLiteral("G"));
    const int lamp = item(QStringLiteral("台灯"), QStringLiteral("X1"));
    const int desk = item(QStringLiteral("书桌"), QStringLiteral("Y1"));
    record(a, lamp, day(1, 1), 1);
    record(a, desk, day(1, 2), 2);
    record(b, lamp, day(1, 3), 3);
    record(mill, lamp, day(1, 4), 4, QStringLiteral("G"));

    const auto names = [](const cs::DataSet& rows, const QString& field) {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, field).toString();
        return out;
    };
    // The empty filter lists only the K parties, so the G party A工厂 is absent.
    EXPECT_EQ(names(cs::PriceListCustomers(dm(), {}), QStringLiteral("dw_mc")), (QStringList{"A商场", "B商场"}));
    EXPECT_EQ(names(cs::PriceListCustomers(dm(), QStringLiteral("B")), QStringLiteral("dw_mc")), QStringList{"B商场"});
    EXPECT_EQ(names(cs::PriceListSuppliers(dm(), QStringLiteral("A")), QStringLiteral("dw_mc")), QStringList{"A工厂"});
    // The order follows record dates, 1/1 then 1/2.
    EXPECT_EQ(names(cs::PartyPriceRecords(dm(), a), QStringLiteral("wp_mc")), (QStringList{"台灯", "书桌"}));
    // "X" matches the lamp's model X1. Only the G party's record of it comes back, not the
    // customers' lamp records.
    EXPECT_EQ(names(cs::SupplierPricesByItem(dm(), QStringLiteral("X")), QStringLiteral("dw_mc")), QStringList{"A工厂"});
    // Both conditions hold together: customer "A" and model "X".
    const cs::DataSet query = cs::CustomerPriceQuery(dm(), QStringLiteral("A"), QStringLiteral("X"));
    QStringList found;
    for (int r = 0; r < query.recordCount(); ++r)
        found << query.value(r, QStringLiteral("dw_mc")).toString() + QLatin1Char('/')
                + QString::number(query.value(r, QStringLiteral("wpdj")).toDouble());
    // The rows are sorted before comparing because their order is not part of what is checked.
    found.sort();
    EXPECT_EQ(found, (QStringList{"A商场/1", "A工厂/4"}));
}

// Runs every PricesTest case once per backend the macro registers.
CS_ON_EVERY_BACKEND(PricesTest);
