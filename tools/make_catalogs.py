#!/usr/bin/python3
"""Writes the almanac's built-in star catalog (catalog/builtin_catalog.cpp) and the supplied
catalog files (data/STAR1.CAT, data/RADIO1.CAT, data/MESSIER.CAT).

Usage: /usr/bin/python3 tools/make_catalogs.py [output-folder]
(default: catalog/builtin_catalog.cpp and data/ beside tools/; with a folder, all four files go
there). Running it again rewrites the same bytes.
Sources (Debian packages): swe-basic-data (sefstars.txt), casacore-data-sources (the ICRF2 table
Sources, read with python3-casacore), kstars-data (OpenNGC.kscat, an SQLite database).

Catalog files are sequences of 68-byte little-endian records: a header (record count as 8
characters, 60 characters of identification), then per object three 8-character names, right
ascension (h), declination (deg), proper motion in right ascension (s of time per Julian century,
not multiplied by cos dec), in declination (arcsec per century) as doubles, and parallax
(arcsec), radial velocity (km/s) and visual magnitude as singles. Places are for the mean
equator and equinox of J2000.0.
"""

import math
import os
import re
import sqlite3
import struct
import sys

SEFSTARS = "/usr/share/libswe/ephe/sefstars.txt"
RADIO_TABLE = "/usr/share/casacore/data/ephemerides/Sources"
OPENNGC = "/usr/share/kstars/OpenNGC.kscat"

