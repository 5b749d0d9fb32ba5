// Amounts in Chinese capital figures.
#include "core/base/Errors.h"
#include "core/text/CapitalAmount.h"

#include <gtest/gtest.h>

TEST(CapitalAmount, WrittenAsOnPrintedDocuments)
{
    struct Case {
        double amount;
        const char* text;
    };
    // A run of zeros inside the number is written as a single 零, as with 101 and 100200300.4.
    // Whole yuan and a lone 角 end in 整, while an amount ending in 分 does not.
    const Case cases[] = {
        {0, "整"},
        {0.05, "伍分"},
        {0.5, "伍角整"},
        {1, "壹元整"},
        {1.05, "壹元零伍分"},
        {10, "壹拾元整"},
        {101, "壹佰零壹元整"},
        {1010, "壹仟零壹拾元整"},
        {10001, "壹万零壹元整"},
        {110000000, "壹亿壹仟万元整"},
        {1204.06, "壹仟贰佰零肆元零陆分"},
        {100200300.4, "壹亿零贰拾万零叁佰元肆角整"},
        {12345678.9, "壹仟贰佰叁拾肆万伍仟陆佰柒拾捌元玖角整"},
        // beyond the printed examples
        {100000000, "壹亿元整"},
        {1000000.01, "壹佰万元零壹分"},
        {10.5, "壹拾元伍角整"},
        {0.005, "壹分"},         // rounded half away from zero
        {2.675, "贰元陆角捌分"}, // the decimal value, not its binary neighbour
        {999999999999.99, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CapitalAmount(c.amount), QString::fromUtf8(c.text)) << c.amount;
}

TEST(CapitalAmount, RefusesWhatItCannotWrite)
{
    // Negative amounts are refused. So is any amount that rounds to 1e12 or more: 999999999999.995
    // rounds up past the largest written case.
    for (double bad : {-0.01, -100.0, 1e12, 999999999999.995, 1e300})
        EXPECT_THROW(CapitalAmount(bad), cs::Error) << bad;
}
