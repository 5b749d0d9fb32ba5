// Posting and unposting documents: what posting writes (posted flags,
// totals, the receivable/payable row, journal rows, price records, invoice
// links) and takes back, the refusals of the line rules, and that a refused
// command leaves nothing behind.
#include "test_posting_fixture.h"

#include "core/db/TransactionGuard.h"
#include "core/entities/Tdbjl.h"
#include "core/inventory/StockAndCost.h"

using namespace cs::test;

class PostingTest_ : public PostingTest {
protected:
    // Table and condition are spliced into the text with arg, so only literals from the tests
    // belong there; values travel as bound parameters.
    int rows(const QString& table, const QString& where, const QVariantList& params)
    {
        return count(QStringLiteral("select count(*) from %1 where %2").arg(table, where), params);
    }
    // A fingerprint of everything posting touches, to see that a refused
    // command changed nothing.
    QString snapshot()
    {
        QStringList parts;
        // Ten counts and sums, including the sub_sh and sub_cbj totals and the kc_wpck quantity,
        // each formatted with QString::number and joined with '/'. Comparing two such strings
        // checks all ten at once.
        for (const char* sql : {"select count(*) from dbjl", "select count(*) from dbjlsub", "select coalesce(sum(sh), 0) from dbjl",
                                "select coalesce(sum(sub_sh), 0) from dbjlsub", "select coalesce(sum(sub_cbj), 0) from dbjlsub",
                                "select count(*) from zw_zwjl", "select count(*) from cw_jcjl", "select count(*) from cw_jcjl1",
                                "select count(*) from jc_khwpzl", "select coalesce(sum(sl), 0) from kc_wpck"})
            parts << QString::number(scalar(QString::fromLatin1(sql)));
        return parts.join(QLatin1Char('/'));
    }
};

