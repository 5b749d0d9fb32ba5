/*
 * Converts Gregorian dates to lunar dates by counting days from 1901-01-01. YearStarts sums each
 * lunar year's length once, from the month-size and leap-month tables. ToLunarDate finds the year,
 * then walks its months, inserting the leap month after the month it follows. SolarTermOf reads
 * per-month day offsets. LunarDateText joins the year digits, stem-branch year, month and day,
 * term and festival names into one line.
 */
#include "core/text/LunarDateText.h"

#include <array>

namespace cs {
namespace {

using lunar::kFirstYear;
using lunar::kYears;
// 1901 + 150 - 1 = 2050.
constexpr int kLastYear = kFirstYear + kYears - 1;

const QDate& TableStart()
{
    static const QDate d(1901, 1, 1);
    return d;
}

int LeapMonth(int year)
{
    // Years outside the tables have no leap month.
    if (year < kFirstYear || year > kLastYear)
        return 0;
    const int i = year - kFirstYear;
    const int b = lunar::kLeapMonths[i / 2];
    // Index 0 (1901) takes the high nibble, index 1 (1902) the low one.
    return i % 2 == 0 ? b >> 4 : b & 0x0f;
}

// There is no range check here; callers keep year within kFirstYear..kLastYear.
bool BitSet(int year, int bit) { return (lunar::kMonthSizes[year - kFirstYear] >> bit) & 1; }

// Days of month m of a lunar year (not its leap month). Years before the
// tables count 30.
int MonthDays(int year, int m)
{
    if (year < kFirstYear)
        return 30;
    const int leap = LeapMonth(year);
    // Before the leap month, month m reads bit 16 - m; after it, bit 15 - m. With a leap after
    // month 4, month 5 reads bit 10.
    return BitSet(year, leap != 0 && m > leap ? 15 - m : 16 - m) ? 30 : 29;
}

int LeapMonthDays(int year)
{
    const int leap = LeapMonth(year);
    if (leap == 0)
        return 0;
    return BitSet(year, 15 - leap) ? 30 : 29;
}

int YearDays(int year)
{
    int days = LeapMonthDays(year);
    for (int m = 1; m <= 12; ++m)
        days += MonthDays(year, m);
    return days;
}

// Offset from 1901-01-01 of lunar new year's day, for every table year and
// the day after the last one.
const std::array<int, kYears + 1>& YearStarts()
{
    static const std::array<int, kYears + 1> starts = [] {
        std::array<int, kYears + 1> s{};
        // 1901-02-19 is 49 days after 1901-01-01 (31 + 18).
        s[0] = 49; // lunar 1901-01-01 is 1901-02-19
        for (int i = 0; i < kYears; ++i)
            s[i + 1] = s[i] + YearDays(kFirstYear + i);
        return s;
    }();
    return starts;
}

const char16_t* const kTermNames[24] = {
    u" 小 寒", u" 大 寒", u" 立 春", u" 雨 水", u" 惊 蛰", u" 春 分", u" 清 明", u" 谷 雨", u" 立 夏", u" 小 满", u" 芒 种", u" 夏 至",
    u" 小 暑", u" 大 暑", u" 立 秋", u" 处 暑", u" 白 露", u" 秋 分", u" 寒 露", u" 霜 降", u" 立 冬", u" 小 雪", u" 大 雪", u" 冬 至",
};

struct Festival {
    int month, day;
    const char16_t* name;
};

const Festival kSolarFestivals[] = {
    {1, 1, u" 元旦"},
    {2, 14, u" 情人节"},
    {3, 8, u" 妇女节"},
    {3, 12, u" 植树节"},
    {3, 15, u" 消费者权益日"},
    {4, 1, u" 愚人节"},
    {5, 1, u" 劳动节"},
    {5, 4, u" 青年节"},
    {5, 12, u" 护士节"},
    {6, 1, u" 儿童节"},
    {7, 1, u" 建党节 香港回归纪念"},
    {8, 1, u" 建军节"},
    {9, 9, u" 纪念日"},
    {9, 10, u" 教师节"},
    {9, 28, u" 纪念日"},
    {10, 1, u" 国庆节"},
    {10, 6, u" 老人节"},
    {10, 24, u" 联合国日"},
    {11, 12, u" 纪念日"},
    {12, 20, u" 澳门回归纪念"},
    {12, 25, u" 圣诞节"},
    {12, 26, u" 纪念日"},
};

const Festival kLunarFestivals[] = {
    {1, 1, u" 春节"},    {1, 15, u" 元宵节"}, {5, 5, u" 端午节"},  {7, 7, u" 七夕情人节"},
    {8, 15, u" 中秋节"}, {9, 9, u" 重阳节"},  {12, 8, u" 腊八节"}, {12, 24, u" 小年"},
};

QString Chars(const char16_t* s) { return QString::fromUtf16(s); }

QString YearDigits(int year)
{
    // Zero is written as the letter O: 2024 gives 二O二四.
    static const QString digits = Chars(u"O一二三四五六七八九");
    QString out;
    for (QChar c : QString::number(year))
        out += digits.at(c.digitValue());
    return out;
}

QString StemBranchYear(int year)
{
    static const QString stems = Chars(u"甲乙丙丁戊己庚辛壬癸");
    static const QString branches = Chars(u"子丑寅卯辰巳午未申酉戌亥");
    static const QString animals = Chars(u"鼠牛虎兔龙蛇马羊猴鸡狗猪");
    // For 1984, n is 1980: 1980 % 10 = 0 gives 甲 and 1980 % 12 = 0 gives 子 and 鼠, so the result is
    // 甲子 鼠年.
    const int n = year - 4;
    return QString(stems.at(n % 10)) + branches.at(n % 12) + QLatin1Char(' ') + animals.at(n % 12) + QChar(u'年');
}

QString MonthText(int month)
{
    static const QString names = Chars(u"正二三四五六七八九十");
    if (month == 11)
        return Chars(u"十一月");
    if (month == 12)
        return Chars(u"十二月");
    // Months 1 to 10 are padded with two spaces to the width of 十一月; LunarDateText trims them.
    return QStringLiteral("  ") + names.at(month - 1) + QChar(u'月');
}

QString DayText(int day)
{
    static const QString digits = Chars(u"一二三四五六七八九十");
    // 1 gives 初一 and 10 gives 初十; 15 gives 十五; 21 gives 廿一.
    if (day <= 10)
        return QChar(u'初') + QString(digits.at(day - 1));
    if (day < 20)
        return QChar(u'十') + QString(digits.at(day - 11));
    if (day == 20)
        return Chars(u"二十");
    if (day < 30)
        return QChar(u'廿') + QString(digits.at(day - 21));
    return Chars(u"三十");
}

QString SolarFestivalText(const QDate& date)
{
    QString text;
    // A later entry for the same date replaces an earlier match.
    for (const Festival& f : kSolarFestivals)
        if (f.month == date.month() && f.day == date.day())
            text = Chars(f.name);
    // Mother's Day: the second Sunday of May; Father's Day: the third Sunday of June.
    const bool sunday = date.dayOfWeek() == Qt::Sunday;
    // The second Sunday of May falls on days 8..14, which is week 2; the third Sunday of June
    // falls on days 15..21, week 3.
    const int week = (date.day() - 1) / 7 + 1;
    QString extra;
    if (date.month() == 5 && date.day() <= 20 && sunday && week == 2)
        extra = Chars(u"母亲节");
    else if (date.month() == 6 && date.day() <= 22 && sunday && week == 3)
        extra = Chars(u"父亲节");
    if (!extra.isEmpty())
        text += text.isEmpty() ? extra : QLatin1Char(' ') + extra;
    return text;
}

QString LunarFestivalText(const QDate& date, const LunarDate& lunarDate)
{
    // 除夕 is the last day of month 12, so the test asks whether the next day starts a month. day >
    // 26 spares the extra conversion on other days.
    if (lunarDate.month == 12 && lunarDate.day > 26) {
        LunarDate next;
        if (ToLunarDate(date.addDays(1), &next) && next.day == 1)
            return Chars(u"除夕");
    }
    for (const Festival& f : kLunarFestivals)
        if (f.month == lunarDate.month && f.day == lunarDate.day)
            return Chars(f.name);
    return QString();
}

} // namespace

bool ToLunarDate(const QDate& date, LunarDate* out)
{
    if (!date.isValid())
        return false;
    const qint64 n64 = TableStart().daysTo(date);
    const auto& starts = YearStarts();
    // Negative offsets and days after lunar 2050 fall outside the tables.
    if (n64 < 0 || n64 >= starts[kYears])
        return false;
    int n = int(n64);
    // Offsets 0..18 map to 1900-11-11..29 and offsets 19..48 to 1900-12-01..30.
    if (n < starts[0]) {
        // Before the tables: the end of lunar 1900, months 11 and 12.
        *out = n > 18 ? LunarDate{1900, 12, n - 18, false} : LunarDate{1900, 11, n + 11, false};
        return true;
    }
    int i = 0;
    // The starts only grow, and n is below the last one, so the scan stops within the tables.
    while (starts[i + 1] <= n)
        ++i;
    const int year = kFirstYear + i;
    n -= starts[i];
    const int leap = LeapMonth(year);
    for (int m = 1; m <= 12; ++m) {
        const int days = MonthDays(year, m);
        if (n < days) {
            *out = {year, m, n + 1, false};
            return true;
        }
        n -= days;
        // The leap month's days follow those of the month it repeats.
        if (m == leap) {
            const int leapDays = LeapMonthDays(year);
            if (n < leapDays) {
                *out = {year, m, n + 1, true};
                return true;
            }
            n -= leapDays;
        }
    }
    return false; // not reached: n is below the year's length
}

int SolarTermOf(const QDate& date)
{
    if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        return 0;
    const int b = lunar::kSolarTerms[date.year() - kFirstYear][date.month() - 1];
    const int d = date.day();
    if (d < 15)
        return d == 15 - (b >> 4) ? 2 * date.month() - 1 : 0;
    return d == 15 + (b & 0x0f) ? 2 * date.month() : 0;
}

QString LunarDateText(const QDate& date)
{
    // The bound is 2050-12-31 rather than the last lunar day, because SolarTermOf's table ends
    // with 2050.
    if (!date.isValid() || date < TableStart() || date > QDate(kLastYear, 12, 31))
        return QString();
    LunarDate ld;
    if (!ToLunarDate(date, &ld))
        return QString();
    const int term = SolarTermOf(date);
    // Term and festival names carry leading spaces, and empty festival parts still add their
    // separating spaces.
    return YearDigits(ld.year) + QLatin1Char(' ') + StemBranchYear(ld.year) + QLatin1Char(' ')
        + (MonthText(ld.month) + DayText(ld.day)).trimmed() + (term ? Chars(kTermNames[term - 1]) : QString()) + QLatin1Char(' ')
        + SolarFestivalText(date) + QLatin1Char(' ') + LunarFestivalText(date, ld);
}

} // namespace cs
