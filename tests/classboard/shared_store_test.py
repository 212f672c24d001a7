"""classboard on a store several boards share (PostgreSQL 15 of the test's own, over a Unix
socket) and the upgrade of stores made by the previous layout.

  shared_store_test.py CASE CLASSBOARD COMPAREBENCH LOCKDEMO
CASE: two-boards | kill | upgrade | connection
"""

import concurrent.futures
import hashlib
import http.client
import json
import os
import sqlite3
import subprocess
import sys
import threading
import time

from board_support import (Board, EventStream, Failure, Runs, check, remove, sent_side_by_side,
                           temporary_folder)
from postgres_cluster import PASSWORD, PostgresCluster

case, classboard, comparebench, lockdemo = sys.argv[1:5]
work = temporary_folder("classboard-shared-")
runs = Runs(comparebench, lockdemo, work)
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


def folder(name):
    path = os.path.join(work, name)
    os.makedirs(path, exist_ok=True)
    return path


def token_digest(token):
    return hashlib.sha256(("classboard board token " + token).encode()).hexdigest()


def code_digest(code):
    return hashlib.sha256(("classboard class code " + code).encode()).hexdigest()


def check_no_password(board):
    check(PASSWORD not in board.output, "the password was printed: " + board.output)
    check("***" in board.output, "the store is not named without its password: " + board.output)
    with open(f"/proc/{board.process.pid}/cmdline", "rb") as file:
        check(PASSWORD.encode() not in file.read(), "the password is in the process list")


def refuses_token(board, token):
    status, _, _ = board.request("GET", "/api/board", headers={"X-Board-Token": token})
    return status == 403


def two_boards_case(cluster):
    """Two boards on one store serve one class: each shows what the other took, each
    takes the teacher's token, a run sent to both is stored once, wrong codes are
    counted across both, a reveal or a new token on one holds on the other."""
    uri = cluster.uri()
    first = Board(classboard, folder("a"), database=uri)
    second = Board(classboard, folder("b"), database=uri, code=first.code)
    boards = [first, second]
    try:
        check("dała jej inna tablica" in second.output and first.token not in second.output,
              "the second board does not say whose token the class has: " + second.output)
        for board in boards:
            check_no_password(board)
        events = [EventStream(board) for board in boards]

        # A run taken by one board comes onto the other's page.
        for taker, index, run, name in [(first, 1, runs.comparebench_run(2), "pc-1"),
                                        (second, 2, runs.experiment(), "lab-2")]:
            other = events[1 - boards.index(taker)]
            sent_at = time.monotonic()
            status, answer, _ = taker.send(run, name)
            check(status == 201, f"{name}: {status} {answer}")
            at, _ = other.wait_for(lambda e, n=index: e["ran"] == n)
            print(f"{name}, taken on one board, was on the other's page "
                  f"{1000 * (at - sent_at):.0f} ms after it was sent")

        # The same run sent to both at once: stored once, the same id in both answers.
        twice = [runs.comparebench_run(guess) for guess in (1.5, 2.5, 3, 4)]
        with concurrent.futures.ThreadPoolExecutor(2) as pool:
            for number, run in enumerate(twice):
                answers = list(pool.map(lambda board: board.send(run, f"twice-{number}")[:2],
                                        boards))
                statuses = sorted(status for status, _ in answers)
                ids = {answer["id"] for _, answer in answers}
                check(statuses == [200, 201] and len(ids) == 1 and
                      any(answer.get("duplicate") for _, answer in answers),
                      f"a run sent to both boards: {answers}")
        stored = cluster.psql("SELECT count(*), count(DISTINCT digest) FROM runs")[0]
        check(stored == ["6", "6"], f"runs in the store: {stored}")
        for event in events:
            event.wait_for(lambda e: e["ran"] == 6)

        # The teacher's token, kept only as a digest, holds on both; another does not.
        kept = cluster.psql("SELECT token_digest, code_digest FROM classes")
        check(kept == [[token_digest(first.token), code_digest(first.code)]],
              f"the class's keys in the store: {kept}")
        dump = "\n".join("\t".join(row) for row in cluster.psql(
            "SELECT * FROM classes") + cluster.psql("SELECT * FROM runs"))
        check(first.token not in dump and first.code not in dump,
              "the token or the code is in the store in the clear")
        for board in boards:
            check(board.state()["ran"] == 6, "a board's state")
            check(refuses_token(board, "0" * 64) and refuses_token(board, first.token[:-1]),
                  "a wrong token was taken")

        # Wrong codes from one address count on every board.
        late = runs.comparebench_run(5)
        for board in [first, first, first, second, second]:
            status, _, _ = board.send(late, code="ABCDEFGH", source="127.0.0.2")
            check(status == 403, f"a wrong code: {status}")
        for board in boards:
            status, answer, headers = board.send(late, "late", source="127.0.0.2")
            check(status == 429 and int(headers.get("Retry-After", "0")) >= 1,
                  f"the sixth try within the minute, on another board: {status} {answer}")
        status, _, _ = second.send(late, "late", source="127.0.0.3")
        check(status == 201, f"another address: {status}")
        statuses = sent_side_by_side(boards, late, "127.0.0.4", "ABCDEFGH")
        check(sorted(statuses) == [403] * 5 + [429] * 35,
              f"guesses sent side by side to both boards: {sorted(statuses)}")
        # A class behind one address (a school's gateway) sending at once is never limited.
        statuses = sent_side_by_side(boards, late, "127.0.0.5", count=16)
        check(set(statuses) <= {200, 201},
              f"right codes sent side by side from one address: {sorted(statuses)}")

        # The reveal on one board reveals both.
        second.reveal()
        events[0].wait_for(lambda e: e["revealed"])
        html = first.state().get("html", "")
        check("pc-1" in html and "lab-2" in html and "late" in html,
              "the other board does not show the revealed class")

        # A new token from a third board replaces the old one on every board.
        third = Board(classboard, folder("c"), database=uri, code=first.code,
                      extra=["--new-token"])
        try:
            check(third.token != first.token, "--new-token gave the old token")
            deadline = time.monotonic() + 10
            while not all(refuses_token(board, first.token) for board in boards):
                check(time.monotonic() < deadline, "the old token still holds after 10 s")
                time.sleep(0.05)
            for board in boards:
                status, _, _ = board.request("GET", "/api/board",
                                             headers={"X-Board-Token": third.token})
                check(status == 200, f"the new token on another board: {status}")
        finally:
            third.stop()
        for event in events:
            event.close()
    finally:
        for board in boards:
            board.stop()
    print("two boards on one store: one class")


