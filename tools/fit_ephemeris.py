#!/usr/bin/python3
"""Fits the almanac's built-in Chebyshev ephemeris to JPL DE200, for one edition or many.

Reads DE200 from the casacore table of Debian's casacore-data-jpl-de200 (with python3-casacore and
python3-numpy) and fits the twelve series of the Sun, the planets, the Earth's centre, the Earth's
velocity and the geocentric Moon over the 400-day span of an edition: from December 15 of the year
before, 0 h TDB, for 400 days (1987: JD 2446779.5 .. 2447179.5). Mean equator and equinox of
J2000.0, AU and AU/day. It prints a report of each series' largest error against DE200 and of the
largest difference between its full and reduced forms, and fails (status 1, nothing written) when
a full series is farther than 1e-8 AU (2e-7 AU/day for the velocity) from DE200 or a reduced one
farther than 2e-5 AU (2e-5 AU/day).

Usage: /usr/bin/python3 tools/fit_ephemeris.py [--year YYYY | --year YYYY-YYYY] [output-folder]

Without --year: the 1987 tables, ephemeris/ephemeris_tables.h and ephemeris/ephemeris_tables.cpp.
With --year (1962 to 2049): 1987's tables as above, each other year's as editions/ephemeris_YYYY.cpp
(compact hexadecimal floating literals), the index of every edition's tables,
editions/edition_tables.cpp, and the report of the years fitted, editions/fit_report.txt. An
output folder takes all of these instead.

The output depends only on DE200: running the script again rewrites the same bytes.
"""

import math
import os
import sys

import numpy as np
from casacore.tables import table

DE200_FOLDER = "/usr/share/casacore/data/ephemerides/DE200"

# The editions: every year whose span DE200 covers and whose dates the two-digit years of the
# almanac's input (1950 to 2049) can name.
FIRST_YEAR = 1962
LAST_YEAR = 2049
BUILT_IN_YEAR = 1987  # the edition whose tables are ephemeris/ephemeris_tables.{h,cpp}

SPAN_DAYS = 400
SUB_INTERVALS = 5

# Largest errors allowed: a full series against DE200, a reduced one against the full one (AU,
# AU/day for the velocity series).
FULL_LIMIT = 1e-8
FULL_VELOCITY_LIMIT = 2e-7
REDUCED_LIMIT = 2e-5
REDUCED_VELOCITY_LIMIT = 2e-5


