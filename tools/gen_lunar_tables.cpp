// Writes src/core/text/LunarTables.cpp: the Chinese calendar for 1901..2050
// from the sun's and the moon's positions, computed for Beijing time (UTC+8)
// with the IAU SOFA routines as packaged in ERFA.
//
// Rules: a month starts on the day of the new moon; the month holding the
// winter solstice is month 11; when 13 new moons start between two such
// months, the first of them whose days hold no principal term (the
// even-numbered solar terms) is the leap month and repeats the number of the
// month before it.
//
// Not part of the build. One-off use (needs liberfa-dev and libicu-dev):
//   g++ -O2 -std=c++20 tools/gen_lunar_tables.cpp -lerfa $(pkg-config --cflags --libs icu-i18n icu-uc) -o /tmp/gen
//   /tmp/gen > src/core/text/LunarTables.cpp
// On stderr it lists where ICU's Chinese calendar, whose built-in ephemeris is
// good to some minutes only, starts a month on another day.
#include <erfa.h>
#include <unicode/calendar.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// Julian date of J2000. ERFA routines take a two-part date, passed here as kJ2000 plus an offset,
// which keeps precision.
constexpr double kJ2000 = 2451545.0;
// Light speed in au per day. Dividing a velocity in au/day by it gives v/c, and dividing a
// distance in au gives the light time in days.
constexpr double kAuPerDay = 299792458.0 * 86400.0 / 149597870700.0; // speed of light