# The 200 built-in stars, slot by slot: Bayer designation, proper name (cut to 8), Durchmusterung
# zone and number. The third name is the key to the star's line in sefstars.txt.
BUILTIN_NAMES = [
    ('ALP  AND', 'ALPHERAT', '+28    4'),
    ('ALP  PHE', 'ANKAA   ', '-42  116'),
    ('ALP  CAS', 'SCHEDAR ', '+55  139'),
    ('BET  CET', 'DIPHDA  ', '-18  115'),
    ('ALP  ERI', 'ACHERNAR', '-57  334'),
    ('ALP  ARI', 'HAMAL   ', '+22  306'),
    ('THE1 ERI', 'ACAMAR  ', '-40  771'),
    ('ALP  CET', 'MENKAR  ', '+ 3  419'),
    ('ALP  PER', 'MIRFAK  ', '+49  917'),
    ('ALP  TAU', 'ALDEBARA', '+16  629'),
    ('BET  ORI', 'RIGEL   ', '- 8 1063'),
    ('ALP  AUR', 'CAPELLA ', '+45 1077'),
    ('GAM  ORI', 'BELLATRI', '+ 6  919'),
    ('BET  TAU', 'ELNATH  ', '+28  795'),
    ('EPS  ORI', 'ALNILAM ', '- 1  969'),
    ('ALP  ORI', 'BETELGEU', '+ 7 1055'),
    ('ALP  CAR', 'CANOPUS ', '-52  914'),
    ('ALP  CMA', 'SIRIUS  ', '-16 1591'),
    ('EPS  CMA', 'ADHARA  ', '-28 3666'),
    ('ALP  CMI', 'PROCYON ', '+ 5 1739'),
    ('BET  GEM', 'POLLUX  ', '+28 1463'),
    ('EPS  CAR', 'AVIOR   ', '-59 1032'),
    ('LAM  VEL', 'SUHAIL  ', '-42 4990'),
    ('BET  CAR', 'MIAPLACI', '-69 1023'),
    ('ALP  HYA', 'ALPHARD ', '- 8 2680'),
    ('ALP  LEO', 'REGULUS ', '+12 2149'),
    ('ALP  UMA', 'DUBHE   ', '+62 1161'),
    ('BET  LEO', 'DENEBOLA', '+15 2383'),
    ('GAM  CRV', 'GIENAH  ', '-16 3424'),
    ('ALP1 CRU', 'ACRUX   ', '-62 2745'),
    ('GAM  CRU', 'GACRUX  ', '-56 5272'),
    ('EPS  UMA', 'ALIOTH  ', '+56 1627'),
    ('ALP  VIR', 'SPICA   ', '-10 3672'),
    ('ETA  UMA', 'ALKAID  ', '+50 2027'),
    ('BET  CEN', 'HADAR   ', '-59 5365'),
    ('THE  CEN', 'MENKENT ', '-35 9260'),
    ('ALP  BOO', 'ARCTURUS', '+19 2777'),
    ('ALP  CEN', 'RIGEL KE', '-60 5483'),
    ('ALP2 LIB', 'ZUBENELG', '-15 3966'),
    ('BET  UMI', 'KOCHAB  ', '+74  595'),
    ('ALP  CRB', 'ALPHECCA', '+27 2512'),
    ('ALP  SCO', 'ANTARES ', '-2611359'),
    ('ALP  TRA', 'ATRIA   ', '-68 2822'),
    ('ETA  OPH', 'SABIK   ', '-15 4467'),
    ('LAM  SCO', 'SHAULA  ', '-3711673'),
    ('ALP  OPH', 'RASALHAG', '+12 3252'),
    ('GAM  DRA', 'ELTANIN ', '+51 2282'),
    ('EPS  SGR', 'KAUS AUS', '-3412784'),
    ('ALP  LYR', 'VEGA    ', '+38 3238'),
    ('SIG  SGR', 'NUNKI   ', '-2613595'),
    ('ALP  AQL', 'ALTAIR  ', '+ 8 4236'),
    ('ALP  PAV', 'PEACOCK ', '-57 9674'),
    ('ALP  CYG', 'DENEB   ', '+44 3541'),
    ('EPS  PEG', 'ENIF    ', '+ 9 4891'),
    ('ALP  GRU', "AL NA'IR", '-4714063'),
    ('ALP  PSA', 'FOMALHAU', '-3019370'),
    ('ALP  PEG', 'MARKAB  ', '+14 4926'),
    ('BET  CRU', 'MIMOSA  ', '-59 4451'),
    ('GAM2 VEL', 'AL SUHAI', '-46 3847'),
    ('GAM  GEM', 'ALHENA  ', '+16 1223'),
    ('DEL  CMA', 'WEZEN   ', '-26 3916'),
    ('BET  CMA', 'MIRZAM  ', '-17 1467'),
    ('ALP  GEM', 'CASTOR  ', '+32 1581'),
    ('THE  SCO', 'SARGAS  ', '-4212312'),
    ('BET  AUR', 'MENKALIN', '+44 1328'),
    ('ALP  UMI', 'POLARIS ', '+88    8'),
    ('BET  PER', 'ALGOL   ', '+40  673'),
    ('KAP  ORI', 'SAIPH   ', '- 9 1235'),
    ('BET  GRU', '        ', '-4714308'),
    ('IOT  CAR', '        ', '-58 1465'),
    ('ZET  PUP', '        ', '-39 3939'),
    ('GAM1 AND', 'ALMAAK  ', '+41  395'),
    ('GAM  CYG', '        ', '+39 4159'),
    ('EPS  SCO', '        ', '-3411285'),
    ('BET  AND', 'MIRACH  ', '+34  198'),
    ('ZET  UMA', 'MIZAR   ', '+55 1598'),
    ('BET  CAS', 'CAPH    ', '+58    3'),
    ('ETA  CMA', '        ', '-29 4328'),
    ('BET  UMA', 'MERAK   ', '+57 1302'),
    ('DEL  ORI', 'MINTAKA ', '- 0  983'),
    ('KAP  SCO', '        ', '-3812137'),
    ('GAM  UMA', 'PHECDA  ', '+54 1475'),
    ('DEL  SCO', 'DSCHUBBA', '-22 4068'),
    ('EPS  CEN', '        ', '-52 6655'),
    ('DEL  LEO', 'ZOSMA   ', '+21 2298'),
    ('ALP  CEP', 'ALDERAMI', '+61 2111'),
    ('BET  PEG', 'SCHEAT  ', '+27 4480'),
    ('KAP  VEL', '        ', '-54 2219'),
    ('EPS  CYG', '        ', '+33 4018'),
    ('ETA  CEN', '        ', '-41 8917'),
    ('ALP  LEP', 'ARNEB   ', '-17 1166'),
    ('ZET  OPH', '        ', '-10 4350'),
    ('BET  ARI', 'SHERATAN', '+20  306'),
    ('PI   PUP', '        ', '-36 3489'),
    ('BET  LIB', '        ', '- 8 3935'),
    ('ALP  COL', 'PHACT   ', '-34 2375'),
    ('ALP  SER', 'UNUKALHA', '+ 6 3088'),
    ('GAM  CAS', '        ', '+59  144'),
    ('DEL  CAS', 'RUCHBAH ', '+59  248'),
    ('ETA  BOO', '        ', '+19 2725'),
    ('BET  ARA', '        ', '-55 8100'),
    ('UPS  SCO', '        ', '-3711638'),
    ('GAM  AQL', 'TARAZED ', '+10 4043'),
    ('BET  LUP', '        ', '-42 9853'),
    ('BET  HER', '        ', '+21 2934'),
    ('TAU  PUP', '        ', '-50 2415'),
    ('BET  CRV', '        ', '-22 3401'),
    ('DEL  SGR', '        ', '-2914834'),
    ('GAM  PEG', 'ALGENIB ', '+14   14'),
    ('RHO  PUP', '        ', '-23 6828'),
    ('DEL  CEN', '        ', '-50 6697'),
    ('IOT  ORI', '        ', '- 6 1241'),
    ('ALP  LUP', '        ', '-46 9501'),
    ('BET  HYI', '        ', '-77   16'),
    ('IOT  AUR', '        ', '+32  855'),
    ('ALP2 CVN', 'COR CARO', '+39 2580'),
    ('BET1 SCO', 'GRAFFIAS', '-19 4307'),
    ('ZET  PER', '        ', '+31  666'),
    ('IOT  CEN', '        ', '-36 8497'),
    ('TAU  SCO', '        ', '-2711015'),
    ('ALP  TUC', '        ', '-60 7561'),
    ('BET  ERI', 'CURSA   ', '- 5 1162'),
    ('ALP  MUS', '        ', '-68 1702'),
    ('BET  OPH', '        ', '+ 4 3489'),
    ('LAM  SGR', '        ', '-2513149'),
    ('EPS  VIR', 'VINDEMIA', '+11 2529'),
    ('ETA  TAU', 'ALCYONE ', '+23  541'),
    ('EPS  PER', '        ', '+39  895'),
    ('BET  LEP', 'NIHAL   ', '-20 1096'),
    ('ALP  ARA', '        ', '-4911511'),
    ('DEL  CAP', '        ', '-16 5943'),
    ('BET  DRA', '        ', '+52 2065'),
    ('ZET  TAU', '        ', '+21  908'),
    ('GAM  BOO', '        ', '+38 2565'),
    ('PI   SCO', '        ', '-2511228'),
    ('ALP  HYI', '        ', '-62  162'),
    ('ZET  AQL', '        ', '+13 3899'),
    ('PI   SGR', '        ', '-21 5275'),
    ('THE  CAR', '        ', '-63 1599'),
    ('DEL  OPH', '        ', '- 3 3903'),
    ('        ', '        ', '-56 2270'),
    ('BET  TRA', '        ', '-63 3723'),
    ('ZET  CEN', '        ', '-46 8949'),
    ('GAM  TRA', '        ', '-68 2383'),
    ('ZET  ARA', '        ', '-55 7766'),
    ('GAM2 SGR', '        ', '-3015215'),
    ('BET  AQR', 'SADALSUU', '- 6 5770'),
    ('BET  TRI', '        ', '+34  381'),
    ('GAM  PER', '        ', '+52  654'),
    ('DEL  CRU', '        ', '-58 4189'),
    ('BET  CMI', '        ', '+ 8 1774'),
    ('MU 1 SCO', '        ', '-3711033'),
    ('DEL  PER', '        ', '+47  876'),
    ('EPS  AUR', '        ', '+43 1166'),
    ('ZET  CMA', '        ', '-30 3038'),
    ('SIG  SCO', '        ', '-2511485'),
    ('ETA  PEG', '        ', '+29 4741'),
    ('DEL  CRV', '        ', '-15 3482'),
    ('OMI2 CMA', '        ', '-23 4797'),
    ('IOT  UMA', '        ', '+48 1707'),
    ('EPS  LEO', '        ', '+24 2129'),
    ('GAM  UMI', '        ', '+72  679'),
    ('IOT1 SCO', '        ', '-4011838'),
    ('PSI  UMA', '        ', '+45 1897'),
    ('DEL  HER', '        ', '+25 3221'),
    ('ETA  SGR', '        ', '-3612423'),
    ('GAM  GRU', '        ', '-3714536'),
    ('GAM  HYI', '        ', '-74  276'),
    ('NU   PUP', '        ', '-43 2576'),
    ('EPS  GEM', '        ', '+25 1406'),
    ('GAM  ERI', 'ZAURAK  ', '-13  781'),
    ('MU   GEM', '        ', '+22 1304'),
    ('ALP  AQR', 'SADALMEL', '- 1 4246'),
    ('MU   UMA', '        ', '+42 2115'),
    ('EPS  CRV', '        ', '-21 3487'),
    ('ALP  IND', '        ', '-4713477'),
    ('BET  COL', '        ', '-35 2546'),
    ('ZET  DRA', '        ', '+65 1170'),
    ('DEL  DRA', '        ', '+67 1129'),
    ('BET1 CYG', 'ALBIREO ', '+27 3410'),
    ('        ', '        ', '-3711907'),
    ('BET  CAP', '        ', '-15 5629'),
    ('THE  UMA', '        ', '+52 1401'),
    ('ETA  AUR', '        ', '+41 1058'),
    ('SIG  PUP', '        ', '-43 3260'),
    ('EPS  LEP', '        ', '-22 1000'),
    ('RHO  PER', '        ', '+38  630'),
    ('MU   LEP', '        ', '-16 1072'),
    ('ALP  PIC', '        ', '-61  720'),
    ('ZET  HYA', '        ', '+ 6 2060'),
    ('ALP  LYN', '        ', '+35 1979'),
    ('PHI  SGR', '        ', '-2713170'),
    ('GAM  LYR', '        ', '+32 3286'),
    ('PI 3 ORI', '        ', '+ 6  762'),
    ('NU   HYA', '        ', '-15 3138'),
    ('MU   CEN', '        ', '-41 8172'),
    ('GAM  HYA', '        ', '-22 3554'),
    ('BET  CEP', '        ', '+69 1173'),
    ('LAM  CEN', '        ', '-62 2127'),
    ('EPS  OPH', '        ', '- 4 4086'),
]

