#!/usr/bin/python3
"""Writes doc/accuracy.md: how far what the almanac's commands compute (places, sidereal times,
rise, set and transit times, navigation data, the physical ephemeris and the daily
configuration) lies from (a) an independent recomputation with the almanac's own models and
(b) a modern reference.

Usage: /usr/bin/python3 tools/accuracy_report.py [--zenv87 PROGRAM] [output-file]
(default: the program build/zenv87, built first with CMake when it is missing, and the report
doc/accuracy.md beside tools/).

The almanac's figures are read from the CSV files it writes with --csv (every digit a double
holds, not the screen's rounded text): the script types Position (apparent and astrometric
places), Sidereal times, Rise, set and transit, Navigation, Physical ephemeris and Daily
configuration dialogues into the program. Every body, a
dozen bright stars and the sidereal times are taken every 4 days from JD 2446781.5 to 2447177.5
(100 instants, 2 days inside each end of the 400-day span, so that the light-time of Pluto stays
inside it); rise, set and transit times for a year of days, for the Sun, the Moon, three planets
and two stars at five places, against (b)'s events found by root-finding on its topocentric
altitude with the same -34' horizon for the upper limb; navigation data at a dozen instants
and places with TDT - UT as the almanac takes it; phase angle, illuminated fraction, magnitude
(libswe's swe_pheno) and diameter (IAU 2015 radii) of the planets, Pluto and the Moon; the
daily configuration at a dozen instants. The editions of 1962, 1987, 2000, 2027 and 2049
(`--year`) are compared by their Position tables.

(a) The almanac's own models, recomputed with python3-erfa and python3-numpy from JPL DE200
    itself (casacore-data-jpl-de200 through python3-casacore, the ephemeris the built-in tables
    were fitted to): IAU 1976 precession (eraPmat76), 1980 IAU nutation (eraNutm80), light
    deflection by the Sun (eraLd) and relativistic annual aberration (eraAb), the almanac's
    TDB - TDT expression, its light-time iteration and its linear space motion of stars;
    IAU 1982 mean sidereal time (eraGmst82) plus the equation of the equinoxes dpsi cos eps.
(b) A modern reference: positions from the Swiss Ephemeris files of swe-basic-data (compressed
    from JPL DE431, ICRS) read through libswe2.0, TDB from eraDtdb, IAU 2006 precession with
    IAU 2000A nutation and the frame bias (eraPn06a), star places from the ICRS catalogue
    sefstars.txt (swe-basic-data) with rigorous space motion (eraPmpx); IAU 2006 mean and
    IAU 2006/2000A apparent sidereal time (eraGmst06, eraGst06a).

Between them, each reference is changed one model at a time (with a step for the almanac's own
Chebyshev tables against DE200), so that each systematic difference is shown with its cause and
its size; (b) is checked against the Swiss Ephemeris library's own reduction of the same
positions.

Debian packages (the script names those missing and stops; it installs nothing):
python3-erfa python3-numpy python3-casacore casacore-data-jpl-de200 libswe2.0 swe-basic-data.
"""

import csv
import ctypes
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, ".."))
PACKAGES = ["python3-erfa", "python3-numpy", "python3-casacore", "casacore-data-jpl-de200",
            "libswe2.0", "swe-basic-data"]
SWE_EPHE = "/usr/share/libswe/ephe"
SWE_LIBRARY = "libswe.so.2"


def check_packages():
    """Ends the run, naming them, when Debian packages the report needs are missing."""
    missing = []
    for package in PACKAGES:
        status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", package],
                                capture_output=True, text=True)
        if "install ok installed" not in status.stdout:
            missing.append(package)
    if missing:
        sys.exit("missing Debian packages: %s (apt-get install them)" % " ".join(missing))


if __name__ == "__main__":  # imported by another tool for its models, it checks nothing
    check_packages()

import erfa  # noqa: E402
import numpy as np  # noqa: E402

sys.path.insert(0, HERE)
from fit_ephemeris import (BUILT_IN_YEAR, DE200_FOLDER, De200, Span, evaluate,  # noqa: E402
                           julian_date)
from make_catalogs import BIAS, builtin_rows, read_sefstars  # noqa: E402

# The instants: every 4 days, 2 days inside each end of the span.
FIRST = 2446781.5
STEP = 4.0
COUNT = 100
J2000 = 2451545.0
ARCSEC = 206264.8062470964  # arcseconds per radian
C_AU_DAY = 173.1446333  # speed of light, AU/day, the almanac's value
DELTA_T = 55.7  # TT - UT1 in 1987, seconds (the value the almanac's Navigation uses)

BODIES = [("SUN", 0), ("MERCURY", 1), ("VENUS", 2), ("MOON", 10), ("MARS", 4), ("JUPITER", 5),
          ("SATURN", 6), ("URANUS", 7), ("NEPTUNE", 8), ("PLUTO", 9)]
# Typed name and the slot of the built-in catalog it names.
STARS = [("SIRIUS", 18), ("CANOPUS", 17), ("RIGEL KE", 38), ("ARCTURUS", 37), ("VEGA", 49),
         ("CAPELLA", 12), ("RIGEL", 11), ("PROCYON", 20), ("BETELGEU", 16), ("ALTAIR", 51),
         ("ALDEBARA", 10), ("POLARIS", 66)]
LABELS = {"RIGEL KE": "Rigil Kentaurus", "BETELGEU": "Betelgeuse", "ALDEBARA": "Aldebaran"}

B = np.array(BIAS)  # v_J2000 = B v_ICRS


# ---------------------------------------------------------------------------------------------
# The almanac's screens


def run_almanac(program, script):
    result = subprocess.run([program], input=script.encode("ascii"), capture_output=True)
    if result.returncode != 0:
        sys.exit("%s ended with status %d" % (program, result.returncode))
    return result.stdout.decode("utf-8", "replace").splitlines()


def run_csv(program, script, options=()):
    """Runs the almanac on a typed script with --csv and returns its tables: a list, in the
    order of the files, of (file name, rows as dicts of column name to text)."""
    folder = tempfile.mkdtemp(prefix="zenv87_accuracy_")
    try:
        result = subprocess.run([program, *options, "--csv", folder],
                                input=script.encode("ascii"), capture_output=True)
        if result.returncode != 0:
            sys.exit("%s %s ended with status %d" % (program, " ".join(options),
                                                     result.returncode))
        tables = []
        for file in sorted(f for f in os.listdir(folder) if f.endswith(".csv")):
            with open(os.path.join(folder, file), newline="", encoding="utf-8") as f:
                tables.append((file, list(csv.DictReader(f))))
    finally:
        shutil.rmtree(folder)
    return tables


def number(text):
    """A CSV field as a float, nan when it is empty."""
    return float(text) if text else float("nan")


def place_tables(program, kind):
    """{typed name: rows (jd, ra_h, dec_deg, dist_au or nan)} for every body and star, from the
    CSV files of one run (full-precision values, not the screen's rounded digits)."""
    names = [n for n, _ in BODIES] + [n for n, _ in STARS]
    script = "1\n%s\n" % kind
    for i, name in enumerate(names):
        script += name + "\n"
        script += ("%.1f,%g,%d\n" % (FIRST, STEP, COUNT)) if i == 0 else "/\n"
        script += "N\n"
    script = script[:-2] + "M\nQ\n"
    files = run_csv(program, script)
    if len(files) != len(names):
        sys.exit("%s: %d place tables" % (kind, len(files)))
    tables = {}
    for name, (_, rows) in zip(names, files):
        table = [(float(r["jd"]), float(r["ra_hours"]), float(r["dec_degrees"]),
                  number(r.get("distance_au", ""))) for r in rows]
        if len(table) != COUNT:
            sys.exit("%s place table of %s: %d rows" % (kind, name, len(table)))
        tables[name] = np.array(table)
    return tables


# The editions compared: their apparent places of every body, every EDITION_STEP days from
# January 2 of the year.
EDITION_YEARS = [1962, 1987, 2000, 2027, 2049]
EDITION_STEP = 14.5
EDITION_COUNT = 25


def edition_places(program, year):
    """{typed name: rows (jd, ra_h, dec_deg, dist_au)} of the apparent places of every body in the
    edition of `year`, read from the CSV files of one run with --csv (one file a table)."""
    first = julian_date(year, 1, 2)
    script = "1\nA\n"
    for name, _ in BODIES:
        script += "%s\n%.1f,%g,%d\nN\n" % (name, first, EDITION_STEP, EDITION_COUNT)
    script = script[:-2] + "M\nQ\n"
    files = run_csv(program, script, ("--year", str(year)))
    tables = {}
    for (name, _), (_, rows) in zip(BODIES, files):
        table = [(float(r["jd"]), float(r["ra_hours"]), float(r["dec_degrees"]),
                  float(r["distance_au"])) for r in rows]
        if len(table) != EDITION_COUNT:
            sys.exit("%d place table of %s: %d rows" % (year, name, len(table)))
        tables[name] = np.array(table)
    if len(tables) != len(BODIES):
        sys.exit("%d: %d place tables" % (year, len(tables)))
    return tables


def edition_results(program):
    """Per edition year: {body: (almanac minus (a), almanac minus (b))} of the apparent places."""
    modern = Models(SwissSource(), erfa_tdb, "2006", "2000A", bias=True)
    results = {}
    for year in EDITION_YEARS:
        printed = edition_places(program, year)
        own = Models(De200Source(year), almanac_tdb, "1976", "1980")
        results[year] = {}
        for name, number in BODIES:
            alm = printed[name][:, 1:4]
            jds = printed[name][:, 0]
            results[year][name] = (differences(alm, body_series(own, number, jds)[0]),
                                   differences(alm, body_series(modern, number, jds)[0]))
    return results


def write_editions(w, editions):
    """The section on the editions of other years."""
    w("## The editions of other years")
    w("")
    w("Apparent places of every body in the editions %s (`zenv87 --year YYYY`, read from its "
      "CSV files, `--csv`), every %g days from January 2 of each year (%d instants), against "
      "(a) the almanac's own models from DE200 read directly over the edition's span and "
      "(b) the modern reference. Largest angular size of the difference (arcseconds, the "
      "right-ascension difference on the sky combined with the declination difference); "
      "the CSV values are not rounded to the screen's digits."
      % (", ".join(str(y) for y in EDITION_YEARS), EDITION_STEP, EDITION_COUNT))
    w("")
    rows = []
    for year in EDITION_YEARS:
        a = {name: largest(separation(d[0])) for name, d in editions[year].items()}
        dist = {name: largest(d[0][:, 2]) for name, d in editions[year].items()}
        value, name = worst(a)
        dvalue, dname = worst(dist)
        rows.append([str(year), "%.4f (%s)" % (value, name), "%s (%s)" % (fau(dvalue), dname)])
    w(table(["Edition", "(a) largest", "(a) distance (AU)"], rows))
    w("")
    header = ["Edition"] + [LABELS.get(n, n.title()) for n, _ in BODIES]
    rows = [[str(year)] + ["%.3f" % largest(separation(editions[year][n][1])) for n, _ in BODIES]
            for year in EDITION_YEARS]
    w(table(header, rows))
    w("")
    sep = {(year, n): largest(separation(editions[year][n][1]))
           for year in EDITION_YEARS for n, _ in BODIES}
    first, last = EDITION_YEARS[0], EDITION_YEARS[-1]
    w("Against (a) every edition is as close as 1987: its tables are fitted to DE200 over its "
      "own span with the same counts, and the models are the same. Against (b) the differences "
      "change with the year by two causes. The IAU 1976 precession and 1980 nutation differ "
      "from IAU 2006/2000A by an amount that grows with the time from J2000.0 (the corrected "
      "precession rate alone is -0.3\" a century in longitude): the Sun's difference is %.3f\" "
      "in 2000 and %.3f\" and %.3f\" in %d and %d. DE200's own distance from a modern "
      "ephemeris grows away from the years of the observations it was fitted to, above all "
      "for the outer planets, whose orbits those observations covered over a short arc, and "
      "for the Moon after 2000: Pluto %.1f\" in 1987, %.1f\" in 2027 and %.1f\" in %d, the "
      "Moon %.2f\" in 2027 and %.2f\" in %d. TDT - UT, a prediction past the IERS series, "
      "does not enter these places, whose instants are typed in TDT (only Navigation takes it)."
      % (sep[(2000, "SUN")], sep[(first, "SUN")], sep[(last, "SUN")], first, last,
         sep[(1987, "PLUTO")], sep[(2027, "PLUTO")], sep[(last, "PLUTO")], last,
         sep[(2027, "MOON")], sep[(last, "MOON")], last))
    w("")