// TT minus UT in seconds, as a piecewise polynomial in the decimal year, each span centred on its
// own year. For example, y = 2000 gives 63.86 s.
double DeltaT(double y)
{
    double t;
    if (y < 1920) {
        t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (y < 1941) {
        t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t
            + 0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050) {
        t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

// The decimal year is estimated from days since J2000 at 365.25 per year. For example, jdUT =
// kJ2000 gives year 2000 and adds 63.86/86400 days.
double TT(double jdUT) { return jdUT + DeltaT(2000 + (jdUT - kJ2000) / 365.25) / 86400.0; }

// Ecliptic longitude (true equinox and ecliptic of date) of a GCRS direction.
double EclipticLongitude(double tt, double p[3])
{
    double rnpb[3][3], dpsi, deps, q[3];
    // Matrix from GCRS to the true equator and equinox of date.
    eraPnm06a(kJ2000, tt - kJ2000, rnpb);
    eraNut06a(kJ2000, tt - kJ2000, &dpsi, &deps);
    // True obliquity is the mean obliquity plus the nutation in obliquity.
    const double eps = eraObl06(kJ2000, tt - kJ2000) + deps;
    eraRxp(rnpb, p, q);
    // Rotating by eps about the x axis turns equatorial into ecliptic coordinates. atan2 gives a
    // result in (−π, π].
    return std::atan2(q[1] * std::cos(eps) + q[2] * std::sin(eps), q[0]);
}

double SunLongitude(double tt)
{
    double pvh[2][3], pvb[2][3], p[3], pn[3], v[3], pa[3];
    // eraEpv00 gives Earth's heliocentric and barycentric position and velocity, in au and au/day.
    eraEpv00(kJ2000, tt - kJ2000, pvh, pvb);
    for (int i = 0; i < 3; ++i)
        p[i] = -pvh[0][i];
    const double s = eraPm(p);
    eraSxp(1 / s, p, pn);
    eraSxp(1 / kAuPerDay, pvb[1], v);
    // Aberration is applied with Earth's velocity in units of c. The square root is the reciprocal
    // Lorentz factor that eraAb expects.
    eraAb(pn, v, s, std::sqrt(1 - eraPm(v) * eraPm(v)), pa);
    return EclipticLongitude(tt, pa);
}

double MoonLongitude(double tt)
{
    double pv[2][3];
    eraMoon98(kJ2000, tt - kJ2000, pv);
    // One light-time step: the Moon is taken where it was when the light seen at tt left it.
    const double lightTime = eraPm(pv[0]) / kAuPerDay;
    eraMoon98(kJ2000, tt - lightTime - kJ2000, pv);
    return EclipticLongitude(tt, pv[0]);
}

// Folds an angle into (−π, π], so the iterations below correct along the shorter way round.
double Wrap(double a)
{
    while (a > M_PI)
        a -= 2 * M_PI;
    while (a <= -M_PI)
        a += 2 * M_PI;
    return a;
}

// Day number (days since 1970-01-01) of a Gregorian date, and back.
long DayNumber(int y, int m, int d)
{
    double d1, d2;
    eraCal2jd(y, m, d, &d1, &d2);
    // eraCal2jd returns the Julian date at 0h split in two parts, and 2440587.5 is 1970-01-01 at
    // 0h. So 1970-01-01 gives 0, and lround absorbs rounding.
    return std::lround(d1 + d2 - 2440587.5);
}
void FromDayNumber(long n, int* y, int* m, int* d)
{
    double f;
    // The 0.5 part puts the date at noon, well away from a day boundary.
    eraJd2cal(2440587.5 + n, 0.5, y, m, d, &f);
}
// Eight hours are added before flooring, so a moment after 16:00 UT counts as the next Beijing
// day.
long BeijingDay(double jdUT) { return long(std::floor(jdUT + 8.0 / 24.0 - 2440587.5)); }

double SolarTerm(int year, int term) // 1 = minor cold in January
{
    // Term 1 aims at 285°, and each next term adds 15° modulo 360. Term 24 gives 630 mod 360 =
    // 270°.
    const double target = std::fmod(285.0 + 15.0 * (term - 1), 360.0) * M_PI / 180;
    // First guess: January 6 plus 15.218 days per term.
    double jd = 2440587.5 + DayNumber(year, 1, 6) + (term - 1) * 15.218;
    for (int i = 0; i < 20; ++i) {
        const double e = Wrap(target - SunLongitude(TT(jd)));
        // Steps by the longitude error scaled by a tropical year, stopping under 1e-11 rad or
        // after 20 rounds. The result is a Julian date in UT.
        jd += e / (2 * M_PI) * 365.2422;
        if (std::fabs(e) < 1e-11)
            break;
    }
    return jd;
}

double NewMoonNear(double jd)
{
    for (int i = 0; i < 30; ++i) {
        const double tt = TT(jd);
        const double e = Wrap(MoonLongitude(tt) - SunLongitude(tt));
        // Steps by the Moon–Sun elongation scaled by a synodic month, converging on the
        // conjunction nearest the guess.
        jd -= e / (2 * M_PI) * 29.530589;
        if (std::fabs(e) < 1e-10)
            break;
    }
    return jd;
}

struct Month {
    // Beijing day of the month's first day.
    long start;
    int year, number;
    bool leap;
};

} // namespace

int main()
{
    // Solar terms of 1900..2051 as Beijing days.
    std::map<std::pair<int, int>, long> termDay;
    std::vector<long> principal;
    for (int y = 1900; y <= 2051; ++y)
        for (int k = 1; k <= 24; ++k) {
            const long d = BeijingDay(SolarTerm(y, k));
            termDay[{y, k}] = d;
            if (k % 2 == 0)
                principal.push_back(d);
        }
    // Sorted so holdsPrincipal can search it in binary.
    std::sort(principal.begin(), principal.end());

    // New moons from late 1900 to spring 2051.
    std::vector<long> starts;
    double jd = NewMoonNear(2440587.5 + DayNumber(1900, 11, 15));
    while (BeijingDay(jd) < DayNumber(2051, 4, 30)) {
        starts.push_back(BeijingDay(jd));
        // Each next new moon is searched from one synodic month after the previous one.
        jd = NewMoonNear(jd + 29.530589);
    }
    // Index of the last month starting on or before day; −1 if day comes before the first start.
    auto monthOf = [&](long day) { return int(std::upper_bound(starts.begin(), starts.end(), day) - starts.begin()) - 1; };
    auto holdsPrincipal = [&](int i) {
        auto it = std::lower_bound(principal.begin(), principal.end(), starts[i]);
        // True if some principal term falls within [starts[i], starts[i+1]).
        return it != principal.end() && *it < starts[i + 1];
    };

    // Number the months, winter solstice to winter solstice.
    std::vector<Month> months;
    for (int y = 1900; y <= 2050; ++y) {
        // a and b are the months holding the solstices of y and y+1; month a is month 11.
        const int a = monthOf(termDay[{y, 24}]), b = monthOf(termDay[{y + 1, 24}]);
        int leap = -1;
        // Only years with 13 months get a leap month: the first month after a that holds no
        // principal term.
        if (b - a == 13)
            for (int i = a + 1; i < b && leap < 0; ++i)
                if (!holdsPrincipal(i))
                    leap = i;
        int number = 11, year = y;
        // Month a keeps 11, and each later non-leap month counts up, wrapping 12 to 1 in year y+1.
        // The leap month reuses the previous number without counting.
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
    // End marker, so the last real month has a following start to measure its length from.
    months.push_back({starts[monthOf(termDay[{2051, 24}])], 0, 0, false}); // end marker

    // Encode lunar years 1901..2050.
    unsigned sizes[150] = {};
    unsigned leapOf[150] = {};
    long firstDay = 0, lastDay = 0;
    // First pass: checks that each length is 29 or 30 days, and records each year's leap month and
    // the first and last day of the range.
    for (size_t i = 0; i + 1 < months.size(); ++i) {
        const Month& m = months[i];
        if (m.year < 1901 || m.year > 2050)
            continue;
        const long len = months[i + 1].start - m.start;
        if (len != 29 && len != 30) {
            std::fprintf(stderr, "month of %ld days\n", len);
            return 1;
        }
        if (m.year == 1901 && m.number == 1 && !m.leap)
            firstDay = m.start;
        if (m.year == 2050)
            lastDay = months[i + 1].start - 1;
        const int y = m.year - 1901;
        if (m.leap)
            leapOf[y] = m.number;
    }
    for (size_t i = 0; i + 1 < months.size(); ++i) {
        const Month& m = months[i];
        if (m.year < 1901 || m.year > 2050 || months[i + 1].start - m.start != 30)
            continue;
        const int y = m.year - 1901;
        // Month 1 takes bit 15, down to month 12 at bit 4. With a leap month, that month sits just
        // below its namesake, and the months after it shift one bit down. With leap 4, month 4 is
        // bit 12, leap 4 is bit 11 and month 5 is bit 10. A set bit marks 30 days.
        const int bit = m.leap ? 15 - m.number : (leapOf[y] && m.number > int(leapOf[y]) ? 15 - m.number : 16 - m.number);
        sizes[y] |= 1u << bit;
    }
    if (firstDay != DayNumber(1901, 2, 19)) {
        std::fprintf(stderr, "lunar 1901 does not start on 1901-02-19\n");
        return 1;
    }
    int ly, lm, ld;
    FromDayNumber(lastDay, &ly, &lm, &ld);
    std::fprintf(stderr, "lunar 2050 ends on %04d-%02d-%02d\n", ly, lm, ld);

    unsigned char terms[150][12];
    for (int y = 1901; y <= 2050; ++y)
        for (int m = 1; m <= 12; ++m) {
            // Days of the month on which the odd and the even term fall in Gregorian month m.
            const long first = termDay[{y, 2 * m - 1}] - DayNumber(y, m, 1) + 1;
            const long second = termDay[{y, 2 * m}] - DayNumber(y, m, 1) + 1;
            const long h = 15 - first, l = second - 15;
            if (h < 1 || h > 15 || l < 0 || l > 15) {
                std::fprintf(stderr, "term out of reach %d-%d\n", y, m);
                return 1;
            }
            // The high nibble is 15 minus the first term's day and the low nibble is the second
            // term's day minus 15. Days 6 and 21 give 0x96. The range check keeps both nibbles
            // within four bits.
            terms[y - 1901][m - 1] = (unsigned char)(h << 4 | l);
        }

    // Where ICU's Chinese calendar disagrees, month by month.
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> cal(
        icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"), icu::Locale("zh_CN@calendar=chinese"), status));
    for (size_t i = 0; i + 1 < months.size(); ++i) {
        const Month& m = months[i];
        if (m.year < 1901 || m.year > 2050)
            continue;
        for (long d : {m.start, months[i + 1].start - 1}) {
            // Day number times 86400000 ms is midnight UTC of that day. Both the first and the
            // last day of every month are compared.
            cal->setTime(double(d) * 86400000.0, status);
            const int year = cal->get(UCAL_EXTENDED_YEAR, status) - 2637;
            const int month = cal->get(UCAL_MONTH, status) + 1;
            const int day = cal->get(UCAL_DATE, status);
            const bool leap = cal->get(UCAL_IS_LEAP_MONTH, status);
            if (year != m.year || month != m.number || leap != m.leap || day != d - m.start + 1) {
                int gy, gm, gd;
                FromDayNumber(d, &gy, &gm, &gd);
                std::fprintf(stderr, "ICU differs on %04d-%02d-%02d: %d-%s%d-%d, here %d-%s%d-%ld\n", gy, gm, gd, year, leap ? "leap " : "",
                             month, day, m.year, m.leap ? "leap " : "", m.number, d - m.start + 1);
            }
        }
    }
    // status only accumulates errors, so a single check after the loop catches a failure in any
    // call.
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "ICU: %s\n", u_errorName(status));
        return 1;
    }

    std::printf("// The Chinese calendar of 1901..2050 (Beijing time), written by\n"
                "// tools/gen_lunar_tables.cpp; the layout is described in LunarDateText.h.\n"
                "#include \"frame/LunarDateText.h\"\n\nnamespace cs::lunar {\n\n");
    std::printf("const quint16 kMonthSizes[kYears] = {");
    for (int i = 0; i < 150; ++i)
        std::printf("%s0x%04x,", i % 10 ? " " : "\n    ", sizes[i]);
    std::printf("\n};\n\nconst quint8 kLeapMonths[kYears / 2] = {");
    for (int i = 0; i < 75; ++i)
        std::printf("%s0x%02x,", i % 15 ? " " : "\n    ", leapOf[2 * i] << 4 | leapOf[2 * i + 1]);
    std::printf("\n};\n\nconst quint8 kSolarTerms[kYears][12] = {\n");
    for (int y = 0; y < 150; ++y) {
        std::printf("    {");
        for (int m = 0; m < 12; ++m)
            std::printf("%s0x%02x", m ? ", " : "", terms[y][m]);
        std::printf("}, // %d\n", 1901 + y);
    }
    std::printf("};\n\n} // namespace cs::lunar\n");
    return 0;
}
