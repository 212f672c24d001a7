#!/usr/bin/env python3
"""Reads back the processor scan of comparebench --processors 1 --scaling: the JSON
file's scaling table and scan, and the picture, as their readers would.

    python3 CheckScaling.py FIGURES.json SCALING.svg PLATEAU

PLATEAU is the count the curves stop rising at for the scan's choices, worked out by hand.
"""
import json
import sys
import xml.etree.ElementTree as ElementTree

SVG = "{http://www.w3.org/2000/svg}"
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


figures = json.load(open(sys.argv[1], encoding="utf-8"))
scaling = figures["scaling"]
check([p["processors"] for p in scaling] == list(range(1, len(scaling) + 1)) and
      len(scaling) >= 16, "processors 1 to at least 16")
one = scaling[0]
check(one["bound"] == 1 and one["equalShare"] == 1 and one["listScheduling"] == 1,
      "on one processor every model is 1: %s" % one)
for point in scaling:
    check(point["bound"] + 1e-9 >= max(point["equalShare"], point["listScheduling"]) and
          min(point["equalShare"], point["listScheduling"]) >= 1 - 1e-9,
          "bound >= the others >= 1 at %d" % point["processors"])
measured = [p["processors"] for p in scaling if "measured" in p]
check(measured == [1], "measured only on 1 processor, not %s" % measured)
scan = figures["scan"]
check([s["processors"] for s in scan] == [1], "the scan's counts")
for run in scan[0]["threadedRuns"]:
    used = {t["startProcessor"] for t in run["tasks"]} | {t["endProcessor"] for t in run["tasks"]}
    check(len(used) == 1, "on one processor every threaded task starts and ends on it: %s" % used)

root = ElementTree.parse(sys.argv[2]).getroot()
models = [l for l in root.iter(SVG + "polyline") if l.get("class") == "model"]
check(len(models) == 3, "three model curves, not %d" % len(models))
points = [g for g in root.iter(SVG + "g") if g.get("class") == "measured"]
check([g.get("data-processors") for g in points] == ["1"], "one measured point, at 1")

# The plateau, worked out by hand for the scan's choices, 40 35 15 50 50: a term of
# tenths of a second, one of tens of milliseconds, and three tasks of a fraction of a
# millisecond. On two processors each of the two terms has one, and the small tasks fit
# in beside the shorter: every model is the work over the longest task, about 1.1, up
# from 1 on one processor; from two on no model rises by 0.005. (How much it rises up to
# two depends on the machine: on a busy one, or under wine, the shorter term's share can
# be a few hundredths; rising at all is rising by more than those 0.005.)
expected_plateau = int(sys.argv[3])
check(figures["plateau"] == expected_plateau,
      "the plateau %d, not %d" % (figures["plateau"], expected_plateau))
at_plateau = scaling[expected_plateau - 1]
for point in scaling[expected_plateau:]:
    for model in ("bound", "equalShare", "listScheduling"):
        check(abs(point[model] - at_plateau[model]) < 0.005,
              "%s at %d processors is %.4f, at the plateau %.4f" %
              (model, point["processors"], point[model], at_plateau[model]))
before = scaling[expected_plateau - 2]
check(at_plateau["listScheduling"] >= before["listScheduling"] + 0.005,
      "the list schedule rises to the plateau: %.4f to %.4f" %
      (before["listScheduling"], at_plateau["listScheduling"]))
shown = [g for g in root.iter(SVG + "g") if g.get("class") == "figures"]
check(len(shown) == 1 and int(shown[0].get("data-plateau")) == figures["plateau"] and
      abs(float(shown[0].get("data-bound")) - figures["bound"]) < 1e-5,
      "the picture's plateau and bound are the figures'")

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
