"""classboard under a class's load, on loopback only, bounded in count and time:

  classboard_load.py CLASSBOARD COMPAREBENCH LOCKDEMO [SENDERS] [STORED]

1. SENDERS (300) real comparebench runs sent at once, each on its own connection from one
   of 30 loopback addresses (127.0.0.10 …): how many were taken, p50 and p99 of the time
   from the sending's start to the "przyjęto" answer, and the time until the board's
   event stream told the last.
2. The board with those runs: the time headless Chromium takes from opening the revealed
   board to showing the class.
3. A store of STORED (10,000) runs (real runs, each stored under its own identity):
   classboard's resident memory once started on it and once it has made the board.
"""

import hashlib
import json
import os
import re
import sqlite3
import statistics
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "tests", "classboard"))
from board_support import Board, EventStream, Runs, remove, temporary_folder  # noqa: E402
from browser import Browser  # noqa: E402

classboard, comparebench, lockdemo = sys.argv[1:4]
senders = int(sys.argv[4]) if len(sys.argv) > 4 else 300
stored = int(sys.argv[5]) if len(sys.argv) > 5 else 10000
senders = max(1, min(senders, 1000))
stored = max(1, min(stored, 100000))
work = temporary_folder("classboard-load-")
runs = Runs(comparebench, lockdemo, work)


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        return int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))


try:
    print(f"making {senders} real runs …", flush=True)
    made = [runs.comparebench_run(guess=1 + i % 7) for i in range(senders)]
    board = Board(classboard, work)
    events = EventStream(board)
    start_gate = threading.Barrier(senders)
    times = [None] * senders
    statuses = [None] * senders

    def send(index):
        source = f"127.0.0.{10 + index % 30}"
        start_gate.wait(timeout=60)
        began = time.monotonic()
        try:
            status, _, _ = board.send(made[index], f"pc-{index}", source=source)
        except OSError as error:
            status = str(error)
        times[index] = time.monotonic() - began
        statuses[index] = status
        return began

    with ThreadPoolExecutor(senders) as pool:
        began = min(pool.map(send, range(senders)))
    taken = statuses.count(201)
    at, _ = events.wait_for(lambda e: e["version"] >= taken, timeout=120)
    ordered = sorted(times)
    print(f"{senders} concurrent uploads: {taken} taken, others: "
          f"{[s for s in statuses if s != 201]}")
    print(f"time to \"przyjęto\": p50 {1000 * statistics.median(ordered):.0f} ms, p99 "
          f"{1000 * ordered[min(len(ordered) - 1, int(0.99 * len(ordered)))]:.0f} ms, "
          f"longest {1000 * ordered[-1]:.0f} ms")
    print(f"the board's event for the last: {1000 * (at - began):.0f} ms after the first "
          "sending began")
    events.close()

    board.reveal()
    status, _, data = board.request("GET", "/api/board", headers={"X-Board-Token": board.token})
    browser = Browser(os.path.join(work, "chromium"))
    try:
        opened = time.monotonic()
        browser.open(board.link)
        browser.wait_for("document.getElementById('results').children.length > 0", timeout=120)
        print(f"the revealed board with {taken} runs: shown by Chromium "
              f"{1000 * (time.monotonic() - opened):.0f} ms after opening "
              f"(its state {len(data) / 1e6:.1f} MB)")
    finally:
        browser.close()
    board.stop()

    # A store of many runs: real runs, each made distinct by its own identity.
    database = os.path.join(work, "duzo.sqlite")
    code = "K7MQ2XPA"
    starter = Board(classboard, work, database=database, code=code)
    starter.stop()
    with sqlite3.connect(database) as store:
        class_id = store.execute("SELECT id FROM classes").fetchone()[0]
        texts = [json.dumps(run, separators=(",", ":"), sort_keys=True) for run in made]
        store.executemany(
            "INSERT INTO runs (class_id, digest, kind, name, received_at, json) "
            "VALUES (?, ?, 'comparebench', ?, '2026-12-18T00:00:00Z', ?)",
            ((class_id, hashlib.sha256(f"{i}".encode()).hexdigest(), f"pc-{i}",
              texts[i % len(texts)]) for i in range(stored)))
    size = os.path.getsize(database)
    started = time.monotonic()
    board = Board(classboard, work, database=database, code=code)
    print(f"{stored} stored runs ({size / 1e6:.0f} MB store): classboard started in "
          f"{time.monotonic() - started:.1f} s, resident {resident_kib(board.process.pid) / 1024:.1f}"
          " MiB")
    board.state()
    print(f"  after the board's counts: resident {resident_kib(board.process.pid) / 1024:.1f} MiB")
    board.stop()
finally:
    remove(work)
