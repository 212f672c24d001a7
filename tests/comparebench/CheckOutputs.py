"""Reads back what comparebench wrote, as a reader of each format does, and checks it
against the figures of its JSON file.

    python3 CheckOutputs.py FIGURES.json TIMELINE.svg TRACE.json
"""
import json
from math import comb
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def median(values):
    values = sorted(values)
    n = len(values)
    return values[n // 2] if n % 2 else (values[n // 2 - 1] + values[n // 2]) / 2


def median_repetition(repetitions):
    order = sorted(range(len(repetitions)), key=lambda i: repetitions[i]["seconds"])
    return order[(len(order) - 1) // 2]


figures = json.load(open(sys.argv[1], encoding="utf-8"))
sequential, threaded = figures["sequentialRuns"], figures["threadedRuns"]
ratios = [s["seconds"] / t["seconds"] for s, t in zip(sequential, threaded)]
check(all(abs(a - b) < 1e-9 for a, b in zip(ratios, figures["pairRatios"])) and
      len(ratios) == len(figures["pairRatios"]), "one ratio per pair, in order")
check(figures["pairsFaster"] == sum(t["seconds"] < s["seconds"]
                                    for s, t in zip(sequential, threaded)), "pairs faster")
check(isinstance(figures["warnings"], list) and
      all(set(w) == {"kind", "text"} for w in figures["warnings"]),
      "a list of warnings, each of a kind and a text")
check(figures["processors"] <= figures["logicalProcessors"], "processors to use, of the machine's")
# The pictured runs: each run's median for an odd count; for an even count the one pair
# whose ratio is the nearest to the speedup reported.
pictured = figures["pictured"]
if len(ratios) % 2:
    expected = (median_repetition(sequential), median_repetition(threaded), False)
else:
    nearest = min(range(len(ratios)), key=lambda i: abs(ratios[i] - figures["speedup"]))
    expected = (nearest, nearest, True)
check((pictured["sequentialRun"], pictured["threadedRun"], pictured["onePair"]) == expected,
      "the pictured runs %s, not %s" % (pictured, expected))
shown = [sequential[pictured["sequentialRun"]], threaded[pictured["threadedRun"]]]
check(len(figures["sequentialRuns"]) == figures["runs"], "one entry per sequential run")
check(len(figures["threadedRuns"]) == figures["runs"], "one entry per threaded run")
check(abs(figures["speedup"] - figures["sequential"]["median"] /
          figures["threaded"]["median"]) < 1e-3, "the speedup is median / median")

# Every task of every run: its time run, its time ready and its switches, and run and
# ready together never longer than its wall time (a processor time counted in clock
# ticks may be off by one).
slack = max(20e-6, figures["cpuResolutionSeconds"])
for kind in ("sequentialRuns", "threadedRuns"):
    for run in figures[kind]:
        for task in run["tasks"]:
            wall = task["end"] - task["start"]
            check(task["cpuSeconds"] >= 0 and task["readySeconds"] >= 0,
                  "a task's parts are not negative: %s" % task)
            check(task["cpuSeconds"] + task["readySeconds"] <= wall + slack,
                  "run and ready within the wall time: %s" % task)
            check(set(task["contextSwitches"]) == {"voluntary", "involuntary"}, "the switches")
check(figures["cpuResolutionSeconds"] > 0, "the processor time's resolution")
if not figures["readyTimeKnown"]:
    check(all(t["readySeconds"] == 0 for kind in ("sequentialRuns", "threadedRuns")
              for run in figures[kind] for t in run["tasks"]),
          "no ready time where the system does not tell it")

# One bound: the figures', the scan table's at the processors used, the work over the
# longest task, and the picture's; the tasks' times are their own (on a processor and
# blocked, not waiting for one) where the system splits the waiting, else their wall
# times.
def own(times):
    if figures["readyTimeKnown"]:
        return times["cpuSeconds"] + times["blockedSeconds"]
    return times["seconds"]


check(figures["taskTimes"] == ("sequentialOwnMedians" if figures["readyTimeKnown"]
                               else "sequentialWallMedians"), "which task times")
for task in figures["tasks"]:
    for run in ("sequential", "threaded"):
        check(abs(task[run]["ownSeconds"] - own(task[run])) < 1e-12, "a task's own time")
medians = [own(t["sequential"]) for t in figures["tasks"]]
check(abs(figures["work"] - sum(medians)) < 1e-12 and figures["longestTask"] == max(medians),
      "work and longest task from the sequential medians")

# How sure: the k-th smallest and largest pair ratio, k the largest whose coverage
# 1 - 2·P(Binomial(n, 1/2) < k) is at least 95 %, else the least and the greatest.
n = len(ratios)
def coverage(k):
    return 1 - 2 * sum(comb(n, i) for i in range(k)) / 2 ** n
k = 1
while 2 * (k + 1) <= n + 1 and coverage(k + 1) >= 0.95:
    k += 1
ordered = sorted(figures["pairRatios"])
interval = figures["speedupInterval"]
check(interval["low"] == ordered[k - 1] and interval["high"] == ordered[n - k],
      "the interval %s is the %d-th ratio from each end" % (interval, k))
check(abs(interval["confidence"] - coverage(k)) < 1e-12, "the interval's coverage")
# A side only from 90 % on.
decides = interval["confidence"] >= 0.9
check(figures["verdict"] == ("faster" if decides and interval["low"] > 1 else
                             "slower" if decides and interval["high"] < 1 else "undecided"),
      "the verdict %s from the interval" % figures["verdict"])
check(figures["format"] == 3 and "guess" in figures, "format 3, with the guess")
check(abs(figures["ceiling"] - max(1, sum(medians) / max(medians))) < 1e-9, "the ceiling")
check(figures["bound"] == figures["scaling"][figures["processors"] - 1]["bound"],
      "the bound is the scan table's at %d processors" % figures["processors"])
check(abs(figures["bound"] - min(figures["processors"], figures["ceiling"])) < 1e-9,
      "bound = min(processors, ceiling)")

# The picture: two runs of five bars each, their lengths in one proportion to the
# tasks' measured times (a bar is at least a pixel wide).
root = ElementTree.parse(sys.argv[2]).getroot()
check(root.tag == SVG + "svg", "the picture is an SVG")
check(not list(root.iter(SVG + "script")), "the picture holds no script")
runs = [g for g in root.iter(SVG + "g") if g.get("class") == "run"]
shown_figures = [g for g in root.iter(SVG + "g") if g.get("class") == "figures"]
check(len(shown_figures) == 1 and
      abs(float(shown_figures[0].get("data-bound")) - figures["bound"]) < 1e-5,
      "the picture's bound is the figures'")
check(len(runs) == 2, "two runs in the picture")
bars_and_times = []
for run, repetition in zip(runs, shown):
    bars = [r for r in run.iter(SVG + "rect") if r.get("class") == "task"]
    check(len(bars) == 5, "five bars in a run, not %d" % len(bars))
    for bar, task in zip(bars, repetition["tasks"]):
        bars_and_times.append((float(bar.get("width")), task["end"] - task["start"]))
# The scale of the longest bar; every bar has its task's length in it, to the tenth of a
# pixel the picture is written in, or the least width of one pixel.
longest_width, longest_time = max(bars_and_times, key=lambda pair: pair[1])
scale = longest_width / longest_time
for width, duration in bars_and_times:
    check(abs(width - max(duration * scale, 1.0)) <= 0.2,
          "a bar of %.1f px for %.6f s, at %.1f px/s" % (width, duration, scale))

# The trace: ten complete events at the measured times in microseconds; the threaded
# run's on five named threads, one each; the sequential run's all on its one thread.
trace = json.load(open(sys.argv[3], encoding="utf-8"))
events = trace["traceEvents"]
complete = [e for e in events if e["ph"] == "X"]
check(len(complete) == 10, "ten complete events, not %d" % len(complete))
names = {(e["pid"], e["tid"]): e["args"]["name"] for e in events
         if e["ph"] == "M" and e["name"] == "thread_name"}
processes = {e["pid"] for e in events if e["ph"] == "M" and e["name"] == "process_name"}
check(len(processes) == 2, "a process per run")
threads = {}
for event in complete:
    threads.setdefault((event["pid"], event["tid"]), []).append(event)
    check((event["pid"], event["tid"]) in names, "every event's thread has a name")
    check(event["ts"] >= 0 and event["dur"] >= 0, "times from the run's start")
    check("startProcessor" in event["args"] and "endProcessor" in event["args"],
          "the processors in args")
sequential_process, threaded_process = sorted(processes)
check(len([t for t in threads if t[0] == sequential_process]) == 1,
      "the sequential run on one thread")
check(all(len(on) == 1 for t, on in threads.items() if t[0] == threaded_process),
      "one event per thread in the threaded run")
for process, repetition in zip(sorted(processes), shown):
    for task, measured in enumerate(repetition["tasks"], start=1):
        if process == sequential_process:
            on = sorted(threads.get((process, 1), []), key=lambda e: e["ts"])
            event = on[task - 1] if len(on) >= task else None
        else:
            event = threads.get((process, task), [None])[0]
        if event is None:
            failures.append("no event for task %d of process %d" % (task, process))
            continue
        check(abs(event["ts"] - measured["start"] * 1e6) < 2, "ts of task %d" % task)
        check(abs(event["dur"] - (measured["end"] - measured["start"]) * 1e6) < 2,
              "dur of task %d" % task)

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
