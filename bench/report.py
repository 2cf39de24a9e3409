#!/usr/bin/env python3
"""Reads Google Benchmark JSON and prints one line per operation: our time, each peer's time and
the ratio of ours to the fastest peer. Benchmarks are named "operation:implementation[/args]";
the implementation "zorvane" is ours, every other name is a peer.

Arguments are JSON files, each optionally labelled with its build type as LABEL=FILE. Several
files under one label are rounds of the same program: each benchmark keeps its best time. With
more than one label, each line shows the ratio under every label side by side, then the times
as label1 / label2 / ..."""
import json, os, sys
from collections import OrderedDict


def read(path, ops, label):
    """Adds the times of one JSON file to ops[operation][implementation][label], keeping the
    smallest."""
    text = open(path).read()
    if not text.strip():
        return  # the filter matched nothing in this program
    for b in json.loads(text).get("benchmarks", []):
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
        measured = (b["real_time"] if name.endswith("/manual_time") else b["cpu_time"]) * scale
        times = ops.setdefault(key, OrderedDict()).setdefault(impl, {})
        times[label] = min(measured, times.get(label, measured))


def ratio(times, label):
    """(ratio ours / fastest peer, that peer's name) under label, or None."""
    ours = times.get("zorvane", {}).get(label)
    peers = {k: v[label] for k, v in times.items() if k != "zorvane" and label in v}
    if ours is None or not peers:
        return None
    best = min(peers, key=peers.get)
    return (ours / peers[best] if peers[best] > 0 else None), best


def main(argv):
    labels, ops = [], OrderedDict()
    for arg in argv:
        label, path = "", arg
        if not os.path.exists(arg) and "=" in arg:
            label, path = arg.split("=", 1)
        if label not in labels:
            labels.append(label)
        read(path, ops, label)
    if not ops:
        return

    if len(labels) == 1:
        (label,) = labels
        for op, times in ops.items():
            ours = times.get("zorvane", {}).get(label)
            parts = [f"{op:<44}", f"zorvane {ours:12.2f} ns" if ours is not None else "zorvane        -"]
            parts += [f"{k} {v[label]:12.2f} ns" for k, v in times.items()
                      if k != "zorvane" and label in v]
            r = ratio(times, label)
            if r is not None:
                parts.append(f"ratio {r[0]:6.3f}" if r[0] is not None else "ratio     -")
            print("  ".join(parts))
        return

    print(f"{'ratio ours / fastest peer':<44}  " + "  ".join(f"{l:>22}" for l in labels))
    for op, times in ops.items():
        cells = []
        for label in labels:
            r = ratio(times, label)
            cells.append(f"{'-':>22}" if r is None or r[0] is None else f"{r[0]:>13.3f} {'(' + r[1] + ')':>8}")
        impls = ["zorvane"] + [k for k in times if k != "zorvane"]
        spans = []
        for impl in impls:
            if impl not in times:
                continue
            values = " / ".join(f"{times[impl][l]:.2f}" if l in times[impl] else "-" for l in labels)
            spans.append(f"{impl} {values} ns")
        print(f"{op:<44}  " + "  ".join(cells) + "    " + "  ".join(spans))


if __name__ == "__main__":
    main(sys.argv[1:])