def kill_case(cluster):
    """kill -9 of one of two boards in the middle of a burst: every run answered by
    either is in the store once, the other board's page keeps changing, and a sender
    whose connection broke says so and sends its kept copy again, to the other board."""
    uri = cluster.uri()
    made = [runs.comparebench_run(i % 7 + 1) for i in range(60)]
    first = Board(classboard, folder("a"), database=uri)
    second = Board(classboard, folder("b"), database=uri, code=first.code)
    events = EventStream(second)
    lock = threading.Lock()
    acknowledged = {}  # run -> (board, id)
    broke = []
    enough = threading.Event()
    killed_at = []

    def sender(indexes):
        for index in indexes:
            target = first if index % 2 == 0 else second
            for attempt in range(2):
                try:
                    status, answer, _ = target.send(made[index], f"pc-{index}")
                except (OSError, http.client.HTTPException) as error:
                    # The sender's own line: the board did not take it, the copy is kept.
                    with lock:
                        broke.append((index, type(error).__name__))
                    target = second
                    continue
                check(status in (200, 201), f"run {index}: {status} {answer}")
                with lock:
                    acknowledged[index] = (target.port, answer["id"])
                    if len(acknowledged) >= 16:
                        enough.set()
                break

    threads = [threading.Thread(target=sender, args=(range(k, len(made), 8),))
               for k in range(8)]
    try:
        for thread in threads:
            thread.start()
        check(enough.wait(120), "the burst was not taken")
        with lock:
            before = len(acknowledged)
        first.kill()
        killed_at.append(time.monotonic())
        for thread in threads:
            thread.join(180)
        check(not any(thread.is_alive() for thread in threads), "a sender did not end")
        print(f"{before} of {len(made)} runs answered before kill -9; {len(broke)} sendings "
              f"broke and were sent again to the other board")
        check(broke, "no sending broke: the kill came after the burst")
        check(len(acknowledged) == len(made),
              f"runs never taken: {sorted(set(range(len(made))) - set(acknowledged))}")
        # The surviving board's page went on counting after the kill.
        at, _ = events.wait_for(lambda e: e["ran"] == len(made), timeout=20)
        check(at > killed_at[0], "the other board's page did not change after the kill")
        events.close()
        rows = cluster.psql("SELECT id, name FROM runs")
        stored = {int(row[0]) for row in rows}
        missing = {index: where for index, where in acknowledged.items()
                   if where[1] not in stored}
        check(not missing, f"acknowledged runs missing from the store: {missing}")
        check(len(rows) == len(made) and len({row[1] for row in rows}) == len(made),
              f"{len(rows)} runs stored for {len(made)} sent")
        check(second.state()["ran"] == len(made), "the other board's state")
    finally:
        second.stop()
        if first.process.poll() is None:
            first.stop()


