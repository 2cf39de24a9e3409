#!/usr/bin/env python3
"""Reads Google Benchmark JSON and prints one line per operation: our time, each peer's time and
the ratio of ours to the fastest peer. Benchmarks are named "operation:implementation[/args]";
the implementation "zorvane" is ours, every other name is a peer."""
import json, sys
from collections import OrderedDict

text = open(sys.argv[1]).read()
if not text.strip():
    sys.exit(0)  # the filter matched nothing in this program
data = json.loads(text)
ops = OrderedDict()
for b in data.get("benchmarks", []):
    if b.get("run_type") == "aggregate":
        continue
    name = b["name"]
    if ":" not in name:
        continue
    op, rest = name.split(":", 1)
    impl, _, args = rest.partition("/")
    key = op + ("/" + args if args else "")
    scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[b.get("time_unit", "ns")]
    # A benchmark that times itself (work in a child process, say) reports through real time.
    measured = b["real_time"] if name.endswith("/manual_time") else b["cpu_time"]
    ops.setdefault(key, {})[impl] = measured * scale
for op, times in ops.items():
    ours = times.get("zorvane")
    peers = {k: v for k, v in times.items() if k != "zorvane"}
    parts = [f"{op:<44}", f"zorvane {ours:12.2f} ns" if ours is not None else "zorvane        -"]
    parts += [f"{k} {v:12.2f} ns" for k, v in peers.items()]
    if ours is not None and peers:
        best = min(peers.values())
        parts.append(f"ratio {ours / best:6.3f}" if best > 0 else "ratio     -")
    print("  ".join(parts))
