#!/usr/bin/env python3
"""Every table of a run that uses every command, written with --csv DIR, loads as written:
numpy's genfromtxt(names=True) and pandas' read_csv read each file whole with its header, each
file has the columns its header names, the numeric columns read as numbers, and no field says
"nan" or "inf". The same folder taken again by a second run holds that run's files only.
Skips (status 77) where neither numpy nor pandas is installed.

Usage: csv_tables_load.py ZENV87 FOLDER"""
import csv
import os
import re
import shutil
import subprocess
import sys

try:
    import numpy
except ImportError:
    numpy = None
try:
    import pandas
except ImportError:
    pandas = None

# Every command once at least: the four kinds of places, both physical tables (a planet and the
# Moon), sidereal times with Continue, a catalog listing, rise and set at an eastern place (a
# first line of the previous transit) and in the polar night, navigation of one object and of
# the whole sky, the daily configuration, and the defaults.
SCRIPT = "".join([
    "1\n1\nMARS\n870601\n1\n3\nC\nN\nSIRIUS\n870601\n1\n2\nM\n",
    "1\n3\nVENUS\n870101\n30\n3\nM\n1\n4\nSUN\n870101\n30\n3\nM\n",
    "2\nJUPITER\n870301\n10\n3\nR\nN\nJUPITER\n870301\n10\n3\nI\nN\nMOON\n870301\n1\n3\nI\nM\n",
    "3\n2446800.5\n0.25\n3\n-75\nC\nM\n",
    "8\nN\n870315,1,5,-70,40\nY\n",
    "5\nMOON\n870101\n4\n139.7\n35.7\nN\nSUN\n871215\n3\n20\n80\nM\n",
    "6\nALL\n870315\n-75\n40\nN\nVENUS\n870315.18\n-75\n40\nM\n",
    "7\n870329.12\nN\n871216\nM\n",
    "4\n4\nY\n",
    "Q\n",
])

FILES = [
    "001-position-apparent-mars.csv",
    "002-position-apparent-sirius.csv",
    "003-position-heliocentric-venus.csv",
    "004-position-barycentric-sun.csv",
    "005-physical-ephemeris-rotation-jupiter.csv",
    "006-physical-ephemeris-illumination-jupiter.csv",
    "007-physical-ephemeris-illumination-moon.csv",
    "008-sidereal-times.csv",
    "009-rise-set-transit-moon.csv",
    "010-rise-set-transit-sun.csv",
    "011-navigation-all.csv",
    "012-navigation-venus.csv",
    "013-daily-configuration.csv",
    "014-daily-configuration.csv",
    "015-catalog-definition-messier-cat.csv",
]

# The columns of words; every other column after the first five holds numbers.
WORDS = {"command", "table", "object", "time_scale", "name_2", "name_3", "rise_status",
         "transit_side", "set_status", "direction", "moon_phase"}


def run(exe, tables):
    done = subprocess.run([exe, "--csv", tables], input=SCRIPT.encode(), stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, check=False)
    assert done.returncode == 0 and done.stderr == b"", (done.returncode, done.stderr)
    assert sorted(os.listdir(tables)) == FILES, sorted(os.listdir(tables))


def check_text(path):
    """The header and the rows: one header row, as many fields in each row as it names, no
    "nan" or "inf", and a number in every filled field of a numeric column."""
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, strict=True))
    header = rows[0]
    assert len(rows) > 1, path
    for row in rows[1:]:
        assert len(row) == len(header), (path, row)
        for name, field in zip(header, row):
            assert not re.search(r"nan|inf", field, re.IGNORECASE) or name == "object", \
                (path, name, field)
            if name not in WORDS and field != "":
                float(field)
    return header, len(rows) - 1


def check_numpy(path, header, count):
    for dtype in (float, None):  # the default, and each column's own type
        table = numpy.genfromtxt(path, delimiter=",", names=True, dtype=dtype, encoding="utf-8")
        table = numpy.atleast_1d(table)
        assert list(table.dtype.names) == header, (path, table.dtype.names)
        assert len(table) == count, (path, len(table))


def check_pandas(path, header, count):
    table = pandas.read_csv(path)
    assert list(table.columns) == header, (path, list(table.columns))
    assert len(table) == count, (path, len(table))
    for name in header:
        if name not in WORDS:
            assert pandas.api.types.is_numeric_dtype(table[name]), (path, name, table[name].dtype)


def main():
    if numpy is None and pandas is None:
        print("neither numpy nor pandas is installed (Debian: python3-numpy, python3-pandas): "
              "the CSV files are not loaded")
        return 77
    for name, module in (("numpy", numpy), ("pandas", pandas)):
        print(f"{name}: {module.__version__ if module else 'not installed, not used'}")
    exe, tables = sys.argv[1], sys.argv[2]
    shutil.rmtree(tables, ignore_errors=True)
    for _ in range(2):  # the second run takes the folder of the first
        run(exe, tables)
        for name in FILES:
            path = os.path.join(tables, name)
            header, count = check_text(path)
            if numpy is not None:
                check_numpy(path, header, count)
            if pandas is not None:
                check_pandas(path, header, count)
    shutil.rmtree(tables)
    print(f"{len(FILES)} files loaded")
    return 0


if __name__ == "__main__":
    sys.exit(main())
