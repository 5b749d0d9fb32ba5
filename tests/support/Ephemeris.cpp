/*
 * Computes instants as Julian days in UT: when the Sun's apparent longitude reaches a multiple of
 * 15 degrees, when a new moon falls, and how such an instant maps onto the UTC+8 civil day.
 * SolarTermJd guesses a date and then repeatedly corrects it. On each pass it converts UT to
 * terrestrial time with DeltaTSeconds and compares the target with SunApparentLongitude, which
 * sums the VSOP87 tables, nutation and aberration. NewMoonJd evaluates a series in the lunation
 * number, and LunationOnOrAfter searches over that number. No function keeps state between calls.
 */
#include "support/Ephemeris.h"

#include <cmath>
#include <iterator>

namespace cs::test {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kArcsec = kDeg / 3600.0;
constexpr double kJ2000 = 2451545.0;

struct Term {
    // a is the amplitude, b the phase in radians, and c the rate per Julian millennium (tau).
    double a, b, c;
};

// Earth's heliocentric longitude, VSOP87D, terms down to about 0.1".
const Term L0[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
    {990, 5.233, 5884.927},
    {902, 2.045, 26.298},
    {857, 3.508, 398.149},
    {780, 1.179, 5223.694},
    {753, 2.533, 5507.553},
    {505, 4.583, 18849.228},
    {492, 4.205, 775.523},
    {357, 2.920, 0.067},
    {317, 5.849, 11790.629},
    {284, 1.899, 796.298},
    {271, 0.315, 10977.079},
    {243, 0.345, 5486.778},
    {206, 4.806, 2544.314},
    {205, 1.869, 5573.143},
    {202, 2.458, 6069.777},
    {156, 0.833, 213.299},
    {132, 3.411, 2942.463},
    {126, 1.083, 20.775},
    {115, 0.645, 0.980},
    {103, 0.636, 4694.003},
    {102, 0.976, 15720.839},
    {102, 4.267, 7.114},
    {99, 6.21, 2146.17},
    {98, 0.68, 155.42},
    {86, 5.98, 161000.69},
    {85, 1.30, 6275.96},
    {85, 3.67, 71430.70},
    {80, 1.81, 17260.15},
    {79, 3.04, 12036.46},
    {75, 1.76, 5088.63},
    {74, 3.50, 3154.69},
    {74, 4.68, 801.82},
    {70, 0.83, 9437.76},
    {62, 3.98, 8827.39},
    {61, 1.82, 7084.90},
    {57, 2.78, 6286.60},
    {56, 4.39, 14143.50},
    {56, 3.47, 6279.55},
    {52, 0.19, 12139.55},
    {52, 1.33, 1748.02},
    {51, 0.28, 5856.48},
    {49, 0.49, 1194.45},
    {41, 5.37, 8429.24},
    {41, 2.40, 19651.05},
    {39, 6.17, 10447.39},
    {37, 6.04, 10213.29},
    {37, 2.57, 1059.38},
    {36, 1.71, 2352.87},
    {36, 1.78, 6812.77},
    {33, 0.59, 17789.85},
    {30, 0.44, 83996.85},
    {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
// Sum multiplies each table from L1 to L5 by one more power of tau.
const Term L1[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
    {93, 2.59, 18849.23},       {72, 1.14, 529.69},
    {68, 1.87, 398.15},         {67, 4.41, 5507.55},
    {59, 2.89, 5223.69},        {56, 2.17, 155.42},
    {45, 0.40, 796.30},         {36, 0.47, 775.52},
    {29, 2.65, 7.11},           {21, 5.34, 0.98},
    {19, 1.85, 5486.78},        {19, 4.97, 213.30},
    {17, 2.99, 6275.96},        {16, 0.03, 2544.31},
    {16, 1.43, 2146.17},        {15, 1.21, 10977.08},
    {12, 2.83, 1748.02},        {12, 3.26, 5088.63},
    {12, 5.27, 1194.45},        {12, 2.08, 4694.00},
    {11, 0.77, 553.57},         {10, 1.30, 6286.60},
    {10, 4.24, 1349.87},        {9, 2.70, 242.73},
    {9, 5.64, 951.72},          {8, 5.30, 2352.87},
    {6, 2.65, 9437.76},         {6, 4.67, 4690.48},
};
const Term L2[] = {
    {52919, 0, 0},      {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},   {16, 5.19, 26.30},
    {16, 3.68, 155.42}, {10, 0.76, 18849.23},      {9, 2.06, 77713.77},     {7, 0.83, 775.52},  {5, 4.66, 1577.34},
    {4, 1.03, 7.11},    {4, 3.44, 5573.14},        {3, 5.14, 796.30},       {3, 6.05, 5507.55}, {3, 1.19, 242.73},
    {3, 6.12, 529.69},  {3, 0.31, 398.15},         {3, 2.28, 553.57},       {2, 4.38, 5223.69}, {2, 3.75, 0.98},
};
const Term L3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0}, {17, 5.49, 12566.15}, {3, 5.20, 155.42}, {1, 4.72, 3.52}, {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
const Term L4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
const Term L5[] = {{1, 3.14, 0}};
// Radius vector: only the aberration needs it, to a thousandth.
const Term R0[] = {{100013989, 0, 0}, {1670700, 3.0984635, 6283.0758500}, {13956, 3.05525, 12566.15170}};
const Term R1[] = {{103019, 1.107490, 6283.075850}};

// Returns the sum of a·cos(b + c·tau) over the table, in the table's units of 1e-8.
template <size_t N> double Sum(const Term (&terms)[N], double tau)
{
    double s = 0;
    for (const Term& t : terms)
        s += t.a * std::cos(t.b + t.c * tau);
    return s;
}

// IAU 1980 nutation in longitude, terms above 0.005".
struct NutationTerm {
    // Integer multipliers of the five fundamental arguments. The amplitude s0 + s1·T is in units
    // of 0.0001 arcseconds.
    int d, m, mp, f, om;
    double s0, s1;
};
const NutationTerm kNutation[] = {
    {0, 0, 0, 0, 1, -171996, -174.2}, {-2, 0, 0, 2, 2, -13187, -1.6}, {0, 0, 0, 2, 2, -2274, -0.2}, {0, 0, 0, 0, 2, 2062, 0.2},
    {0, 1, 0, 0, 0, 1426, -3.4},      {0, 0, 1, 0, 0, 712, 0.1},      {-2, 1, 0, 2, 2, -517, 1.2},  {0, 0, 0, 2, 1, -386, -0.4},
    {0, 0, 1, 2, 2, -301, 0},         {-2, -1, 0, 2, 2, 217, -0.5},   {-2, 0, 1, 0, 0, -158, 0},    {-2, 0, 0, 2, 1, 129, 0.1},
    {0, 0, -1, 2, 2, 123, 0},         {2, 0, 0, 0, 0, 63, 0},         {0, 0, 1, 0, 1, 63, 0.1},     {2, 0, -1, 2, 2, -59, 0},
    {0, 0, -1, 0, 1, -58, -0.1},      {0, 0, 1, 2, 1, -51, 0},
};

// T is in Julian centuries from J2000. The five arguments become radians through kDeg, and the
// final factor turns 0.0001" into radians.
double NutationInLongitude(double T) // radians
{
    const double d = (297.85036 + 445267.111480 * T - 0.0019142 * T * T + T * T * T / 189474) * kDeg;
    const double m = (357.52772 + 35999.050340 * T - 0.0001603 * T * T - T * T * T / 300000) * kDeg;
    const double mp = (134.96298 + 477198.867398 * T + 0.0086972 * T * T + T * T * T / 56250) * kDeg;
    const double f = (93.27191 + 483202.017538 * T - 0.0036825 * T * T + T * T * T / 327270) * kDeg;
    const double om = (125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T / 450000) * kDeg;
    double s = 0;
    for (const auto& n : kNutation)
        s += (n.s0 + n.s1 * T) * std::sin(n.d * d + n.m * m + n.mp * mp + n.f * f + n.om * om);
    return s * 1e-4 * kArcsec;
}

// std::fmod keeps the sign, so both corrections are needed to reach (-180, 180]. For example, 350
// gives -10, -190 gives 170, and 540 gives 180.
double Wrap180(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    if (degrees > 180)
        degrees -= 360;
    if (degrees <= -180)
        degrees += 360;
    return degrees;
}

// Uses Julian years of 365.25 days counted from J2000; this is only accurate enough to pick a
// DeltaT branch.
double YearOf(double jd) { return 2000.0 + (jd - kJ2000) / 365.25; }

} // namespace

// Returns TT minus UT in seconds. For 2024, t = 24 gives 62.92 + 7.732 + 3.219, about 73.87 s.
double DeltaTSeconds(double y)
{
    // Polynomial fits to the observed values, and the usual extrapolation after 2005.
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

double SunApparentLongitude(double jdTT)
{
    // tau is in Julian millennia from J2000, and T in Julian centuries.
    const double tau = (jdTT - kJ2000) / 365250.0;
    const double T = tau * 10;
    const double L
        = (Sum(L0, tau) + tau * (Sum(L1, tau) + tau * (Sum(L2, tau) + tau * (Sum(L3, tau) + tau * (Sum(L4, tau) + tau * Sum(L5, tau))))))
        * 1e-8;
    const double R = (Sum(R0, tau) + tau * Sum(R1, tau)) * 1e-8;
    // Adding pi turns the Earth's heliocentric longitude into the Sun's geocentric longitude. R,
    // in astronomical units, is used only to scale the aberration.
    double lambda = L + kPi;          // geometric, dynamical equinox
    lambda += -0.09033 * kArcsec;     // to the FK5 system
    lambda += NutationInLongitude(T); // true equinox of date
    lambda += -20.4898 * kArcsec / R; // aberration
    double deg = std::fmod(lambda / kDeg, 360.0);
    // Folds a negative fmod result into [0, 360).
    return deg < 0 ? deg + 360 : deg;
}

double SolarTermJd(int year, int term)
{
    // Term 1 targets 285°, term 6 wraps to 0°, and term 24 gives 630 mod 360 = 270°.
    const double target = std::fmod(285.0 + 15.0 * (term - 1), 360.0);
    // The starting guess is 6 January plus about 15.2 days per term. Each pass turns the angular
    // error into days at the mean rate of 360° per 365.2422 days, and the loop stops after 10
    // passes or once a step drops below 1e-7 days.
    double jd = QDate(year, 1, 6).toJulianDay() + (term - 1) * 15.218;
    for (int i = 0; i < 10; ++i) {
        // The longitude series needs terrestrial time, but jd stays in UT, so the value returned
        // is in UT.
        const double tt = jd + DeltaTSeconds(YearOf(jd)) / 86400.0;
        const double step = Wrap180(target - SunApparentLongitude(tt)) / 360.0 * 365.2422;
        jd += step;
        if (std::fabs(step) < 1e-7)
            break;
    }
    return jd;
}

double NewMoonJd(int lunation)
{
    // Mean new moon plus the periodic and planetary corrections (terrestrial time).
    const double k = lunation;
    const double T = k / 1236.85;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * T * T - 0.000000150 * T * T * T + 0.00000000073 * T * T * T * T;
    const double E = 1 - 0.002516 * T - 0.0000074 * T * T;
    const double M = (2.5534 + 29.10535670 * k - 0.0000014 * T * T - 0.00000011 * T * T * T) * kDeg;
    const double Mp = (201.5643 + 385.81693528 * k + 0.0107582 * T * T + 0.00001238 * T * T * T - 0.000000058 * T * T * T * T) * kDeg;
    const double F = (160.7108 + 390.67050284 * k - 0.0016118 * T * T - 0.00000227 * T * T * T + 0.000000011 * T * T * T * T) * kDeg;
    const double Om = (124.7746 - 1.56375588 * k + 0.0020672 * T * T + 0.00000215 * T * T * T) * kDeg;
    jde += -0.40720 * std::sin(Mp) + 0.17241 * E * std::sin(M) + 0.01608 * std::sin(2 * Mp) + 0.01039 * std::sin(2 * F)
        + 0.00739 * E * std::sin(Mp - M) - 0.00514 * E * std::sin(Mp + M) + 0.00208 * E * E * std::sin(2 * M)
        - 0.00111 * std::sin(Mp - 2 * F) - 0.00057 * std::sin(Mp + 2 * F) + 0.00056 * E * std::sin(2 * Mp + M) - 0.00042 * std::sin(3 * Mp)
        + 0.00042 * E * std::sin(M + 2 * F) + 0.00038 * E * std::sin(M - 2 * F) - 0.00024 * E * std::sin(2 * Mp - M)
        - 0.00017 * std::sin(Om) - 0.00007 * std::sin(Mp + 2 * M) + 0.00004 * std::sin(2 * Mp - 2 * F) + 0.00004 * std::sin(3 * M)
        + 0.00003 * std::sin(Mp + M - 2 * F) + 0.00003 * std::sin(2 * Mp + 2 * F) - 0.00003 * std::sin(Mp + M + 2 * F)
        + 0.00003 * std::sin(Mp - M + 2 * F) - 0.00002 * std::sin(Mp - M - 2 * F) - 0.00002 * std::sin(3 * Mp + M)
        + 0.00002 * std::sin(4 * Mp);
    // amp is in days. The argument a0 + a1·k + a2·T² is in degrees.
    struct Planetary {
        double amp, a0, a1, a2;
    };
    const Planetary planetary[] = {
        {0.000325, 299.77, 0.107408, -0.009173}, {0.000165, 251.88, 0.016321, 0}, {0.000164, 251.83, 26.651886, 0},
        {0.000126, 349.42, 36.412478, 0},        {0.000110, 84.66, 18.206239, 0}, {0.000062, 141.74, 53.303771, 0},
        {0.000060, 207.14, 2.453732, 0},         {0.000056, 154.84, 7.306860, 0}, {0.000047, 34.52, 27.261239, 0},
        {0.000042, 207.19, 0.121824, 0},         {0.000040, 291.34, 1.844379, 0}, {0.000037, 161.72, 24.198154, 0},
        {0.000035, 239.56, 25.513099, 0},        {0.000023, 331.55, 3.592518, 0},
    };
    for (const auto& p : planetary)
        jde += p.amp * std::sin((p.a0 + p.a1 * k + p.a2 * T * T) * kDeg);
    // The series gives terrestrial time, and subtracting DeltaT gives UT, the same scale
    // SolarTermJd returns.
    return jde - DeltaTSeconds(YearOf(jde)) / 86400.0;
}

int LunationOnOrAfter(double jd)
{
    // Starts one lunation below the estimate. The loops then return the smallest k whose new moon
    // is at or after jd, which relies on NewMoonJd increasing with k.
    int k = int(std::floor((jd - 2451550.09766) / 29.530588861)) - 1;
    while (NewMoonJd(k) < jd)
        ++k;
    while (NewMoonJd(k - 1) >= jd)
        --k;
    return k;
}

// Adding 0.5 moves the day boundary from noon to midnight, and 8/24 shifts to UTC+8. For example,
// jd 2451545.0 gives 2451545.83, which floors to 1 January 2000.
QDate BeijingDate(double jd) { return QDate::fromJulianDay(qint64(std::floor(jd + 0.5 + 8.0 / 24.0))); }

double SecondsFromBeijingMidnight(double jd)
{
    const double s = (jd + 0.5 + 8.0 / 24.0) * 86400.0;
    const double r = s - std::floor(s / 86400.0) * 86400.0;
    // The result lies in [-43200, 43200), measured from the nearest Beijing midnight. For jd
    // 2451545.0 the remainder is 72000 s, which becomes -14400: four hours before the next
    // midnight.
    return r < 43200 ? r : r - 86400;
}

} // namespace cs::test