# The five stars whose values are fixed as the almanac prints them: right ascension (h),
# declination (deg), proper motions (s/century, arcsec/century), parallax (arcsec), radial
# velocity (km/s), magnitude. Kept as decimal texts so that the C++ constants read the same.
FIXED_ROWS = {
    1: ("0.139799139", "29.09045278", "1.0556", "-16.269", "0.024", "-12.0", "2.15"),
    18: ("6.7524729166", "-16.716177779", "-3.8115", "-120.81", "0.3751", "-7.6", "-1.58"),
    38: ("14.6600519721", "-60.835386669", "-49.5056", "69.934", "0.7516", "-22.2", "0.33"),
    66: ("2.5305036111", "89.264072502", "21.7271", "-1.571", "0.007", "-17.0", "2.12"),
    196: ("13.8269456668", "-42.473828056", "-0.1959", "-2.263", "0.0", "9.0", "3.32"),
}

# N Velorum (HIP 46701, slot 141) is not in sefstars.txt: Hipparcos values, ICRS, J2000.0, in the
# file's units (RA h m s, Dec d m s, mas/yr with cos dec, km/s, mas, V).
N_VELORUM = dict(ra=(9, 31, 13.31891), dec=(-1, 57, 2, 3.7578), pmra=-32.54, pmdec=5.87,
                 rv=-13.9, plx=13.65, mag=3.16)

