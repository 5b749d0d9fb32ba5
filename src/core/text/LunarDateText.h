#pragma once
// The Chinese calendar line shown under the clock: lunar year, month and day,
// solar term and festivals of a date, from tables covering 1901..2050.
#include <QDate>
#include <QString>

namespace cs {

struct LunarDate {
    int year = 0;  // Gregorian number of the lunar year (2024 for 甲辰)
    int month = 0; // 1..12; a leap month carries the number of the month it follows
    int day = 0;   // 1..30
    bool leap = false;

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// Lunar date of a day from 1901-01-01 (lunar 1900-11-11) to 2051-02-10, the
// last day of lunar 2050. False, and *out untouched, for any other date.
bool ToLunarDate(const QDate& date, LunarDate* out);

// Solar term falling on a day of 1901..2050: 1..24 in calendar order from
// 小寒 in January (term 2m - 1 and 2m belong to month m), 0 for none.
int SolarTermOf(const QDate& date);

// "二O二四 甲辰 龙年 正月初一   春节": lunar year, stem-branch year, month and
// day, solar term, solar festival and lunar festival. Empty outside
// 1901-01-01..2050-12-31 and for an invalid date.
QString LunarDateText(const QDate& date);

namespace lunar {

constexpr int kFirstYear = 1901;
constexpr int kYears = 150;

// Month sizes, one word per lunar year: bit 16 - m is set when month m has
// 30 days (29 when clear). After a leap month L the later months sit one bit
// lower (15 - m), and the leap month itself uses bit 15 - L.
extern const quint16 kMonthSizes[kYears];
// Leap months, a nibble per lunar year, two years to a byte with the earlier
// year in the high half: the number of the month a leap month follows, or 0.
extern const quint8 kLeapMonths[kYears / 2];
// Solar terms, a byte per Gregorian year and month: the month's first term
// falls on day 15 - (high half), its second on day 15 + (low half).
extern const quint8 kSolarTerms[kYears][12];

} // namespace lunar

} // namespace cs
