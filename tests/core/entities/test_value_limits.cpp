// Values beyond what their columns hold are refused on every entity write,
// with the same text on both backends, and nothing is written.
#include "../inventory/test_posting_fixture.h"

#include "core/entities/Tdbjl.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace cs::test;

namespace {

// change edits the header and line built afresh for each run; error is the exact text expected
// from both save paths.
struct Case {
    const char* name;
    std::function<void(cs::DocumentHeader&, cs::DocumentLine&)> change;
    const char* error; // "" when the document is accepted
};

} // namespace

// Uses PostingTest's set-up: header(), PlainLine, item_ and the count helpers.
class ValueLimitsTest : public PostingTest {};

TEST_P(ValueLimitsTest, RefusesWhatTheColumnsCannotHoldAlikeOnEveryBackend)
{
    // Each of these characters takes three bytes in UTF-8, so a limit of 50 that accepts them is
    // counted in characters, not bytes.
    const QString fifty = QString(50, QChar(0x4E2D)); // 50 characters, 150 bytes in UTF-8
    const Case cases[] = {
        {"fifty Chinese characters fit a varchar(50)", [&](auto&, auto& l) { l.remark = fifty; }, ""},
        {"a line remark one character too long", [&](auto&, auto& l) { l.remark = fifty + QLatin1Char('x'); },
         "错误:备注 最多 50 个字符，现有 51 个"},
        {"a document number beyond varchar(20)", [](auto& h, auto&) { h.number = QString(21, QLatin1Char('9')); },
         "错误:单据编号 最多 20 个字符，现有 21 个"},
        {"a NUL in a text", [](auto& h, auto&) { h.remark = QStringLiteral("a") + QChar(0) + QStringLiteral("b"); },
         "错误:备注 不能含有空字符(NUL)"},
        {"a text column without a caption is named by table and column", [](auto&, auto& l) { l.currency = QStringLiteral("12345678901"); },
         "错误:字段 dbjlsub.sub_bbfh 最多 10 个字符，现有 11 个"},
        {"a quantity beyond numeric(18,4)",
         [](auto&, auto& l) {
             // 1e20 exceeds 10^14, the bound on a numeric(18,4) column (18 digits less 4 decimals
             // leaves 14); 10^14 itself is refused in the next case.
             l.quantity = 1e20;
             l.amount = 0;
         },
         "错误:数量 的值 1e+20 超出范围，绝对值须小于 100000000000000"},
        {"an amount of 10^14", [](auto&, auto& l) { l.amount = 1e14; },
         "错误:金额 的值 100000000000000 超出范围，绝对值须小于 100000000000000"},
        {"a barcode scanned into the quantity",
         [](auto&, auto& l) {
             // 6901234567890 × 2.5 = 17253086419725, above the 10^10 bound on a line's product.
             l.quantity = 6901234567890;
             l.amount = 0;
         },
         "错误:数量 × 单价 = 17253086419725 超出范围，绝对值须小于 10000000000"},
        {"a stock value beyond exact sums",
         [](auto&, auto& l) {
             // Quantity × price is only 100000 × 0.0001 = 10, but 100000 × 100000 = 10^10 equals
             // the strict bound, so the cost product is refused.
             l.quantity = 100000;
             l.price = 0.0001;
             l.amount = 10;
             l.costPrice = 100000;
         },
         "错误:数量 × 成本价 = 10000000000 超出范围，绝对值须小于 10000000000"},
        {"the largest line value that stays exact",
         [](auto&, auto& l) {
             // 99999 × 99999.9999 = 9999899990.0001, just under 10^10, and amount is set to
             // exactly that product.
             l.quantity = 99999;
             l.price = 99999.9999;
             l.amount = 9999899990.0001;
             l.costPrice = l.price;
             l.priceExTax = l.price;
         },
         ""},
        {"an infinite price", [](auto&, auto& l) { l.priceExTax = std::numeric_limits<double>::infinity(); },
         "错误:不含税单价 不是有效的数"},
        {"a negative tax rate", [](auto&, auto& l) { l.taxRate = -100; }, "错误:税率 须在 0 到 100 之间(不含 100)，而不是 -100"},
        {"a tax rate of 100", [](auto&, auto& l) { l.taxRate = 100; }, "错误:税率 须在 0 到 100 之间(不含 100)，而不是 100"},
        {"a discount factor that rounds beyond numeric(6,2)", [](auto&, auto& l) { l.discountFactor = 9999.996; },
         "错误:折扣率 的值 10000 超出范围，绝对值须小于 10000"},
        {"a paid amount beyond numeric(18,4)", [](auto& h, auto&) { h.paidNow = -1e15; },
         "错误:实收(付)金额 的值 -1e+15 超出范围，绝对值须小于 100000000000000"},
    };
    const QDate day(2024, 3, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case goes through both save paths and must give the same text on each.
        for (const bool posted : {false, true}) {
            cs::DocumentHeader h = header(11, day);
            cs::DocumentLine l = PlainLine(item_, 10, 2.5);
            c.change(h, l);
            // Counted before the save, so a refusal can be shown to add no document.
            const int before = count(QStringLiteral("select count(*) from dbjl"));
            int id = 0;
            const QString error = ErrorOf([&] { id = posted ? cs::SaveAndPostDocument(dm(), h, {l}) : cs::SaveDocument(dm(), h, {l}); });
            EXPECT_EQ(error, QString::fromUtf8(c.error)) << (posted ? "save and post" : "save");
            if (error.isEmpty()) {
                // Stored whole and exactly as given.
                EXPECT_EQ(cs::Scalar(dm(), QStringLiteral("select sub_bz from dbjlsub where sub_id = ?"), {id}).toString(), l.remark);
                // The amount must come back equal to what was given, so a value near the limit is
                // not rounded.
                EXPECT_EQ(scalar(QStringLiteral("select sub_wpje from dbjlsub where sub_id = ?"), {id}), l.amount);
                // Deleted so the next run starts from the same stock.
                cs::DeleteDocument(dm(), id);
            } else {
                EXPECT_EQ(count(QStringLiteral("select count(*) from dbjl")), before);
            }
        }
    }
    // Every refusal left the stock totals as the lines give them.
    EXPECT_EQ(count(QStringLiteral("select count(*) from kc_wpck where sl <> 0 or je <> 0")), 0);
}

