"""A school's load on classboard: RUNS real runs from SENDERS senders at once, each sender
sending its share one after another over a new connection each, through two boards on one
PostgreSQL 15 (the senders split between them) and through one board on SQLite. Prints,
for each, the runs taken, the time the whole load took, the runs per second and p50/p99
of the time from a sending's start to its answer "przyjęto". Everything on 127.0.0.0/8:
the senders come from 127.0.1.1 onwards (at most 40 to an address, under the board's own
limit per address); bounded in count and in time.

  python3 bench/classboard/school_load.py BUILD [SENDERS [RUNS]]
BUILD: the release build's folder (build/release)
"""

import asyncio
import json
import os
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "classboard"))

from board_support import Board, Runs, remove, temporary_folder  # noqa: E402
from postgres_cluster import PostgresCluster  # noqa: E402

build = sys.argv[1]
senders = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
total = int(sys.argv[3]) if len(sys.argv) > 3 else 3000
PER_ADDRESS = 40
LIMIT_SECONDS = 600


def bodies(base, count):
    """`count` different uploads: real runs, each with its own guess (a student's own
    figure, which the board takes as sent)."""
    made = []
    for index in range(count):
        run = dict(base[index % len(base)])
        run["guess"] = round(1 + index / 1000, 3)
        made.append(json.dumps({"name": f"pc-{index % senders}", "run": run}).encode())
    return made


async def send(port, source, body, code):
    reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
    try:
        writer.write((f"POST /api/runs HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                      f"Content-Type: application/json\r\nX-Class-Code: {code}\r\n"
                      f"Content-Length: {len(body)}\r\nConnection: close\r\n\r\n").encode() +
                     body)
        await writer.drain()
        line = (await reader.readline()).split()
        if len(line) < 2:
            raise ConnectionResetError("the board closed the connection without an answer")
        status = int(line[1])
        await reader.read()
        return status
    finally:
        writer.close()


async def load(ports, code, uploads):
    gate = asyncio.Event()
    times, refused, retried = [], [], [0]

    async def sender(number):
        port = ports[number % len(ports)]
        source = f"127.0.{1 + number // PER_ADDRESS // 250}.{1 + number // PER_ADDRESS % 250}"
        await gate.wait()
        for body in uploads[number::senders]:
            for attempt in range(5):
                started = time.monotonic()
                try:
                    status = await send(port, source, body, code)
                except OSError:
                    retried[0] += 1
                    continue
                if status in (200, 201):
                    times.append(time.monotonic() - started)
                else:
                    refused.append(status)
                break

    tasks = [asyncio.create_task(sender(number)) for number in range(senders)]
    started = time.monotonic()
    gate.set()
    await asyncio.wait_for(asyncio.gather(*tasks), LIMIT_SECONDS)
    return time.monotonic() - started, times, refused, retried[0]


def report(what, result):
    seconds, times, refused, retried = result
    times.sort()
    p50 = statistics.median(times)
    p99 = times[min(len(times) - 1, int(0.99 * len(times)))]
    print(f"{what}: {len(times)} of {total} taken in {seconds:.2f} s = "
          f"{len(times) / seconds:.0f} runs/s; to \"przyjęto\" p50 {1000 * p50:.0f} ms, "
          f"p99 {1000 * p99:.0f} ms; refused {len(refused)} {sorted(set(refused))}; "
          f"connections tried again {retried}")


def main():
    work = temporary_folder("classboard-school-load-")
    runs = Runs(os.path.join(build, "comparebench", "comparebench"),
                os.path.join(build, "lockdemo", "lockdemo"), work)
    uploads = bodies([runs.comparebench_run(repetitions=3) for _ in range(10)], total)
    classboard = os.path.join(build, "classboard", "classboard")
    cluster = PostgresCluster()
    try:
        first = Board(classboard, os.path.join(work, "a"), database=cluster.uri())
        second = Board(classboard, os.path.join(work, "b"), database=cluster.uri(),
                       code=first.code)
        try:
            report("two boards, one PostgreSQL",
                   asyncio.run(load([first.port, second.port], first.code, uploads)))
            stored = cluster.psql("SELECT count(*) FROM runs")[0][0]
            print(f"  stored in PostgreSQL: {stored}; each board's count of machines: "
                  f"{first.state()['ran']}, {second.state()['ran']}")
        finally:
            first.stop()
            second.stop()
    finally:
        cluster.stop()
    alone = Board(classboard, os.path.join(work, "sqlite"))
    try:
        report("one board, SQLite", asyncio.run(load([alone.port], alone.code, uploads)))
        print(f"  the board's count of machines: {alone.state()['ran']}")
    finally:
        alone.stop()
    remove(work)


main()