# Frame bias, ICRS to the mean equator and equinox of J2000.0: v_J2000 = B v_ICRS.
BIAS = (
    (0.99999999999999423, -7.0782797441991980e-08, 8.0562171469761338e-08),
    (7.0782794778573375e-08, 0.99999999999999689, 3.3060414542221364e-08),
    (-8.0562173809869717e-08, -3.3060408839805517e-08, 0.99999999999999623),
)

GREEK = {
    "al": "ALP", "be": "BET", "ga": "GAM", "de": "DEL", "ep": "EPS", "ze": "ZET", "et": "ETA",
    "th": "THE", "io": "IOT", "ka": "KAP", "la": "LAM", "mu": "MU", "nu": "NU", "xi": "XI",
    "omi": "OMI", "pi": "PI", "rh": "RHO", "si": "SIG", "ta": "TAU", "up": "UPS", "ph": "PHI",
    "ch": "CHI", "ps": "PSI", "ome": "OME",
}

RECORD = struct.Struct("<8s8s8sddddfff")
assert RECORD.size == 68


def rotate(m, v):
    return tuple(sum(m[i][k] * v[k] for k in range(3)) for i in range(3))


def icrs_to_j2000(ra_hours, dec_degrees, pmra_cosdec, pmdec):
    """Rotates a place and its proper motion (mas/yr, the first times cos dec) by the frame bias;
    returns RA (h), Dec (deg), pm RA (s of time per century), pm Dec (arcsec per century)."""
    a = math.radians(ra_hours * 15.0)
    d = math.radians(dec_degrees)
    p = (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))
    east = (-math.sin(a), math.cos(a), 0.0)
    north = (-math.sin(d) * math.cos(a), -math.sin(d) * math.sin(a), math.cos(d))
    v = tuple(pmra_cosdec * east[i] + pmdec * north[i] for i in range(3))
    p = rotate(BIAS, p)
    v = rotate(BIAS, v)
    a = math.atan2(p[1], p[0]) % (2.0 * math.pi)
    d = math.atan2(p[2], math.hypot(p[0], p[1]))
    east = (-math.sin(a), math.cos(a), 0.0)
    north = (-math.sin(d) * math.cos(a), -math.sin(d) * math.sin(a), math.cos(d))
    mu_a = sum(v[i] * east[i] for i in range(3))
    mu_d = sum(v[i] * north[i] for i in range(3))
    return (math.degrees(a) / 15.0, math.degrees(d), mu_a / (150.0 * math.cos(d)), mu_d / 10.0)