// A row stored before these checks (SQLite kept any text whole) can still be
// posted, changed and deleted: only values being changed are checked.
TEST_P(ValueLimitsTest, RowsStoredBeforeTheChecksCanStillBeWritten)
{
    if (backend() != cs::Backend::Sqlite)
        GTEST_SKIP() << "PostgreSQL never stored such a row";
    const int id = save(11, QDate(2024, 3, 5), {PlainLine(item_, 10, 2.5)});
    // Writes past the entity to plant a 60-character bz, beyond the 50 that the entity allows.
    cs::Exec(dm(), QStringLiteral("update dbjl set bz = ? where ID = ?"), {QString(60, QLatin1Char('x')), id});
    // Posting and unposting do not change bz, so the over-long stored text does not stop them.
    EXPECT_EQ(ErrorOf([&] { cs::PostDocumentCommand(dm(), id); }), QString());
    EXPECT_EQ(ErrorOf([&] { cs::UnpostDocumentCommand(dm(), id); }), QString());
    Tdbjl doc(dm());
    ASSERT_TRUE(doc.LoadById(id));
    doc.setbz(QString(51, QLatin1Char('y')));
    // Changing bz through the entity is checked, and 51 characters are refused.
    EXPECT_EQ(ErrorOf([&] { doc.Save(); }), QStringLiteral("错误:备注 最多 50 个字符，现有 51 个"));
}

// Runs the suite once on each database backend.
CS_ON_EVERY_BACKEND(ValueLimitsTest);
