#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# revo-calc as a whole process (start, compute, write, exit), each run timed
# from outside: the widest partner search, the widest one-person search (mode
# B, N = 1, about 600,000 lines to a file, streamed: its peak memory too) and a
# chart picture. Prints the median of several runs beside its target and writes
# them for the summary.
set -euo pipefail
cd "$(dirname "$0")/.."
calc=${REVO_CALC:-build-bench/bin/revo-calc}
out=${REVO_BENCH_OUT:-build-bench/results}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$calc" "$work" "$out/bench_cli.json" <<'PY'
import json, os, statistics, subprocess, sys, time

calc, work, result = sys.argv[1], sys.argv[2], sys.argv[3]
runs = 7
cases = [
    # name, arguments, target in ms (None: a figure only)
    ("cli_partner_1000_9999", ["partner", "--birth", "1966-09-29", "--from", "1000-01-01", "--to", "9999-12-31",
                               "-o", f"{work}/partner.txt"], 500),
    ("cli_days_modeB_N1_1000_2989", ["days", "--birth", "1979-04-26", "--from", "1000-01-01", "--to", "2989-12-31",
                                     "--mode", "b", "--at-least", "1", "-o", f"{work}/days.txt"], 150),
    ("cli_days_modeB_N1_gbk", ["days", "--birth", "1979-04-26", "--from", "1000-01-01", "--to", "2989-12-31",
                               "--mode", "b", "--at-least", "1", "--encoding", "gbk", "-o", f"{work}/days-gbk.txt"], None),
    ("cli_chart_png", ["chart", "--birth", "1979-04-26", "--woman-birth", "1981-02-14", "--date", "2006-01-03",
                       "-o", f"{work}/x.png"], 300),
    ("cli_chart_svg", ["chart", "--birth", "1979-04-26", "--woman-birth", "1981-02-14", "--date", "2006-01-03",
                       "-o", f"{work}/x.svg"], None),
    ("cli_chart_pdf_caption", ["chart", "--birth", "1979-04-26", "--woman-birth", "1981-02-14", "--date", "2006-01-03",
                               "--caption", "-o", f"{work}/x.pdf"], None),
    ("cli_help", ["--help"], None),
]
# Peak resident memory targets in MB, by case.
memory_targets = {"cli_days_modeB_N1_1000_2989": 30}
benchmarks = []
for name, args, target in cases:
    times, peaks = [], []
    for _ in range(runs):
        start = time.perf_counter()
        child = subprocess.Popen([calc] + args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(child.pid, 0)
        times.append((time.perf_counter() - start) * 1000)
        if os.waitstatus_to_exitcode(status) != 0:
            raise SystemExit(f"{name}: revo-calc failed")
        peaks.append(usage.ru_maxrss / 1024)
    median, best = statistics.median(times), min(times)
    entry = {"name": name, "run_type": "iteration", "iterations": runs, "real_time": median, "cpu_time": median,
             "time_unit": "ms", "best_ms": best}
    line = f"{name:32s} median {median:8.1f} ms   best {best:8.1f} ms"
    if target:
        entry["target_ms"] = target
        entry["ratio"] = median / target
        line += f"   target {target} ms   ratio {median / target:.2f}"
    if name.startswith("cli_days_modeB_N1_1000"):
        with open(f"{work}/days.txt", "rb") as f:
            line += f"   ({sum(1 for _ in f)} lines)"
    print(line)
    benchmarks.append(entry)
    if name in memory_targets:
        peak, limit = max(peaks), memory_targets[name]
        print(f"{name + '_peak_memory':32s} peak {peak:8.1f} MB   target {limit} MB   ratio {peak / limit:.2f}")
        benchmarks.append({"name": name + "_peak_memory", "run_type": "iteration", "iterations": runs,
                           "real_time": peak, "cpu_time": peak, "time_unit": "MB", "target_mb": limit,
                           "ratio": peak / limit})
with open(result, "w", encoding="utf-8") as f:
    json.dump({"context": {"executable": calc}, "benchmarks": benchmarks}, f, indent=1)
PY
