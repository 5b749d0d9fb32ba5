// The Chinese calendar line: its texts, and its tables checked against ICU's
// Chinese calendar and against the sun and moon computed afresh.
#include "core/text/LunarDateText.h"
#include "support/Ephemeris.h"

#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <QDate>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

using cs::LunarDate;
using cs::LunarDateText;
using cs::ToLunarDate;
using namespace cs::test;

namespace {

const QDate kFirst(1901, 1, 1);
const QDate kLastText(2050, 12, 31);
const QDate kLastLunar(2051, 2, 10); // the last day of lunar 2050

std::string Show(const LunarDate& d)
{
    return QStringLiteral("%1-%2%3-%4").arg(d.year).arg(d.leap ? "leap " : "").arg(d.month).arg(d.day).toStdString();
}

} // namespace

namespace cs {
void PrintTo(const LunarDate& d, std::ostream* os) { *os << Show(d); }
} // namespace cs

TEST(LunarDateText, ReadsByteForByte)
{
    struct Case {
        QDate date;
        QString want;
    };
    const Case cases[] = {
        {{2024, 2, 10}, QStringLiteral("二O二四 甲辰 龙年 正月初一   春节")},
        {{2024, 2, 9}, QStringLiteral("二O二三 癸卯 兔年 十二月三十  除夕")},
        {{2024, 2, 8}, QStringLiteral("二O二三 癸卯 兔年 十二月廿九  ")},      // the 29th of a 30-day month
        {{2025, 1, 28}, QStringLiteral("二O二四 甲辰 龙年 十二月廿九  除夕")}, // a 29-day 12th month
        {{2024, 2, 4}, QStringLiteral("二O二三 癸卯 兔年 十二月廿五 立 春  ")},
        {{1901, 2, 19}, QStringLiteral("一九O一 辛丑 牛年 正月初一 雨 水   春节")},
        {{2024, 5, 12}, QStringLiteral("二O二四 甲辰 龙年 四月初五  护士节 母亲节 ")},
        {{2020, 6, 21}, QStringLiteral("二O二O 庚子 鼠年 五月初一 夏 至 父亲节 ")}, // term and Father's Day
        {{2023, 3, 22}, QStringLiteral("二O二三 癸卯 兔年 二月初一  ")},            // first day of leap month 2
        {{2009, 6, 27}, QStringLiteral("二OO九 己丑 牛年 五月初五   端午节")},      // 5th of leap month 5
        {{2024, 10, 1}, QStringLiteral("二O二四 甲辰 龙年 八月廿九  国庆节 ")},
        {{2024, 8, 10}, QStringLiteral("二O二四 甲辰 龙年 七月初七   七夕情人节")},
        // Before the tables: months 11 and 12 of lunar 1900.
        {{1901, 1, 1}, QStringLiteral("一九OO 庚子 鼠年 十一月十一  元旦 ")},
        {{1901, 2, 18}, QStringLiteral("一九OO 庚子 鼠年 十二月三十  除夕")},
        {kLastText, QStringLiteral("二O五O 庚午 马年 十一月十八  ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LunarDateText(c.date), c.want) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(LunarDateText, EmptyOutsideTheTables)
{
    EXPECT_EQ(LunarDateText(QDate()), QString());
    EXPECT_EQ(LunarDateText(QDate(1900, 12, 31)), QString());
    EXPECT_EQ(LunarDateText(QDate(2051, 1, 1)), QString());
    EXPECT_EQ(LunarDateText(QDate(-44, 3, 15)), QString());
    EXPECT_EQ(LunarDateText(QDate(9999, 12, 31)), QString());
}

TEST(LunarDateText, MothersAndFathersDayAreTheSecondAndThirdSunday)
{
    // Second Sunday of May, third of June, over a full cycle of weekdays.
    for (int year = 2020; year <= 2027; ++year) {
        for (int day = 1; day <= 31; ++day) {
            const QDate may(year, 5, day);
            const bool mothers = may.dayOfWeek() == Qt::Sunday && day >= 8 && day <= 14;
            EXPECT_EQ(LunarDateText(may).contains(QStringLiteral("母亲节")), mothers) << year << "-05-" << day;
            const QDate june(year, 6, day);
            if (!june.isValid())
                continue;
            const bool fathers = june.dayOfWeek() == Qt::Sunday && day >= 15 && day <= 21;
            EXPECT_EQ(LunarDateText(june).contains(QStringLiteral("父亲节")), fathers) << year << "-06-" << day;
        }
    }
}

TEST(LunarDate, RunsFromLunar1900Month11ToTheEndOfLunar2050)
{
    struct Case {
        QDate date;
        LunarDate want;
    };
    const Case cases[] = {
        {kFirst, {1900, 11, 11, false}},       {{1901, 1, 19}, {1900, 11, 29, false}},
        {{1901, 1, 20}, {1900, 12, 1, false}}, {{1901, 2, 18}, {1900, 12, 30, false}},
        {{1901, 2, 19}, {1901, 1, 1, false}},  {{2023, 3, 21}, {2023, 2, 30, false}},
        {{2023, 3, 22}, {2023, 2, 1, true}},   {{2023, 4, 20}, {2023, 3, 1, false}},
        {{2033, 12, 22}, {2033, 11, 1, true}}, // the rare leap 11th month
        {kLastLunar, {2050, 12, 29, false}},
    };
    for (const auto& c : cases) {
        LunarDate got;
        ASSERT_TRUE(ToLunarDate(c.date, &got)) << c.date.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(got, c.want) << c.date.toString(Qt::ISODate).toStdString();
    }
    LunarDate untouched{7, 7, 7, true};
    for (const QDate& d : {QDate(), QDate(1900, 12, 31), kLastLunar.addDays(1)}) {
        EXPECT_FALSE(ToLunarDate(d, &untouched)) << d.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(untouched, (LunarDate{7, 7, 7, true}));
    }
}

namespace {

// ICU's Chinese calendar (Beijing time). Its sun and moon are good to some
// minutes, so where a new moon or a principal term falls within minutes of
// midnight it can start a month a day off or pick another leap month.
class IcuChinese {
public:
    IcuChinese()
    {
        UErrorCode status = U_ZERO_ERROR;
        cal_.reset(icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"), icu::Locale("zh_CN@calendar=chinese"), status));
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    }
    LunarDate operator()(const QDate& date)
    {
        UErrorCode status = U_ZERO_ERROR;
        cal_->setTime(double(QDate(1970, 1, 1).daysTo(date)) * 86400000.0, status);
        LunarDate d;
        // Counted from 2637 BC; the Gregorian number of the year is 2637 less.
        d.year = cal_->get(UCAL_EXTENDED_YEAR, status) - 2637;
        d.month = cal_->get(UCAL_MONTH, status) + 1;
        d.day = cal_->get(UCAL_DATE, status);
        d.leap = cal_->get(UCAL_IS_LEAP_MONTH, status) != 0;
        EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
        return d;
    }

private:
    std::unique_ptr<icu::Calendar> cal_;
};

struct Span {
    QDate from, to;
};

// The lunar months where ICU and the published calendar disagree. Ten start
// on a new moon less than 14 minutes from Beijing midnight, which ICU puts on
// the other side of it. In 1917, 1922 and 1987 a principal term falls 9 to 20
// minutes after midnight on the day a month starts; ICU puts it on the day
// before and so takes the following month as the leap month.
// LunarCalendar.MonthsFollowTheSunAndMoon checks the tables there.
const Span kIcuDiffers[] = {
    {{1914, 11, 17}, {1914, 12, 16}}, {{1916, 2, 3}, {1916, 3, 3}},   {{1917, 3, 23}, {1917, 5, 20}}, {{1920, 11, 10}, {1920, 12, 9}},
    {{1922, 6, 25}, {1922, 8, 22}},   {{1954, 2, 3}, {1954, 3, 4}},   {{1955, 2, 22}, {1955, 3, 23}}, {{1987, 7, 26}, {1987, 9, 22}},
    {{1999, 1, 17}, {1999, 2, 15}},   {{2012, 8, 17}, {2012, 9, 15}}, {{2018, 11, 7}, {2018, 12, 6}}, {{2027, 2, 6}, {2027, 3, 7}},
    {{2030, 2, 2}, {2030, 3, 3}},
};

} // namespace

TEST(LunarCalendar, AgreesWithIcuOutsideItsKnownDeviations)
{
    // Compared at both ends of every month: ICU's day of the month restarts
    // at 1 in each new month, so matching day 1 and the last day of a month
    // means matching every day between them.
    IcuChinese icu;
    std::vector<int> differing(std::size(kIcuDiffers), 0);
    int mismatches = 0;
    QDate start = kFirst;
    for (QDate d = kFirst; d <= kLastLunar; d = d.addDays(1)) {
        LunarDate next;
        if (d < kLastLunar && ToLunarDate(d.addDays(1), &next) && next.day != 1)
            continue; // not the last day of its month
        const auto span
            = std::find_if(std::begin(kIcuDiffers), std::end(kIcuDiffers), [&](const Span& s) { return start <= s.to && d >= s.from; });
        for (const QDate& end : {start, d}) {
            LunarDate table;
            ASSERT_TRUE(ToLunarDate(end, &table)) << end.toString(Qt::ISODate).toStdString();
            const LunarDate other = icu(end);
            if (span != std::end(kIcuDiffers))
                differing[span - std::begin(kIcuDiffers)] += table != other;
            else if (table != other && ++mismatches <= 10)
                ADD_FAILURE() << end.toString(Qt::ISODate).toStdString() << ": tables " << Show(table) << ", ICU " << Show(other);
        }
        start = d.addDays(1);
    }
    EXPECT_EQ(mismatches, 0);
    for (size_t i = 0; i < differing.size(); ++i)
        EXPECT_GT(differing[i], 0) << "ICU now agrees from " << kIcuDiffers[i].from.toString(Qt::ISODate).toStdString();
}

namespace {

struct Month {
    QDate start;
    int year, number;
    bool leap;
};

// The calendar rebuilt from the sky: a month starts on the Beijing day of a
// new moon; the month holding the winter solstice is month 11; when 13 months
// start between two such months, the first that holds no principal (even)
// term is a leap month and repeats the number before it.
std::vector<Month> MonthsFromTheSky(int firstYear, int lastYear)
{
    std::vector<QDate> principal;
    for (int y = firstYear; y <= lastYear + 1; ++y)
        for (int term = 2; term <= 24; term += 2)
            principal.push_back(BeijingDate(SolarTermJd(y, term)));
    std::vector<QDate> starts;
    int k = LunationOnOrAfter(SolarTermJd(firstYear, 24) - 40);
    while (starts.empty() || starts.back() <= BeijingDate(SolarTermJd(lastYear + 1, 24)))
        starts.push_back(BeijingDate(NewMoonJd(k++)));
    auto monthOf = [&](const QDate& d) { return int(std::upper_bound(starts.begin(), starts.end(), d) - starts.begin()) - 1; };
    auto holdsPrincipal = [&](int i) {
        const auto it = std::lower_bound(principal.begin(), principal.end(), starts[i]);
        return it != principal.end() && *it < starts[i + 1];
    };
    std::vector<Month> months;
    for (int y = firstYear; y <= lastYear; ++y) {
        const int a = monthOf(BeijingDate(SolarTermJd(y, 24)));
        const int b = monthOf(BeijingDate(SolarTermJd(y + 1, 24)));
        int leap = -1;
        for (int i = a + 1; b - a == 13 && i < b && leap < 0; ++i)
            if (!holdsPrincipal(i))
                leap = i;
        int number = 11, year = y;
        for (int i = a; i < b; ++i) {
            if (i == leap) {
                months.push_back({starts[i], year, number, true});
                continue;
            }
            if (i != a && ++number == 13) {
                number = 1;
                year = y + 1;
            }
            months.push_back({starts[i], year, number, false});
        }
    }
    months.push_back({starts[monthOf(BeijingDate(SolarTermJd(lastYear + 1, 24)))], 0, 0, false});
    return months;
}

} // namespace

TEST(LunarCalendar, MonthsFollowTheSunAndMoon)
{
    const std::vector<Month> months = MonthsFromTheSky(1900, 2050);
    int mismatches = 0;
    for (size_t i = 0; i + 1 < months.size(); ++i) {
        const Month& m = months[i];
        for (QDate d = std::max(m.start, kFirst); d < months[i + 1].start && d <= kLastLunar; d = d.addDays(1)) {
            const LunarDate want{m.year, m.number, int(m.start.daysTo(d)) + 1, m.leap};
            LunarDate got;
            ASSERT_TRUE(ToLunarDate(d, &got)) << d.toString(Qt::ISODate).toStdString();
            if (got != want && ++mismatches <= 10)
                ADD_FAILURE() << d.toString(Qt::ISODate).toStdString() << ": tables " << Show(got) << ", sky " << Show(want);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(LunarCalendar, SolarTermsFallOnTheDayOfTheSunsLongitude)
{
    // The series used here are good to well under a minute; a term closer
    // than that to midnight may sit on either day.
    constexpr double kTolerance = 60;
    int mismatches = 0;
    for (int year = 1901; year <= 2050; ++year) {
        for (int term = 1; term <= 24; ++term) {
            const int month = (term + 1) / 2;
            std::vector<int> days;
            for (int d = 1; d <= QDate(year, month, 1).daysInMonth(); ++d)
                if (cs::SolarTermOf(QDate(year, month, d)) == term)
                    days.push_back(d);
            const double jd = SolarTermJd(year, term);
            const QDate want = BeijingDate(jd);
            const bool ok = days.size() == 1
                && (QDate(year, month, days[0]) == want
                    || (std::fabs(SecondsFromBeijingMidnight(jd)) < kTolerance && std::abs(QDate(year, month, days[0]).daysTo(want)) == 1));
            if (!ok && ++mismatches <= 10)
                ADD_FAILURE() << year << " term " << term << ": tables " << (days.empty() ? 0 : days[0]) << " (" << days.size()
                              << " days), sun " << want.toString(Qt::ISODate).toStdString();
        }
    }
    EXPECT_EQ(mismatches, 0);
}
