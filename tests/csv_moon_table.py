#!/usr/bin/env python3
"""A 10,000-line table of the Moon's apparent places written with --csv: the file loads with
Python's csv module, every row has every field filled, the numbers read as numbers, the
instants are start + k * step, and writing the file costs little of the run's time (the median
processor time of runs with and without --csv is printed, and must differ by under 20 %).

Usage: csv_moon_table.py ZENV87 FOLDER [--no-timing]"""
import csv
import os
import resource
import statistics
import subprocess
import sys

LINES = 10000
START, STEP = 2446780.0, 0.039
SCRIPT = f"1\n1\nMOON\n{START}\n{STEP}\n{LINES}\nQ\n".encode()


def processor_time(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(command, input=SCRIPT, stdout=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)


def main():
    exe, folder = sys.argv[1], sys.argv[2]
    path = os.path.join(folder, "csv_moon_table.csv")
    subprocess.run([exe, "--csv", path], input=SCRIPT, stdout=subprocess.DEVNULL, check=True)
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

    if "--no-timing" in sys.argv[3:]:
        os.remove(path)
        return
    plain, with_csv = [], []
    for _ in range(7):
        plain.append(processor_time([exe]))
        with_csv.append(processor_time([exe, "--csv", path]))
    os.remove(path)
    a, b = statistics.median(plain), statistics.median(with_csv)
    print(f"median processor time: {a:.3f} s without --csv, {b:.3f} s with it "
          f"({100.0 * (b - a) / a:+.1f} %)")
    assert b < 1.2 * a, "writing the CSV file costs 20 % or more of the run"


if __name__ == "__main__":
    main()
