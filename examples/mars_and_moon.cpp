// A week of apparent places of Mars, one a day at 0 h TDT, and the Moon's rise, transit and set
// at a place on the first day, printed as the almanac prints them.
//
//   mars_and_moon [YEAR MONTH DAY [LONGITUDE LATITUDE]]   (1987 6 1 -77 38.9 if not given;
//                                                          degrees, east and north positive)
#include <zenv87/zenv87.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace z = zenv87::lib;

// Hours or degrees as whole counts of the last place shown (rounded half away from zero):
// `per_unit` counts in one hour or degree. Within one turn of `turn` units when turn > 0.
long long counts(double value, double per_unit, double turn) {
  double s = value * 3600.0;
  if (turn > 0.0) {
    s = std::fabs(s) < turn * 3600.0 ? s : std::fmod(s, turn * 3600.0);
    if (s < 0.0) s += turn * 3600.0;
  }
  return std::llround(s * per_unit);
}

// Local zone hours as hours and minutes, after 'p' or 'f' for the previous or the following day.
std::string time(double hours) {
  const long long m = counts(hours, 1.0 / 60.0, 24.0);  // minutes
  char text[16];
  std::snprintf(text, sizeof text, "%c%2lld %02lld",
                hours < 0.0 ? 'p' : (hours >= 24.0 ? 'f' : ' '), m / 60, m % 60);
  return text;
}

// Degrees rounded to whole degrees, right-justified in `width` characters.
std::string whole(double degrees, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*.0f", width, std::round(degrees) + 0.0);
  return text;
}

int main(int argc, char** argv) {
  const int year = argc > 3 ? std::atoi(argv[1]) : 1987;
  const int month = argc > 3 ? std::atoi(argv[2]) : 6;
  const int day = argc > 3 ? std::atoi(argv[3]) : 1;
  const z::Location place{argc > 5 ? std::atof(argv[4]) : -77.0,
                          argc > 5 ? std::atof(argv[5]) : 38.9};
  const double start = z::julian_date(year, month, day);  // 0 h TDT

  std::printf("Apparent places of Mars at 0 h TDT        RA              Dec\n");
  for (int k = 0; k < 7; ++k) {
    const double jd = start + k;
    const z::Result<z::GeocentricPlace> mars =
        z::geocentric_place(z::Body::mars, jd, z::PlaceKind::apparent);
    if (!mars.ok()) {
      std::printf("%.5f  %s\n", jd, z::refusal_text(mars.refusal));
      return 1;
    }
    const long long ra = counts(mars.value.right_ascension_hours, 1000.0, 24.0);  // ms of time
    const long long dec = counts(mars.value.declination_degrees, 100.0, 0.0);     // 0.01″
    const long long d = std::llabs(dec);
    std::printf("%.5f  %3lld %02lld %02lld.%03lld  %c%3lld %02lld %02lld.%02lld\n", jd,
                ra / 3600000, ra / 60000 % 60, ra / 1000 % 60, ra % 1000,
                dec < 0 ? '-' : (dec > 0 ? '+' : ' '), d / 360000, d / 6000 % 60, d / 100 % 60,
                d % 100);
  }

  const z::Result<z::RiseSetDay> moon = z::rise_set_transit(z::Body::moon, start, place);
  if (!moon.ok()) {
    std::printf("Moon: %s\n", z::refusal_text(moon.refusal));
    return 1;
  }
  // A rise or a set as the almanac's table shows it: the local zone time in hours and minutes
  // ('p' or 'f' before it for the previous or the following day) and the azimuth.
  const auto event = [](const z::HorizonEvent& e) {
    if (e.crossing != z::HorizonCrossing::crosses) {
      return std::string(e.crossing == z::HorizonCrossing::below_all_day ? " -- -- (---)"
                                                                         : " ** ** (***)");
    }
    return time(e.local_hours) + " (" + whole(e.azimuth_degrees, 3) + ")";
  };
  const z::RiseSetDay& m = moon.value;
  std::printf("The Moon on the day of its Greenwich transit at %.6f TDT, zone %+.0f h\n",
              m.greenwich_transit_jd_tdt, m.zone_hours);
  std::printf(" Rise (Azm)  Trans (Alt)   Set  (Azm)\n");
  const std::string altitude =
      m.transit_altitude_degrees > -2.0 ? whole(m.transit_altitude_degrees, 2) : "--";
  std::printf("%s %s (%c%s) %s\n", event(m.rise).c_str(), time(m.transit_local_hours).c_str(),
              m.transit_north_of_zenith ? 'n' : 's', altitude.c_str(), event(m.set).c_str());
  return 0;
}
