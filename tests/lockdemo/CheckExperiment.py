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
check(figures["format"] == 1, "format 1")
experiment = figures["experiment"]
ways = experiment["ways"]
check([w["lock"] for w in ways] == ["tryEnter", "enter", "none", "atomic"], "the four ways")
for way in ways:
    name = way["lock"]
    changes = way["changesPerWriter"]
    check(len(changes) == 6 and len(way["failedAttemptsPerWriter"]) == 6 and
          len(way["longestGapPerWriter"]) == 6, name + ": six writers")
    check(way["passes"] == sum(changes), name + ": the passes are the writers' changes")
    jain = sum(changes) ** 2 / (6 * sum(x * x for x in changes)) if any(changes) else 1
    check(abs(way["fairness"] - jain) < 1e-9, name + ": Jain's index of the changes shown")
    check(all(g > 0 for g in way["longestGapPerWriter"]), name + ": a gap per writer")
    check(way["cpuSeconds"] >= 0 and way["changesPerMillisecond"] > 0, name + ": cost and rate")
    if name in ("tryEnter", "enter", "atomic"):
        check(way["lostChanges"] == 0, name + ": nothing lost")
        check(way["finalValue"] == way["sumOfChanges"], name + ": final value = sum of changes")
    if name in ("enter", "none"):
        check(sum(way["failedAttemptsPerWriter"]) == 0, name + ": no failed attempt")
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

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
