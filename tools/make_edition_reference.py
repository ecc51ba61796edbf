#!/usr/bin/python3
"""Writes tests/edition_reference.h: reference places and navigation data of the editions 1962,
2027 and 2049, computed from JPL DE200 read directly (not from the almanac's fitted tables) with
the almanac's own models, for the tests of the editions.

The models are those of tools/accuracy_report.py's recomputation (a), with python3-erfa and
python3-numpy: the almanac's TDB - TDT expression, light-time iterated to 1e-8 day, light
deflection by the Sun, relativistic annual aberration, IAU 1976 precession, 1980 IAU nutation,
the almanac's straight-line space motion of its catalogued stars; IAU 1982 mean sidereal time plus
the equation of the equinoxes. Navigation data: GHA = GAST - RA of the apparent place at
TDT = UT + the edition's TDT - UT (computed here by tools/tdt_minus_ut.py's rule from erfa.dat
and EOP C04), declination, and the computed altitude and azimuth of the spherical triangle.

Usage: /usr/bin/python3 tools/make_edition_reference.py [output-file]
(default: tests/edition_reference.h beside tools/). Debian packages: python3-erfa,
python3-numpy, python3-casacore, casacore-data-jpl-de200, python3-astropy (for EOP C04).
"""

import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import accuracy_report as models  # noqa: E402
import tdt_minus_ut  # noqa: E402
from fit_ephemeris import Span, julian_date  # noqa: E402

# Bodies by the almanac's numbers (the Earth has no geocentric place).
BODIES = [0, 1, 2, 4, 5, 6, 7, 8, 9, 10]
# Stars by their slots: Sirius, Canopus, Arcturus, Vega, Achernar, Polaris.
STARS = [18, 17, 37, 49, 5, 66]
# Dates of the places (TDT): through each year, each at its own time of day.
PLACE_DATES = {
    2027: [julian_date(2027, 1, 1) + 30.4375 * k + 0.1 * (k % 10) for k in range(12)],
    1962: [julian_date(1962, 1, 1) + 121.25 * k + 0.3 for k in range(3)],
    2049: [julian_date(2049, 1, 1) + 121.25 * k + 0.7 for k in range(3)],
}
# Navigation: the instant (UT), the assumed position (longitude east, latitude), the bodies.
NAVIGATION = {
    2027: (julian_date(2027, 3, 1), -100.0, 40.0),
    1962: (julian_date(1962, 7, 1) + 0.25, 20.0, -35.0),
    2049: (julian_date(2049, 11, 20) + 0.75, 150.0, 60.0),
}
NAVIGATION_BODIES = [("SUN", 0), ("MOON", 10), ("VENUS", 2), ("MARS", 4), ("JUPITER", 5),
                     ("SATURN", 6)]
NAVIGATION_STARS = range(1, 58)  # the 57 navigation stars are the catalog's first slots


def star_names():
    """Slot -> the stored common name (8 characters) of the built-in catalog."""
    names = {}
    pattern = re.compile(r'\{"[^"]*", "([^"]*)", .*// (\d+)$')
    with open(os.path.join(models.ROOT, "catalog", "builtin_catalog.cpp"), encoding="ascii") as f:
        for line in f:
            m = pattern.search(line.rstrip())
            if m:
                names[int(m.group(2))] = m.group(1)
    return names


def edition_tdt_minus_ut(year):
    return tdt_minus_ut.tdt_minus_ut(year, tdt_minus_ut.read_ut1_minus_utc(tdt_minus_ut.EOP_C04))[0]


def places(year, own, catalog):
    rows = []
    for tdt in PLACE_DATES[year]:
        for body in BODIES:
            (ra, dec), (ra0, dec0), distance = own.body_place(body, tdt)
            rows.append((tdt, body, ra, dec, ra0, dec0, float(distance)))
        for slot in STARS:
            (ra, dec), (ra0, dec0) = own.star_place(catalog[slot], tdt)
            rows.append((tdt, -slot, ra, dec, ra0, dec0, 0.0))
    return rows


