#!/usr/bin/env python3
"""A 10,000-line table of the Moon's apparent places written with --csv: the file loads with
Python's csv module, every row has every field filled, the numbers read as numbers, the
instants are start + k * step, and writing the file costs under 20 % of the run: what the run
with --csv does beyond the same run without it is under a fifth of the run with it. The cost is
measured as the instructions the whole run executes, counted by valgrind's callgrind, which no
other work on the machine can disturb; without valgrind, by the least wall times of interleaved
runs, in one of up to five rounds.

Usage: csv_moon_table.py ZENV87 FOLDER [--no-timing]"""
import csv
import os
import re
import shutil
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


def instructions(command):
    """Instructions executed by one whole run, as callgrind counts them."""
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"]
                          + command, input=SCRIPT, stdout=subprocess.DEVNULL,
                          stderr=subprocess.PIPE, check=True)
    return int(re.search(rb"Collected : (\d+)", done.stderr).group(1))


def cost_share(plain, with_csv):
    """The part of the run with --csv that the file takes."""
    return (with_csv - plain) / with_csv


def instruction_cost(exe, path):
    """Share of a run's instructions that writing the CSV file takes."""
    plain = instructions([exe])
    with_csv = instructions([exe, "--csv", path])
    os.remove(path)
    print(f"instructions: {plain} without --csv, {with_csv} with it "
          f"(the file {100.0 * (with_csv - plain) / with_csv:.1f} % of the run)")
    assert cost_share(plain, with_csv) < 0.2, "writing the CSV file costs 20 % or more of the run"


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
    if shutil.which("valgrind"):
        instruction_cost(exe, path)
        return
    # Other work on the machine only adds time: a round of runs whose least times show a share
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
                  f"(the file {100.0 * cost_share(a, b):.1f} % of the run)")
        if cost_share(min(plain), min(with_csv)) < 0.2:
            break
    for leftover in os.listdir(folder):
        if leftover.startswith("csv_moon_table.csv"):
            os.remove(os.path.join(folder, leftover))
    assert cost_share(min(plain), min(with_csv)) < 0.2, \
        "writing the CSV file costs 20 % or more of the run"

if __name__ == "__main__":
    main()