def sidereal_table(program):
    """(jd, GAST, GMST) in hours from the CSV file of the Sidereal times table at longitude 0."""
    files = run_csv(program, "3\n%.1f,%g,%d,0\nM\nQ\n" % (FIRST, STEP, COUNT))
    rows = [(float(r["jd"]), float(r["gast_hours"]), float(r["gmst_hours"]))
            for _, table in files for r in table]
    if len(rows) != COUNT:
        sys.exit("sidereal table: %d rows" % len(rows))
    return np.array(rows)


# ---------------------------------------------------------------------------------------------
# Ephemerides: DE200 (the almanac's source) and the Swiss Ephemeris (DE431)


class De200Source:
    """Barycentric positions from DE200 over the span of an edition (1987 by default), AU, its
    own frame (the mean equator and equinox of J2000.0 as the almanac takes it)."""

    def __init__(self, year=BUILT_IN_YEAR):
        self.de = De200(DE200_FOLDER, Span(year))

    def earth(self, tdb):
        pos = self.de.series_value("earth", np.array([tdb]))[:, 0]
        vel = self.de.series_value("earth_velocity", np.array([tdb]))[:, 0]
        return pos, vel

    def body(self, number, tdb):
        jd = np.array([tdb])
        if number == 0:
            return self.de.series_value("sun", jd)[:, 0]
        if number == 10:
            return (self.de.series_value("earth", jd) + self.de.series_value("moon", jd))[:, 0]
        name = ["sun", "mercury", "venus", "earth", "mars", "jupiter", "saturn", "uranus",
                "neptune", "pluto"][number]
        return self.de.series_value(name, jd)[:, 0]


class TablesSource:
    """Barycentric positions from the almanac's own Chebyshev tables
    (ephemeris/ephemeris_tables.cpp), summed in full as the almanac does at full accuracy."""

    def __init__(self):
        self.series = {}
        name = None
        with open(os.path.join(ROOT, "ephemeris", "ephemeris_tables.cpp"), encoding="ascii") as f:
            for line in f:
                start = re.match(r"const (WholeSpan|Segmented)Series<(\d+)> (\w+)_series", line)
                if start:
                    layout = "whole" if start.group(1) == "WholeSpan" else "segmented"
                    name, n, values = start.group(3), int(start.group(2)), []
                    continue
                if name is None:
                    continue
                if line.startswith("}}"):
                    blocks = [values[i:i + n] for i in range(0, len(values), n)]
                    self.series[name] = (blocks, layout, n)
                    name = None
                    continue
                values += [float(x) for x in line.split("//")[0].split(",") if x.strip()]

    def sum(self, name, tdb):
        blocks, layout, n = self.series[name]
        return evaluate(Span(BUILT_IN_YEAR), blocks, layout, n, np.array([tdb]))[:, 0]

    def earth(self, tdb):
        return self.sum("earth", tdb), self.sum("earth_velocity", tdb)

    def body(self, number, tdb):
        if number == 10:
            return self.sum("earth", tdb) + self.sum("moon", tdb)
        return self.sum(["sun", "mercury", "venus", "earth", "mars", "jupiter", "saturn",
                         "uranus", "neptune", "pluto"][number], tdb)


class SwissSource:
    """Barycentric geometric positions from the Swiss Ephemeris files (DE431), AU, ICRS; with
    frame=B the same rotated to the mean equator and equinox of J2000.0."""

    FLAGS = (2 | 16 | 32 | 64 | 256 | 2048 | 4096 | 16384 | 131072)  # SWIEPH TRUEPOS J2000
    # NONUT SPEED EQUATORIAL XYZ BARYCTR ICRS
    NUMBERS = {0: 0, 1: 2, 2: 3, 3: 14, 4: 4, 5: 5, 6: 6, 7: 7, 8: 8, 9: 9, 10: 1}

    def __init__(self, frame=None):
        self.lib = ctypes.CDLL(SWE_LIBRARY)
        self.lib.swe_set_ephe_path(SWE_EPHE.encode())
        self.lib.swe_calc.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
        self.frame = np.identity(3) if frame is None else frame

    def version(self):
        text = ctypes.create_string_buffer(256)
        self.lib.swe_version(text)
        return text.value.decode()

    def state(self, number, tdb):
        xx = (ctypes.c_double * 6)()
        error = ctypes.create_string_buffer(256)
        flag = self.lib.swe_calc(tdb, self.NUMBERS[number], self.FLAGS, xx, error)
        if flag < 0 or not flag & 2:
            sys.exit("Swiss Ephemeris file not used for body %d: %s" % (number, error.value))
        return self.frame @ np.array(xx[0:3]), self.frame @ np.array(xx[3:6])

    def earth(self, tdb):
        return self.state(3, tdb)

    def own_place(self, number, tt, apparent):
        """libswe's own reduction (Vondrak 2011 precession, IAU 2000B nutation): apparent
        place, or astrometric place in the ICRS; RA h, Dec deg."""
        flags = 2 | 2048  # SWIEPH EQUATORIAL
        if not apparent:
            flags |= 32 | 64 | 512 | 1024 | 131072  # J2000 NONUT NOGDEFL NOABERR ICRS
        xx = (ctypes.c_double * 6)()
        error = ctypes.create_string_buffer(256)
        if self.lib.swe_calc(tt, self.NUMBERS[number], flags, xx, error) < 0:
            sys.exit("Swiss Ephemeris: %s" % error.value)
        return xx[0] / 15.0, xx[1]

    def body(self, number, tdb):
        return self.state(number, tdb)[0]


# ---------------------------------------------------------------------------------------------
# Reductions


def almanac_tdb(tdt):
    """The almanac's TDB - TDT (seconds), as a TDB Julian date."""
    t = (tdt - 2433282.5) / 36525.0
    g = 6.248291 + 628.3019415 * t
    f = 5.652593 + 575.3380832 * t
    e = g + 0.01671 * math.sin(g)
    return tdt + (0.001658 * math.sin(e) + 2.073e-05 * math.sin(f)) / 86400.0


def erfa_tdb(tdt):
    """TDB from TT by eraDtdb (geocentre)."""
    whole = math.floor(tdt - 0.5) + 0.5
    return tdt + erfa.dtdb(whole, tdt - whole, (tdt - whole + 0.5) % 1.0, 0.0, 0.0, 0.0) / 86400.0


def ra_dec(v):
    ra, dec = erfa.c2s(v)
    return math.degrees(erfa.anp(ra)) / 15.0, math.degrees(dec)


def apparent_direction(d, earth_helio, earth_vel, infinite):
    """Deflection by the Sun and annual aberration of the geocentric vector d: a unit vector in
    the same frame. For an object at infinite distance (d a direction) the light comes from the
    same direction as seen from the Sun."""
    p = d / np.linalg.norm(d)
    em = np.linalg.norm(earth_helio)
    e = earth_helio / em
    q = d + earth_helio
    if np.linalg.norm(q) >= 1e-6:  # the Sun deflects everything but itself
        p = erfa.ldsun(p, e, em) if infinite else erfa.ld(1.0, p, q / np.linalg.norm(q), e, em,
                                                           1e-9)
    v = earth_vel / C_AU_DAY
    # A distance of the Sun too great to matter drops eraAb's tiny potential term, which the
    # almanac's aberration does not have.
    return erfa.ab(p, v, 1e30, math.sqrt(1.0 - v @ v))


class Models:
    """One set of models: ephemeris, TDB, rotation from J2000.0 to the true equator of date."""

    def __init__(self, ephemeris, tdb, precession, nutation, bias=False, rigorous_stars=False):
        self.ephemeris = ephemeris
        self.bias = bias  # the ephemeris is in the ICRS: apply the frame bias first
        self.tdb = tdb
        self.precession = precession  # "1976" or "2006"
        self.nutation = nutation  # "1980" or "2000A"
        self.rigorous_stars = rigorous_stars

    def to_true_of_date(self, t):
        """Rotation from the mean equator and equinox of J2000.0 (or from the ICRS, with the
        frame bias) to the true equator and equinox of date t."""
        whole = math.floor(t)
        if self.precession == "1976":
            p = erfa.pmat76(whole, t - whole)
        else:
            p = erfa.pn06a(whole, t - whole)[4]  # rp: precession without the frame bias
        if self.nutation == "1980":
            n = erfa.nutm80(whole, t - whole)
        else:
            n = erfa.pn06a(whole, t - whole)[6]  # rn: IAU 2000A nutation, IAU 2006 adjusted
        return n @ p @ B if self.bias else n @ p

    def body_place(self, number, tdt):
        """Apparent and astrometric (RA h, Dec deg) and geometric distance (AU), J2000.0 frame
        for the astrometric place."""
        t = self.tdb(tdt)
        e, v = self.ephemeris.earth(t)
        h = e - self.ephemeris.body(0, t)
        d = self.ephemeris.body(number, t) - e
        distance = np.linalg.norm(d)
        tau = distance / C_AU_DAY
        t1 = t - tau
        while True:
            d = self.ephemeris.body(number, t1) - e
            tau = np.linalg.norm(d) / C_AU_DAY
            t2 = t - tau
            if abs(t2 - t1) < 1e-8:
                break
            t1 = t2
        u = apparent_direction(d, h, v, infinite=False)
        return ra_dec(self.to_true_of_date(t) @ u), ra_dec(d), distance

    def star_place(self, star, tdt):
        """Apparent and astrometric (RA h, Dec deg) of a star, J2000.0 frame for the latter."""
        e, v = self.ephemeris.earth(tdt)
        h = e - self.ephemeris.body(0, tdt)
        ra, dec, pm_ra, pm_dec, parallax, rv = star
        if self.rigorous_stars:
            a = math.radians(ra * 15.0)
            pr = math.radians(pm_ra * 15.0 / 3600.0 / 100.0)  # rad/yr of RA (s/century given)
            pd = math.radians(pm_dec / 3600.0 / 100.0)
            years = (self.tdb(tdt) - J2000) / 365.25
            d = erfa.pmpx(a, math.radians(dec), pr, pd, parallax, rv, years, e)
        else:
            # The almanac's space motion: a straight line from J2000.0, read at TDT.
            a = math.radians(ra * 15.0)
            dd = math.radians(dec)
            r = ARCSEC / max(parallax, 1e-7)
            p0 = r * np.array([math.cos(dd) * math.cos(a), math.cos(dd) * math.sin(a),
                               math.sin(dd)])
            plx = max(parallax, 1e-7)
            ma = 15.0 * pm_ra * math.cos(dd) / (plx * 36525.0)
            md = pm_dec / (plx * 36525.0)
            vr = 86400.0 * rv / 149597870.0
            s = np.array([-ma * math.sin(a) - md * math.sin(dd) * math.cos(a)
                          + vr * math.cos(dd) * math.cos(a),
                          ma * math.cos(a) - md * math.sin(dd) * math.sin(a)
                          + vr * math.cos(dd) * math.sin(a),
                          md * math.cos(dd) + vr * math.sin(dd)])
            d = p0 + s * (tdt - J2000) - e
        u = apparent_direction(d, h, v, infinite=self.rigorous_stars)
        return ra_dec(self.to_true_of_date(tdt) @ u), ra_dec(d)


# ---------------------------------------------------------------------------------------------
# Stars: the almanac's catalog and the modern one


def almanac_catalog():
    """Slot -> (ra h, dec deg, pm ra s/cy, pm dec "/cy, parallax ", rv km/s) as the almanac
    holds them (its single-precision values widened)."""
    stars = {}
    pattern = re.compile(r'\{"[^"]*", "[^"]*", "[^"]*", ([^,]+), ([^,]+), ([^,]+), ([^,]+), '
                         r'([^,]+)f, ([^,]+)f, ([^,]+)f\},\s*// (\d+)')
    with open(os.path.join(ROOT, "catalog", "builtin_catalog.cpp"), encoding="ascii") as f:
        for line in f:
            m = pattern.search(line)
            if m:
                v = m.groups()
                stars[int(v[7])] = (float(v[0]), float(v[1]), float(v[2]), float(v[3]),
                                    float(np.float32(v[4])), float(np.float32(v[5])))
    return stars


def modern_catalog(slots=None):
    """Slot -> the sefstars.txt (ICRS, Hipparcos-based) values rotated to J2000.0 by the frame
    bias, in the almanac's units, at full double precision."""
    from make_catalogs import icrs_to_j2000
    rows = builtin_rows(read_sefstars())
    stars = {}
    for slot in slots or [s for _, s in STARS]:
        row = rows[slot - 1]
        ra, dec, pm_ra, pm_dec = icrs_to_j2000(row["ra"], row["dec"], row["pmra"], row["pmdec"])
        stars[slot] = (ra, dec, pm_ra, pm_dec, max(row["plx"], 0.0) / 1000.0, row["rv"])
    return stars