def sexagesimal(sign_text, whole, minutes, seconds):
    value = abs(float(whole)) + float(minutes) / 60.0 + float(seconds) / 3600.0
    return -value if sign_text.strip().startswith("-") else value


def bayer_name(nomenclature):
    """alTau -> 'ALP  TAU', ga-1And -> 'GAM1 AND', 14And -> '14   AND', HR4609 -> 'HR4609'."""
    m = re.fullmatch(r"([a-z]+)(?:-(\d))?([A-Z][A-Za-z]{2})", nomenclature)
    if m and m.group(1) in GREEK:
        return "%-3s%-1s %s" % (GREEK[m.group(1)], m.group(2) or "", m.group(3).upper())
    m = re.fullmatch(r"(\d+|[a-zA-Z])_?([A-Z][A-Za-z]{2})", nomenclature)
    if m:
        return "%-5s%s" % (m.group(1).upper(), m.group(2).upper())
    return nomenclature.upper()[:8]


def text8(text):
    text = "".join(c if " " <= c < "\x7f" else "?" for c in text)
    return text[:8].ljust(8)


def dm_name(zone_text, number_text):
    zone, number = abs(int(zone_text)), int(number_text)
    if zone == 0 and number == 0:
        return ""
    return "%s%2d%5d" % ("-" if zone_text.strip().startswith("-") else "+", zone, number)


