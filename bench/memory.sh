#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window program's memory right after start, without a maker's site (so no
# web panel ever exists): resident size and threads of the started process on
# an X server of 1920x1200, several runs, the median printed and written for
# the summary.
set -euo pipefail
cd "$(dirname "$0")/.."
revo=$(realpath "${REVO:-build-bench/bin/revo}")
out=${REVO_BENCH_OUT:-build-bench/results}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

xvfb-run -a -s "-screen 0 1920x1200x24" python3 - "$revo" "$work" "$out/bench_memory.json" <<'PY'
import json, os, statistics, subprocess, sys, time

revo, work, result = sys.argv[1], sys.argv[2], sys.argv[3]
runs = 3
rss, threads = [], []
for i in range(runs):
    folder = os.path.join(work, str(i))
    os.makedirs(folder)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    p = subprocess.Popen([revo, "--folder", folder], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(5)  # started, drawn and settled
    status = {}
    with open(f"/proc/{p.pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            status[key] = value.split()
    p.kill()
    p.wait()
    rss.append(int(status["VmRSS"][0]) / 1024)
    threads.append(int(status["Threads"][0]))
benchmarks = [
    {"name": "revo_start_rss", "run_type": "iteration", "iterations": runs, "real_time": statistics.median(rss),
     "cpu_time": statistics.median(rss), "time_unit": "MB"},
    {"name": "revo_start_threads", "run_type": "iteration", "iterations": runs, "real_time": statistics.median(threads),
     "cpu_time": statistics.median(threads), "time_unit": "threads"},
]
print(f"revo_start_rss     median {statistics.median(rss):7.1f} MB   runs {', '.join(f'{r:.1f}' for r in rss)}")
print(f"revo_start_threads median {statistics.median(threads):7.0f}")
with open(result, "w", encoding="utf-8") as f:
    json.dump({"context": {"executable": revo}, "benchmarks": benchmarks}, f, indent=1)
PY
