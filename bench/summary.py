#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One table of every benchmark's time beside its target, from Google Benchmark's JSON files."""
import json
import sys

rows = []
for path in sys.argv[1:]:
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError):
        continue
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        unit = b.get("time_unit", "ns")
        target = ""
        for key, suffix in (("target_ms", "ms"), ("target_s", "s"), ("target_percent", "%"), ("target_mb", "MB")):
            if key in b:
                target = f"{b[key]:g} {suffix}"
        ratio = f"{b['ratio']:.2f}" if "ratio" in b else ""
        figure = f"{b['real_time']:.3f} {unit}"
        if "target_kb" in b:  # a size, not a time
            figure, target = f"{b['size_kb']:.1f} KB", f"{b['target_kb']:g} KB"
        rows.append((b["name"], figure, target, ratio))

if rows:
    widths = [max(len(r[i]) for r in rows + [("benchmark", "time", "target", "ratio")]) for i in range(4)]
    line = lambda r: "  ".join(c.ljust(w) for c, w in zip(r, widths))
    print("\n== summary")
    print(line(("benchmark", "time", "target", "ratio")))
    for r in rows:
        print(line(r))
