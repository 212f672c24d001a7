#!/usr/bin/env python3
"""Reads back lockdemo --experiment's JSON file and picture and checks what the four
ways must show, against the table it printed.

    python3 CheckExperiment.py OUTPUT E.json E.svg PROCESSORS
"""
import json
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


output = open(sys.argv[1], encoding="utf-8").read()
figures = json.load(open(sys.argv[2], encoding="utf-8"))
processors = int(sys.argv[4])
check(figures["format"] == 2, "format 2")
experiment = figures["experiment"]
ways = experiment["ways"]
check([w["lock"] for w in ways] == ["tryEnter", "enter", "none", "atomic"], "the four ways")
for way in ways:
    name = way["lock"]
    changes = way["changesPerWriter"]
    check(len(changes) == 6 and len(way["failedAttemptsPerWriter"]) == 6 and
          len(way["longestGapPerWriter"]) == 6, name + ": six writers")
    check(way["passes"] == sum(changes), name + ": the passes are the writers' changes")
    if any(changes):
        jain = sum(changes) ** 2 / (6 * sum(x * x for x in changes))
        check(abs(way["fairness"] - jain) < 1e-9, name + ": Jain's index of the changes shown")
    else:
        check(way["fairness"] is None, name + ": no fairness without a change")
    check(all(g > 0 for g in way["longestGapPerWriter"]), name + ": a gap per writer")
    check(way["cpuSeconds"] >= 0 and way["changesPerMillisecond"] > 0, name + ": cost and rate")
    if name in ("tryEnter", "enter", "atomic"):
        check(way["lostChanges"] == 0, name + ": nothing lost")
        check(way["finalValue"] == way["sumOfChanges"], name + ": final value = sum of changes")
    if name in ("enter", "none"):
        check(sum(way["failedAttemptsPerWriter"]) == 0, name + ": no failed attempt")
    # The lineage: every store placed, the lost changes what the final value misses.
    lineage = way["lineage"]
    check(lineage["complete"] and lineage["stores"] == way["passes"] and
          lineage["unplaced"] == 0, name + ": every store in the lineage: %s" %
          {k: lineage[k] for k in ("complete", "stores", "unplaced")})
    check(way["lostChanges"] == lineage["lost"], name + ": the lost changes are the lineage's")
    check(lineage["lostSum"] == way["sumOfChanges"] - way["finalValue"],
          name + ": the lost changes add up to what the final value misses")
    matrix = lineage["overwrittenBy"]
    check(len(matrix) == 6 and all(len(row) == 6 for row in matrix), name + ": 6x6")
    check(all(matrix[w][w] == 0 for w in range(6)), name + ": nobody loses to themselves")
    check(sum(map(sum, matrix)) == lineage["lost"], name + ": each lost change overwritten")
    check(len(lineage["examples"]) == min(10, lineage["lost"]), name + ": the examples")
    for example in lineage["examples"]:
        times = [s["atNs"] for s in example["steps"]]
        actions = [(s.get("writer"), s["action"]) for s in example["steps"]]
        check(all(s["stores"] > 0 for s in example["steps"] if s["action"] == "skipped"),
              name + ": stores not told one by one are counted")
        lost, over = example["lost"], example["overwrite"]
        check(lost["writer"] != over["writer"] and lost["atNs"] <= over["atNs"],
              name + ": an example's lost change stored before the overwrite")
        check(times == sorted(times), name + ": an example's steps in time order")
        check((lost["writer"], "read") in actions and (over["writer"], "read") in actions and
              (lost["writer"], "store") in actions and (over["writer"], "store") in actions,
              name + ": both writers' reads and stores told")
        check(lost["stored"] == lost["read"] + lost["change"], name + ": a change adds up")
    holding = way.get("holding")
    if name in ("tryEnter", "enter"):
        failed = sum(way["failedAttemptsPerWriter"])
        check(holding is not None and
              holding["handoffs"] + holding["reacquired"] == way["passes"] - 1,
              name + ": every taking after the first handed off or taken again")
        check(holding is not None and
              sum(map(sum, holding["failedWhileHeldBy"])) + holding["failedHolderUnknown"] ==
              failed, name + ": every failed try met a holder or none known")
    else:
        check(holding is None, name + ": no lock, no holding")
    # The table says the same.
    check("%s: " % name in output and str(way["passes"]) in output, name + ": in the table")
# Without a lock changes are lost where the writers really ran side by side: on two
# processors, and not crowded out by other work onto one (their processor time then
# exceeds the way's time).
none = ways[2]
if processors >= 2 and none["cpuSeconds"] > 1.2 * none["seconds"]:
    check(none["lostChanges"] > 0, "without a lock, changes are lost on %d processors: %s" %
          (processors, none))

root = ElementTree.parse(sys.argv[3]).getroot()
drawn = [g for g in root.iter(SVG + "g") if g.get("class") == "way"]
check([g.get("data-lock") for g in drawn] == [w["lock"] for w in ways], "four ways drawn")
for g, way in zip(drawn, ways):
    check(int(g.get("data-lost")) == way["lostChanges"], way["lock"] + ": lost changes drawn")
    writers = [w for w in g.iter(SVG + "g") if w.get("class") == "writer"]
    check([int(w.get("data-changes")) for w in writers] == way["changesPerWriter"],
          way["lock"] + ": each writer's changes drawn")
    gaps = [r for r in g.iter(SVG + "rect") if r.get("class") == "gap"]
    check(len(gaps) == 6, way["lock"] + ": each writer's longest gap marked")
    marked = sum(int(r.get("data-lost")) for r in g.iter(SVG + "rect") if r.get("class") == "lost")
    check(marked == way["lostChanges"], way["lock"] + ": every lost change marked: %d of %d" %
          (marked, way["lostChanges"]))
    axis = [a for a in g.iter(SVG + "line") if a.get("class") == "axis"]
    check(len(axis) == 1 and abs(float(axis[0].get("data-seconds")) - way["seconds"]) < 1e-5,
          way["lock"] + ": the axis covers the time the way ran")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
