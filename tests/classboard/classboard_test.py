"""classboard end to end over loopback: a server of the test's own on 127.0.0.1, real runs
sent to it, its board read by headless Chromium, its refusals, its store across kill -9,
a second instance, a full store.

  classboard_test.py CASE CLASSBOARD COMPAREBENCH LOCKDEMO ARTIFACTS
CASE: board | refusals | kill | store, and board-postgres | refusals-postgres: the same
board and refusals with the class kept in a PostgreSQL of the test's own
"""

import concurrent.futures
import copy
import glob
import http.client
import json
import os
import select
import socket
import sqlite3
import subprocess
import sys
import threading
import time

from browser import Browser
import board_support
from board_support import Board, EventStream, Failure, Runs, check, remove, temporary_folder

case, classboard, comparebench, lockdemo, artifacts = sys.argv[1:6]
os.makedirs(artifacts, exist_ok=True)
work = temporary_folder("classboard-test-")
runs = Runs(comparebench, lockdemo, work)


def board_case():
    """The class's path: runs arrive, the board counts them live, the reveal shows them,
    the save writes them."""
    # A code of the teacher's own on a store that has no class of it yet: a new class.
    board = Board(classboard, work, code="H7KM3PQ9")
    try:
        check("wznowiona" not in board.output, "a new class said to be resumed: " + board.output)
        events = EventStream(board)
        names = ["pc-1", "pc-2", "<b>Ola</b> & Co", "Zażółć gęślą"]
        guesses = [2, 3.5, 1.5, None]
        sent = []
        for name, guess in zip(names, guesses):
            # pc-2's run long enough to mean something; the others too short.
            run = runs.comparebench_run(guess, choices=("35", "35", "35", "450", "450")) \
                if name == "pc-2" else runs.comparebench_run(guess)
            before = time.monotonic()
            status, answer, _ = board.send(run, name)
            check(status == 201 and answer["status"] == "accepted" and
                  answer["message"].startswith("przyjęto"), f"{name}: {status} {answer}")
            at, event = events.wait_for(lambda e, n=len(sent) + 1: e["ran"] == n)
            print(f"{name}: the board's event came {1000 * (at - before):.0f} ms after the "
                  "sending began")
            sent.append(run)
        status, answer, _ = board.send(runs.experiment(), "lab-7")
        check(status == 201, f"the experiment: {status} {answer}")
        # A run sent twice, spaced otherwise, is the same run.
        status, again, _ = board.send(None, body=json.dumps(
            {"run": sent[0], "name": "pc-1"}, indent=3).encode())
        check(status == 200 and again.get("duplicate") is True, f"the second sending: {again}")
        first_id = again["id"]
        state = board.state()
        check(state == {"guessed": 3, "ran": 5, "revealed": False, "version": 5},
              f"before the reveal: {state}")

        browser = Browser(os.path.join(work, "chromium"))
        try:
            browser.open(board.link)
            browser.wait_for("document.body.dataset.version === '5'")
            before = browser.html()
            check('data-revealed="false"' in before and
                  '<span class="big" id="guessed">3</span>' in before and
                  '<span class="big" id="ran">5</span>' in before,
                  "the board before the reveal does not show 3 and 5")
            for hidden in ["pc-2", "Ola", "3,5", "zgadywanie"]:
                check(hidden not in before, f"the board shows {hidden!r} before the reveal")
            browser.screenshot(os.path.join(artifacts, "board-before.png"))

            # A run taken while the board is open shows without a reload.
            sent_at = time.monotonic()
            status, _, _ = board.send(runs.comparebench_run(4), "pc-6")
            check(status == 201, "the sixth run was not taken")
            browser.wait_for("document.getElementById('ran').textContent === '6'")
            print(f"the open board counted the sixth run {1000 * (time.monotonic() - sent_at):.0f}"
                  " ms after it was sent")

            # The teacher's button reveals it.
            browser.evaluate("document.getElementById('reveal').click()")
            browser.wait_for("document.body.dataset.revealed === 'true' && "
                             "document.getElementById('results').children.length > 0")
            events.wait_for(lambda e: e["revealed"])
            after = browser.html()
            for shown in ["pc-2", "Zażółć gęślą", "3,5×", "Zgadywania i pomiary", "lab-7",
                          "Eksperymenty lockdemo", "&lt;b&gt;Ola&lt;/b&gt; &amp; Co"]:
                check(shown in after, f"the revealed board lacks {shown!r}")
            check("<b>Ola</b>" not in after, "a name's markup reached the page")
            width = browser.evaluate("document.documentElement.scrollWidth")
            check(width <= 1280, f"the board is {width} px wide at 1280")
            # The class as --compare shows it: the runs too short named first, pc-2 not
            # among them; the reference named.
            short = browser.evaluate(
                "document.querySelector('#results p[data-kind=\"short\"]').textContent")
            check(short.startswith("Uwaga: Za krótkie, by coś znaczyć: 4 z 5 przebiegów (") and
                  "pc-1" in short and "pc-6" in short and "pc-2" not in short,
                  f"the runs too short: {short!r}")
            check("Odniesienie: &lt;b&gt;Ola&lt;/b&gt; &amp; Co, pierwsza maszyna według nazw" in
                  after, "the reference is not named")
            # Each point of the chart names its machine; reached by the keyboard, Enter
            # shows its row and leaves the token in the address.
            titles = browser.evaluate(
                "[...document.querySelectorAll('#results figure svg a title')]"
                ".map(t => t.textContent)")
            check(sorted(t.split(": ")[0] for t in titles) ==
                  sorted(["pc-1", "pc-2", "<b>Ola</b> & Co", "Zażółć gęślą", "pc-6"]),
                  f"the chart's points: {titles}")
            link = ("[...document.querySelectorAll('#results figure svg a')]"
                    ".find(a => a.querySelector('title').textContent.startsWith('pc-2: '))")
            browser.evaluate(link + ".focus()")
            check(browser.evaluate(f"document.activeElement === {link}"),
                  "pc-2's point does not take the keyboard's focus")
            address = browser.evaluate("location.href")
            browser.press("Enter", "Enter", 13)
            browser.wait_for("document.querySelector('tr.chosen') !== null")
            chosen = browser.evaluate("document.querySelector('tr.chosen th').textContent")
            check(chosen == "pc-2", f"Enter on pc-2's point showed {chosen!r}")
            check(browser.evaluate("location.href") == address,
                  "following a point changed the board's address")
            browser.screenshot(os.path.join(artifacts, "board-after.png"))
            check(not browser.console, "the board's console: " + "\n".join(browser.console))
        finally:
            browser.close()
        state = board.state()

        # The page's own answers: its policy, and the same look as the report pages.
        status, headers, _ = board.request("GET", "/")
        check(status == 200 and headers.get("Content-Security-Policy", "").startswith(
            "default-src 'self'"), f"the page's policy: {headers}")
        status, _, style = board.request("GET", "/tablica.css")
        check(status == 200 and b"prefers-color-scheme" in style, "the board's style")

        status, _, data = board.request("POST", "/api/board/save",
                                        headers={"X-Board-Token": board.token})
        saved = json.loads(data)
        check(status == 200 and os.path.isdir(saved["folder"]), f"the save: {status} {saved}")
        check(os.path.dirname(saved["folder"]) == board.save_parent,
              "the class is not saved beside its store")
        files = sorted(glob.glob(os.path.join(saved["folder"], "*-comparebench.json")))
        check(len(files) == 5 and len(glob.glob(os.path.join(saved["folder"],
                                                             "*-lockdemo.json"))) == 1,
              f"the saved runs: {os.listdir(saved['folder'])}")
        check(os.path.isfile(os.path.join(saved["folder"], "tablica.html")), "no saved page")
        compared = subprocess.run([comparebench, "--compare", *files], stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE, timeout=120)
        check(compared.returncode == 0,
              "comparebench --compare refuses the saved runs: " + compared.stderr.decode())

        # After a restart of the same class the board has all it had.
        events.close()
        board.stop()
        board = Board(classboard, work, code=board.code)
        check("Kod klasy: H7KM3PQ9 (klasa wznowiona)" in board.output,
              "the restarted class not said to be resumed: " + board.output)
        check(board.state()["ran"] == 6, "the restarted class lost runs")
        status, again, _ = board.send(sent[0], "pc-1")
        check(status == 200 and again["id"] == first_id, "the restarted class took a run twice")

        # A row put into the store by other means, that is not JSON: the board shows and
        # saves the class all the same, that run as it is stored.
        board.stop()
        broken = ("INSERT INTO runs (class_id, digest, kind, name, received_at, json) "
                  "SELECT class_id, 'zepsuty', 'comparebench', 'zepsuty', "
                  "'2026-12-18T00:00:00Z', '{nie JSON' FROM runs LIMIT 1")
        if board.shared:
            cluster.psql(broken)
        else:
            with sqlite3.connect(board.database) as store:
                store.execute(broken)
        board = Board(classboard, work, code=board.code)
        check("zepsuty" in board.state().get("html", ""), "the broken run is not named")
        status, _, data = board.request("POST", "/api/board/save",
                                        headers={"X-Board-Token": board.token})
        saved = json.loads(data)
        check(status == 200, f"the save with a broken run: {status} {saved}")
        kept = glob.glob(os.path.join(saved["folder"], "*-zepsuty-comparebench.json"))
        check(len(kept) == 1 and open(kept[0], encoding="utf-8").read() == "{nie JSON",
              f"the broken run is not saved as it is stored: {kept}")
        check(board.process.poll() is None and board.state()["ran"] == 6,
              "the board did not go on after the broken run")
    finally:
        board.stop()