TEST_P(PostingTest_, PostingMarksTotalsAndWritesTheLedgerJournalAndPriceRows)
{
    const QDate day(2024, 3, 5);
    // Type 11 is the receipt; the discount of 5 and the 15 paid now are what comes off the total
    // in the zw_zwjl row below.
    cs::DocumentHeader h = header(11, day);
    h.remark = QStringLiteral("三月进货");
    h.discount = 5;
    h.paidNow = 15;
    // Prices with 13 % tax: 5.65 and 3.39.
    const int receipt = cs::SaveAndPostDocument(dm(), h, {line(item_, 10, 5), line(item_, 2, 3)});
    EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl")), 1);
    EXPECT_EQ(count(QStringLiteral("select sh from dbjl where ID = ?"), {receipt}), 1);
    // 10 × 5.65 + 2 × 3.39 = 56.5 + 6.78 = 63.28, held in both jsje and zhje.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select jsje from dbjl where ID = ?"), {receipt}), 63.28);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select zhje from dbjl where ID = ?"), {receipt}), 63.28);
    EXPECT_FALSE(cs::Scalar(dm(), QStringLiteral("select shrq from dbjl where ID = ?"), {receipt}).isNull());
    // Both lines carry sub_sh 1, the header's number and a sub_shrq.
    EXPECT_EQ(rows(QStringLiteral("dbjlsub"), QStringLiteral("sub_id = ? and sub_sh = 1 and sub_djbh = ? and sub_shrq is not null"),
                   {receipt, h.number}),
              2);
    // The unpaid remainder 63.28 − 5 − 15 is owed to the supplier.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select JSJE from zw_zwjl where DJLX = 11 and DJID = ?"), {receipt}), 43.28);
    // Receipts cost their price excluding tax; the price record keeps both prices and the discount.
    EXPECT_DOUBLE_EQ(costOf(receipt), 5);
    // Only the first line matches: its record holds 5.65 and 5, while the second line's holds 3.39
    // and 3.
    EXPECT_EQ(rows(QStringLiteral("jc_khwpzl"), QStringLiteral("djid = ? and wpdj = 5.65 and wpbhsdj = 5 and zkl = 0.9 and wpsl = 13"),
                   {receipt}),
              1);
    // One cw_jcjl1 row per line, each with the header's remark.
    EXPECT_EQ(rows(QStringLiteral("cw_jcjl1"), QStringLiteral("djlx = 11 and fid = ? and ZYSM = ?"), {receipt, h.remark}), 2);
    // Both jc_khwpzl rows of the receipt are 'G' rows for the supplier, with ly set to the fixed
    // text.
    EXPECT_EQ(rows(QStringLiteral("jc_khwpzl"), QStringLiteral("khlb = 'G' and ly = ? and djid = ? and dwid = ?"),
                   {QStringLiteral("自动"), receipt, supplier_}),
              2);

    // 4 × 20 × 1.13 = 90.4. Nothing is paid, so the full 90.4 reaches ZJJE.
    const int delivery = post(21, day, {line(item_, 4, 20)});
    EXPECT_EQ(rows(QStringLiteral("cw_jcjl"), QStringLiteral("djlx = 21 and fid = ? and fhsl = 4 and fhje = 90.4"), {delivery}), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZJJE from zw_zwjl where DJLX = 21 and DJID = ?"), {delivery}), 90.4);
    // A later delivery overwrites the customer's record valid at its date.
    post(21, day.addDays(1), {line(item_, 1, 22)});
    // 22 × 1.13 = 24.86: the customer keeps a single 'K' row, holding the later delivery's price.
    EXPECT_EQ(rows(QStringLiteral("jc_khwpzl"), QStringLiteral("khlb = 'K' and dwid = ?"), {customer_}), 1);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select wpdj from jc_khwpzl where khlb = 'K'")), 24.86);
}

TEST_P(PostingTest_, PostUnpostPostLeavesOneSetOfRowsAndUnpostingTakesThemBack)
{
    const QDate day(2024, 3, 5);
    const int receipt = post(11, day, {line(item_, 10, 5), line(item_, 2, 3)});
    const int delivery = post(21, day, {line(item_, 4, 20)});
    // Each round unposts the delivery before the receipt and reposts the receipt before the
    // delivery; the reverse order would take stock below zero, which the refusals test shows is
    // refused.
    for (int round = 0; round < 2; ++round) {
        cs::UnpostDocumentCommand(dm(), delivery);
        cs::UnpostDocumentCommand(dm(), receipt);
        // With both unposted, only the customer's price record remains and stock is back to 0.
        EXPECT_EQ(rows(QStringLiteral("zw_zwjl"), QStringLiteral("DJID in (?, ?)"), {receipt, delivery}), 0);
        EXPECT_EQ(rows(QStringLiteral("cw_jcjl"), QStringLiteral("fid = ?"), {delivery}), 0);
        EXPECT_EQ(rows(QStringLiteral("cw_jcjl1"), QStringLiteral("fid = ?"), {receipt}), 0);
        EXPECT_EQ(rows(QStringLiteral("jc_khwpzl"), QStringLiteral("khlb = 'G'"), {}), 0) << "supplier records of the receipt go";
        EXPECT_EQ(rows(QStringLiteral("jc_khwpzl"), QStringLiteral("khlb = 'K'"), {}), 1) << "the customer's record stays";
        EXPECT_EQ(rows(QStringLiteral("dbjlsub"), QStringLiteral("sub_sh = 1 or sub_shrq is not null"), {}), 0);
        EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), 0, item_), 0);
        cs::PostDocumentCommand(dm(), receipt);
        cs::PostDocumentCommand(dm(), delivery);
    }
    // Two rounds later each document still has a single zw_zwjl row, so reposting adds nothing
    // twice.
    EXPECT_EQ(rows(QStringLiteral("zw_zwjl"), QStringLiteral("DJID in (?, ?)"), {receipt, delivery}), 2);
    EXPECT_EQ(rows(QStringLiteral("cw_jcjl1"), QStringLiteral("fid = ?"), {receipt}), 2);
    EXPECT_EQ(rows(QStringLiteral("cw_jcjl"), QStringLiteral("fid = ?"), {delivery}), 1);
    EXPECT_EQ(rows(QStringLiteral("jc_khwpzl"), QStringLiteral("khlb = 'G'"), {}), 2);
    // 12 received, 4 issued.
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, item_), 8);
    EXPECT_DOUBLE_EQ(costOf(delivery), 4.6667); // (50 + 6) / 12
}