def read_sefstars():
    rows = []
    with open(SEFSTARS, encoding="ascii") as f:
        for line_number, line in enumerate(f, 1):
            if line.startswith("#") or not line.strip():
                continue
            fields = [x.strip() for x in line.split("#")[0].split(",")]
            if len(fields) != 16:
                sys.exit("%s:%d: %d fields" % (SEFSTARS, line_number, len(fields)))
            rows.append(dict(
                line=line_number, name=fields[0], nomenclature=fields[1], equinox=fields[2],
                ra=sexagesimal("+", *fields[3:6]), dec=sexagesimal(*fields[6:7], *fields[6:9]),
                pmra=float(fields[9]), pmdec=float(fields[10]), rv=float(fields[11]),
                plx=float(fields[12]), mag=float(fields[13]), dm=dm_name(fields[14], fields[15])))
    return rows


def dm_key(dm):
    return (dm[0], int(dm[1:3]), int(dm[3:]))


def star_values(row):
    """The catalog numbers of a sefstars.txt row, in the almanac's units and frame."""
    ra, dec, pm_ra, pm_dec = icrs_to_j2000(row["ra"], row["dec"], row["pmra"], row["pmdec"])
    # A negative measured parallax (theta1 Orionis) says only that the star is far: 0.
    return [ra, dec, pm_ra, pm_dec, max(row["plx"], 0.0) / 1000.0, row["rv"], row["mag"]]


def builtin_rows(rows):
    """The sefstars.txt row of each built-in slot (None for N Velorum)."""
    by_dm = {}
    for row in rows:
        if row["dm"]:
            by_dm.setdefault(dm_key(row["dm"]), []).append(row)
    chosen = []
    for slot, (name_1, _, name_3) in enumerate(BUILTIN_NAMES, 1):
        if slot == 141:
            chosen.append(None)
            continue
        if slot == 181:
            candidates = [r for r in rows if r["nomenclature"] == "HR6630"]
        else:
            candidates = by_dm.get(dm_key(name_3), [])
        # A DM number shared by two stars in the file: the one whose Bayer designation agrees.
        agreeing = [r for r in candidates if bayer_name(r["nomenclature"]) == name_1]
        candidates = agreeing or candidates
        if not candidates:
            sys.exit("slot %d (%s) not found" % (slot, name_3))
        chosen.append(candidates[0])
    return chosen


def n_velorum_row():
    v = N_VELORUM
    return dict(ra=v["ra"][0] + v["ra"][1] / 60.0 + v["ra"][2] / 3600.0,
                dec=v["dec"][0] * (v["dec"][1] + v["dec"][2] / 60.0 + v["dec"][3] / 3600.0),
                pmra=v["pmra"], pmdec=v["pmdec"], rv=v["rv"], plx=v["plx"], mag=v["mag"],
                name="", nomenclature="", dm="-56 2270")


def float32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def float_literal(x):
    """Shortest decimal text that reads back as the single-precision value of x."""
    f = float32(x)
    for digits in range(1, 10):
        text = "%.*g" % (digits, f)
        if float32(float(text)) == f:
            break
    return (text if re.search(r"[.e]", text) else text + ".0") + "f"


def unit_vector(ra_hours, dec_degrees):
    a, d = math.radians(ra_hours * 15.0), math.radians(dec_degrees)
    return (math.cos(d) * math.cos(a), math.cos(d) * math.sin(a), math.sin(d))


def same_place(u, v, arcsec=2.0):
    return sum(u[i] * v[i] for i in range(3)) > math.cos(math.radians(arcsec / 3600.0))


def is_star(row):
    if row["equinox"] != "ICRS" or row["mag"] >= 900.0:
        return False
    if re.fullmatch(r"(M|NGC|IC|ACO)\d+", row["nomenclature"]):
        return False
    numbers = (row["pmra"], row["pmdec"], row["rv"], row["plx"], row["mag"])
    return any(x != 0.0 for x in numbers)