def julian_date(year, month, day):
    """Julian date of 0 h of a Gregorian date (1901 to 2099)."""
    return (367 * year - 7 * (year + (month + 9) // 12) // 4 + 275 * month // 9 + day
            + 1721013.5)


class Span:
    """The span of an edition's ephemeris (TDB Julian dates) and its five sub-intervals."""

    def __init__(self, year):
        self.year = year
        self.first = julian_date(year - 1, 12, 15)
        self.last = self.first + SPAN_DAYS
        self.mid = (self.first + self.last) / 2.0
        self.half = (self.last - self.first) / 2.0
        self.sub_half = self.half / SUB_INTERVALS

# DE200 record layout: JPL pointer (1-based, counting the two date words), coefficients per
# component, sub-intervals per 32-day record.
DE200_LAYOUT = {
    "mercury": (3, 12, 4),
    "venus": (147, 12, 1),
    "earth_moon_barycentre": (183, 15, 2),
    "mars": (273, 10, 1),
    "jupiter": (303, 9, 1),
    "saturn": (330, 8, 1),
    "uranus": (354, 8, 1),
    "neptune": (378, 6, 1),
    "pluto": (396, 6, 1),
    "moon": (414, 12, 8),
    "sun": (702, 15, 1),
}

# The almanac's series: C++ name, what DE200 quantity it fits, layout, capacity N (= full count),
# reduced count, and the largest full-versus-reduced difference the almanac's tables are known to
# have (AU, or AU/day for the velocity), which the fit should reproduce.
SERIES = [
    ("sun_series", "sun", "whole", 40, 16, 1.6e-8),
    ("mercury_series", "mercury", "whole", 200, 120, 6.2e-7),
    ("venus_series", "venus", "whole", 40, 20, 1.0e-6),
    ("earth_series", "earth", "segmented", 50, 20, 2.8e-7),
    ("earth_velocity_series", "earth_velocity", "whole", 120, 10, 1.5e-5),
    ("mars_series", "mars", "whole", 24, 14, 1.7e-8),
    ("jupiter_series", "jupiter", "whole", 10, 6, 4.3e-7),
    ("saturn_series", "saturn", "whole", 6, 4, 5.6e-6),
    ("uranus_series", "uranus", "whole", 6, 4, 2.6e-7),
    ("neptune_series", "neptune", "whole", 6, 4, 2.6e-8),
    ("pluto_series", "pluto", "whole", 6, 4, 4.4e-8),
    ("moon_series", "moon", "segmented", 80, 50, 8.2e-9),
]

DESCRIPTIONS = {
    "sun": "Sun, barycentric position, AU",
    "mercury": "Mercury, barycentric position, AU",
    "venus": "Venus, barycentric position, AU",
    "earth": "Earth's centre, barycentric position, AU (five 80-day sub-intervals)",
    "earth_velocity": "Earth's centre, barycentric velocity, AU/day",
    "mars": "Mars, barycentric position, AU",
    "jupiter": "Jupiter, barycentric position, AU",
    "saturn": "Saturn, barycentric position, AU",
    "uranus": "Uranus, barycentric position, AU",
    "neptune": "Neptune, barycentric position, AU",
    "pluto": "Pluto, barycentric position, AU",
    "moon": "Moon, geocentric position, AU (five 80-day sub-intervals)",
}


class De200:
    """The DE200 records covering the span, evaluated as JPL does (ordinary Chebyshev sums)."""

    def __init__(self, folder, span):
        t = table(folder, ack=False)
        keywords = t.getkeywords()
        self.au = float(keywords["AU"])
        self.emrat = float(keywords["EMRAT"])
        self.record_days = float(keywords["dMJD"])
        mjd = t.getcol("MJD")
        first = int(np.searchsorted(mjd, span.first - 2400000.5, side="right")) - 1
        last = int(np.searchsorted(mjd, span.last - 2400000.5, side="left"))
        self.record_start = np.array(mjd[first:last + 1], dtype=np.float64)
        self.records = np.array([t.getcell("x", r) for r in range(first, last + 1)],
                                dtype=np.float64)
        t.close()
        if not (first >= 0 and self.record_start[0] <= span.first - 2400000.5
                and self.record_start[-1] + self.record_days >= span.last - 2400000.5):
            raise SystemExit("DE200 table does not cover the span")

    def raw(self, body, jd):
        """Position (km) and velocity (km/day) of a DE200 body at the TDB Julian dates jd."""
        pointer, n, subs = DE200_LAYOUT[body]
        mjd = np.asarray(jd, dtype=np.float64) - 2400000.5
        r = np.searchsorted(self.record_start, mjd, side="right") - 1
        r = np.clip(r, 0, len(self.record_start) - 1)
        offset_days = mjd - self.record_start[r]
        length = self.record_days / subs
        sub = np.clip(np.floor(offset_days / length).astype(np.int64), 0, subs - 1)
        s = 2.0 * (offset_days - sub * length) / length - 1.0
        # T_j(s) and dT_j/ds by their recurrences.
        t_prev, t_cur = np.ones_like(s), s.copy()
        d_prev, d_cur = np.zeros_like(s), np.ones_like(s)
        polys, derivs = [t_prev, t_cur], [d_prev, d_cur]
        for _ in range(2, n):
            t_next = 2.0 * s * t_cur - t_prev
            d_next = 2.0 * t_cur + 2.0 * s * d_cur - d_prev
            polys.append(t_next)
            derivs.append(d_next)
            t_prev, t_cur, d_prev, d_cur = t_cur, t_next, d_cur, d_next
        base = pointer - 3 + sub * 3 * n
        pos = np.zeros((3,) + s.shape)
        vel = np.zeros((3,) + s.shape)
        for component in range(3):
            for j in range(n):
                c = self.records[r, base + component * n + j]
                pos[component] += c * polys[j]
                vel[component] += c * derivs[j]
        vel *= 2.0 / length
        return pos, vel

    def series_value(self, quantity, jd):
        """The quantity an almanac series stands for, in AU or AU/day, at the dates jd."""
        if quantity in ("earth", "earth_velocity"):
            emb_pos, emb_vel = self.raw("earth_moon_barycentre", jd)
            moon_pos, moon_vel = self.raw("moon", jd)
            if quantity == "earth":
                return (emb_pos - moon_pos / (1.0 + self.emrat)) / self.au
            return (emb_vel - moon_vel / (1.0 + self.emrat)) / self.au
        return self.raw(quantity, jd)[0] / self.au


def intervals(span, layout):
    """(centre, half-length) of each interval a series is fitted over."""
    if layout == "whole":
        return [(span.mid, span.half)]
    return [(span.first + 2.0 * span.sub_half * k + span.sub_half, span.sub_half)
            for k in range(SUB_INTERVALS)]


def fit_interval(de200, quantity, centre, half, n):
    """Chebyshev interpolation at the n nodes of one interval: coefficients c_0 .. c_(n-1) of each
    component, the first one not halved (the series stands for c_0/2 + c_1 T_1 + ...)."""
    angles = [math.pi * (k + 0.5) / n for k in range(n)]
    nodes = np.array([centre + half * math.cos(a) for a in angles])
    values = de200.series_value(quantity, nodes)
    coefficients = []
    for component in range(3):
        f = [float(v) for v in values[component]]
        coefficients.append([2.0 / n * math.fsum(f[k] * math.cos(j * angles[k]) for k in range(n))
                             for j in range(n)])
    return coefficients


def fit(de200, span, quantity, layout, n):
    """The stored coefficients: x block, y block, z block, each sub-interval after the other."""
    per_interval = [fit_interval(de200, quantity, c, h, n) for c, h in intervals(span, layout)]
    return [per_interval[i][component] for component in range(3)
            for i in range(len(per_interval))]


def chebyshev_sum(c, count, s):
    """c_0/2 + c_1 T_1(s) + ... summed to count terms, at the array s (Clenshaw)."""
    b1 = np.zeros_like(s)
    b2 = np.zeros_like(s)
    b3 = np.zeros_like(s)
    for j in range(count - 1, -1, -1):
        b3 = b2
        b2 = b1
        b1 = 2.0 * s * b2 - b3 + c[j]
    return (b1 - b3) / 2.0


def evaluate(span, blocks, layout, count, jd):
    """A fitted series summed to count terms at the dates jd, as the almanac evaluates it."""
    jd = np.asarray(jd, dtype=np.float64)
    result = np.zeros((3,) + jd.shape)
    if layout == "whole":
        s = (jd - span.mid) / span.half
        for component in range(3):
            result[component] = chebyshev_sum(blocks[component], count, s)
        return result
    k = np.minimum(np.floor((jd - span.first) / (2.0 * span.sub_half)).astype(np.int64),
                   SUB_INTERVALS - 1)
    for sub in range(SUB_INTERVALS):
        mask = k == sub
        centre = sub * span.sub_half * 2.0 + span.first + span.sub_half
        s = (jd[mask] - centre) / span.sub_half
        for component in range(3):
            result[component][mask] = chebyshev_sum(blocks[component * SUB_INTERVALS + sub],
                                                    count, s)
    return result


def evaluate_in(span, blocks, sub, count, jd):
    """A segmented series' sub-interval `sub` summed at jd (even outside its own interval)."""
    centre = sub * span.sub_half * 2.0 + span.first + span.sub_half
    s = (np.asarray(jd, dtype=np.float64) - centre) / span.sub_half
    return np.array([chebyshev_sum(blocks[component * SUB_INTERVALS + sub], count, s)
                     for component in range(3)])


def literal(value):
    """Shortest decimal text that reads back as the same double in C++."""
    return repr(float(value))


def write_header(path, span):
    lines = [
        "// Generated by tools/fit_ephemeris.py from JPL DE200; do not edit by hand.",
        "//",
        "// The built-in ephemeris: Chebyshev series of the Sun, the planets, the Earth's centre and",
        "// velocity, and the geocentric Moon over the 400-day span below. Time argument TDB Julian",
        "// date; rectangular equatorial coordinates, mean equator and equinox of J2000.0; AU and",
        "// AU/day. A series c1 .. cn stands for c1/2 + c2 T1(s) + ... + cn T(n-1)(s).",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstddef>",
        "#include <cstdint>",
        "",
        "namespace zenv87 {",
        "",
        "// The span of the stored ephemeris (TDB Julian dates; half_span in days).",
        "struct EphemerisSpan {",
        "  double last_date;   // last date accepted",
        "  double first_date;  // first date accepted",
        "  double mid_date;    // centre of the span",
        "  double half_span;   // half the length of the span",
        "};",
        "",
        "inline constexpr EphemerisSpan ephemeris_span{%s, %s, %s, %s};" % (
            literal(span.last), literal(span.first), literal(span.mid), literal(span.half)),
        "",
        "// The number of equal sub-intervals of the segmented series (the Earth and the Moon).",
        "inline constexpr int ephemeris_sub_intervals = %d;" % SUB_INTERVALS,
        "",
        "// One series over the whole span, s = (t - mid_date) / half_span: x c1..cN, then y, then z.",
        "template <std::size_t N>",
        "struct WholeSpanSeries {",
        "  std::array<double, 3 * N> coefficients;",
        "  std::int16_t full_count;     // terms summed at full accuracy (N)",
        "  std::int16_t reduced_count;  // terms summed at reduced accuracy",
        "};",
        "",
        "// One series per sub-interval: x of sub-interval 0 c1..cN, ... x of sub-interval 4, then the",
        "// y and z blocks (5N coefficients each) in the same order.",
        "template <std::size_t N>",
        "struct SegmentedSeries {",
        "  std::array<double, N * 3 * ephemeris_sub_intervals> coefficients;",
        "  std::int16_t full_count;     // terms at full accuracy, and the sub-interval stride (N)",
        "  std::int16_t reduced_count;  // terms summed at reduced accuracy",
        "};",
        "",
    ]
    for name, quantity, layout, n, _, _ in SERIES:
        kind = "WholeSpanSeries" if layout == "whole" else "SegmentedSeries"
        lines.append("// %s" % DESCRIPTIONS[quantity])
        lines.append("extern const %s<%d> %s;" % (kind, n, name))
    lines += ["", "}  // namespace zenv87", ""]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


def write_tables(path, fitted):
    lines = [
        "// Generated by tools/fit_ephemeris.py from JPL DE200; do not edit by hand.",
        "// Chebyshev interpolation at the Chebyshev nodes of each interval.",
        "// clang-format off",
        "#include \"ephemeris/ephemeris_tables.h\"",
        "",
        "namespace zenv87 {",
    ]
    for name, quantity, layout, n, reduced, _ in SERIES:
        kind = "WholeSpanSeries" if layout == "whole" else "SegmentedSeries"
        blocks = fitted[name]
        lines.append("")
        lines.append("// %s" % DESCRIPTIONS[quantity])
        lines.append("const %s<%d> %s = {{{" % (kind, n, name))
        per_component = len(blocks) // 3
        for b, block in enumerate(blocks):
            label = "xyz"[b // per_component]
            if per_component > 1:
                label += ", sub-interval %d" % (b % per_component)
            lines.append("    // %s" % label)
            for i in range(0, n, 3):
                lines.append("    " + " ".join(literal(v) + "," for v in block[i:i + 3]))
        lines.append("}}, %d, %d};" % (n, reduced))
    lines += ["", "}  // namespace zenv87", ""]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


def hex_literal(value):
    """Exact hexadecimal floating literal of a double (C++17), e.g. -0x1.8p-3."""
    return float(value).hex()


EDITION_MEMBERS = [("sun_series", "sun"), ("mercury_series", "mercury"),
                   ("venus_series", "venus"), ("earth_series", "earth"),
                   ("earth_velocity_series", "earth_velocity"), ("mars_series", "mars"),
                   ("jupiter_series", "jupiter"), ("saturn_series", "saturn"),
                   ("uranus_series", "uranus"), ("neptune_series", "neptune"),
                   ("pluto_series", "pluto"), ("moon_series", "moon")]


def write_edition(path, span, fitted):
    """One edition's tables as an EphemerisTables value named ephemeris_tables_YYYY."""
    lines = [
        "// Generated by tools/fit_ephemeris.py from JPL DE200; do not edit by hand.",
        "// The ephemeris of the edition for %d: Chebyshev interpolation at the Chebyshev nodes" %
        span.year,
        "// of each interval, coefficients as exact hexadecimal literals, laid out as in",
        "// ephemeris/ephemeris_tables.h.",
        "// clang-format off",
        "#include \"editions/edition_tables.h\"",
        "",
        "namespace zenv87 {",
        "",
        "namespace {",
    ]
    members = dict(EDITION_MEMBERS)
    for name, quantity, layout, n, reduced, _ in SERIES:
        kind = "WholeSpanSeries" if layout == "whole" else "SegmentedSeries"
        values = [v for block in fitted[name] for v in block]
        lines.append("// %s" % DESCRIPTIONS[quantity])
        lines.append("const %s<%d> %s = {{{" % (kind, n, members[name]))
        for i in range(0, len(values), 4):
            lines.append(",".join(hex_literal(v) for v in values[i:i + 4]) + ",")
        lines.append("}}, %d, %d};" % (n, reduced))
    lines += [
        "}  // namespace",
        "",
        "extern const EphemerisTables ephemeris_tables_%d = {" % span.year,
        "    {%s, %s, %s, %s}," % (literal(span.last), literal(span.first), literal(span.mid),
                                   literal(span.half)),
        "    " + ", ".join("&" + member for _, member in EDITION_MEMBERS) + "};",
        "",
        "}  // namespace zenv87",
        "",
    ]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


def write_index(path):
    """The index of every edition's tables, by year."""
    lines = [
        "// Generated by tools/fit_ephemeris.py; do not edit by hand.",
        "// The ephemeris tables of every edition, %d to %d." % (FIRST_YEAR, LAST_YEAR),
        "// clang-format off",
        "#include \"editions/edition_tables.h\"",
        "",
        "namespace zenv87 {",
        "",
    ]
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        if year != BUILT_IN_YEAR:
            lines.append("extern const EphemerisTables ephemeris_tables_%d;" % year)
    lines += [
        "",
        "const EphemerisTables* edition_ephemeris_tables(int year) {",
        "  static const EphemerisTables* const tables[] = {",
    ]
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        entry = "&built_in_ephemeris_tables" if year == BUILT_IN_YEAR else \
            "&ephemeris_tables_%d" % year
        lines.append("      %s,  // %d" % (entry, year))
    lines += [
        "  };",
        "  if (year < kFirstEditionYear || year > kLastEditionYear) return nullptr;",
        "  return tables[year - kFirstEditionYear];",
        "}",
        "",
        "}  // namespace zenv87",
        "",
    ]
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(lines))


def is_velocity(quantity):
    return quantity == "earth_velocity"


def measure(de200, span, fitted):
    """Per series: (name, full count, reduced count, largest full-DE200, full-reduced), on a
    1/64-day grid over the span."""
    grid = span.first + np.arange(0, int(2 * span.half * 64) + 1) / 64.0
    rows = []
    for name, quantity, layout, n, reduced, _ in SERIES:
        blocks = fitted[name]
        full = evaluate(span, blocks, layout, n, grid)
        truth = de200.series_value(quantity, grid)
        short = evaluate(span, blocks, layout, reduced, grid)
        rows.append((name, quantity, n, reduced, float(np.max(np.abs(full - truth))),
                     float(np.max(np.abs(full - short)))))
    return rows


def failures(span, rows):
    """The bounds a year's series break, as texts."""
    found = []
    for name, quantity, _, _, error, difference in rows:
        full_limit = FULL_VELOCITY_LIMIT if is_velocity(quantity) else FULL_LIMIT
        reduced_limit = REDUCED_VELOCITY_LIMIT if is_velocity(quantity) else REDUCED_LIMIT
        if not error <= full_limit:
            found.append("%d %s: full series %.3e from DE200 (limit %.0e)" %
                         (span.year, name, error, full_limit))
        if not difference <= reduced_limit:
            found.append("%d %s: reduced series %.3e from the full one (limit %.0e)" %
                         (span.year, name, difference, reduced_limit))
    return found


def edition_report(span, rows):
    """The report lines of one edition."""
    lines = ["Edition %d: JD %.1f .. %.1f (step 1/64 day)" % (span.year, span.first, span.last),
             "%-22s %5s %5s  %12s  %12s" % ("series", "full", "red.", "full-DE200",
                                              "full-reduced")]
    for name, _, n, reduced, error, difference in rows:
        lines.append("%-22s %5d %5d  %12.3e  %12.3e" % (name, n, reduced, error, difference))
    lines.append("")
    return lines


def summary_report(results):
    """The largest figures of all the editions fitted, by kind of series."""
    lines = ["Largest differences over the editions %d .. %d (AU; the velocity AU/day)" % (
        results[0][0].year, results[-1][0].year)]
    for label, velocity in (("positions", False), ("velocity", True)):
        best_full = max(((error, span.year, name) for span, rows in results
                         for name, quantity, _, _, error, _ in rows
                         if is_velocity(quantity) == velocity))
        best_reduced = max(((difference, span.year, name) for span, rows in results
                            for name, quantity, _, _, _, difference in rows
                            if is_velocity(quantity) == velocity))
        lines.append("  %-9s full-DE200 %.3e (%s, %d), limit %.0e" % (
            label, best_full[0], best_full[2], best_full[1],
            FULL_VELOCITY_LIMIT if velocity else FULL_LIMIT))
        lines.append("  %-9s full-reduced %.3e (%s, %d), limit %.0e" % (
            label, best_reduced[0], best_reduced[2], best_reduced[1],
            REDUCED_VELOCITY_LIMIT if velocity else REDUCED_LIMIT))
    lines.append("")
    return lines


def report(de200, span, fitted):
    """The 1987 report: errors against DE200, full-versus-reduced differences beside the figures
    the tables are known to have, sub-interval jumps and check positions."""
    grid = span.first + np.arange(0, int(2 * span.half * 64) + 1) / 64.0
    print("Largest component differences over JD %.1f .. %.1f (step 1/64 day)" %
          (span.first, span.last))
    print("%-22s %5s %5s  %12s  %12s  %12s  %6s" % (
        "series", "full", "red.", "full-DE200", "full-reduced", "expected", "ratio"))
    for name, quantity, layout, n, reduced, expected in SERIES:
        blocks = fitted[name]
        full = evaluate(span, blocks, layout, n, grid)
        truth = de200.series_value(quantity, grid)
        short = evaluate(span, blocks, layout, reduced, grid)
        error = np.max(np.abs(full - truth))
        difference = np.max(np.abs(full - short))
        print("%-22s %5d %5d  %12.3e  %12.3e  %12.1e  %6.3f" % (
            name, n, reduced, error, difference, expected, difference / expected))

    print()
    print("Segmented series at the sub-interval boundaries (largest component jump):")
    for name, quantity, layout, n, reduced, _ in SERIES:
        if layout != "segmented":
            continue
        for count in (n, reduced):
            jumps = []
            for k in range(1, SUB_INTERVALS):
                boundary = np.array([span.first + 2.0 * span.sub_half * k])
                before = evaluate_in(span, fitted[name], k - 1, count, boundary)
                after = evaluate_in(span, fitted[name], k, count, boundary)
                jumps.append(float(np.max(np.abs(after - before))))
            print("  %-14s %3d terms: %s" % (
                name, count, "  ".join("%.2e" % j for j in jumps)))

    print()
    print("At JD %.1f (full series):" % span.mid)
    mid = np.array([span.mid])
    sun = evaluate(span, fitted["sun_series"], "whole", 40, mid)[:, 0]
    earth = evaluate(span, fitted["earth_series"], "segmented", 50, mid)[:, 0]
    moon = evaluate(span, fitted["moon_series"], "segmented", 80, mid)[:, 0]
    print("  Sun barycentric      %+.7f %+.7f %+.7f" % tuple(sun))
    for name, _, _, n, _, _ in SERIES:
        body = name[:-len("_series")]
        if body in ("sun", "moon", "earth", "earth_velocity"):
            continue
        p = evaluate(span, fitted[name], "whole", n, mid)[:, 0] - sun
        print("  %-20s %+.7f %+.7f %+.7f" % (body + " heliocentric", *p))
    print("  %-20s %+.7f %+.7f %+.7f" % ("earth heliocentric", *(earth - sun)))
    print("  %-20s %+.7f %+.7f %+.7f" % ("moon heliocentric", *(earth + moon - sun)))
    print("  %-20s %+.9f %+.9f %+.9f" % ("moon geocentric", *moon))
    v = evaluate(span, fitted["earth_velocity_series"], "whole", 120, mid)[:, 0]
    print("  %-20s %+.9f %+.9f %+.9f" % ("earth velocity", *v))
    jan1 = np.array([span.first + 17.0])
    e = (evaluate(span, fitted["earth_series"], "segmented", 50, jan1)
         - evaluate(span, fitted["sun_series"], "whole", 40, jan1))[:, 0]
    print("  Earth's heliocentric distance at JD %.1f: %.6f" % (jan1[0], math.sqrt(float(e @ e))))


def fit_edition(span):
    de200 = De200(DE200_FOLDER, span)
    fitted = {name: fit(de200, span, quantity, layout, n)
              for name, quantity, layout, n, _, _ in SERIES}
    return de200, fitted


def write_built_in(out, span, fitted):
    write_header(os.path.join(out, "ephemeris_tables.h"), span)
    write_tables(os.path.join(out, "ephemeris_tables.cpp"), fitted)


def parse_years(text):
    """The years of a --year argument, YYYY or YYYY-YYYY, or None if it is not one."""
    parts = text.split("-")
    if len(parts) > 2 or not all(p.isdigit() and len(p) == 4 for p in parts):
        return None
    first, last = int(parts[0]), int(parts[-1])
    if not FIRST_YEAR <= first <= last <= LAST_YEAR:
        return None
    return list(range(first, last + 1))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    years = None
    if args and args[0] == "--year":
        years = parse_years(args[1]) if len(args) > 1 else None
        if years is None:
            sys.exit("fit_ephemeris.py: --year takes a year or a range of years from %d to %d\n%s"
                     % (FIRST_YEAR, LAST_YEAR, __doc__))
        args = args[2:]
    if len(args) > 1 or (args and args[0].startswith("-")):
        sys.exit(__doc__)

    if years is None:
        out = args[0] if args else os.path.join(here, "..", "ephemeris")
        span = Span(BUILT_IN_YEAR)
        de200, fitted = fit_edition(span)
        total = sum(len(b) for blocks in fitted.values() for b in blocks)
        write_built_in(out, span, fitted)
        print("Wrote %d coefficients to %s" % (total, os.path.normpath(out)))
        print()
        report(de200, span, fitted)
        return

    built_in_out = args[0] if args else os.path.join(here, "..", "ephemeris")
    editions_out = args[0] if args else os.path.join(here, "..", "editions")
    results = []
    tables = {}
    for year in years:
        span = Span(year)
        de200, fitted = fit_edition(span)
        rows = measure(de200, span, fitted)
        results.append((span, rows))
        tables[year] = (span, fitted)
        print("%d: largest full-DE200 %.3e, full-reduced %.3e" % (
            year, max(r[4] for r in rows if not is_velocity(r[1])),
            max(r[5] for r in rows if not is_velocity(r[1]))), file=sys.stderr)
    found = [f for span, rows in results for f in failures(span, rows)]
    lines = summary_report(results)
    for span, rows in results:
        lines += edition_report(span, rows)
    if found:
        print("\n".join(lines))
        sys.exit("fit_ephemeris.py: series outside their bounds, nothing written:\n  " +
                 "\n  ".join(found))
    for year, (span, fitted) in tables.items():
        if year == BUILT_IN_YEAR:
            write_built_in(built_in_out, span, fitted)
        else:
            write_edition(os.path.join(editions_out, "ephemeris_%d.cpp" % year), span, fitted)
    write_index(os.path.join(editions_out, "edition_tables.cpp"))
    with open(os.path.join(editions_out, "fit_report.txt"), "w", encoding="ascii",
              newline="\n") as f:
        f.write("Generated by tools/fit_ephemeris.py --year %d-%d from JPL DE200.\n\n" % (
            years[0], years[-1]))
        f.write("\n".join(lines))
    print("\n".join(lines))


if __name__ == "__main__":
    main()