// A posted document may be deleted without unposting it: what its posting
// wrote goes with it, or the party's balance would keep a document that no
// longer exists.
TEST_P(PostingTest_, DeletingAPostedDocumentTakesItsPostedRowsWithIt)
{
    const QDate day(2024, 3, 5);
    const int receipt = post(11, day, {line(item_, 10, 5)});
    const int delivery = post(21, day, {line(item_, 4, 20)});
    // The delivery goes first; deleting the receipt while its stock is issued would be refused.
    cs::DeleteDocument(dm(), delivery);
    EXPECT_EQ(rows(QStringLiteral("zw_zwjl"), QStringLiteral("DJID = ?"), {delivery}), 0);
    EXPECT_EQ(rows(QStringLiteral("cw_jcjl"), QStringLiteral("fid = ?"), {delivery}), 0);
    EXPECT_EQ(rows(QStringLiteral("jc_khwpzl"), QStringLiteral("khlb = 'K'"), {}), 1) << "the customer's record stays";
    // The receipt's 10 is whole again once the delivery is gone.
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), 0, item_), 10);
    cs::DeleteDocument(dm(), receipt);
    EXPECT_EQ(rows(QStringLiteral("zw_zwjl"), QStringLiteral("DJID = ?"), {receipt}), 0);
    EXPECT_EQ(rows(QStringLiteral("cw_jcjl1"), QStringLiteral("fid = ?"), {receipt}), 0);
    EXPECT_EQ(rows(QStringLiteral("jc_khwpzl"), QStringLiteral("khlb = 'G'"), {}), 0);
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), 0, item_), 0);
}

TEST_P(PostingTest_, APaidDocumentHasNoLedgerRowAndRepostingAfterAChangeWritesTheRemainder)
{
    const QDate day(2024, 3, 5);
    // 100 in stock, so the delivery of 10 can post.
    post(11, day, {line(item_, 100, 1)});
    cs::DocumentHeader h = header(21, day);
    h.discount = 50;
    h.paidNow = 1080; // 10 × 113 − 50
    h.id = cs::SaveAndPostDocument(dm(), h, {line(item_, 10, 100)});
    // Discount and payment cover the total, so no zw_zwjl row is written.
    EXPECT_EQ(rows(QStringLiteral("zw_zwjl"), QStringLiteral("DJLX = 21 and DJID = ?"), {h.id}), 0);
    // Unposted before re-saving under the same id; paying 1030 leaves 1130 − 50 − 1030 = 50 owed
    // on repost.
    cs::UnpostDocumentCommand(dm(), h.id);
    h.paidNow = 1030;
    cs::SaveAndPostDocument(dm(), h, {line(item_, 10, 100)});
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select ZJJE from zw_zwjl where DJLX = 21 and DJID = ?"), {h.id}), 50);
}