def builtin_catalog(rows):
    """Names (three 8-character texts), C++ literals and values of the 200 built-in stars."""
    stars = []
    for slot, row in enumerate(builtin_rows(rows), 1):
        names = BUILTIN_NAMES[slot - 1]
        if slot in FIXED_ROWS:
            texts = FIXED_ROWS[slot]
            values = [float(t) for t in texts]
            literals = list(texts[:4]) + [float_literal(float(t)) for t in texts[4:]]
        else:
            values = star_values(row if row is not None else n_velorum_row())
            literals = [repr(x) for x in values[:4]] + [float_literal(x) for x in values[4:]]
        stars.append((names, literals, values, row if row is not None else n_velorum_row()))
    return stars


def star_file_records(rows, stars):
    """The records of STAR1.CAT: the built-in stars, then the other distinct stars of the file."""
    records = [(names, values) for names, _, values, _ in stars]
    places = [unit_vector(row["ra"], row["dec"]) for _, _, _, row in stars]
    used_dm = {n[2] for n, _, _, _ in stars}
    groups = []  # [place, first row, proper name]
    for row in rows:
        if not is_star(row):
            continue
        place = unit_vector(row["ra"], row["dec"])
        if any(same_place(place, p) for p in places):
            continue
        for group in groups:
            if same_place(place, group[0]):
                if not group[2]:
                    group[2] = row["name"]
                break
        else:
            groups.append([place, row, row["name"]])
    for _, row, proper_name in groups:
        dm = text8(row["dm"]) if row["dm"] and text8(row["dm"]) not in used_dm else text8("")
        used_dm.add(dm)
        names = (text8(bayer_name(row["nomenclature"])), text8(proper_name.upper()), dm)
        records.append((names, star_values(row)))
    return records


def radio_records():
    from casacore.tables import table
    t = table(RADIO_TABLE, ack=False)
    records = []
    for name, long_deg, lat_deg in zip(t.getcol("Name"), t.getcol("Long"), t.getcol("Lat")):
        # Name: Jhhmmss.s+ddmmss. Short form Jhhmm+dd, right ascension part, declination part.
        assert re.fullmatch(r"J\d{6}\.\d[+-]\d{6}", name), name
        ra, dec, _, _ = icrs_to_j2000((long_deg % 360.0) / 15.0, lat_deg, 0.0, 0.0)
        names = (text8(name[:5] + name[9:12]), text8(name[:7]), text8(name[9:]))
        records.append((names, [ra, dec, 0.0, 0.0, 0.0, 0.0, 0.0]))
    return records


DESIGNATION = re.compile(r"(M|NGC|IC|PGC|UGC|MCG|ESO|Mel|Cr|Col|Tr|Sh2|LBN|Ced|vdB|RCW|Gum)[ -]*\d")


def messier_records():
    db = sqlite3.connect("file:%s?mode=ro" % OPENNGC, uri=True)
    objects = {}
    for name, long_name, ra, dec, mag in db.execute(
            "select name, long_name, ra, dec, magnitude from cat order by name"):
        others = [x.strip() for x in (long_name or "").split(",") if x.strip()]
        for text in [name] + others:
            m = re.fullmatch(r"M\s*(\d+)", text)
            if m:
                objects.setdefault(int(m.group(1)), []).append((name, others, ra, dec, mag))
    records = []
    for number in range(1, 111):
        if len(objects.get(number, [])) != 1:
            sys.exit("Messier %d: %d objects" % (number, len(objects.get(number, []))))
        name, others, ra, dec, mag = objects[number][0]
        common = [x for x in others if not DESIGNATION.match(x)]
        catalog_names = [x for x in [name] + others if re.fullmatch(r"(NGC|IC) \d+[A-Z]?", x)]
        ra_j2000, dec_j2000, _, _ = icrs_to_j2000(ra / 15.0, dec, 0.0, 0.0)
        names = (text8("M%d" % number), text8(common[0].upper() if common else ""),
                 text8(catalog_names[0] if catalog_names else ""))
        records.append((names, [ra_j2000, dec_j2000, 0.0, 0.0, 0.0, 0.0, mag or 0.0]))
    return records


def prefix_count(typed, keyword):
    """How many non-blank characters of typed match successive characters of keyword, keyword
    blanks skipped (the almanac's prefix rule, upper-case texts only)."""
    count, j = 0, 0
    for c in typed:
        if c == " ":
            continue
        while True:
            if j >= 8:
                return count
            k = keyword[j]
            j += 1
            if k == c:
                count += 1
                break
            if k != " ":
                return count
    return count