# The layout of version 1 as the previous classboard made it, kept here verbatim.
SQLITE_VERSION_1 = [
    "CREATE TABLE classes ( id INTEGER PRIMARY KEY, code_digest TEXT NOT NULL UNIQUE,"
    " started_at TEXT NOT NULL, revealed INTEGER NOT NULL DEFAULT 0);",
    "CREATE TABLE runs ( id INTEGER PRIMARY KEY, class_id INTEGER NOT NULL REFERENCES"
    " classes(id), digest TEXT NOT NULL, kind TEXT NOT NULL CHECK (kind IN ('comparebench',"
    " 'lockdemo')), name TEXT NOT NULL, received_at TEXT NOT NULL, json TEXT NOT NULL,"
    " UNIQUE (class_id, digest));",
    "PRAGMA user_version=1",
]
POSTGRES_VERSION_1 = [
    "CREATE TABLE classboard_layout (version INTEGER NOT NULL)",
    "INSERT INTO classboard_layout (version) VALUES (1)",
    "CREATE TABLE classes (id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"
    " code_digest TEXT NOT NULL UNIQUE, started_at TEXT NOT NULL,"
    " revealed BIGINT NOT NULL DEFAULT 0)",
    "CREATE TABLE runs (id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"
    " class_id BIGINT NOT NULL REFERENCES classes(id), digest TEXT NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('comparebench', 'lockdemo')), name TEXT NOT NULL,"
    " received_at TEXT NOT NULL, json TEXT NOT NULL, UNIQUE (class_id, digest))",
]
OLD_CODE = "K7MQ2XPA"


def old_rows():
    """A class and two runs as the previous classboard kept them."""
    rows = []
    for number, name in enumerate(["comparebench-run.json", "lockdemo-experiment.json"]):
        with open(os.path.join(FIXTURES, name), encoding="utf-8") as file:
            text = json.dumps(json.load(file), sort_keys=True, separators=(",", ":"))
        kind = "comparebench" if number == 0 else "lockdemo"
        rows.append((hashlib.sha256(text.encode()).hexdigest(), kind, f"stary-{number + 1}",
                     "2026-12-01T08:00:00Z", text))
    return rows