# ---------------------------------------------------------------------------------------------
# Statistics


def differences(a, b):
    """On-sky RA (arcsec, times cos dec), Dec (arcsec), distance (AU) of rows (ra, dec, dist)."""
    dra = (a[:, 0] - b[:, 0] + 12.0) % 24.0 - 12.0
    cosd = np.cos(np.radians(b[:, 1]))
    return np.stack([dra * 54000.0 * cosd, (a[:, 1] - b[:, 1]) * 3600.0, a[:, 2] - b[:, 2]],
                    axis=1)


def largest(x):
    return float(np.max(np.abs(x)))


def rms(x):
    return float(np.sqrt(np.mean(np.square(x))))


def mean(x):
    return float(np.mean(x))


def fmt(x, digits=3):
    return "%.*f" % (digits, x)


def fau(x):
    return "%.1e" % x if x else "0"


# ---------------------------------------------------------------------------------------------
# The computations


def body_series(models, number, jds):
    """Rows (ra, dec, dist) of the apparent and of the astrometric place at the dates jds."""
    apparent, astrometric = [], []
    for jd in jds:
        (ra, dec), (ra0, dec0), dist = models.body_place(number, jd)
        apparent.append((ra, dec, dist))
        astrometric.append((ra0, dec0, dist))
    return np.array(apparent), np.array(astrometric)


def star_series(models, star, jds):
    apparent, astrometric = [], []
    for jd in jds:
        (ra, dec), (ra0, dec0) = models.star_place(star, jd)
        apparent.append((ra, dec, 0.0))
        astrometric.append((ra0, dec0, 0.0))
    return np.array(apparent), np.array(astrometric)


def in_icrs(rows_j2000):
    """Rows (ra, dec, dist) of J2000.0 places turned into ICRS places."""
    out = []
    for ra, dec, dist in rows_j2000:
        v = erfa.s2c(math.radians(ra * 15.0), math.radians(dec))
        out.append(ra_dec(B.T @ v) + (dist,))
    return np.array(out)


def sidereal_references(jds):
    """Rows (GAST, GMST) in hours of each reference, at the UT1 dates jds."""
    h = 12.0 / math.pi
    own, gst94, modern, modern_mean_1982_eqeq = [], [], [], []
    for jd in jds:
        whole = math.floor(jd)
        frac = jd - whole
        tt = frac + DELTA_T / 86400.0
        gmst82 = erfa.gmst82(whole, frac)
        dpsi, deps = erfa.nut80(whole, frac)  # the almanac evaluates it at the UT1 instant
        eqeq = dpsi * math.cos(erfa.obl80(whole, frac) + deps)
        own.append((erfa.anp(gmst82 + eqeq) * h, gmst82 * h))
        gst94.append((erfa.gst94(whole, frac) * h, gmst82 * h))
        gmst06 = erfa.gmst06(whole, frac, whole, tt)
        modern.append((erfa.gst06a(whole, frac, whole, tt) * h, gmst06 * h))
        modern_mean_1982_eqeq.append((erfa.anp(gmst06 + eqeq) * h, gmst06 * h))
    return (np.array(own), np.array(gst94), np.array(modern_mean_1982_eqeq), np.array(modern))


def time_differences(a, b):
    """Differences of sidereal times (hours) in seconds of time."""
    return ((a - b + 12.0) % 24.0 - 12.0) * 3600.0


def separation(diff):
    """Angular size (arcsec) of rows of on-sky RA and Dec differences."""
    return np.hypot(diff[:, 0], diff[:, 1])


# ---------------------------------------------------------------------------------------------
# Rise, set and transit times


# Objects (typed name, object number or built-in slot, star?) and places (longitude east,
# latitude north, degrees), a table of RISE_SET_DAYS days from 1987 January 1 for each pair.
RISE_SET_OBJECTS = [("SUN", 0, False), ("MOON", 10, False), ("VENUS", 2, False),
                    ("MARS", 4, False), ("JUPITER", 5, False), ("SIRIUS", 18, True),
                    ("CAPELLA", 12, True)]
RISE_SET_PLACES = [(0.0, 0.0), (-90.0, 40.0), (25.0, 60.0), (-20.0, 65.0), (150.0, -35.0)]
RISE_SET_FIRST = 2446796.5  # 1987 January 1, 0 h TDT
RISE_SET_DAYS = 365
HORIZON = math.radians(34.0 / 60.0)  # refraction at the horizon
# Radii of the upper limb: the Sun, the Moon, and the equatorial radii (IAU 2015) of the planets.
RADIUS_KM = {0: 696000.0, 10: 1737.4, 2: 6051.8, 4: 3396.19, 5: 71492.0}
AU_KM = 149597870.7
SCAN = 1.0 / 144.0  # 10 minutes: the grid on which the crossings are bracketed
MATCH = 3.0 / 24.0  # an almanac event farther than this from every reference event is unmatched


def rise_set_tables(program):
    """{(typed name, longitude, latitude): rows (t_ref, rise, transit, set as TDT Julian dates,
    nan for no crossing; rise and set status: 0 crossing, -1 below, +1 above all day)}."""
    script = "5\n"
    pairs = []
    for lon, lat in RISE_SET_PLACES:
        for name, _, _ in RISE_SET_OBJECTS:
            script += "%s\n%.1f,%d,%g,%g\nN\n" % (name, RISE_SET_FIRST, RISE_SET_DAYS, lon, lat)
            pairs.append((name, lon, lat))
    script = script[:-2] + "M\nQ\n"
    files = run_csv(program, script)
    if len(files) != len(pairs):
        sys.exit("rise and set: %d tables" % len(files))
    status = {"crossing": 0, "below_horizon_all_day": -1, "above_horizon_all_day": 1}
    tables = {}
    for pair, (_, rows) in zip(pairs, files):
        if len(rows) != RISE_SET_DAYS:
            sys.exit("rise and set of %s: %d rows" % (pair[0], len(rows)))
        tables[pair] = np.array([(float(r["jd"]), number(r["rise_jd"]), number(r["transit_jd"]),
                                  number(r["set_jd"]), status[r["rise_status"]],
                                  status[r["set_status"]]) for r in rows])
    return tables


class Track:
    """The modern reference's geocentric apparent place of one object (true equator and equinox
    of date, AU) tabulated on a grid and interpolated by 4-point Lagrange polynomials."""

    def __init__(self, models, number, star, first, last):
        self.step = 1.0 if star else (1.0 / 24.0 if number == 10 else 0.125)
        self.first = first - 2 * self.step
        count = int((last - first) / self.step) + 5
        rows = []
        for k in range(count):
            t = self.first + k * self.step
            if star:
                (ra, dec), _ = models.star_place(star, t)
                dist = 1e12
            else:
                (ra, dec), _, dist = models.body_place(number, t)
            rows.append(dist * erfa.s2c(math.radians(ra * 15.0), math.radians(dec)))
        self.grid = np.array(rows)

    def at(self, t):
        x = (np.asarray(t) - self.first) / self.step
        i = np.clip(np.floor(x).astype(int), 1, len(self.grid) - 3)
        u = x - i
        w = [-u * (u - 1) * (u - 2) / 6, (u + 1) * (u - 1) * (u - 2) / 2,
             -(u + 1) * u * (u - 2) / 2, (u + 1) * u * (u - 1) / 6]
        return sum(w[j][:, None] * self.grid[i - 1 + j] for j in range(4))


class EarthRotation:
    """Greenwich apparent sidereal time (radians) with the almanac's convention for rise and set:
    the Earth's rotation read at the dynamical-time instant itself (UT1 = TDT)."""

    def __init__(self, first, last):
        self.first = first
        self.ee = erfa.ee06a(np.arange(first, last + 1.0 / 24.0, 1.0 / 24.0), 0.0)

    def gast(self, t):
        t = np.asarray(t)
        ee = np.interp(t, self.first + np.arange(len(self.ee)) / 24.0, self.ee)
        return erfa.gmst06(t, 0.0, t, 0.0) + ee


def horizon_function(track, rotation, number, lon, lat):
    """f(t): topocentric altitude of the centre minus the altitude at which the upper limb (a
    star itself) stands on the -34' horizon, and the local hour angle (radians,
    -pi .. pi) of the geocentric place."""
    phi, lam = math.radians(lat), math.radians(lon)
    site = erfa.gd2gc(1, lam, phi, 0.0) / 1000.0 / AU_KM  # AU, the Earth-fixed frame
    radius = RADIUS_KM.get(number, 0.0) / AU_KM

    def f(t):
        v = track.at(t)
        theta = rotation.gast(t)
        c, s = np.cos(theta), np.sin(theta)
        obs = np.stack([c * site[0] - s * site[1], s * site[0] + c * site[1],
                        np.full_like(c, site[2])], axis=1)
        lst = theta + lam
        zenith = np.stack([math.cos(phi) * np.cos(lst), math.cos(phi) * np.sin(lst),
                           np.full_like(c, math.sin(phi))], axis=1)
        topo = v - obs
        dist = np.linalg.norm(topo, axis=1)
        alt = np.arcsin(np.sum(topo * zenith, axis=1) / dist)
        limb = np.arcsin(np.minimum(radius / dist, 1.0))
        ha = (lst - np.arctan2(v[:, 1], v[:, 0]) + math.pi) % (2 * math.pi) - math.pi
        return alt + HORIZON + limb, ha
    return f


def crossings(f, first, last, which):
    """Instants where f's value (which = 0: the horizon function; 1: the hour angle) goes from
    negative to positive and from positive to negative: (upward, downward), refined by bisection
    on the SCAN grid."""
    t = np.arange(first, last, SCAN)
    g = f(t)[which]
    up, down = [], []
    for rising, out in ((True, up), (False, down)):
        idx = np.nonzero((g[:-1] < 0) & (g[1:] >= 0) if rising else (g[:-1] >= 0) & (g[1:] < 0))[0]
        if which == 1:
            idx = idx[np.abs(g[idx] - g[idx + 1]) < 1.0]  # not the jump from +pi to -pi
        a, b = t[idx], t[idx + 1]
        for _ in range(16):
            m = 0.5 * (a + b)
            if len(m) == 0:
                break
            gm = f(m)[which]
            below = gm < 0
            go_right = below if rising else ~below
            a, b = np.where(go_right, m, a), np.where(go_right, b, m)
        out.extend(0.5 * (a + b))
    return np.array(up), np.array(down)


def altitude_rate(f, t):
    """Rate of the horizon function, degrees per hour, at the instants t."""
    h = 1.0 / 1440.0
    return np.degrees((f(t + h)[0] - f(t - h)[0]) / (2 * h)) / 24.0


def match(almanac, reference):
    """Almanac minus nearest reference instant (days) for every almanac instant; nan where no
    reference instant is within MATCH."""
    if len(reference) == 0:
        return np.full(len(almanac), np.nan)
    ref = np.sort(reference)
    i = np.clip(np.searchsorted(ref, almanac), 1, len(ref) - 1)
    nearest = np.where(np.abs(almanac - ref[i - 1]) < np.abs(almanac - ref[i]), ref[i - 1], ref[i])
    d = almanac - nearest
    return np.where(np.abs(d) <= MATCH, d, np.nan)


def rise_set_results(program):
    """{(name, lon, lat): dict of the differences in minutes and the event counts}."""
    printed = rise_set_tables(program)
    # The reference's events over the days the tables reach (the Moon's lines run later every
    # day, about 12 days beyond a year of lines).
    every = np.concatenate([rows[:, 0:4].ravel() for rows in printed.values()])
    first, last = float(np.nanmin(every)) - 1.0, float(np.nanmax(every)) + 1.0
    modern = Models(SwissSource(), erfa_tdb, "2006", "2000A", bias=True, rigorous_stars=True)
    stars = modern_catalog([n for _, n, s in RISE_SET_OBJECTS if s])
    swiss_j2000 = Models(SwissSource(B), erfa_tdb, "2006", "2000A", rigorous_stars=True)
    rotation = EarthRotation(first - 1.0, last + 1.0)
    track_swiss = SwissSource()
    results = {}
    for name, number, star in RISE_SET_OBJECTS:
        track = Track(swiss_j2000 if star else modern, number, stars.get(number) if star else None,
                      first, last)
        for lon, lat in RISE_SET_PLACES:
            rows = printed[(name, lon, lat)]
            f = horizon_function(track, rotation, -1 if star else number, lon, lat)
            rises, sets = crossings(f, first, last, 0)
            transits, _ = crossings(f, first, last, 1)
            zone = math.floor(abs(lon) / 15.0 + 0.5) * (1 if lon >= 0 else -1)
            midnight = np.trunc(rows[:, 0] - 0.5) - zone / 24.0 + 0.5
            out = {}
            for key, col, events, status_col in (("rise", 1, rises, 4), ("transit", 2, transits,
                                                                          None),
                                                 ("set", 3, sets, 5)):
                crossing = ~np.isnan(rows[:, col]) & (rows[:, status_col] == 0
                                                       if status_col else True)
                alm = rows[crossing, col]
                d = match(alm, events) * 1440.0
                ok = ~np.isnan(d)
                out[key] = d[ok]
                out[key + "_at"] = alm[ok]
                out[key + "_unmatched"] = int(np.count_nonzero(~ok))
                if status_col is not None:
                    # Days the almanac shows no crossing while the reference has one that day.
                    none = rows[:, status_col] != 0
                    missed = 0
                    for m in midnight[none]:
                        if np.any((events >= m) & (events < m + 1.0)):
                            missed += 1
                    out[key + "_missed"] = missed
                    out[key + "_none"] = int(np.count_nonzero(none))
                    out[key + "_rate"] = altitude_rate(f, alm[ok]) if ok.any() else np.array([])
            if number in (0, 10) and not star:
                out["libswe"] = libswe_horizon_check(track_swiss, number, lon, lat, rises, sets,
                                                     first + 2.0, last - 2.0)
            results[(name, lon, lat)] = out
    return results


