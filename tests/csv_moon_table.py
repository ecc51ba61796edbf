#!/usr/bin/env python3
"""A 10,000-line table of the Moon's apparent places written with --csv: the file loads with
Python's csv module, every row has every field filled, the numbers read as numbers, the
instants are start + k * step, and writing the file costs little of the run's time (the median
and least times of whole runs with and without --csv are printed; the least must differ by
under 20 %, in one of up to five rounds).

Usage: csv_moon_table.py ZENV87 FOLDER [--no-timing]"""
import csv
import os
import statistics
import subprocess
import sys
import time

LINES = 10000
START, STEP = 2446780.0, 0.039
SCRIPT = f"1\n1\nMOON\n{START}\n{STEP}\n{LINES}\nQ\n".encode()


def run_time(command):
    """Seconds of one whole run (the kernel's processor-time counts are too coarse here)."""
    start = time.perf_counter()
    subprocess.run(command, input=SCRIPT, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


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

    os.remove(path)
    if "--no-timing" in sys.argv[3:]:
        return
    # Other work on the machine only adds time: a round of runs whose least times differ by
    # under 20 % shows the cost is under 20 %. Up to five rounds, as a busy machine may
    # disturb one. Each run writes a new file: emptying the file of the run before can wait
    # for the file system to write that one out, which is no cost of the almanac's.
    for round_number in range(5):
        plain, with_csv = [], []
        for k in range(21):  # interleaved, so that a busy machine slows both alike
            plain.append(run_time([exe]))
            with_csv.append(run_time([exe, "--csv", f"{path}.{round_number}.{k}"]))
        for name, pick in (("median", statistics.median), ("least", min)):
            a, b = pick(plain), pick(with_csv)
            print(f"{name} run time: {a:.4f} s without --csv, {b:.4f} s with it "
                  f"({100.0 * (b - a) / a:+.1f} %)")
        if min(with_csv) < 1.2 * min(plain):
            break
    for leftover in os.listdir(folder):
        if leftover.startswith("csv_moon_table.csv"):
            os.remove(os.path.join(folder, leftover))
    assert min(with_csv) < 1.2 * min(plain), "writing the CSV file costs 20 % or more of the run"

if __name__ == "__main__":
    main()
