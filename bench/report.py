#!/usr/bin/env python3
"""Summarises the samples bench.sh gathered: each figure beside its bare
reference, median and 99th percentile and their ratios, and whether it meets
its target; prints a table and writes the same figures as JSON.

usage: report.py SAMPLES_FOLDER RESULTS_JSON
"""

import json
import pathlib
import platform
import subprocess
import sys
from collections import defaultdict


def p99_under(limit):
    return lambda e: e["numbrillo"]["p99"] < limit


def ratio_at_most(limit, which="ratio_median"):
    return lambda e: e.get(which) is not None and e[which] <= limit


def both(*checks):
    return lambda e: all(check(e) for check in checks)


REACTION = ("p99 < 4 ms, <= 1.2x", both(p99_under(4), ratio_at_most(1.2, "ratio_p99")))

# (figure, Numbrillo's kind, the reference's kind, unit, target, and the test
# of the target, or None where there is none)
FIGURES = [
    ("Start-up to the title screen painted and still", "startup, Numbrillo",
     "startup, bare label", "ms", "ratio <= 1.1", ratio_at_most(1.1)),
    ("Enter, right answer (drill)", "drill Enter, right", "bare line edit Enter", "ms",
     *REACTION),
    ("Enter, wrong answer (drill)", "drill Enter, wrong", "bare line edit Enter", "ms",
     *REACTION),
    ("Pad's \"Invio\", right answer (drill)", "drill pad Invio, right", "bare line edit Enter",
     "ms", *REACTION),
    ("Pad's \"Invio\", wrong answer (drill)", "drill pad Invio, wrong", "bare line edit Enter",
     "ms", *REACTION),
    ("Grid click", "grid click", "bare line edit Enter", "ms", *REACTION),
    ("Grid, 14th pair dealing a new board", "grid 14th pair, new board",
     "bare line edit Enter", "ms", *REACTION),
    ("Tile drop", "tile drop", "bare line edit Enter", "ms", *REACTION),
    ("\"Conferma\"", "\"Conferma\"", "bare line edit Enter", "ms", *REACTION),
    ("\"Ricomincia\"", "\"Ricomincia\"", "bare line edit Enter", "ms", *REACTION),
    ("Associative board click", "associative click", "bare line edit Enter", "ms", *REACTION),
    ("Associative total, Enter", "associative total Enter", "bare line edit Enter", "ms",
     *REACTION),
    ("Enter from outside (XTest to X Damage)", "Enter from outside, Numbrillo drill",
     "Enter from outside, bare line edit", "ms", "<= 1.2x", ratio_at_most(1.2, "ratio_p99")),
    ("Menu to exercise, painted", "menu to exercise", None, "ms", "p99 < 16 ms", p99_under(16)),
    ("Exercise back to menu, painted", "exercise to menu", None, "ms", "p99 < 16 ms",
     p99_under(16)),
    ("Cue audible after the answer", "cue audible, Numbrillo", "cue audible, bare QSoundEffect",
     "ms", "median < 30 ms", lambda e: e["numbrillo"]["median"] < 30),
    ("Call that starts a cue", "cue call, Numbrillo", "cue call, bare QSoundEffect", "ms",
     "p99 < 0.2 ms", p99_under(0.2)),
    ("Call that starts a cue, no sound server", "cue call with no server, Numbrillo", None, "ms",
     "p99 < 0.2 ms", p99_under(0.2)),
    ("The cue's start, after the repaint", "cue start after the repaint, Numbrillo",
     "cue call, bare QSoundEffect", "ms", "-", None),
    ("Peak resident memory after every screen", "peak memory, Numbrillo",
     "peak memory, bare label", "MB", "-", None),
    ("Peak resident memory, beside the bare label with sound", "peak memory, Numbrillo",
     "peak memory, bare label with sound", "MB", "<= 1.25x", ratio_at_most(1.25)),
    # The peak moves by whole pages, and a screen kept from a trip would add far
    # more than a tenth of a MB over 15.
    ("Peak resident memory, growth over 15 more trips through every screen",
     "peak memory growth over 15 more trips, Numbrillo", None, "MB", "0 (< 0.1 MB)",
     lambda e: e["numbrillo"]["p99"] < 0.1),
    ("Peak resident memory, growth over the 15 trips after those",
     "peak memory growth over 15 trips after those, Numbrillo", None, "MB", "0 (< 0.1 MB)",
     lambda e: e["numbrillo"]["p99"] < 0.1),
    ("Idle CPU in 10 s, any screen", "idle CPU, Numbrillo", "idle CPU, bare label", "ms",
     "0", lambda e: e["numbrillo"]["p99"] == 0),
]