def libswe_horizon_check(swiss, number, lon, lat, rises, sets, first, last):
    """Largest difference (minutes) of the reference's rises and sets from the Swiss Ephemeris
    library's own (swe_rise_trans_true_hor: upper limb on a horizon at -34', no refraction
    model of its own). libswe takes the typed instant as UT and reads the ephemeris at UT plus
    its own TDT - UT, which the reference, like the almanac, does not."""
    f = swiss.lib.swe_rise_trans_true_hor
    f.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_char_p, ctypes.c_int, ctypes.c_int,
                  ctypes.POINTER(ctypes.c_double), ctypes.c_double, ctypes.c_double,
                  ctypes.c_double, ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]
    site = (ctypes.c_double * 3)(lon, lat, 0.0)
    worst = 0.0
    for events, kind in ((rises, 1), (sets, 2)):  # SE_CALC_RISE, SE_CALC_SET
        for t in events[(events > first) & (events < last)]:
            found = ctypes.c_double()
            error = ctypes.create_string_buffer(256)
            flag = f(t - 0.3, SwissSource.NUMBERS[number], None, 2, kind | 512, site, 0.0, 0.0,
                     -34.0 / 60.0, ctypes.byref(found), error)  # 512: SE_BIT_NO_REFRACTION
            if flag == 0 and abs(found.value - t) < 0.3:
                worst = max(worst, abs(found.value - t) * 1440.0)
    return worst


def place_label(lon, lat):
    return "%g° %s, %g° %s" % (abs(lat), "N" if lat >= 0 else "S", abs(lon),
                               "E" if lon >= 0 else "W")


def write_rise_set(w, results):
    """The section on rise, set and transit times."""
    w("## Rise, set and transit times")
    w("")
    w("The Rise, set and transit command for %s at %s, %d days from 1987 January 1 each "
      "(read from its CSV files), against the events of the modern reference (b) found by "
      "root-finding on its altitude: the geocentric apparent place of (b) (DE431, IAU 2006/2000A, "
      "the stars of `sefstars.txt`), made topocentric for an observer on the GRS 80 ellipsoid "
      "(eraGd2gc) and referred to the geodetic zenith, every %d minutes bracketed and then "
      "bisected; rise and set where the upper limb (radius 696000 km for the Sun, 1737.4 km for "
      "the Moon, the IAU 2015 equatorial radii of the planets), or a star, stands at -34' "
      "(the refraction at the "
      "horizon that the almanac takes), transit where the geocentric local hour angle is 0. "
      "As in the almanac, the times are on the dynamical scale and the Earth's rotation is "
      "read at the dynamical-time instant itself (eraGmst06 with UT1 = TDT plus eraEe06a): "
      "these are ephemeris times, and the event an observer sees at universal time UT comes "
      "TDT - UT (55.7 s) of rotation later in this count. Each almanac event is matched to the "
      "nearest reference event of its kind; differences are almanac minus reference in "
      "minutes of time. *No crossing shown* counts the days on which the almanac shows the "
      "object above or below the horizon all day (rise or set) while the reference has that "
      "event in the local day; *unmatched* counts almanac events with no reference event "
      "within %g hours."
      % (", ".join(LABELS.get(n, n.title()) for n, _, _ in RISE_SET_OBJECTS),
         "; ".join(place_label(lon, lat) for lon, lat in RISE_SET_PLACES), RISE_SET_DAYS,
         round(SCAN * 1440), MATCH * 24))
    w("")
    rows = []
    for name, _, _ in RISE_SET_OBJECTS:
        for lon, lat in RISE_SET_PLACES:
            r = results[(name, lon, lat)]
            cells = [LABELS.get(name, name.title()), place_label(lon, lat)]
            for key in ("rise", "transit", "set"):
                d = r[key]
                cells += ["%.3f" % largest(d), "%.3f" % rms(d)] if len(d) else ["-", "-"]
            cells.append("%d / %d" % (r["rise_missed"], r["set_missed"]))
            cells.append(str(r["rise_unmatched"] + r["transit_unmatched"] + r["set_unmatched"]))
            rows.append(cells)
    w(table(["Object", "Place", "Rise largest", "RMS", "Transit largest", "RMS", "Set largest",
             "RMS", "No crossing shown (rise / set)", "Unmatched"], rows))
    w("")

    # The largest differences and the rate of altitude at those events.
    def worst_event(names, lats):
        best = None
        for (name, lon, lat), r in results.items():
            if name not in names or lat not in lats:
                continue
            for key in ("rise", "set"):
                if len(r[key]):
                    i = int(np.argmax(np.abs(r[key])))
                    if best is None or abs(r[key][i]) > abs(best[0]):
                        best = (r[key][i], name, lon, lat, key, r[key + "_at"][i],
                                r[key + "_rate"][i])
        return best

    def describe(e):
        d, name, lon, lat, key, t, rate = e
        y, m, day, _ = erfa.jd2cal(t, 0.0)
        return ("%+.2f min (%s, %s, %s of %04d-%02d-%02d, where the altitude changes by "
                "%.2f° an hour)" % (d, LABELS.get(name, name.title()), place_label(lon, lat),
                                    key, y, m, day, abs(rate)))

    lats = [lat for _, lat in RISE_SET_PLACES]
    low = [lat for lat in lats if abs(lat) <= 50.0]
    high = [lat for lat in lats if abs(lat) > 50.0]
    others = [n for n, _, _ in RISE_SET_OBJECTS if n != "MOON"]
    moon_low = worst_event(["MOON"], low)
    moon_high = worst_event(["MOON"], high)
    rest_low = worst_event(others, low)
    rest_high = worst_event(others, high)
    transit = max((largest(r["transit"]), name) for (name, _, _), r in results.items()
                  if len(r["transit"]) and name != "MOON")
    moon_transit = max(largest(r["transit"]) for (name, _, _), r in results.items()
                       if name == "MOON")
    w("The places themselves do not matter here: (b) and the almanac's reduced-accuracy places "
      "differ by well under 1\", a few hundredths of a second of time. What the table shows is "
      "the method. The almanac follows the object from one Greenwich transit to the next, "
      "interpolates the local transit by the longitude, and finds rise and set from the "
      "semi-diurnal arc, improved once with the declination at the estimated instant (one "
      "step, not iterated to convergence); for the Moon and Mercury, and for the Sun and "
      "Venus beyond 50° of latitude, it takes fresh places at the local transit and at each "
      "horizon estimate, for the others it interpolates linearly between transits. Its "
      "horizon is the geocentric altitude (horizontal parallax - semidiameter - 34') for a "
      "spherical Earth at the typed latitude. An error in the altitude (or the declination) "
      "of the estimate becomes a time error inversely proportional to the rate at which the "
      "altitude changes, which is largest at the equator and shrinks towards zero where the "
      "path grazes the horizon, at high latitudes and near the days when the object "
      "begins or ceases to be circumpolar.")
    w("")
    w("- **The Moon at high latitudes.** Largest %s; at 50° of latitude or less the largest "
      "is %s. The Moon moves about 13° a day in right ascension and up to 5° a day in "
      "declination, so the semi-arc taken with the declination of the first estimate, "
      "improved once, is short of convergence by the change of declination over the "
      "correction (up to an hour at high latitudes, where the correction itself is large); "
      "where the Moon's path grazes the horizon a few arcminutes are many minutes of time. "
      "The local transit is interpolated linearly between two Greenwich transits by the "
      "longitude and not refined (its fresh place serves the altitude and the horizon "
      "estimates), so it is exact at longitude 0 and elsewhere off by the change of the "
      "Moon's rate in right ascension over the day: up to %.2f min, which the rise and set at "
      "middle latitudes inherit." % (describe(moon_high), describe(moon_low), moon_transit))
    w("- **The Sun, the planets and the stars.** Largest %s at high latitudes, %s at 50° or "
      "less; their transits agree within %.3f min (%s). For these slow objects the linear "
      "interpolation between transits and the single improvement are close to exact; what "
      "remains grows as the rate of altitude falls, where the path grazes the horizon and a "
      "fraction of an arcminute in the altitude of the estimate (the declination interpolated "
      "over a day, the semidiameter of the old radii) is a minute of time. The Sun and Venus "
      "take fresh places beyond 50° and show no such growth."
      % (describe(rest_high), describe(rest_low), transit[0],
         LABELS.get(transit[1], transit[1].title())))
    check = {n: max(r["libswe"] for (name, _, _), r in results.items() if name == n)
             for n in ("SUN", "MOON")}
    w("- **The reference itself.** Its rises and sets of the Sun and the Moon agree with the "
      "Swiss Ephemeris library's own (swe_rise_trans_true_hor, the upper limb on a horizon "
      "at -34' without a refraction model of its own) within %.3f min for the Sun and %.2f "
      "min for the Moon at every place: libswe reads the ephemeris at the typed instant plus "
      "its own TDT - UT, which moves the Moon by about 30\"." % (check["SUN"], check["MOON"]))
    w("- **Days with no crossing.** Where the almanac shows the object above or below the "
      "horizon all day while the reference has a rise or a set that day (counted in the "
      "table), the path grazes the horizon: the one-step semi-arc decides the day on the "
      "declination at its estimate, and the decision flips within a few arcminutes.")
    w("")


# ---------------------------------------------------------------------------------------------
# Physical ephemeris and daily configuration

PHYSICAL_BODIES = [("MERCURY", 1), ("VENUS", 2), ("MARS", 4), ("JUPITER", 5), ("SATURN", 6),
                   ("URANUS", 7), ("NEPTUNE", 8), ("PLUTO", 9), ("MOON", 10)]
PHYSICAL_STEP = 8.0
PHYSICAL_COUNT = 49
# Equatorial radii, km: the IAU 2015 values (the Moon's mean radius), and the almanac's own.
MODERN_RADIUS_KM = {1: 2440.53, 2: 6051.8, 4: 3396.19, 5: 71492.0, 6: 60268.0, 7: 25559.0,
                    8: 24764.0, 9: 1188.3, 10: 1737.4}
ALMANAC_RADIUS_KM = {1: 2439.0, 2: 6051.0, 4: 3393.4, 5: 71398.0, 6: 60000.0, 7: 25400.0,
                     8: 24300.0, 9: 1500.0, 10: 1738.0}
CONFIGURATION_INSTANTS = [FIRST + 17.0 + 31.0 * k for k in range(12)]


def physical_tables(program):
    """{typed name: rows (jd, magnitude, diameter ", illuminated fraction, phase angle deg)} of the
    Physical ephemeris (Illumination) tables, every PHYSICAL_STEP days from FIRST."""
    script = "2\n"
    for name, _ in PHYSICAL_BODIES:
        script += "%s\n%.1f,%g,%d\nI\nN\n" % (name, FIRST, PHYSICAL_STEP, PHYSICAL_COUNT)
    script = script[:-2] + "M\nQ\n"
    files = run_csv(program, script)
    if len(files) != len(PHYSICAL_BODIES):
        sys.exit("physical ephemeris: %d tables" % len(files))
    tables = {}
    for (name, _), (_, rows) in zip(PHYSICAL_BODIES, files):
        if len(rows) != PHYSICAL_COUNT:
            sys.exit("physical ephemeris of %s: %d rows" % (name, len(rows)))
        tables[name] = np.array([(float(r["jd"]), number(r.get("magnitude", "")),
                                  number(r.get("diameter_arcsec", "")),
                                  float(r["illuminated_fraction"]),
                                  float(r["phase_angle_degrees"])) for r in rows])
    return tables