def upgrade_case(cluster):
    """A store made by the previous layout, with a class and its runs, is brought to the
    new layout in place when opened: nothing of it lost, the class resumed by its code."""
    path = os.path.join(folder("sqlite"), "klasa.sqlite")
    with sqlite3.connect(path) as store:
        for statement in SQLITE_VERSION_1:
            store.execute(statement)
        store.execute("INSERT INTO classes (code_digest, started_at) VALUES (?, '1')",
                      (code_digest(OLD_CODE),))
        for row in old_rows():
            store.execute("INSERT INTO runs (class_id, digest, kind, name, received_at, json) "
                          "VALUES (1, ?, ?, ?, ?, ?)", row)
    store.close()

    # Each statement is the previous layout's; the runs' texts go through psql's own
    # quoting of variables (read from its input, where psql replaces them).
    for statement in POSTGRES_VERSION_1:
        cluster.psql(statement)
    cluster.psql(f"INSERT INTO classes (code_digest, started_at) "
                 f"VALUES ('{code_digest(OLD_CODE)}', '1')")
    for digest, kind, name, received, text in old_rows():
        done = subprocess.run(
            [os.path.join("/usr/lib/postgresql/15/bin", "psql"), "-X", "-v", "ON_ERROR_STOP=1",
             "-h", cluster.socket, "-U", "watki", "-d", "klasa", "-v", f"json={text}"],
            input=(f"INSERT INTO runs (class_id, digest, kind, name, received_at, json) VALUES "
                   f"(1, '{digest}', '{kind}', '{name}', '{received}', :'json');\n").encode(),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60,
            env=dict(os.environ, PGPASSWORD=PASSWORD))
        check(done.returncode == 0, "psql: " + done.stderr.decode())

    for database in [path, cluster.uri()]:
        board = Board(classboard, folder("board"), database=database, code=OLD_CODE)
        try:
            check(board.state()["ran"] == 2, f"{database}: the old runs are not on the board")
            status, answer, _ = board.send(runs.comparebench_run(3), "nowy")
            check(status == 201, f"a new run on the upgraded store: {status} {answer}")
            board.reveal()
            html = board.state()["html"]
            check("stary-1" in html and "stary-2" in html and "nowy" in html,
                  "the revealed board lacks a run")
        finally:
            board.stop()

    with sqlite3.connect(path) as store:
        check(store.execute("PRAGMA user_version").fetchone()[0] == 2, "SQLite's version")
        check(store.execute("SELECT count(*) FROM runs").fetchone()[0] == 3, "SQLite's runs")
        check(store.execute("SELECT token_digest IS NOT NULL FROM classes").fetchone()[0] == 1,
              "SQLite's class has no token digest")
        store.execute("SELECT address, since_ms, tries FROM wrong_codes")
    store.close()
    check(cluster.psql("SELECT version FROM classboard_layout") == [["2"]], "PostgreSQL's version")
    check(cluster.psql("SELECT count(*) FROM runs") == [["3"]], "PostgreSQL's runs")
    check(cluster.psql("SELECT relpersistence FROM pg_class WHERE relname = 'wrong_codes'") ==
          [["u"]], "the wrong codes' table is logged")

    # A layout newer than this classboard's is refused, and left as it is.
    cluster.psql("UPDATE classboard_layout SET version = 99")
    refused = subprocess.run([classboard, "--database", cluster.uri(), "--listen",
                              "127.0.0.1:0"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                             timeout=60)
    check(refused.returncode == 1 and "nowszy układ" in refused.stderr.decode(),
          f"a newer layout: {refused.returncode} {refused.stderr!r}")
    check(cluster.psql("SELECT count(*) FROM runs") == [["3"]], "the newer store was changed")
    print("stores of version 1 upgraded in place: SQLite and PostgreSQL")


def connection_case(cluster):
    """A connection that fails says why in Polish, ends the program, and never shows the
    password; several boards starting at once bring an empty database up once."""
    cases = [
        ("a wrong password", cluster.uri(password="Zle-haslo-123"), "Zle-haslo-123",
         "password authentication failed"),
        ("no such database", cluster.uri(database="brak"), PASSWORD, "brak"),
        ("no server there", f"postgresql://watki:{PASSWORD}@/klasa?host={work}", PASSWORD,
         "nie można połączyć"),
        ("a password as a parameter", f"postgresql:///klasa?host={work}&password={PASSWORD}",
         PASSWORD, "nie można połączyć"),
    ]
    failures = []
    for what, uri, secret, said in cases:
        done = subprocess.run([classboard, "--database", uri, "--listen", "127.0.0.1:0"],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        text = (done.stdout + done.stderr).decode(errors="replace")
        if done.returncode != 1 or said not in text or secret in text or \
                "nie można połączyć się z magazynem klasy w PostgreSQL" not in text:
            failures.append(f"{what}: {done.returncode} {text!r}")
    check(not failures, "\n".join(failures))

    # Four boards started together on an empty database bring its layout up once.
    boards = []
    try:
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            started = [pool.submit(Board, classboard, folder(f"start-{n}"), cluster.uri())
                       for n in range(4)]
            for future in started:
                try:
                    boards.append(future.result())
                except Failure as failure:
                    boards.append(None)
                    print(f"a board did not start: {failure}", file=sys.stderr)
    finally:
        for board in boards:
            if board is not None:
                board.stop()
    check(None not in boards, "boards started together on an empty database")
    check(cluster.psql("SELECT version FROM classboard_layout") == [["2"]], "the layout")
    check(cluster.psql("SELECT count(*) FROM classes") == [["4"]], "the classes")
    print(f"{len(cases)} failed connections said so without the password")


cluster = None
try:
    cluster = PostgresCluster()
    {"two-boards": two_boards_case, "kill": kill_case, "upgrade": upgrade_case,
     "connection": connection_case}[case](cluster)
    print(f"{case}: passed")
except Failure as failure:
    print(f"FAIL ({case}): {failure}", file=sys.stderr)
    sys.exit(1)
finally:
    if cluster is not None:
        cluster.stop()
    remove(work)
