#!/usr/bin/env python3
"""Reads back what lockdemo --stats --timeline --trace wrote, as a user's tools would:
the SVG as XML, the trace as JSON; and holds them against the program's own output.

    CheckLockRecording.py OUTPUT.txt TIMELINE.svg TRACE.json

OUTPUT.txt: what the program printed (the reader lines and the --stats table).
"""
import json
import re
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
problems = []


def check(condition, what):
    if not condition:
        problems.append(what)


def main(output_path, svg_path, trace_path):
    output = open(output_path, encoding="utf-8").read()
    printed = [int(n) for n in re.findall(r"^Jestem w sekcji krytycznej (\d), ", output, re.M)]
    check(sorted(printed) == [1, 2, 3, 4, 5, 6], f"reader lines: {printed}")
    stats = {int(w): int(p) for w, p in re.findall(r"^pisarz (\d): zmiany (\d+),", output, re.M)}
    check(len(stats) == 6, f"--stats lines: {stats}")

    root = ET.parse(svg_path).getroot()
    writers = root.findall(f"{SVG}g[@class='writer']")
    readers = root.findall(f"{SVG}g[@class='reader']")
    check(len(writers) == 6 and len(readers) == 6,
          f"{len(writers)} writer rows and {len(readers)} reader rows")
    end_line = root.find(f"{SVG}line[@class='end']")
    check(end_line is not None, "no end marked")
    holds = []
    for reader in readers:
        number = int(reader.get("data-reader"))
        wait = reader.find(f"{SVG}rect[@class='wait']")
        hold = reader.find(f"{SVG}rect[@class='hold']")
        w0, w1 = float(wait.get("data-start")), float(wait.get("data-end"))
        h0, h1 = float(hold.get("data-start")), float(hold.get("data-end"))
        check(0 <= w0 <= w1 == h0 < h1, f"reader {number}: wait {w0}..{w1}, hold {h0}..{h1}")
        # A reader holds PrintLock at least the 5 ms it sleeps before leaving.
        check(h1 - h0 >= 4.9, f"reader {number} held PrintLock {h1 - h0} ms")
        holds.append((h0, h1, number))
    holds.sort()
    check([n for _, _, n in holds] == printed,
          f"holds in the order {[n for _, _, n in holds]}, lines printed {printed}")
    for (a0, a1, a), (b0, b1, b) in zip(holds, holds[1:]):
        check(a1 <= b0, f"readers {a} and {b} held PrintLock at once")
    for writer in writers:
        number = int(writer.get("data-writer"))
        passes = int(writer.find(f"{SVG}text[@class='passes']").text)
        check(passes == stats.get(number), f"writer {number}: {passes} in the picture, "
                                           f"{stats.get(number)} in the table")

    trace = json.load(open(trace_path, encoding="utf-8"))
    events = trace["traceEvents"]
    end = trace["otherData"]["endMicroseconds"]
    names = {e["tid"]: e["args"]["name"] for e in events
             if e["ph"] == "M" and e["name"] == "thread_name"}
    check(sorted(names.values()) == sorted([f"pisarz {i}" for i in range(1, 7)] +
                                           [f"czytelnik {i}" for i in range(1, 7)]),
          f"named threads: {names}")
    complete = [e for e in events if e["ph"] == "X"]
    waits = [e for e in complete if e["name"] == "czeka na PrintLock"]
    held = [e for e in complete if e["name"] == "trzyma PrintLock"]
    check(len(waits) == 6 and len(held) == 6, f"{len(waits)} waits and {len(held)} holds")
    for e in complete:
        check(0 <= e["ts"] and e["ts"] + e["dur"] <= end + 1, f"outside the run: {e}")
    counters = [e for e in events if e["ph"] == "C"]
    check({names.get(e["tid"]) for e in counters} == {f"pisarz {i}" for i in range(1, 7)},
          "counter events not for the six writers")
    for e in counters:
        check(0 <= e["ts"] <= end, f"counter outside the run: {e}")

    for problem in problems:
        print("FAIL:", problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