class Geometry:
    """The modern reference's light-time-corrected geometry of a body at a TDT instant: the
    phase angle (degrees, Sun - body - Earth, the body and the Sun at the time the light left
    the body), the distance the light travelled (AU) and libswe's own magnitude (swe_pheno)."""

    def __init__(self, swiss):
        self.swiss = swiss
        self.swiss.lib.swe_pheno.argtypes = [ctypes.c_double, ctypes.c_int, ctypes.c_int,
                                             ctypes.POINTER(ctypes.c_double), ctypes.c_char_p]

    def at(self, number, tdt):
        t = erfa_tdb(tdt)
        e = self.swiss.body(3, t)
        tau = 0.0
        for _ in range(4):
            p = self.swiss.body(number, t - tau)
            tau = np.linalg.norm(p - e) / C_AU_DAY
        p = self.swiss.body(number, t - tau)
        s = self.swiss.body(0, t - tau)
        to_sun, to_earth = s - p, e - p
        phase = math.degrees(math.acos(to_sun @ to_earth / np.linalg.norm(to_sun)
                                       / np.linalg.norm(to_earth)))
        attr = (ctypes.c_double * 20)()
        error = ctypes.create_string_buffer(256)
        if self.swiss.lib.swe_pheno(tdt, SwissSource.NUMBERS[number], 2, attr, error) < 0:
            sys.exit("Swiss Ephemeris: %s" % error.value)
        return phase, float(np.linalg.norm(to_earth)), attr[4]


def physical_results(program):
    """{name: dict of almanac minus reference: phase angle, illuminated fraction, magnitude,
    diameter (arcsec), and the diameter ratio}."""
    printed = physical_tables(program)
    geometry = Geometry(SwissSource())
    results = {}
    for name, number in PHYSICAL_BODIES:
        rows = printed[name]
        ref = np.array([geometry.at(number, jd) for jd in rows[:, 0]])
        phase = ref[:, 0]
        fraction = (1.0 + np.cos(np.radians(phase))) / 2.0
        diameter = 2.0 * np.degrees(np.arcsin(MODERN_RADIUS_KM[number] / AU_KM / ref[:, 1])) * 3600
        results[name] = dict(phase=rows[:, 4] - phase, fraction=rows[:, 3] - fraction,
                             magnitude=rows[:, 1] - ref[:, 2], diameter=rows[:, 2] - diameter,
                             ratio=rows[:, 2] / diameter, phase_range=(phase.min(), phase.max()))
        magnitude = np.nan_to_num(np.abs(results[name]["magnitude"]))
        results[name]["worst_magnitude_phase"] = phase[int(np.argmax(magnitude))]
    return results


def configuration_tables(program):
    """{(instant, name): (ra_h, dec_deg, dist_au, ha_difference_h, signed elongation_deg,
    illuminated fraction)} from Daily configuration tables at CONFIGURATION_INSTANTS."""
    script = "7\n" + "".join("%.1f\nN\n" % t for t in CONFIGURATION_INSTANTS)
    script = script[:-2] + "M\nQ\n"
    files = run_csv(program, script)
    if len(files) != len(CONFIGURATION_INSTANTS):
        sys.exit("daily configuration: %d tables" % len(files))
    tables = {}
    for t, (_, rows) in zip(CONFIGURATION_INSTANTS, files):
        for r in rows:
            sign = -1.0 if r["direction"] == "W" else 1.0
            tables[(t, r["object"])] = (float(r["ra_hours"]), float(r["dec_degrees"]),
                                        float(r["distance_au"]),
                                        number(r["ha_difference_hours"]),
                                        sign * number(r["elongation_degrees"]),
                                        number(r["illuminated_percent"]) / 100.0)
    return tables


CONFIGURATION_BODIES = [("SUN", 0), ("MOON", 10), ("MERCURY", 1), ("VENUS", 2), ("MARS", 4),
                        ("JUPITER", 5), ("SATURN", 6), ("URANUS", 7), ("NEPTUNE", 8)]


def configuration_results(program):
    """{name: rows of almanac minus reference: place on the sky (arcsec), hour-angle
    difference (s of time), elongation (arcsec), illuminated fraction}."""
    printed = configuration_tables(program)
    modern = Models(SwissSource(), erfa_tdb, "2006", "2000A", bias=True)
    geometry = Geometry(SwissSource())
    results = {name: [] for name, _ in CONFIGURATION_BODIES}
    for t in CONFIGURATION_INSTANTS:
        (sra, sdec), _, _ = modern.body_place(0, t)
        sun = erfa.s2c(math.radians(sra * 15.0), math.radians(sdec))
        for name, number in CONFIGURATION_BODIES:
            alm = printed[(t, name)]
            (ra, dec), _, dist = modern.body_place(number, t)
            d = differences(np.array([alm[0:3]]), np.array([(ra, dec, dist)]))[0]
            place = math.hypot(d[0], d[1])
            row = [place]
            if number == 0:
                results[name].append(row + [0.0, 0.0, 0.0])
                continue
            v = erfa.s2c(math.radians(ra * 15.0), math.radians(dec))
            elongation = math.degrees(math.acos(max(-1.0, min(1.0, sun @ v))))
            ha = (sra - ra + 12.0) % 24.0 - 12.0  # the body's hour angle minus the Sun's
            phase = geometry.at(number, t)[0]
            fraction = (1.0 + math.cos(math.radians(phase))) / 2.0
            row += [((alm[3] - ha + 12.0) % 24.0 - 12.0) * 3600.0,
                    (abs(alm[4]) - elongation) * 3600.0, alm[5] - fraction]
            results[name].append(row)
    return {name: np.array(rows) for name, rows in results.items()}


def write_physical(w, physical, configuration):
    """The sections on the physical ephemeris and the daily configuration."""
    w("## Physical ephemeris")
    w("")
    w("The Physical ephemeris command (Illumination) for the planets, Pluto and the Moon every "
      "%g days from JD %.1f (%d instants, read from its CSV files; reduced accuracy, as the "
      "command runs), against the modern reference: the phase angle from the geometry of (b) "
      "(DE431; the body and the Sun at the instant the light left the body, the Earth at the "
      "instant of observation), the illuminated fraction (1 + cos i)/2 of that phase angle, "
      "the equatorial diameter from the IAU 2015 radii at the light-time distance, and the "
      "magnitude of the Swiss Ephemeris library's own photometry (swe_pheno of libswe %s, "
      "its magnitude laws for the planets). Almanac minus reference."
      % (PHYSICAL_STEP, FIRST, PHYSICAL_COUNT, SwissSource().version()))
    w("")
    rows = []
    for name, number in PHYSICAL_BODIES:
        r = physical[name]
        mag = r["magnitude"]
        rows.append([LABELS.get(name, name.title()), "%.1f .. %.1f" % r["phase_range"],
                     "%.5f" % largest(r["phase"]), "%.6f" % largest(r["fraction"]),
                     ("%+.2f .. %+.2f" % (np.nanmin(mag), np.nanmax(mag)))
                     if not np.all(np.isnan(mag)) else "-",
                     "%.4f" % np.mean(r["ratio"]),
                     "%.4f" % (ALMANAC_RADIUS_KM[number] / MODERN_RADIUS_KM[number]),
                     "%.3f" % largest(r["diameter"])])
    w(table(["Object", "Phase angle (°)", "Phase angle largest (°)",
             "Illuminated fraction largest", "Magnitude (range)",
             "Diameter ratio", "Radius ratio (almanac / IAU 2015)", "Diameter largest (\")"],
            rows))
    w("")
    phase = max(largest(physical[n]["phase"]) for n, _ in PHYSICAL_BODIES)
    fraction = max(largest(physical[n]["fraction"]) for n, _ in PHYSICAL_BODIES)
    w("- **Phase angle and illuminated fraction** are geometry and agree within %.4f° (%.1f\") "
      "and %.5f. Nearly all of it is one choice of the almanac: it takes the Earth, too, at "
      "the instant the light left the body, where the reference takes it at the instant of "
      "observation, so the direction from the Earth differs by the Earth's motion during the "
      "light-time, up to v/c = 20.5\" (the constant of aberration) whatever the distance. The "
      "ephemeris (DE200 against DE431) and the reduced accuracy of the command add "
      "hundredths of an arcsecond." % (phase, phase * 3600.0, fraction))
    w("- **Diameters** follow the radii: the almanac's diameters stand to the modern ones "
      "exactly as its radii to the IAU 2015 radii (the two ratio columns). The pre-Voyager "
      "radii of Uranus (25400 km) and Neptune (24300 km) are 0.6% and 1.9% small; Pluto's "
      "1500 km, from before the mutual events with Charon and New Horizons, is 26% large; "
      "Saturn's 60000 km is 0.4% small (the 1 bar level is 60268 km).")

    def span(name):
        m = physical[name]["magnitude"]
        return "%+.2f to %+.2f" % (np.nanmin(m), np.nanmax(m))
    outer = max(largest(physical[n]["magnitude"]) for n in ("MARS", "JUPITER", "SATURN",
                                                             "URANUS", "NEPTUNE", "PLUTO"))
    w("- **Magnitudes** come from old magnitude laws: a magnitude at unit distance and zero "
      "phase with a phase term linear in the phase angle (cubic for Mercury and Venus), and "
      "Saturn's rings by the sine of their tilt; the modern laws are fitted to photometry over "
      "the whole range of phase angles. From Mars outwards the two agree within %.2f mag "
      "(Pluto's none at all: both take the same law); Venus differs by %s mag and Mercury by "
      "%s mag, the largest at a phase angle of %.0f°, where the old cubic phase term rests on "
      "few observations. Both "
      "sides are models: the column says how the almanac's magnitudes differ from a modern "
      "model, not from a measured brightness."
      % (outer, span("VENUS"), span("MERCURY"), physical["MERCURY"]["worst_magnitude_phase"]))
    w("- **Orientation** (the sub-Earth and sub-solar points, the position angles of the pole) "
      "is not compared. It rests on rotation elements from before Voyager reached Uranus "
      "(1986) and Neptune (1989): the almanac's Uranus pole (257.43°, -15.10°) lies within "
      "0.15° of the modern one (257.31°, -15.18°), but its rotation of 554.913° a day "
      "(15.57 h) against 501.16° (17.24 h) and Neptune's 468.75° a day (18.43 h) against "
      "536.31° (16.11 h), with Neptune's pole (295.33°, 40.65°) some 4° from the modern "
      "(299.36°, 43.46°, with its 0.7° libration), put their sub-Earth longitudes at "
      "arbitrary values by now: they drift from the modern ones by 54° and 68° a day.")
    w("")
    w("## Daily configuration")
    w("")
    w("The Daily configuration command at %d instants (JD %.1f every 31 days, read from its CSV "
      "files; reduced accuracy) against (b): the apparent places, the hour angle of each body "
      "minus the Sun's, the elongation (the angle between the apparent places of the body and "
      "the Sun) and the illuminated fraction of the geometric phase angle. Largest absolute "
      "differences, almanac minus reference."
      % (len(CONFIGURATION_INSTANTS), CONFIGURATION_INSTANTS[0]))
    w("")
    rows = []
    for name, _ in CONFIGURATION_BODIES:
        r = configuration[name]
        if name == "SUN":
            rows.append(["Sun", "%.3f" % largest(r[:, 0]), "-", "-", "-"])
            continue
        rows.append([LABELS.get(name, name.title()), "%.3f" % largest(r[:, 0]),
                     "%.4f" % largest(r[:, 1]), "%.3f" % largest(r[:, 2]),
                     "%.6f" % largest(r[:, 3])])
    w(table(["Object", "Place (\")", "Hour-angle difference (s)", "Elongation (\")",
             "Illuminated fraction"], rows))
    w("")
    w("The command runs at reduced accuracy (the shortened Chebyshev and nutation series, one "
      "light-time correction, no light deflection), which it prints to 0.1 s of right "
      "ascension, 1' of declination and 0.1° of elongation: the differences, a fraction of an "
      "arcsecond, lie far below what it shows.")
    w("")


# ---------------------------------------------------------------------------------------------
# Navigation

# Instants (UT Julian dates) and assumed positions (longitude east, latitude north, degrees).
NAVIGATION_CASES = [(FIRST + 3.3 + 33.0 * k, lon, lat) for k, (lon, lat) in enumerate(
    [(-20.0, 50.0), (150.0, -35.0), (-70.0, 10.0), (5.0, 60.0), (-150.0, 20.0), (40.0, -10.0),
     (-5.0, 45.0), (120.0, 30.0), (-40.0, -45.0), (80.0, 0.0), (-100.0, 65.0), (10.0, 35.0)])]