TEST_P(PostingTest_, RefusalsNameTheRuleAndLeaveEverythingAsItWas)
{
    const QDate day(2024, 3, 5);
    // 4 received; the invoiced delivery below takes 1, leaving the 3 the stock messages report.
    const int receipt = post(11, day, {line(item_, 4, 5)});
    // Saved only. Posting it later meets the zero quantity, and unposting it meets a document
    // never posted.
    const int zeroQuantity = save(21, day, {line(item_, 0, 20)});
    // The last argument 0 saves the line with no warehouse.
    const int noStore = save(11, day, {line(item_, 1, 5)}, 0);
    // A kpsub row naming the invoiced delivery, with fdhsubid 0, is enough for its unpost and
    // delete to be refused.
    ensureTable(QStringLiteral("kpsub"),
                QStringLiteral("create table kpsub (autoid {identity}, fdhid integer not null default 0,"
                               " fdhsubid integer not null default 0)"));
    const int invoiced = post(21, day, {line(item_, 1, 20)});
    cs::Exec(dm(), QStringLiteral("insert into kpsub (fdhid, fdhsubid) values (?, 0)"), {invoiced});
    // A receipt whose line went into another warehouse than its header's, all issued from there.
    const int elsewhere = post(11, day, {line(item_, 10, 5, shop_)});
    // The shop receives 10 and issues all 10, so it holds 0; deleting the receipt that supplied it
    // would go negative there.
    post(21, day, {line(item_, 10, 20, shop_)}, shop_);
    // A header written without lines, as a stock-take writes its own.
    Tdbjl bare(dm());
    bare.setDJLX(11);
    bare.setDJRQ(day);
    bare.setDWID(supplier_);
    bare.setdjbh(QStringLiteral("EMPTY"));
    // Saved through the entity alone, so the document has a header and no lines.
    bare.Save();

    const struct {
        const char* what;
        std::function<void()> command;
        const char* message;
    } cases[] = {
        {"issue beyond the stock", [&] { post(21, day, {line(item_, 4, 20)}); }, "系统产生负库存，不允许保存：螺丝 总仓 现有 3"},
        {"issue from a warehouse without the stock others hold", [&] { post(21, day, {line(item_, 1, 20, shop_)}); },
         "系统产生负库存，不允许保存：螺丝 门市 现有 0"},
        {"deleting a receipt issued from its line's own warehouse", [&] { cs::DeleteDocument(dm(), elsewhere); },
         "系统产生负库存，不允许保存：螺丝 门市 现有 0"},
        {"unposting a receipt already issued", [&] { cs::UnpostDocumentCommand(dm(), receipt); },
         "系统产生负库存，不允许保存：螺丝 总仓 现有 3"},
        {"deleting a receipt already issued", [&] { cs::DeleteDocument(dm(), receipt); }, "系统产生负库存，不允许保存：螺丝 总仓 现有 3"},
        {"posting quantity 0", [&] { cs::PostDocumentCommand(dm(), zeroQuantity); }, "数量不能为零"},
        {"posting a line without a warehouse", [&] { cs::PostDocumentCommand(dm(), noStore); }, "仓库代号不能为空"},
        {"saving and posting a new line without a warehouse", [&] { post(13, day, {line(item_, 1, 5)}, 0); }, "仓库代号不能为空"},
        {"posting a document without lines", [&] { cs::PostDocumentCommand(dm(), bare.ID()); }, "没有明细记录不能保存"},
        {"saving and posting a stored document without its lines",
         [&] { cs::SaveAndPostDocument(dm(), cs::LoadDocument(dm(), noStore).header, {}); }, "没有明细记录不能保存"},
        {"zero price", [&] { post(11, day, {line(item_, 1, 0)}); }, "单价不允许零单价出入"},
        {"a price stored as zero", [&] { post(11, day, {line(item_, 1, 0.00004)}); }, "单价不允许零单价出入"},
        {"unknown item", [&] { post(11, day, {line(item_ + 1000, 1, 5)}); }, "此物料代号不存在"},
        {"posting twice", [&] { cs::PostDocumentCommand(dm(), receipt); }, "此单据已经审核，不能再次进行"},
        {"unposting twice", [&] { cs::UnpostDocumentCommand(dm(), zeroQuantity); }, "已经取消单据，不能再次审核了"},
        {"unposting an invoiced delivery", [&] { cs::UnpostDocumentCommand(dm(), invoiced); }, "已经有开票单据发生了，故不能反审"},
        {"deleting an invoiced delivery", [&] { cs::DeleteDocument(dm(), invoiced); }, "已经有开票单据发生了，故不能反审"},
    };
    // The cases share one database and run in order; each must fail with its message and leave the
    // snapshot as it was, so none relies on an earlier one having changed anything.
    for (const auto& c : cases) {
        const QString before = snapshot();
        EXPECT_EQ(ErrorOf(c.command), ErrorText(QString::fromUtf8(c.message))) << c.what;
        EXPECT_EQ(snapshot(), before) << c.what;
    }
    // The refused unpost and delete left the invoiced delivery posted.
    EXPECT_EQ(count(QStringLiteral("select sh from dbjl where ID = ?"), {invoiced}), 1);

    // With negative stock allowed the same issue goes through.
    SetOption(dm(), 5, true);
    EXPECT_EQ(ErrorOf([&] { post(21, day, {line(item_, 4, 20)}); }), QString());
    // 3 − 4 = −1 in the header's warehouse.
    EXPECT_DOUBLE_EQ(cs::StockQuantity(dm(), store_, item_), -1);
}

