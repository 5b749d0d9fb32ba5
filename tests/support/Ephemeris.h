#pragma once
// The sun's and the moon's positions, computed from published series, for
// checking calendar data against the sky. Julian days are in Universal Time
// unless the name says TT (terrestrial time).
#include <QDate>

namespace cs::test {

// TT - UT in seconds for a (fractional) Gregorian year, 1900..2150.
double DeltaTSeconds(double year);

// Apparent geocentric ecliptic longitude of the sun, true equinox of date,
// in degrees 0..360 (truncated VSOP87 with nutation and aberration, about 1").
double SunApparentLongitude(double jdTT);

// The instant of solar term `term` (1..24 from 小寒 in January) of `year`.
double SolarTermJd(int year, int term);

// The instant of new moon number `lunation`; 0 is the one of 2000-01-06,
// negative numbers count back. Good to a few seconds of time.
double NewMoonJd(int lunation);
// The number of the first new moon on or after `jd`.
int LunationOnOrAfter(double jd);

// The calendar date, in Beijing time (UTC+8), of an instant.
QDate BeijingDate(double jd);
// Seconds from the nearest Beijing midnight to an instant (negative: before it).
double SecondsFromBeijingMidnight(double jd);

} // namespace cs::test