EARTH_RADIUS_KM = 6378.137


def navigation_tables(program):
    """{(case index, object): row dict} of Navigation ALL at NAVIGATION_CASES."""
    script = "6\n" + "".join("ALL\n%.4f,%g,%g\nN\n" % c for c in NAVIGATION_CASES)
    script = script[:-2] + "M\nQ\n"
    files = run_csv(program, script)
    if len(files) != len(NAVIGATION_CASES):
        sys.exit("navigation: %d tables" % len(files))
    return {(i, r["object"]): r for i, (_, rows) in enumerate(files) for r in rows}


def navigation_star_slots():
    """Stored name (its second name, trimmed) -> slot of the built-in catalog."""
    slots = {}
    pattern = re.compile(r'\{"[^"]*", "([^"]*)", "[^"]*", .*// (\d+)')
    with open(os.path.join(ROOT, "catalog", "builtin_catalog.cpp"), encoding="ascii") as f:
        for line in f:
            m = pattern.search(line)
            if m:
                slots.setdefault(m.group(1).strip(), int(m.group(2)))
    return slots


NAVIGATION_BODIES = {"SUN": 0, "MOON": 10, "VENUS": 2, "MARS": 4, "JUPITER": 5, "SATURN": 6}
NAVIGATION_GROUPS = ["Sun", "Moon", "Planets", "Stars"]


def modern_refraction(h):
    """Refraction (degrees) for a geometric altitude h (degrees) by eraRefco's model for
    1010 hPa, 10 °C, dry air and 0.55 micrometres, valid above about 15°."""
    a, b = erfa.refco(1010.0, 10.0, 0.0, 0.55)
    apparent = h
    for _ in range(3):
        z = math.radians(90.0 - apparent)
        r = math.degrees(a * math.tan(z) + b * math.tan(z) ** 3)
        apparent = h + r
    return r


def navigation_results(program):
    """{group: {quantity: list of almanac minus reference, arcmin}}, and the number of rows."""
    printed = navigation_tables(program)
    modern = Models(SwissSource(), erfa_tdb, "2006", "2000A", bias=True)
    star_models = Models(SwissSource(B), erfa_tdb, "2006", "2000A", rigorous_stars=True)
    slots = navigation_star_slots()
    catalog = modern_catalog(sorted({slots[o] for _, o in printed if o in slots
                                     and o not in NAVIGATION_BODIES}))
    out = {g: {q: [] for q in ("GHA", "Dec", "Hc", "Zn", "Refr", "SD", "PA", "Sum")}
           for g in NAVIGATION_GROUPS}
    for (i, name), r in printed.items():
        if name == "ARIES" or not r["dec_degrees"]:
            continue
        ut, lon, lat = NAVIGATION_CASES[i]
        tt = ut + DELTA_T / 86400.0
        whole = math.floor(ut)
        gast = math.degrees(erfa.gst06a(whole, ut - whole, whole, tt - whole))
        number = NAVIGATION_BODIES.get(name)
        if number is None:
            (ra, dec), _ = star_models.star_place(catalog[slots[name]], tt)
            dist, group = 1e12, "Stars"
        else:
            (ra, dec), _, dist = modern.body_place(number, tt)
            group = {0: "Sun", 10: "Moon"}.get(number, "Planets")
        gha = (gast - ra * 15.0) % 360.0
        phi, d = math.radians(lat), math.radians(dec)
        lha = math.radians(gha + lon)
        hc = math.degrees(math.asin(math.sin(phi) * math.sin(d)
                                    + math.cos(phi) * math.cos(d) * math.cos(lha)))
        zn = math.degrees(math.atan2(-math.sin(lha), math.tan(d) * math.cos(phi)
                                     - math.sin(phi) * math.cos(lha))) % 360.0
        o = out[group]
        o["GHA"].append(((float(r["gha_degrees"]) - gha + 180.0) % 360.0 - 180.0) * 60.0)
        o["Dec"].append((float(r["dec_degrees"]) - dec) * 60.0)
        o["Hc"].append((float(r["hc_degrees"]) - hc) * 60.0)
        o["Zn"].append(((float(r["zn_degrees"]) - zn + 180.0) % 360.0 - 180.0) * 60.0)
        if not r["refraction_arcmin"]:
            continue
        # The corrections: semidiameter (topocentric), parallax in altitude for an observer on
        # the ellipsoid, refraction; the Sum for altitudes where the refraction model holds.
        site = erfa.gd2gc(1, math.radians(lon), phi, 0.0) / 1000.0 / AU_KM
        theta = math.radians(gast)
        obs = np.array([math.cos(theta) * site[0] - math.sin(theta) * site[1],
                        math.sin(theta) * site[0] + math.cos(theta) * site[1], site[2]])
        lst = theta + math.radians(lon)
        zenith = np.array([math.cos(phi) * math.cos(lst), math.cos(phi) * math.sin(lst),
                           math.sin(phi)])
        geo = dist * erfa.s2c(math.radians(ra * 15.0), d)
        topo = geo - obs
        topo_alt = math.degrees(math.asin(topo @ zenith / np.linalg.norm(topo)))
        geo_alt = math.degrees(math.asin(geo @ zenith / np.linalg.norm(geo)))
        pa = (geo_alt - topo_alt) * 60.0 if number is not None else 0.0
        radius = {0: 695700.0}.get(number, MODERN_RADIUS_KM.get(number, 0.0))
        sd = math.degrees(math.asin(radius / AU_KM / np.linalg.norm(topo))) * 60.0
        o["SD"].append(float(r["semidiameter_arcmin"]) - sd)
        o["PA"].append(float(r["parallax_arcmin"]) - pa)
        if hc >= 15.0:
            refr = -60.0 * modern_refraction(topo_alt)
            o["Refr"].append(float(r["refraction_arcmin"]) - refr)
            o["Sum"].append(float(r["sum_arcmin"]) - (refr + sd + pa))
    return out


def write_navigation(w, navigation):
    w("## Navigation")
    w("")
    w("Navigation ALL at %d instants of universal time across 1987 (JD %.1f every 33 days, a "
      "different assumed position each time, from 45° S to 65° N; read from its CSV files; "
      "reduced accuracy), against the modern reference with TDT - UT = %.1f s as the "
      "almanac takes it (TT = UT + %.1f s for the places, eraGst06a with UT1 = UT for the "
      "hour angles): GHA, declination, the computed altitude Hc and the azimuth Zn by the "
      "same spherical formulas from the places of (b); the semidiameter from the IAU 2015 "
      "radii (the Sun 695700 km) at the topocentric distance; the parallax in altitude as "
      "the difference of the geocentric and topocentric altitudes for an observer on the "
      "GRS 80 ellipsoid; the refraction of eraRefco's model (1010 hPa, 10 °C, dry air, "
      "0.55 µm), compared, with the Sum, only at Hc of 15° or more where that model holds. "
      "Largest absolute difference, almanac minus reference, in minutes of arc (the screen "
      "shows 0.1')."
      % (len(NAVIGATION_CASES), NAVIGATION_CASES[0][0], DELTA_T, DELTA_T))
    w("")
    quantities = ["GHA", "Dec", "Hc", "Zn", "Refr", "SD", "PA", "Sum"]
    rows = []
    for g in NAVIGATION_GROUPS:
        o = navigation[g]
        rows.append([g, str(len(o["GHA"]))] + ["%.3f" % largest(np.array(o[q])) if o[q] else "-"
                                              for q in quantities])
    w(table(["Objects", "Lines"] + quantities, rows))
    w("")
    worst_place = max(largest(np.array(navigation[g][q])) for g in NAVIGATION_GROUPS
                      for q in ("GHA", "Dec", "Hc", "Zn"))
    moon_pa = largest(np.array(navigation["Moon"]["PA"])) if navigation["Moon"]["PA"] else 0.0
    moon_sd = largest(np.array(navigation["Moon"]["SD"])) if navigation["Moon"]["SD"] else 0.0
    sun_sd = largest(np.array(navigation["Sun"]["SD"])) if navigation["Sun"]["SD"] else 0.0
    refr = max(largest(np.array(navigation[g]["Refr"])) for g in NAVIGATION_GROUPS
               if navigation[g]["Refr"])
    w("- **GHA, Dec, Hc, Zn** agree within %.3f': the places of the reduced-accuracy series and "
      "the IAU 1982 sidereal time differ from (b) by fractions of an arcsecond. TDT - UT "
      "enters only through the places, not through the hour angle of Aries, which comes "
      "from UT itself: one second of TDT - UT moves the Moon by about 0.55\" (0.009') and the "
      "Sun by 0.04\". The 55.7 s the almanac takes for 1987 is 0.1 s from the IERS value "
      "(55.6 s); for the editions after 2022, whose TDT - UT is the last value of the IERS "
      "series held as a prediction (69.2 s), an error of a few seconds would still move the "
      "Moon's GHA by less than 0.05'." % worst_place)
    w("- **Semidiameter and parallax.** The Moon's semidiameter is augmented by the almanac's "
      "factor 1 + sin(Hc)/60.27 and its parallax taken from the equatorial horizontal "
      "parallax (8.794148\" at 1 AU) for a spherical Earth; against the topocentric "
      "semidiameter and the parallax for an observer on the ellipsoid they differ by up to "
      "%.3f' and %.3f' (the parallax is largest at high latitudes, where the observer stands "
      "up to 21 km nearer the centre). The Sun's semidiameter, with the 1.55\" the almanac "
      "adds to it, is within %.3f' of the IAU 2015 radius's." % (moon_sd, moon_pa, sun_sd))
    w("- **Refraction.** Bennett's formula, evaluated by the almanac in single precision from "
      "the geometric altitude, against eraRefco's model above 15°: within %.3f'." % refr)
    w("")


# ---------------------------------------------------------------------------------------------
# The report


def package_version(package):
    out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True,
                         text=True)
    return out.stdout.strip() or "?"


def stat_cells(diff, with_distance, digits=3):
    cells = [fmt(largest(diff[:, 0]), digits), fmt(rms(diff[:, 0]), digits),
             fmt(largest(diff[:, 1]), digits), fmt(rms(diff[:, 1]), digits)]
    if with_distance:
        cells += [fau(largest(diff[:, 2])), fau(rms(diff[:, 2]))]
    return cells


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "|".join("---" for _ in header) + "|"]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    return "\n".join(lines)


HALF_RA = 0.0005 * 15.0  # half a unit of the printed 0.001 s of RA, arcsec (times cos dec)
HALF_DEC = 0.005  # half a unit of the printed 0.01" of Dec
HALF_DIST = 5e-8  # half a unit of the printed 1e-7 AU
HALF_TIME = 0.00005  # half a unit of the printed 0.0001 s of sidereal time


EPHEMERIS = "Ephemeris DE200 to DE431"
TABLES = "Built-in tables to DE200"


def worst(values):
    """(value, name) of the largest value of a {name: value} mapping."""
    name = max(values, key=lambda k: values[k])
    return values[name], LABELS.get(name, name.title())


