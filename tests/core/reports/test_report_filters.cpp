// What may be typed into a report's filters: texts bounded and refused by
// the label the report's screen shows, and a category given by its number
// or its tree code.
#include "../inventory/test_posting_fixture.h"

#include "core/reports/ReportChoices.h"
#include "core/reports/Reports.h"

using namespace cs::test;

class ReportFilterTest : public PostingTest {
protected:
    void SetUp() override
    {
        PostingTest::SetUp();
        if (IsSkipped())
            return;
        // 01 五金 › 0105 紧固件 › 010501 螺栓, numbered as users number their tree.
        hardware_ = NewItem(dm(), QStringLiteral("五金"), QStringLiteral("01"));
        fasteners_ = NewItem(dm(), QStringLiteral("紧固件"), QStringLiteral("0105"), {.parentCode = ItemCode(dm(), hardware_)});
        bolt_ = NewItem(dm(), QStringLiteral("螺栓"), QStringLiteral("010501"), {.parentCode = ItemCode(dm(), fasteners_)});
    }
    int hardware_ = 0, fasteners_ = 0, bolt_ = 0;
};

// SQLite refused a 40,000-character LIKE pattern with its own English line;
// each text now stops at 200 characters, counted as a person counts them.
TEST_P(ReportFilterTest, TypedTextsBeyond200CharactersAreRefusedByTheirLabel)
{
    const QString long40k(40000, QLatin1Char('x'));
    const struct {
        const char* report;
        std::function<void(cs::ReportParams&, const QString&)> set;
        const char* error; // "" : accepted
        QString text;
    } cases[] = {
        {"销售汇总表", [](auto& p, auto& t) { p.partyName = t; }, "错误:单位名称最多 200 个字，现有 40000 个", long40k},
        {"销售汇总表", [](auto& p, auto& t) { p.partyName = t; }, "", QString(200, QChar(0x7532))},
        {"销售汇总表", [](auto& p, auto& t) { p.partyName = t; }, "", QString::fromUcs4(std::u32string(200, U'\U00020000').c_str())},
        {"销售汇总表", [](auto& p, auto& t) { p.partyName = t; }, "错误:单位名称最多 200 个字，现有 201 个", QString(201, QChar(0x7532))},
        {"库存状况", [](auto& p, auto& t) { p.itemText = t; }, "错误:商品名称、规格最多 200 个字，现有 40000 个", long40k},
        {"采购订单未到供应商汇总", [](auto& p, auto& t) { p.partyName = t; }, "错误:单位编号或名称最多 200 个字，现有 40000 个", long40k},
        {"销售订单查找", [](auto& p, auto& t) { p.customerOrderNo = t; }, "错误:客户订单号最多 200 个字，现有 40000 个", long40k},
        {"按销售员明细表", [](auto& p, auto& t) { p.handler = t; }, "错误:经手人最多 200 个字，现有 40000 个", long40k},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        cs::ReportParams p;
        p.from = QDate(2024, 3, 1);
        p.to = QDate(2024, 3, 31);
        p.dueDate = p.to;
        p.year = 2024;
        p.month = 3;
        p.partyId = customer_;
        p.itemId = item_;
        c.set(p, c.text);
        EXPECT_EQ(ErrorOf([&] { cs::RunReport(dm(), QString::fromUtf8(c.report), p); }), QString::fromUtf8(c.error)) << c.text.size();
    }
}

TEST_P(ReportFilterTest, ACategoryIsItsNumberOrItsTreeCode)
{
    const struct {
        QString given;
        QString code;  // the tree code taken
        QString error; // or the refusal
    } cases[] = {
        {QStringLiteral("01"), ItemCode(dm(), hardware_), {}},
        {QStringLiteral("0105"), ItemCode(dm(), fasteners_), {}},
        {ItemCode(dm(), fasteners_), ItemCode(dm(), fasteners_), {}},
        {QStringLiteral("00000"), QStringLiteral("00000"), {}},
        {QStringLiteral("010501"), {}, QStringLiteral("错误:分类“010501”是物品，不是类别(没有下级物品)")},
        {ItemCode(dm(), bolt_), {}, QStringLiteral("错误:分类“%1”不是物品类别的编号或分类编码").arg(ItemCode(dm(), bolt_))},
        {QStringLiteral("99"), {}, QStringLiteral("错误:分类“99”不是物品类别的编号或分类编码")},
        {QStringLiteral("0001'"), {}, QStringLiteral("错误:分类“0001'”不是物品类别的编号或分类编码")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        QString code;
        EXPECT_EQ(ErrorOf([&] { code = cs::CategoryCode(dm(), c.given); }), c.error);
        EXPECT_EQ(code, c.code);
    }
    // The level it names is the one the report lists.
    cs::ReportParams p;
    p.parentCode = cs::CategoryCode(dm(), QStringLiteral("01"));
    const cs::DataSet rows = cs::RunReport(dm(), QStringLiteral("库存状况"), p);
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("wp_no")).toString(), QStringLiteral("0105"));
}

CS_ON_EVERY_BACKEND(ReportFilterTest);