def check_names(label, records):
    """Reports names that a user typing them in full would not find (an earlier object wins)."""
    bodies = ["SUN", "MOON", "VENUS", "JUPITER", "SATURN", "MERCURY", "MARS", "URANUS", "NEPTUNE",
              "PLUTO", "EARTH"]
    for k, (names, _) in enumerate(records):
        for typed in names:
            length = len(typed.replace(" ", ""))
            if length == 0:
                continue
            if any(prefix_count(typed, b.ljust(8)) == length for b in bodies):
                print("%s: %r finds a body" % (label, typed))
                continue
            for other, _ in records[:k]:
                if any(prefix_count(typed, n) == length for n in other):
                    print("%s: %r (record %d) finds %r first" % (label, typed, k + 1, other))
                    break


def write_catalog_file(path, identification, records):
    assert len(identification) <= 60 and len(records) <= 32767
    with open(path, "wb") as f:
        f.write(("%8d" % len(records)).encode("ascii") + identification.ljust(60).encode("ascii"))
        for names, values in records:
            assert all(math.isfinite(x) for x in values)
            f.write(RECORD.pack(*(n.encode("ascii") for n in names), *values))


def write_builtin_source(path, stars):
    lines = [
        "// The built-in catalog: 200 bright stars, the 57 navigation stars first (in right",
        "// ascension), then further bright stars by magnitude. Mean places and proper motions for",
        "// the equator and equinox J2000.0 (ICRS values rotated by the frame bias), from the Swiss",
        "// Ephemeris star file sefstars.txt; N Velorum from Hipparcos. Written by",
        "// tools/make_catalogs.py: do not edit.",
        "//",
        "// Columns: names; RA (h), Dec (deg), pm RA (s/century), pm Dec (arcsec/century),",
        "// parallax (arcsec), radial velocity (km/s), visual magnitude.",
        "// clang-format off",
        '#include "catalog/builtin_catalog.h"',
        "",
        "namespace zenv87 {",
        "",
        "const std::array<BuiltinStar, kCatalogSlots> kBuiltinStars = {{",
    ]
    for slot, (names, literals, _, _) in enumerate(stars, 1):
        lines.append('    {"%s", "%s", "%s", %s},  // %d' % (names + (", ".join(literals), slot)))
    lines += ["}};", "", "}  // namespace zenv87", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        sys.exit(__doc__)
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    source_folder = sys.argv[1] if len(sys.argv) == 2 else os.path.join(top, "catalog")
    data_folder = sys.argv[1] if len(sys.argv) == 2 else os.path.join(top, "data")
    rows = read_sefstars()
    stars = builtin_catalog(rows)
    for slot, (names, _, _, row) in enumerate(stars, 1):
        if row["nomenclature"] and bayer_name(row["nomenclature"]) != names[0]:
            print("slot %d: %s is %s in sefstars.txt" % (slot, names[0], row["nomenclature"]))
    write_builtin_source(os.path.join(source_folder, "builtin_catalog.cpp"), stars)
    star_records = star_file_records(rows, stars)
    messier = messier_records()
    check_names("MESSIER.CAT", messier)
    write_catalog_file(os.path.join(data_folder, "STAR1.CAT"),
                       "Stars J2000.0: 200 almanac stars, then Swiss Ephemeris stars",
                       star_records)
    write_catalog_file(os.path.join(data_folder, "RADIO1.CAT"),
                       "ICRF2 radio sources J2000.0 (casacore-data-sources)", radio_records())
    write_catalog_file(os.path.join(data_folder, "MESSIER.CAT"),
                       "Messier objects J2000.0 from OpenNGC (CC-BY-SA-4.0)", messier)
    print("STAR1.CAT %d records, RADIO1.CAT %d, MESSIER.CAT %d" % (
        len(star_records), len(radio_records()), len(messier)))


if __name__ == "__main__":
    main()