def write_report(version, swiss_version, printed_sidereal, results, star_results, sidereal):
    out = []
    w = out.append
    w("# Accuracy of the almanac")
    w("")
    w("Written by `tools/accuracy_report.py` from the tables that the almanac (%s) writes; "
      "do not edit, regenerate it with `/usr/bin/python3 tools/accuracy_report.py` "
      "(tools/README.md says what it needs)." % version)
    w("")
    w("## What is compared")
    w("")
    w("- **Instants**: JD %.1f to %.1f every %g days (%d instants), 2 days inside each end of the "
      "almanac's 400-day span (at the first date the light-time of every planet already "
      "reaches before the span, which the almanac refuses). Places are typed as TDT, sidereal "
      "times as UT1. The Earth has no geocentric place."
      % (FIRST, FIRST + STEP * (COUNT - 1), STEP, COUNT))
    w("- **The almanac**: the Position command (Apparent and Astrometric) for the Sun, the Moon, "
      "the eight planets and Pluto and for twelve built-in stars, and the Sidereal times "
      "command at longitude 0, run as a user would, with `--csv`, and read from the CSV files "
      "it writes beside the screen: every digit a double holds, in hours, degrees and AU. "
      "The screen rounds right ascension to 0.001 s, declination to 0.01\", distance to "
      "1e-7 AU and sidereal times to 0.0001 s, which alone would allow differences of up to "
      "%.4f\" (times cos dec) in right ascension, %.3f\" in declination, %.0e AU in distance "
      "and %.5f s in sidereal time; the CSV values, which round to the screen's text, carry no "
      "such rounding, so what separates them from a recomputation with the same models is the "
      "almanac's own arithmetic (its single-precision steps)."
      % (HALF_RA, HALF_DEC, HALF_DIST, HALF_TIME))
    w("- **(a) The almanac's own models**, recomputed independently in Python with erfa "
      "(python3-erfa %s) and numpy from JPL DE200 itself (casacore-data-jpl-de200 %s, the "
      "ephemeris the built-in Chebyshev tables were fitted to): the almanac's TDB - TDT "
      "expression, light-time iterated to 1e-8 day, light deflection by the Sun (eraLd), "
      "relativistic annual aberration (eraAb), IAU 1976 precession (eraPmat76), 1980 IAU "
      "nutation with the IAU 1976 obliquity (eraNutm80), the almanac's straight-line space "
      "motion of stars from its own catalogue values; for sidereal time the IAU 1982 mean "
      "sidereal time (eraGmst82) plus the equation of the equinoxes dpsi cos eps of the 1980 "
      "nutation at the UT1 instant, as the almanac takes it."
      % (package_version("python3-erfa"), package_version("casacore-data-jpl-de200")))
    w("- **(b) A modern reference**: barycentric positions from the Swiss Ephemeris files of "
      "swe-basic-data %s (compressed from JPL DE431, ICRS), read through libswe %s; TDB from "
      "eraDtdb; IAU 2006 precession, IAU 2000A nutation and the frame bias (eraPn06a); stars "
      "from the ICRS (Hipparcos-based) star file of swe-basic-data, `sefstars.txt`, with "
      "rigorous space motion and parallax (eraPmpx) and deflection for a source at infinity "
      "(eraLdsun); astrometric places in the ICRS; IAU 2006 mean sidereal time (eraGmst06) and "
      "IAU 2006/2000A apparent sidereal time (eraGst06a), with TT = UT1 + %.1f s."
      % (package_version("swe-basic-data"), swiss_version, DELTA_T))
    w("- **Figures**: almanac minus reference; right ascension on the sky (the difference in "
      "right ascension times cos dec) and declination in arcseconds, distance in AU, sidereal "
      "times in seconds of time; *largest* is the largest absolute difference over the "
      "instants, *RMS* the root mean square.")
    w("")

    def place_section(title, key, refs, bodies, with_distance):
        w("## " + title)
        w("")
        header = ["Object"]
        for label in ("(a)", "(b)"):
            header += [label + " RA largest", "RMS", "Dec largest", "RMS"]
            if with_distance:
                header += ["Dist largest (AU)", "RMS"]
        rows = []
        for name in bodies:
            r = bodies[name]
            alm = r["alm_" + key]
            cells = [LABELS.get(name, name.title())]
            cells += stat_cells(differences(alm, r[key][0]), with_distance, 5)
            cells += stat_cells(differences(alm, r[key][-1]), with_distance)
            rows.append(cells)
        w(table(header, rows))
        w("")

    place_section("Apparent places of the Sun, the Moon and the planets", "app", None, results,
                  True)
    place_section("Astrometric places of the Sun, the Moon and the planets", "ast", None,
                  results, True)
    place_section("Apparent places of twelve bright stars", "app", None, star_results, False)
    place_section("Astrometric places of twelve bright stars", "ast", None, star_results, False)

    own, gst94, mean06_eqeq82, modern = sidereal
    alm = printed_sidereal[:, 1:3]
    w("## Sidereal times")
    w("")
    rows = []
    for i, label in ((1, "Greenwich mean sidereal time"),
                     (0, "Greenwich apparent sidereal time")):
        da = time_differences(alm[:, i], own[:, i])
        db = time_differences(alm[:, i], modern[:, i])
        rows.append([label, "%.7f" % largest(da), "%.7f" % rms(da), "%.5f" % largest(db),
                     "%.5f" % rms(db), "%+.5f" % mean(db)])
    w(table(["Seconds of time", "(a) largest", "RMS", "(b) largest", "RMS", "(b) mean"], rows))
    w("")

    # Causes.
    w("## Where the differences come from")
    w("")
    w("Each reference is turned into the next by changing one model; the tables give the "
      "largest angular size (arcseconds, the right-ascension difference on the sky combined "
      "with the declination difference) of each step over the instants, and for bodies the "
      "largest change of the distance. For the bodies, *arithmetic* is the almanac (its CSV "
      "values) minus the "
      "same models recomputed from the almanac's own Chebyshev tables "
      "(ephemeris/ephemeris_tables.cpp) and *built-in tables* that recomputation minus (a); "
      "for the stars *arithmetic* is the almanac minus (a). The steps add up, instant by "
      "instant, to almanac minus (b). The last column of the bodies' tables checks (b) "
      "against the Swiss Ephemeris library's own reduction of the same DE431 positions "
      "(Vondrak 2011 precession, IAU 2000B nutation).")
    w("")

    def steps_table(title, groups, key, labels, with_distance):
        w("### " + title)
        w("")
        header = ["Object"] + labels + ["Total (almanac - (b))"]
        if with_distance:
            header.insert(labels.index(EPHEMERIS) + 2, "Ephemeris, distance (AU)")
            header.append("(b) - libswe's own reduction")
        rows = []
        sizes = {label: {} for label in labels + ["total", "distance", "libswe"]}
        for name in groups:
            r = groups[name]
            chain = [r["alm_" + key]] + ([r["tables_" + key]] if with_distance else []) + r[key]
            cells = [LABELS.get(name, name.title())]
            for i, label in enumerate(labels):
                size = largest(separation(differences(chain[i], chain[i + 1])))
                sizes[label][name] = size
                cells.append(fmt(size, 6 if i == 0 else 4))
                if with_distance and label == EPHEMERIS:
                    dd = largest(differences(chain[i], chain[i + 1])[:, 2])
                    sizes["distance"][name] = dd
                    cells.append(fau(dd))
            total = largest(separation(differences(chain[0], chain[-1])))
            sizes["total"][name] = total
            cells.append(fmt(total, 4))
            if with_distance:
                own_reduction = r["libswe_" + key].copy()
                own_reduction[:, 2] = chain[-1][:, 2]
                size = largest(separation(differences(chain[-1], own_reduction)))
                sizes["libswe"][name] = size
                cells.append(fmt(size, 4))
            rows.append(cells)
        w(table(header, rows))
        w("")
        return sizes

    body_labels = ["Arithmetic", TABLES, EPHEMERIS, "Frame bias",
                   "Precession IAU 1976 to 2006", "Nutation IAU 1980 to 2000A"]
    app = steps_table("Apparent places of the bodies", results, "app", body_labels, True)
    ast = steps_table("Astrometric places of the bodies", results, "ast",
                      ["Arithmetic", TABLES, EPHEMERIS], True)
    star_labels = ["Arithmetic", "Catalogue", "Ephemeris (Earth)", "Space motion",
                   "Precession IAU 1976 to 2006", "Nutation IAU 1980 to 2000A"]
    sapp = steps_table("Apparent places of the stars", star_results, "app", star_labels, False)
    sast = steps_table("Astrometric places of the stars", star_results, "ast",
                       ["Arithmetic", "Catalogue", "Ephemeris (Earth)", "Space motion",
                        "Frame J2000.0 to ICRS"], False)

    rows = []
    gmst_print = time_differences(alm[:, 1], own[:, 1])
    gmst_model = time_differences(own[:, 1], modern[:, 1])
    rows.append(["Greenwich mean sidereal time", "%.7f" % largest(gmst_print),
                 "%+.5f .. %+.5f" % (gmst_model.min(), gmst_model.max()), "", "",
                 "%.5f" % largest(time_differences(alm[:, 1], modern[:, 1]))])
    gast_print = time_differences(alm[:, 0], own[:, 0])
    gast_mean = time_differences(own[:, 0], mean06_eqeq82[:, 0])
    gast_terms = time_differences(own[:, 0], gst94[:, 0])
    gast_nut = time_differences(mean06_eqeq82[:, 0], modern[:, 0]) - gast_terms
    rows.append(["Greenwich apparent sidereal time", "%.7f" % largest(gast_print),
                 "%+.5f .. %+.5f" % (gast_mean.min(), gast_mean.max()),
                 "%+.5f .. %+.5f" % (gast_terms.min(), gast_terms.max()),
                 "%+.5f .. %+.5f" % (gast_nut.min(), gast_nut.max()),
                 "%.5f" % largest(time_differences(alm[:, 0], modern[:, 0]))])
    w("### Sidereal times (seconds of time)")
    w("")
    w(table(["", "Arithmetic", "Mean time IAU 1982 to 2006", "Complementary terms of the "
             "equation of the equinoxes", "Nutation IAU 1980 to 2000A and the rest",
             "Total (almanac - (b))"], rows))
    w("")

    # The causes, with their sizes.
    w("### The causes")
    w("")
    printing = ([differences(r["alm_" + k], r["tables_" + k])
                 for r in results.values() for k in ("app", "ast")]
                + [differences(r["alm_" + k], r[k][0])
                   for r in star_results.values() for k in ("app", "ast")])
    ra_print = max(largest(d[:, 0]) for d in printing)
    dec_print = max(largest(d[:, 1]) for d in printing)
    dist_print = max(largest(differences(r["alm_" + k], r["tables_" + k])[:, 2])
                     for r in results.values() for k in ("app", "ast"))
    time_print = max(largest(gmst_print), largest(gast_print))
    fitted = max(max(app[TABLES].values()), max(ast[TABLES].values()))
    fitted_distance = max(largest(r["tables_" + k][:, 2] - r[k][0][:, 2])
                          for r in results.values() for k in ("app", "ast"))
    w("- **Arithmetic (printing).** Read from the CSV files, no place differs from its "
      "recomputation by more than %.5f\" in right ascension on the sky, %.5f\" in declination "
      "or %.1e AU in distance, and no sidereal time by more than %.7f s: far below what the "
      "screen shows (half a unit of its last digit is %.4f\", %.3f\", %.0e AU and %.5f s), "
      "so every printed digit is the models' own. What is left is the almanac's arithmetic, "
      "chiefly the nutation series summed in single precision: the astrometric places, which "
      "take no nutation, agree within %.1e\"."
      % (ra_print, dec_print, dist_print, time_print, HALF_RA, HALF_DEC, HALF_DIST, HALF_TIME,
         max(max(ast["Arithmetic"].values()), max(sast["Arithmetic"].values()))))
    w("- **Built-in tables.** The Chebyshev series that the almanac carries reproduce DE200 "
      "to %.5f\" in every place and %.1e AU in distance." % (fitted, fitted_distance))
    eph, eph_name = worst(app[EPHEMERIS])
    dist, dist_name = worst(app["distance"])
    inner = max(ast[EPHEMERIS][n] for n in
                ("SUN", "MERCURY", "VENUS", "MOON", "MARS"))
    w("- **Ephemeris.** DE200 (1981) against DE431 (2013), both taken in their own frames as "
      "the almanac takes DE200: up to %.3f\" (%s) and %.1e AU in distance (%s); the outer "
      "planets and Pluto, observed over a small part of their orbits when DE200 was made, "
      "differ most. For the Sun, the Moon and the inner planets the difference stays within "
      "%.3f\": DE200's frame lies within a few hundredths of an arcsecond of the ICRS rather "
      "than of the mean equator and equinox of J2000.0 that the almanac takes it for. The "
      "change from the almanac's TDB - TDT expression to eraDtdb is part of this step and "
      "moves no place by a printed digit." % (eph, eph_name, dist, dist_name, inner))
    bias, _ = worst(app["Frame bias"])
    w("- **Frame.** Modern reductions rotate an ICRS position by the frame bias (the equinox "
      "offset of -0.0146\" and the pole offset of -0.0166\", -0.0068\") before precessing it; "
      "the almanac precesses its DE200 positions directly. For the bodies' apparent places "
      "this is up to %.4f\". The almanac's stars are already rotated by the bias "
      "(tools/make_catalogs.py), so their apparent places do not show it; their astrometric "
      "places, referred to the mean equator and equinox of J2000.0, differ from ICRS places "
      "by it (the last step of the stars' astrometric table). The almanac's astrometric places "
      "of bodies are in DE200's frame and so close to the ICRS." % bias)
    prec, _ = worst(app["Precession IAU 1976 to 2006"])
    w("- **Precession.** IAU 1976 against IAU 2006, 0.13 century before J2000.0: up to %.4f\", "
      "chiefly the correction of the precession rate in longitude (-0.29965\" per century, "
      "0.039\" in 1987) and in obliquity (-0.02524\" per century)." % prec)
    nut, _ = worst(app["Nutation IAU 1980 to 2000A"])
    w("- **Nutation.** The 106-term 1980 IAU series against the IAU 2000A series (1365 terms "
      "fitted to VLBI): up to %.4f\"; the amplitudes of the main terms (18.6-year, half-year, "
      "half-month) differ by up to a few milliarcseconds, and the 1980 series lacks the "
      "planetary terms." % nut)
    cat, cat_name = worst(sapp["Catalogue"])
    w("- **Catalogue.** Most built-in stars are the star file's ICRS values rotated by the "
      "frame bias, so only the single-precision parallax and radial velocity separate them "
      "(0.0000\"); five slots keep the almanac's own catalogue values, older than Hipparcos "
      "(here Sirius, Rigil Kentaurus and Polaris): up to %.3f\" (%s)." % (cat, cat_name))
    motion, motion_name = worst(sapp["Space motion"])
    earth, _ = worst(sapp["Ephemeris (Earth)"])
    w("- **Space motion and the Earth for stars.** The almanac moves a star on a straight line "
      "from J2000.0 and reads the date as TDT; eraPmpx applies the same motion with the "
      "light-time over the change of the star's distance: up to %.5f\" (%s). DE431's Earth "
      "in place of DE200's moves aberration and annual parallax by at most %.5f\"."
      % (motion, motion_name, earth))
    check, check_name = worst(app["libswe"])
    check_ast, _ = worst(ast["libswe"])
    w("- **The modern reference itself.** The Swiss Ephemeris library's own apparent places "
      "of the same DE431 positions, with its own light-time, deflection and aberration and "
      "the Vondrak 2011 precession with IAU 2000B nutation, agree with (b) within %.4f\" "
      "(%s); its astrometric ICRS places within %.4f\"." % (check, check_name, check_ast))
    w("- **Sidereal time.** The IAU 1982 expression of mean sidereal time and the IAU 2006 one "
      "(from the Earth rotation angle) differ by %+.5f to %+.5f s in 1987: the corrected "
      "precession rate (-0.29965\" per century in longitude, about 0.0024 s of time in "
      "1987) and the 0.0145\" (0.0010 s) constant of the 2006 expression. The apparent time "
      "adds the complementary terms of the equation of the equinoxes (IAU 1994, "
      "0.00264\" sin Omega + 0.000063\" sin 2 Omega, which the almanac has not; here %+.5f to "
      "%+.5f s) and the difference of the nutation in longitude between the two series "
      "(%+.5f to %+.5f s)."
      % (gmst_model.min(), gmst_model.max(), gast_terms.min(), gast_terms.max(),
         gast_nut.min(), gast_nut.max()))
    w("")
    return "\n".join(out)