def sight(gha, dec, longitude, latitude):
    """Hc and Zn (degrees) of a body at GHA and declination (degrees) from the position."""
    lha = math.radians(gha + longitude)
    phi = math.radians(latitude)
    delta = math.radians(dec)
    hc = math.asin(math.sin(phi) * math.sin(delta) +
                   math.cos(phi) * math.cos(delta) * math.cos(lha))
    # Azimuth from north through east.
    zn = math.atan2(-math.cos(delta) * math.sin(lha),
                    math.sin(delta) * math.cos(phi) -
                    math.cos(delta) * math.sin(phi) * math.cos(lha))
    return math.degrees(hc), math.degrees(zn) % 360.0


def navigation(year, own, catalog, names):
    ut, longitude, latitude = NAVIGATION[year]
    delta_t = edition_tdt_minus_ut(year)
    tdt = ut + delta_t / 86400.0
    gast = models.sidereal_references([ut])[0][0][0]  # hours
    rows = []
    objects = [(name, own.body_place(body, tdt)[0]) for name, body in NAVIGATION_BODIES]
    objects += [(names[slot].rstrip(), own.star_place(catalog[slot], tdt)[0])
                for slot in NAVIGATION_STARS]
    for name, (ra, dec) in objects:
        gha = (gast - ra) * 15.0 % 360.0
        hc, zn = sight(gha, dec, longitude, latitude)
        rows.append((name, gha, dec, hc, zn))
    return ut, longitude, latitude, delta_t, rows


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        sys.exit(__doc__)
    out = sys.argv[1] if len(sys.argv) == 2 else os.path.join(models.ROOT, "tests",
                                                               "edition_reference.h")
    catalog = models.almanac_catalog()
    names = star_names()
    lines = [
        "// Generated by tools/make_edition_reference.py from JPL DE200 read directly, with the",
        "// almanac's models (python3-erfa); do not edit by hand.",
        "// clang-format off",
        "#pragma once",
        "",
        "namespace zenv87::edition_reference {",
        "",
        "// A geocentric place at a TDT Julian date: right ascension (hours) and declination",
        "// (degrees), apparent and astrometric, and the geometric distance (AU; 0 for a star).",
        "struct ReferencePlace {",
        "  int year;",
        "  double tdt;",
        "  int object;  // body number, or minus the star's slot",
        "  double apparent_ra, apparent_dec, astrometric_ra, astrometric_dec, distance;",
        "};",
        "",
        "inline constexpr ReferencePlace kPlaces[] = {",
    ]
    for year in sorted(PLACE_DATES):
        own = models.Models(models.De200Source(year), models.almanac_tdb, "1976", "1980")
        for tdt, obj, ra, dec, ra0, dec0, distance in places(year, own, catalog):
            lines.append("    {%d, %r, %d, %r, %r, %r, %r, %r}," % (
                year, tdt, obj, ra, dec, ra0, dec0, distance))
    lines += [
        "};",
        "",
        "// Navigation data of one object: GHA, declination, computed altitude and azimuth",
        "// (degrees).",
        "struct ReferenceSight {",
        "  const char* name;  // as the table lists it",
        "  double gha, dec, hc, zn;",
        "};",
        "",
        "// A whole-sky request: the UT Julian date, the assumed position (degrees, east and north",
        "// positive), the TDT - UT used (s) and the sights of the Sun, Moon, four planets and",
        "// the 57 navigation stars.",
        "struct ReferenceNavigation {",
        "  int year;",
        "  double ut, longitude, latitude, tdt_minus_ut;",
        "  ReferenceSight sights[63];",
        "};",
        "",
        "inline constexpr ReferenceNavigation kNavigation[] = {",
    ]
    for year in sorted(NAVIGATION):
        own = models.Models(models.De200Source(year), models.almanac_tdb, "1976", "1980")
        ut, longitude, latitude, delta_t, rows = navigation(year, own, catalog, names)
        lines.append("    {%d, %r, %r, %r, %r, {" % (year, ut, longitude, latitude, delta_t))
        for name, gha, dec, hc, zn in rows:
            lines.append("        {\"%s\", %r, %r, %r, %r}," % (name, gha, dec, hc, zn))
        lines.append("    }},")
    lines += ["};", "", "}  // namespace zenv87::edition_reference", ""]
    with open(out, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))
    print("Wrote %s" % os.path.normpath(out))


if __name__ == "__main__":
    main()