COUNTS = ["threads", "open files", "audio streams"]


def percentile(values, p):
    ordered = sorted(values)
    index = min(len(ordered) - 1, max(0, int(round(p / 100 * len(ordered) + 0.5)) - 1))
    return ordered[index]


def stats(values):
    return {"n": len(values), "median": percentile(values, 50), "p99": percentile(values, 99)}


def ratio(a, b):
    return a / b if b else None


def machine():
    cpu = "unknown CPU"
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    cores = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6core6"],
                        capture_output=True, text=True).stdout.strip()
    return f"{cpu}, {cores} cores, {platform.system()} {platform.release()}, Qt {qt}"


def main():
    folder, output = pathlib.Path(sys.argv[1]), sys.argv[2]
    samples = defaultdict(list)
    for path in sorted(folder.glob("*.txt")):
        for line in path.read_text().splitlines():
            if "\t" in line:
                kind, value = line.split("\t")
                samples[kind].append(float(value))

    results = {"machine": machine(), "figures": [], "counts": {}}
    rows = []
    for title, ours, bare, unit, target, met in FIGURES:
        if ours not in samples:
            continue
        o = stats(samples[ours])
        entry = {"figure": title, "unit": unit, "target": target, "numbrillo": o}
        if bare and bare in samples:
            b = stats(samples[bare])
            entry["bare"] = b
            entry["bare_kind"] = bare
            entry["ratio_median"] = ratio(o["median"], b["median"])
            entry["ratio_p99"] = ratio(o["p99"], b["p99"])
        if met is not None:
            entry["verdict"] = "PASS" if met(entry) else "FAIL"
        results["figures"].append(entry)
        rows.append(entry)
    for name in COUNTS:
        before = samples.get(f"{name} before 5000 cues")
        after = samples.get(f"{name} after 5000 cues")
        if before and after:
            results["counts"][name] = {"before": before[0], "after": after[0]}
    idle = {k[len("idle CPU, Numbrillo "):]: v[0] for k, v in samples.items()
            if k.startswith("idle CPU, Numbrillo ")}
    results["idle_by_screen_ms"] = idle

    with open(output, "w") as out:
        json.dump(results, out, indent=2)

    def num(x):
        if x is None:
            return "-"
        return f"{x:.3g}" if abs(x) < 100 else f"{x:.0f}"

    print(f"\nMachine: {results['machine']}\n")
    print("| Figure | n | Numbrillo median / p99 | bare median / p99 | ratio median / p99 "
          "| Target | Verdict |")
    print("|---|---|---|---|---|---|---|")
    for e in rows:
        o = e["numbrillo"]
        b = e.get("bare")
        bare_text = f"{num(b['median'])} / {num(b['p99'])}" if b else "-"
        ratios = (f"{num(e['ratio_median'])} / {num(e['ratio_p99'])}" if b else "-")
        print(f"| {e['figure']} ({e['unit']}) | {o['n']} | {num(o['median'])} / {num(o['p99'])} "
              f"| {bare_text} | {ratios} | {e['target']} | {e.get('verdict', '-')} |")
    if results["counts"]:
        print("\n| After 5,000 cues | before | after |")
        print("|---|---|---|")
        for name, c in results["counts"].items():
            print(f"| {name} | {c['before']:.0f} | {c['after']:.0f} |")
    if idle:
        print("\nIdle CPU by screen (ms in 10 s): "
              + ", ".join(f"{k} {v:.2f}" for k, v in idle.items()))
    print(f"\nFigures written to {output}")


if __name__ == "__main__":
    main()