def write_summary(w, results, printed_sidereal, sidereal_modern, rise_set, navigation,
                  physical, configuration, editions):
    """The largest differences of every command against the modern reference, with their
    causes (the sections below give the detail)."""
    w("## The largest differences and their causes")
    w("")
    app = {n: largest(separation(differences(r["alm_app"], r["app"][-1])))
           for n, r in results.items()}
    own = max(largest(separation(differences(r["alm_" + k], r[k][0])))
              for r in results.values() for k in ("app", "ast"))
    inner = max(app[n] for n in ("SUN", "MERCURY", "VENUS", "MOON", "MARS"))
    gast = largest(time_differences(printed_sidereal[:, 1], sidereal_modern[:, 0]))
    sep = {(y, n): largest(separation(editions[y][n][1])) for y in EDITION_YEARS
           for n, _ in BODIES}
    last = EDITION_YEARS[-1]
    w("- **Places** (Position, 1987): within %.4f\" of the almanac's own models recomputed "
      "from DE200 (its arithmetic and its Chebyshev tables); against the modern reference "
      "within %.3f\" for the Sun, the Moon and the inner planets (IAU 1976 precession and 1980 "
      "nutation, the frame bias) and up to %.2f\" for Pluto, %.2f\" for Neptune: DE200's own "
      "error for the outer planets. Five built-in stars keep pre-Hipparcos places (up to "
      "0.7\")." % (own, inner, app["PLUTO"], app["NEPTUNE"]))
    w("- **Editions**: DE200's age by the year. Its distance from a modern ephemeris grows "
      "away from the years of the observations it was fitted to: Pluto %.1f\" in 1987, "
      "%.1f\" in 2027 and %.1f\" in %d, the Moon %.2f\" in 2027 and %.2f\" in %d; the old "
      "precession grows with the time from J2000.0 (the Sun %.3f\" in 2000, %.3f\" in %d)."
      % (sep[(1987, "PLUTO")], sep[(2027, "PLUTO")], sep[(last, "PLUTO")], last,
         sep[(2027, "MOON")], sep[(last, "MOON")], last, sep[(2000, "SUN")],
         sep[(last, "SUN")], last))
    w("- **Sidereal times**: within %.4f s of IAU 2006/2000A (the IAU 1982 expression and "
      "the 1980 nutation)." % gast)

    def band(names, high):
        return max(largest(r[k]) for (n, _, lat), r in rise_set.items()
                   if n in names and (abs(lat) > 50.0) == high
                   for k in ("rise", "set", "transit") if len(r[k]))
    others = [n for n, _, _ in RISE_SET_OBJECTS if n != "MOON"]
    w("- **Rise, set and transit**: the Moon up to %.1f min beyond 50° of latitude and %.2f "
      "min nearer the equator, the other objects up to %.2f min beyond 50° and %.2f min "
      "nearer the equator. The cause is the method: the one-step semi-arc (improved once, "
      "not iterated), which for the fast Moon falls short where its path grazes the horizon "
      "at high latitudes, and the Moon's local transit interpolated between Greenwich "
      "transits." % (band(["MOON"], True), band(["MOON"], False), band(others, True),
                     band(others, False)))
    place = max(largest(np.array(navigation[g][q])) for g in NAVIGATION_GROUPS
                for q in ("GHA", "Dec", "Hc", "Zn"))
    corrections = max(largest(np.array(navigation[g][q])) for g in NAVIGATION_GROUPS
                      for q in ("Refr", "SD", "PA", "Sum") if navigation[g][q])
    w("- **Navigation**: GHA, Dec, Hc and Zn within %.3f' with the almanac's TDT - UT; the "
      "corrections within %.3f' (the Moon's parallax for a spherical Earth, Bennett's "
      "refraction against a modern model). A TDT - UT predicted past the IERS series moves "
      "the Moon by 0.009' for every second it is off, the other bodies by less."
      % (place, corrections))
    mag = max(largest(np.nan_to_num(physical[n]["magnitude"])) for n, _ in PHYSICAL_BODIES)
    w("- **Physical ephemeris**: phase angle and illuminated fraction within %.4f° and %.5f "
      "(geometry; the Earth taken at the retarded instant); magnitudes up to %.2f mag from a "
      "modern model (Mercury at large phase angles: the old magnitude laws); diameters as "
      "the old radii (Pluto %+.0f%%, Neptune %+.1f%%, Uranus %+.1f%%); the orientation of "
      "Uranus and Neptune rests on their pre-Voyager rotation."
      % (max(largest(physical[n]["phase"]) for n, _ in PHYSICAL_BODIES),
         max(largest(physical[n]["fraction"]) for n, _ in PHYSICAL_BODIES), mag,
         100.0 * (np.mean(physical["PLUTO"]["ratio"]) - 1.0),
         100.0 * (np.mean(physical["NEPTUNE"]["ratio"]) - 1.0),
         100.0 * (np.mean(physical["URANUS"]["ratio"]) - 1.0)))
    w("- **Daily configuration**: places and elongations within %.2f\"."
      % max(max(largest(r[:, 0]) for r in configuration.values()),
            max(largest(r[:, 2]) for r in configuration.values())))
    w("")


def main():
    args = sys.argv[1:]
    program = os.path.join(ROOT, "build", "zenv87")
    if args[:1] == ["--zenv87"] and len(args) >= 2:
        program = os.path.abspath(args[1])
        args = args[2:]
    if len(args) > 1 or (args and args[0].startswith("-")):
        sys.exit(__doc__)
    out = args[0] if args else os.path.join(ROOT, "doc", "accuracy.md")
    if not os.path.exists(program):
        build = os.path.join(ROOT, "build")
        subprocess.run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=RelWithDebInfo"],
                       check=True)
        subprocess.run(["cmake", "--build", build, "--target", "zenv87", "-j",
                        str(os.cpu_count() or 2)], check=True)

    printed = {kind: place_tables(program, kind) for kind in ("APPARENT", "ASTROMET")}
    printed_sidereal = sidereal_table(program)
    jds = printed["APPARENT"]["SUN"][:, 0]
    version = run_almanac(program, "Q\n")
    version = next((line.strip() for line in version if "Version" in line), "?")

    de200 = De200Source()
    icrs = SwissSource()
    own = Models(de200, almanac_tdb, "1976", "1980")
    tables = Models(TablesSource(), almanac_tdb, "1976", "1980")
    body_steps = [tables, own, Models(icrs, erfa_tdb, "1976", "1980"),
                  Models(icrs, erfa_tdb, "1976", "1980", bias=True),
                  Models(icrs, erfa_tdb, "2006", "1980", bias=True),
                  Models(icrs, erfa_tdb, "2006", "2000A", bias=True)]

    # Bodies: per kind and body, the almanac's rows and each reference's rows.
    results = {}
    for name, number in BODIES:
        chains = [body_series(m, number, jds) for m in body_steps]
        alm_app = printed["APPARENT"][name][:, 1:4]
        alm_ast = printed["ASTROMET"][name][:, 1:4]
        app = [c[0] for c in chains[1:]]
        ast = [chains[1][1], chains[-1][1]]
        libswe = [np.array([icrs.own_place(number, jd, kind) + (0.0,) for jd in jds])
                  for kind in (True, False)]
        results[name] = dict(alm_app=alm_app, alm_ast=alm_ast, app=app, ast=ast,
                             tables_app=chains[0][0], tables_ast=chains[0][1],
                             libswe_app=libswe[0], libswe_ast=libswe[1])

    # Stars.
    catalog_own = almanac_catalog()
    catalog_modern = modern_catalog()
    swiss = SwissSource(B)  # the Earth in the stars' frame, the mean equator of J2000.0
    step_ephemeris = Models(swiss, erfa_tdb, "1976", "1980")
    rigorous = Models(swiss, erfa_tdb, "1976", "1980", rigorous_stars=True)
    rigorous_precession = Models(swiss, erfa_tdb, "2006", "1980", rigorous_stars=True)
    rigorous_modern = Models(swiss, erfa_tdb, "2006", "2000A", rigorous_stars=True)
    star_results = {}
    for name, slot in STARS:
        chains = [star_series(own, catalog_own[slot], jds),
                  star_series(own, catalog_modern[slot], jds),
                  star_series(step_ephemeris, catalog_modern[slot], jds),
                  star_series(rigorous, catalog_modern[slot], jds),
                  star_series(rigorous_precession, catalog_modern[slot], jds),
                  star_series(rigorous_modern, catalog_modern[slot], jds)]
        alm_app = printed["APPARENT"][name][:, 1:4].copy()
        alm_ast = printed["ASTROMET"][name][:, 1:4].copy()
        alm_app[:, 2] = alm_ast[:, 2] = 0.0
        star_results[name] = dict(
            alm_app=alm_app, alm_ast=alm_ast, app=[c[0] for c in chains],
            ast=[chains[0][1], chains[1][1], chains[2][1], chains[3][1],
                 in_icrs(chains[5][1])])

    sidereal_own, sidereal_94, sidereal_mean06, sidereal_modern = sidereal_references(jds)

    text = write_report(version, swiss.version(), printed_sidereal, results, star_results,
                        (sidereal_own, sidereal_94, sidereal_mean06, sidereal_modern))
    out_lines = [text.rstrip("\n"), ""]
    rise_set = rise_set_results(program)
    navigation = navigation_results(program)
    physical = physical_results(program)
    configuration = configuration_results(program)
    editions = edition_results(program)
    write_rise_set(out_lines.append, rise_set)
    write_navigation(out_lines.append, navigation)
    write_physical(out_lines.append, physical, configuration)
    write_editions(out_lines.append, editions)
    text = "\n".join(out_lines)
    # The summary goes before the first table.
    summary = []
    write_summary(summary.append, results, printed_sidereal, sidereal_modern, rise_set,
                  navigation, physical, configuration, editions)
    first_table = "## Apparent places of the Sun, the Moon and the planets"
    text = text.replace(first_table, "\n".join(summary) + "\n" + first_table, 1)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)
    print("wrote " + os.path.normpath(out))


if __name__ == "__main__":
    main()