// Save-and-post writes each line once, already posted, and refuses what
// saving and then posting in one transaction refuses. It checks each line as
// a posted line, in grid order: where an earlier line lacks a quantity or a
// warehouse and a later one breaks a rule of the save, it names the earlier
// line's fault, which the save alone does not see.
TEST_P(PostingTest_, SaveAndPostChecksEachLineAsPostedInGridOrder)
{
    const QDate day(2024, 3, 5);
    const int neverReceived = NewItem(dm(), QStringLiteral("垫片"), QStringLiteral("C01"));
    const int oversold = NewItem(dm(), QStringLiteral("螺母"), QStringLiteral("B01"));
    post(11, day, {line(item_, 10, 5)});
    const int delivery = post(21, day, {line(item_, 5, 9)});
    // count() reads back the single autoid of the delivery's only line.
    const int deliveryLine = count(QStringLiteral("select autoid from dbjlsub where sub_id = ?"), {delivery});
    // Negative stock is allowed just long enough to sell 3 of an item never received, leaving the
    // −3 that the receipt case below meets.
    SetOption(dm(), 5, true);
    post(21, day, {line(oversold, 3, 9)});
    // A return of 6 against a delivery line of 5.
    cs::DocumentLine returned = line(item_, 6, 9, store_);
    returned.orderId = delivery;
    returned.linkedLineId = deliveryLine;

    // Save and post as two commands inside one guard; commit is reached only if neither throws, so
    // a refusal leaves no saved document and the snapshot holds.
    const auto saveThenPost = [&](const cs::DocumentHeader& h, const QVector<cs::DocumentLine>& lines) {
        cs::TransactionGuard guard(dm());
        cs::PostDocumentCommand(dm(), cs::SaveDocument(dm(), h, lines));
        guard.commit();
    };
    const auto saveAndPost
        = [&](const cs::DocumentHeader& h, const QVector<cs::DocumentLine>& lines) { cs::SaveAndPostDocument(dm(), h, lines); };
    const struct {
        const char* what;
        bool negativeStockAllowed;
        int type, warehouse;
        QVector<cs::DocumentLine> lines;
        const char* message;
        const char* savedFirst = nullptr; // saving, then posting, when it refuses otherwise
    } cases[] = {
        {"an other issue of an item never received takes price 0 from its cost",
         true,
         23,
         store_,
         {line(neverReceived, 1, 5)},
         "单价不允许零单价出入"},
        {"a receipt into stock that is negative already",
         false,
         11,
         store_,
         {line(oversold, 5, 5)},
         "系统产生负库存，不允许保存：螺母 总仓 现有 -3"},
        {"a delivery beyond the stock held names what the warehouse held before it",
         false,
         21,
         store_,
         {line(item_, 20, 9)},
         "系统产生负库存，不允许保存：螺丝 总仓 现有 5"},
        {"two lines that together go beyond the stock name what it held before the document",
         false,
         21,
         store_,
         {line(item_, 4, 9), line(item_, 4, 9)},
         "系统产生负库存，不允许保存：螺丝 总仓 现有 5"},
        {"a new other receipt without a warehouse", false, 13, 0, {line(item_, 1, 5)}, "仓库代号不能为空"},
        {"a new sales return without a warehouse", false, 22, 0, {line(item_, 1, 5)}, "仓库代号不能为空"},
        {"the save's refusal of a later line before posting's of an earlier one",
         false,
         21,
         store_,
         {line(item_, 20, 9), line(item_ + 1000, 1, 9)},
         "此物料代号不存在"},
        {"a zero quantity on an earlier line before a zero price on a later one",
         false,
         21,
         store_,
         {line(item_, 0, 9), line(item_, 1, 0)},
         "数量不能为零",
         "单价不允许零单价出入"},
        {"a line without a warehouse before a return beyond its delivery line",
         false,
         22,
         0,
         {line(item_, 1, 9), returned},
         "仓库代号不能为空",
         "退货数量不能大于销售数量,请重新选单"},
        {"an other issue's line without a warehouse before a later line at cost 0",
         true,
         23,
         0,
         {line(item_, 1, 5), line(neverReceived, 1, 0, store_)},
         "仓库代号不能为空",
         "单价不允许零单价出入"},
        {"a return beyond its delivery line before a later line without a warehouse",
         false,
         22,
         0,
         {returned, line(item_, 1, 9)},
         "退货数量不能大于销售数量,请重新选单"},
    };
    // savedFirst differs from message only where an earlier line lacks a quantity or warehouse and
    // a later one breaks a save rule: saving first names the later line, save-and-post the
    // earlier. An unknown item on a later line is named by both, ahead of an earlier line's
    // shortfall.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Negative stock is allowed only where a case asks, so the issue of an item never received
        // reaches its zero-cost refusal rather than a stock one.
        SetOption(dm(), 5, c.negativeStockAllowed);
        // In the two-line delivery 4 + 4 = 8 exceeds 5; the message names the 5 held before the
        // document, not the 1 left after its first line.
        const cs::DocumentHeader h = header(c.type, day, c.warehouse);
        const QString before = snapshot();
        EXPECT_EQ(ErrorOf([&] { saveThenPost(h, c.lines); }), ErrorText(QString::fromUtf8(c.savedFirst ? c.savedFirst : c.message)))
            << "save, then post";
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(ErrorOf([&] { saveAndPost(h, c.lines); }), ErrorText(QString::fromUtf8(c.message))) << "save and post";
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(PostingTest_, ReturnsCountAgainstTheirDeliveryLine)
{
    const QDate day(2024, 3, 5);
    post(11, day, {line(item_, 20, 5)});
    const int delivery = post(21, day, {line(item_, 5, 20)});
    const int deliveryLine = count(QStringLiteral("select autoid from dbjlsub where sub_id = ?"), {delivery});
    const auto returnOf = [&](double quantity) {
        cs::DocumentLine l = line(item_, quantity, 20);
        l.orderId = delivery; // a return made from a delivery names it here
        l.linkedLineId = deliveryLine;
        return l;
    };
    // 6 exceeds the 5 delivered.
    EXPECT_EQ(ErrorOf([&] { save(22, day, {returnOf(6)}); }), ErrorText(QStringLiteral("退货数量不能大于销售数量,请重新选单")));
    const int first = post(22, day, {returnOf(3)});
    save(22, day, {returnOf(2)}); // saved only: counts all the same
    // 3 posted plus 2 merely saved makes 5 counted against the delivery line.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_thsl from dbjlsub where autoid = ?"), {deliveryLine}), 5);
    // 5 + 1 exceeds 5.
    EXPECT_EQ(ErrorOf([&] { save(22, day, {returnOf(1)}); }), ErrorText(QStringLiteral("退货数量不能大于销售数量,请重新选单")));
    // Unposting and deleting the posted return takes its 3 back, leaving the saved 2.
    cs::UnpostDocumentCommand(dm(), first);
    cs::DeleteDocument(dm(), first);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select sub_thsl from dbjlsub where autoid = ?"), {deliveryLine}), 2);
    // A return goes back in at the average it left with.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("select max(sub_cbj) from dbjlsub where sub_djlx = 22")), 5);
}

TEST_P(PostingTest_, InvoiceLinesFollowADeliveryLineToItsNewKey)
{
    const QDate day(2024, 3, 5);
    post(11, day, {line(item_, 20, 5)});
    ensureTable(QStringLiteral("kpsub"),
                QStringLiteral("create table kpsub (autoid {identity}, fdhid integer not null default 0,"
                               " fdhsubid integer not null default 0)"));
    cs::DocumentHeader h = header(21, day);
    // Saved, not posted, so its line gets a first autoid.
    h.id = cs::SaveDocument(dm(), h, {line(item_, 5, 20)});
    const int firstKey = count(QStringLiteral("select autoid from dbjlsub where sub_id = ?"), {h.id});
    // One kpsub row points at the first key, another at key 0.
    cs::Exec(dm(), QStringLiteral("insert into kpsub (fdhid, fdhsubid) values (0, ?)"), {firstKey});
    cs::Exec(dm(), QStringLiteral("insert into kpsub (fdhid, fdhsubid) values (0, 0)"));
    cs::DocumentLine again = line(item_, 5, 20);
    // Carrying the old autoid marks which stored line this one replaces; it is written under a new
    // key, and kpsub rows pointing at the old key are moved to it.
    again.autoid = firstKey;
    cs::SaveAndPostDocument(dm(), h, {again});
    const int newKey = count(QStringLiteral("select autoid from dbjlsub where sub_id = ?"), {h.id});
    ASSERT_NE(newKey, firstKey);
    EXPECT_EQ(rows(QStringLiteral("kpsub"), QStringLiteral("fdhsubid = ?"), {newKey}), 1);
    EXPECT_EQ(rows(QStringLiteral("kpsub"), QStringLiteral("fdhsubid = 0"), {}), 1) << "a line with no previous key takes nothing";
}

TEST_P(PostingTest_, DeliveriesAgainstAnOrderMoveItsQuantitiesAndNeedAnApprovedOrderOfTheSameItem)
{
    const QDate day(2024, 3, 5);
    post(11, day, {line(item_, 20, 5)});
    // Inserts an order, approved or not through shzt, with one line of 10 of item_ whose AUTOID is
    // the order id × 10; against() divides by 10 to get the order id back.
    const auto order = [&](int id, int approved) {
        cs::Exec(dm(), QStringLiteral("insert into xs_dd (ID, djlx, shzt, DWID, DJRQ, DJBH) values (?, 1, ?, ?, ?, ?)"),
                 {id, approved, customer_, day, QStringLiteral("XD%1").arg(id)});
        cs::Exec(dm(), QStringLiteral("insert into xs_ddsub (AUTOID, SUB_FID, SUB_WPID, SUB_DDSL, sub_flg) values (?, ?, ?, 10, -1)"),
                 {id * 10, id, item_});
        return id * 10;
    };
    const int approvedLine = order(1, 1);
    const int unapprovedLine = order(2, 0);
    const auto against = [&](int orderLine, int item) {
        cs::DocumentLine l = line(item, 4, 20);
        l.orderLineId = orderLine;
        l.orderId = orderLine / 10;
        return l;
    };
    const int other = NewItem(dm(), QStringLiteral("螺母"), QStringLiteral("B01"));
    // First refusal: the order is not approved. Second: the line's item differs from the order
    // line's.
    EXPECT_EQ(ErrorOf([&] { post(21, day, {against(unapprovedLine, item_)}); }),
              ErrorText(QStringLiteral("包括了没有审核的订单，不能保存")));
    EXPECT_EQ(ErrorOf([&] { post(21, day, {against(approvedLine, other)}); }),
              ErrorText(QStringLiteral("商品代号有改动不一致,不能保存!!")));

    const auto quantities = [&] {
        return std::make_pair(scalar(QStringLiteral("select SUB_FHSL from xs_ddsub where AUTOID = ?"), {approvedLine}),
                              scalar(QStringLiteral("select sub_sjfhsl from xs_ddsub where AUTOID = ?"), {approvedLine}));
    };
    // Posting adds 4 to both SUB_FHSL and sub_sjfhsl; unposting takes back only sub_sjfhsl, and
    // deleting takes back SUB_FHSL as well.
    const int delivery = post(21, day, {against(approvedLine, item_)});
    EXPECT_EQ(quantities(), std::make_pair(4.0, 4.0));
    cs::UnpostDocumentCommand(dm(), delivery);
    EXPECT_EQ(quantities(), std::make_pair(4.0, 0.0)) << "delivered counts every document, approved only posted ones";
    cs::DeleteDocument(dm(), delivery);
    EXPECT_EQ(quantities(), std::make_pair(0.0, 0.0));
}

// An order line counts what the lines naming it deliver, so a line names
// only an order line of its own side (deliveries and sales returns: sales
// orders; receipts and purchase returns: purchase orders) and party.
TEST_P(PostingTest_, ALineFulfilsOnlyAnOrderLineOfItsOwnSideAndParty)
{
    const QDate day(2024, 3, 5);
    post(11, day, {line(item_, 20, 5)});
    const int otherCustomer = NewParty(dm(), QStringLiteral("客户丙"), QStringLiteral("K"));
    // Kind 1 writes sub_flg −1 and any other kind writes 1; every order here is approved.
    const auto order = [&](int id, int kind, int party) {
        cs::Exec(dm(), QStringLiteral("insert into xs_dd (ID, djlx, shzt, DWID, DJRQ, DJBH) values (?, ?, 1, ?, ?, ?)"),
                 {id, kind, party, day, QStringLiteral("XD%1").arg(id)});
        cs::Exec(dm(), QStringLiteral("insert into xs_ddsub (AUTOID, SUB_FID, SUB_WPID, SUB_DDSL, sub_flg) values (?, ?, ?, 10, ?)"),
                 {id * 10, id, item_, kind == 1 ? -1 : 1});
        return id * 10;
    };
    // The test customer's sales order, another customer's sales order, and the supplier's purchase
    // order.
    const int ours = order(1, 1, customer_), theirs = order(2, 1, otherCustomer), bought = order(3, 2, supplier_);
    // orderId defaults to the order-line id divided by 10; passing 2 makes the line name an order
    // its order line does not belong to.
    const auto against = [&](int orderLine, int orderId = 0) {
        cs::DocumentLine l = line(item_, 1, 20);
        l.orderLineId = orderLine;
        l.orderId = orderId > 0 ? orderId : orderLine / 10;
        return l;
    };
    const struct {
        const char* what;
        int type;
        QVector<cs::DocumentLine> lines;
        QString message;
    } cases[] = {
        {"another customer's sales order", 21, {against(theirs)}, QStringLiteral("第 1 行的订单 XD2 不是客户乙的销售订单，不能保存")},
        {"a purchase order on a delivery",
         21,
         {line(item_, 1, 20), against(bought)},
         QStringLiteral("第 2 行的订单 XD3 不是客户乙的销售订单，不能保存")},
        {"a sales order on a purchase receipt", 11, {against(ours)}, QStringLiteral("第 1 行的订单 XD1 不是供应商甲的采购订单，不能保存")},
        {"a purchase order on a sales return", 22, {against(bought)}, QStringLiteral("第 1 行的订单 XD3 不是客户乙的销售订单，不能保存")},
        {"an order line of another order than the line names",
         21,
         {against(ours, 2)},
         QStringLiteral("第 1 行的订单明细属于订单 XD1，与该行的订单不符，不能保存")},
    };
    // Post and save refuse alike, naming the offending row; the plain first line of the second
    // case makes that row 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString before = snapshot();
        EXPECT_EQ(ErrorOf([&] { post(c.type, day, c.lines); }), ErrorText(c.message));
        EXPECT_EQ(ErrorOf([&] { save(c.type, day, c.lines); }), ErrorText(c.message));
        EXPECT_EQ(snapshot(), before);
    }
    // No refused line moved an order line's quantities; the valid delivery then adds its 1 to
    // SUB_FHSL.
    EXPECT_EQ(scalar(QStringLiteral("select sum(SUB_FHSL) + sum(SUB_THSL) from xs_ddsub")), 0.0);
    post(21, day, {against(ours)});
    EXPECT_EQ(scalar(QStringLiteral("select SUB_FHSL from xs_ddsub where AUTOID = ?"), {ours}), 1.0);
}

CS_ON_EVERY_BACKEND(PostingTest_);
