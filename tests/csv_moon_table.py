#!/usr/bin/env python3
"""A 10,000-line table of the Moon's apparent places written with --csv DIR: the table's file
loads with Python's csv module, every row has every field filled, the numbers read as
numbers, and the instants are start + k * step. (What writing the file costs is measured by
the benchmark BM_PositionLine_Moon_Csv.)

Usage: csv_moon_table.py ZENV87 FOLDER"""
import csv
import os
import shutil
import subprocess
import sys

LINES = 10000
START, STEP = 2446780.0, 0.039
SCRIPT = f"1\n1\nMOON\n{START}\n{STEP}\n{LINES}\nQ\n".encode()


def main():
    exe, folder = sys.argv[1], sys.argv[2]
    tables = os.path.join(folder, "csv_moon_table")
    shutil.rmtree(tables, ignore_errors=True)
    subprocess.run([exe, "--csv", tables], input=SCRIPT, stdout=subprocess.DEVNULL, check=True)
    assert os.listdir(tables) == ["001-position-apparent-moon.csv"], os.listdir(tables)
    path = os.path.join(tables, "001-position-apparent-moon.csv")
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f, strict=True))
    header = ["command", "table", "object", "jd", "time_scale", "ra_hours", "dec_degrees",
              "distance_au"]
    assert rows[0] == header, rows[0]
    assert len(rows) == LINES + 1, len(rows)
    for k, row in enumerate(rows[1:]):
        assert len(row) == len(header), (k, row)
        assert all(field != "" for field in row), (k, row)
        assert row[:3] == ["position", "apparent", "MOON"] and row[4] == "TDT", (k, row)
        jd, ra, dec, distance = (float(x) for x in (row[3], row[5], row[6], row[7]))
        assert jd == START + k * STEP, (k, row)
        assert 0.0 <= ra < 24.0 and -30.0 < dec < 30.0 and 0.0023 < distance < 0.0028, (k, row)
    shutil.rmtree(tables)


if __name__ == "__main__":
    main()