def refusals_case():
    """Every refusal: its status and its one Polish sentence, and the board keeps all it
    took before."""
    board = Board(classboard, work)
    try:
        real = runs.comparebench_run(2)
        status, _, _ = board.send(real, "kept")
        check(status == 201, "the first run was not taken")
        experiment = runs.experiment()

        forged = copy.deepcopy(real)
        forged["speedup"] = forged["speedup"] * 1.5
        forged_guess = copy.deepcopy(real)
        forged_guess["guess"] = -1
        forged_experiment = copy.deepcopy(experiment)
        forged_experiment["experiment"]["ways"][1]["lostChanges"] = 5
        forged_experiment["experiment"]["ways"][1]["lineage"]["lost"] = 5
        rated = copy.deepcopy(experiment)
        rated["experiment"]["ways"][2]["changesPerMillisecond"] *= 2
        deep = "[" * 200 + "]" * 200

        def envelope(run, name="x"):
            return json.dumps({"name": name, "run": run}).encode()

        cases = [
            # (what, how it is sent, status, a part of the answer's sentence)
            ("wrong code", dict(run=real, code="ABCDEFGH"), 403, "zły kod klasy"),
            ("code not of the alphabet", dict(run=real, code="0O1IL000"), 403, "zły kod klasy"),
            ("not JSON", dict(body=b"{\"name\": \"x\", \"run\": "), 400, "poprawny JSON"),
            ("not a run", dict(body=envelope({"format": 2})), 400, "odrzucony"),
            ("no name", dict(body=json.dumps({"run": real}).encode()), 400, "oczekiwano"),
            ("a forged speedup", dict(body=envelope(forged)), 400, "odrzucony"),
            ("a guess out of range", dict(body=envelope(forged_guess)), 400, "guess"),
            ("lost changes under a lock", dict(body=envelope(forged_experiment)), 400,
             "lostChanges"),
            ("a rate the counts do not give", dict(body=envelope(rated)), 400,
             "changesPerMillisecond"),
            ("too deep", dict(body=("{\"name\":\"x\",\"run\":{\"a\":" + deep + "}}").encode()),
             400, "zagnieżdżenie"),
            ("a name too long", dict(body=envelope(real, "x" * 41)), 400, "od 1 do 40"),
            ("an empty name", dict(body=envelope(real, " ")), 400, "od 1 do 40"),
            ("not UTF-8", dict(body=b"{\"name\": \"\xff\", \"run\": {}}"), 400, "UTF-8"),
            ("another type", dict(run=real, content_type="text/plain"), 415, "application/json"),
        ]
        failures = []
        for what, how, status, sentence in cases:
            got, answer, _ = board.send(how.pop("run", None), **how)
            if got != status or sentence not in answer.get("message", "") or \
                    answer.get("status") != "refused":
                failures.append(f"{what}: {got} {answer}")
        # Too large: said so before the body is read when its length is told, and once it
        # passes the limit when it comes in chunks.
        def oversized(chunked):
            head = (f"POST /api/runs HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                    f"application/json\r\nX-Class-Code: {board.code}\r\n").encode()
            head += b"Transfer-Encoding: chunked\r\n\r\n" if chunked else \
                f"Content-Length: {1024 * 1024 + 1}\r\n\r\n".encode()
            connection = socket.create_connection(("127.0.0.1", board.port), timeout=30)
            answer = b""
            try:
                connection.sendall(head)
                for _ in range(20 if chunked else 0):
                    connection.sendall(b"10000\r\n" + b" " * 0x10000 + b"\r\n")
                if chunked:
                    connection.sendall(b"0\r\n\r\n")
                connection.shutdown(socket.SHUT_WR)
            except OSError:
                pass
            try:
                while True:
                    chunk = connection.recv(65536)
                    if not chunk:
                        break
                    answer += chunk
            except OSError:
                pass
            connection.close()
            return answer

        for chunked in (False, True):
            answer = oversized(chunked)
            if not answer.startswith(b"HTTP/1.1 413") or "za duży" not in answer.decode():
                failures.append(f"too large (chunked: {chunked}): {answer[:300]!r}")

        # Markup in a name is taken, and shown as text (the board case reads the page).
        got, answer, _ = board.send(experiment, "<script>alert(1)</script>")
        if got != 201:
            failures.append(f"markup in a name: {got} {answer}")
        html = None

        # Wrong codes from one address are limited; another address is not.
        for attempt in range(5):
            got, _, _ = board.send(real, code="ABCDEFGH", source="127.0.0.2")
            if got != 403:
                failures.append(f"wrong code {attempt + 1}: {got}")
        got, answer, headers = board.send(real, "late", source="127.0.0.2")
        if got != 429 or int(headers.get("Retry-After", "0")) < 1:
            failures.append(f"a sixth try within the minute: {got} {answer} {headers}")
        got, _, _ = board.send(runs.comparebench_run(), "other-address", source="127.0.0.3")
        if got != 201:
            failures.append(f"another address after the guessing: {got}")
        statuses = board_support.sent_side_by_side([board], real, "127.0.0.4", "ABCDEFGH")
        if sorted(statuses) != [403] * 5 + [429] * 35:
            failures.append(f"guesses sent side by side: {sorted(statuses)}")

        # The teacher's board: the token in a header, and the reveal only by POST.
        token = board.token
        board_cases = [
            ("state without a token", "GET", "/api/board", {}, 403),
            ("state with a wrong token", "GET", "/api/board", {"X-Board-Token": "0" * 64}, 403),
            ("state with a shorter token", "GET", "/api/board", {"X-Board-Token": token[:-1]},
             403),
            ("events without a token", "GET", "/api/board/events", {}, 403),
            ("a GET reveal", "GET", f"/api/board/reveal?token={token}", {}, 405),
            ("a reveal without a token", "POST", "/api/board/reveal", {}, 403),
            ("a reveal by a cookie alone", "POST", "/api/board/reveal",
             {"Cookie": f"token={token}"}, 403),
            ("a save without a token", "POST", "/api/board/save", {}, 403),
            ("a GET save", "GET", f"/api/board/save?token={token}", {}, 405),
            ("runs read by GET", "GET", "/api/runs", {}, 405),
        ]
        for what, method, path, headers, status in board_cases:
            got, _, data = board.request(method, path, headers=headers)
            if got != status or "message" not in json.loads(data):
                failures.append(f"{what}: {got} {data!r}")
        if board.state()["revealed"]:
            failures.append("the board was revealed without the token")
        got, _, data = board.request("POST", "/api/board/reveal", body=f"token={token}",
                                     headers={"Content-Type":
                                              "application/x-www-form-urlencoded"})
        if got != 200:
            failures.append(f"the reveal by a form's field: {got} {data!r}")
        html = board.state().get("html", "")
        if "<script>" in html or "&lt;script&gt;alert(1)&lt;/script&gt;" not in html:
            failures.append("markup in a name is not shown as text")

        # Slow senders: headers dripped past the limit are answered 408; a body dripped
        # past it is cut off; neither is taken.
        def drip(pieces, pause):
            connection = socket.create_connection(("127.0.0.1", board.port), timeout=40)
            try:
                for piece in pieces:
                    connection.sendall(piece)
                    time.sleep(pause)
                answer = b""
                while True:
                    chunk = connection.recv(65536)
                    if not chunk:
                        return answer
                    answer += chunk
            except OSError:
                return b""
            finally:
                connection.close()

        body = envelope(runs.comparebench_run(), "slow")
        head = (f"POST /api/runs HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json"
                f"\r\nX-Class-Code: {board.code}\r\nContent-Length: {len(body)}\r\n").encode()
        slow_headers = [head[i:i + 12] for i in range(0, len(head), 12)] + [b"\r\n" + body]
        slow_body = [head + b"\r\n"] + [body[i:i + 2000] for i in range(0, len(body), 2000)]
        # A sender that never ends its headers, or drips a body already refused as too
        # large, is cut off too (within the 30 s looked at here; the limit is 10 s, and
        # headers that never end are cut at 20 s).
        def held_open(first, piece, most=30):
            connection = socket.create_connection(("127.0.0.1", board.port), timeout=10)
            start = time.monotonic()
            try:
                connection.sendall(first)
                while time.monotonic() - start < most:
                    if select.select([connection], [], [], 1)[0]:
                        if not connection.recv(65536):
                            return time.monotonic() - start
                    else:
                        connection.sendall(piece)
            except OSError:
                return time.monotonic() - start
            finally:
                connection.close()
            return None

        # A connection kept alive between requests: each request has its own time.
        def kept_alive():
            connection = http.client.HTTPConnection("127.0.0.1", board.port, timeout=10)
            statuses = []
            try:
                for _ in range(4):
                    connection.request("GET", "/api/board", headers={"X-Board-Token": token})
                    answer = connection.getresponse()
                    answer.read()
                    statuses.append(answer.status)
                    time.sleep(4)
            finally:
                connection.close()
            return statuses

        chunked_head = (f"POST /api/runs HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                        f"application/json\r\nX-Class-Code: {board.code}\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n").encode()
        too_large = chunked_head + (b"10000\r\n" + b" " * 0x10000 + b"\r\n") * 17
        with concurrent.futures.ThreadPoolExecutor(5) as pool:
            by_headers = pool.submit(drip, slow_headers, 11 / len(slow_headers) + 0.05)
            by_body = pool.submit(drip, slow_body, 12 / len(slow_body) + 0.05)
            endless = pool.submit(held_open, head, b"X-Drip: 1\r\n")
            dripped = pool.submit(held_open, too_large, b"1\r\n \r\n")
            reused = pool.submit(kept_alive)
            answer = by_headers.result()
            if not answer.startswith(b"HTTP/1.1 408") or "zbyt wolno" not in answer.decode():
                failures.append(f"slow headers: {answer[:300]!r}")
            answer = by_body.result()
            if b" 201 " in answer or b"przyj\xc4\x99to" in answer:
                failures.append(f"a slow body was taken: {answer[:300]!r}")
            if endless.result() is None:
                failures.append("headers that never end held the connection for 30 s")
            if dripped.result() is None:
                failures.append("a body refused as too large, dripped, held the connection")
            if reused.result() != [200] * 4:
                failures.append(f"requests on a connection kept alive: {reused.result()}")
        state = board.state()
        if state["ran"] != 3:
            failures.append(f"the board does not hold exactly the 3 machines it took: "
                            f"{state['ran']}")
        check(not failures, "\n".join(failures))
        print(f"{len(cases) + len(board_cases) + 8} refusals as they should be")
    finally:
        board.stop()


def kill_case():
    """kill -9 in the middle of a burst: every run answered "przyjęto" is in the store
    after the restart, and a second sending of it is known as the same run."""
    made = [runs.comparebench_run(i % 5 + 1) for i in range(48)]
    board = Board(classboard, work)
    acknowledged = {}
    lock = threading.Lock()
    enough = threading.Event()

    def sender(chunk):
        for index in chunk:
            try:
                status, answer, _ = board.send(made[index], f"pc-{index}")
            except (OSError, ValueError, Exception):
                continue
            if status == 201:
                with lock:
                    acknowledged[index] = answer["id"]
                    if len(acknowledged) >= 12:
                        enough.set()

    threads = [threading.Thread(target=sender, args=(range(k, len(made), 6),)) for k in range(6)]
    for thread in threads:
        thread.start()
    check(enough.wait(120), "the burst was not taken")
    board.kill()
    for thread in threads:
        thread.join(120)
    with lock:
        taken = dict(acknowledged)
    print(f"{len(taken)} of {len(made)} runs answered before kill -9")
    check(len(taken) < len(made), "the kill came after the whole burst")

    board = Board(classboard, work, code=board.code)
    try:
        check(board.state()["ran"] >= len(taken), "the restarted board lacks runs")
        for index, run_id in taken.items():
            status, answer, _ = board.send(made[index], f"pc-{index}")
            check(status == 200 and answer.get("duplicate") and answer["id"] == run_id,
                  f"run {index} (id {run_id}) after the restart: {status} {answer}")
    finally:
        board.stop()
    with sqlite3.connect(board.database) as store:
        stored = {row[0] for row in store.execute("SELECT id FROM runs")}
        check(set(taken.values()) <= stored, "an acknowledged run is missing from the store")
        check(store.execute("PRAGMA user_version").fetchone()[0] == 2, "schema version")
        check(store.execute("PRAGMA journal_mode").fetchone()[0] == "wal", "not WAL")


def store_case():
    """The store's own rules: one classboard at a time, a full store refuses and keeps
    the rest, a file that is not a store is said so."""
    board = Board(classboard, work, extra=["--store-limit", "1"])
    try:
        second = subprocess.run([classboard, "--database", board.database, "--listen",
                                 "127.0.0.1:0"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                timeout=30, env=dict(os.environ, BROWSER="/bin/true"))
        check(second.returncode == 1 and "jest już otwarty" in second.stderr.decode(),
              f"a second classboard on the store: {second.returncode} {second.stderr!r}")

        taken = 0
        full = None
        for attempt in range(40):
            status, answer, _ = board.send(runs.comparebench_run(repetitions=50), f"m{attempt}")
            if status == 201:
                taken += 1
            elif status == 507:
                full = answer
                break
            else:
                raise Failure(f"run {attempt}: {status} {answer}")
        check(full is not None and "miejsca" in full["message"] and taken > 0,
              f"the store never filled: {taken} taken")
        print(f"{taken} runs filled 1 MiB; the next was refused with 507")
        check(board.state()["ran"] == taken, "the full store lost what it had")
        status, answer, _ = board.send(runs.experiment(), "small")
        check(status in (201, 507), f"after the full store: {status} {answer}")
        taken += status == 201
    finally:
        board.stop()
    with sqlite3.connect(board.database) as store:
        count = store.execute("SELECT count(*) FROM runs").fetchone()[0]
        check(count == taken, f"{count} runs stored, {taken} answered")

    not_a_store = os.path.join(work, "tekst.sqlite")
    with open(not_a_store, "w") as file:
        file.write("to nie jest baza\n" * 100)
    refused = subprocess.run([classboard, "--database", not_a_store, "--listen", "127.0.0.1:0"],
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    check(refused.returncode == 1 and "nie jest magazynem klasy" in refused.stderr.decode(),
          f"a file that is not a store: {refused.stderr!r}")


cluster = None
try:
    if case.endswith("-postgres"):
        from postgres_cluster import PostgresCluster
        cluster = PostgresCluster()
        board_support.DEFAULT_DATABASE = cluster.uri()
    {"board": board_case, "refusals": refusals_case, "kill": kill_case,
     "store": store_case}[case.removesuffix("-postgres")]()
    print(f"{case}: passed")
except Failure as failure:
    print(f"FAIL ({case}): {failure}", file=sys.stderr)
    sys.exit(1)
finally:
    if cluster is not None:
        cluster.stop()
    remove(work)
