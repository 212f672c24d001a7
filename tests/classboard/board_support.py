"""Starting and stopping a classboard of the test's own on 127.0.0.1, sending to it, and
real runs made by the built comparebench and lockdemo."""

import concurrent.futures
import http.client
import json
import os
import re
import select
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time


class Failure(Exception):
    pass


# The store a Board uses when none is named (a SQLite file in its folder when None), and
# the teacher's token of each class code seen: a board that joins a class on a shared
# store is given the class's token, not one of its own.
DEFAULT_DATABASE = None
KNOWN_TOKENS = {}


def check(condition, message):
    if not condition:
        raise Failure(message)


class Runs:
    """Real saved runs, made once per test in its own folder."""

    def __init__(self, comparebench, lockdemo, folder):
        self.comparebench = comparebench
        self.lockdemo = lockdemo
        self.folder = folder
        self.count = 0
        # The programs keep a copy of each run in ~/Watki/: here, the test's own folder.
        self.environment = dict(os.environ, HOME=folder)

    def comparebench_run(self, guess=None, repetitions=3, choices=("15", "15", "15", "50", "50")):
        """A run of the given choices; the default ones are too short to mean anything."""
        self.count += 1
        path = os.path.join(self.folder, f"run{self.count}.json")
        command = [self.comparebench, *choices, "--runs", str(repetitions), "--json", path]
        if guess is not None:
            command += ["--guess", str(guess)]
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, timeout=120,
                       env=self.environment)
        with open(path, encoding="utf-8") as file:
            return json.load(file)

    def experiment(self):
        self.count += 1
        path = os.path.join(self.folder, f"experiment{self.count}.json")
        subprocess.run([self.lockdemo, "--experiment", "--seconds", "0.02", "--json", path],
                       check=True, stdout=subprocess.DEVNULL, timeout=120, env=self.environment)
        with open(path, encoding="utf-8") as file:
            return json.load(file)


class Board:
    """One classboard process on 127.0.0.1, a port the system chose."""

    def __init__(self, program, folder, database=None, code=None, extra=()):
        self.program = program
        self.folder = folder
        self.database = database or DEFAULT_DATABASE or os.path.join(folder, "klasa.sqlite")
        self.shared = self.database.startswith("postgresql://")
        self.runtime = os.path.join(folder, "run")
        os.makedirs(self.runtime, mode=0o700, exist_ok=True)
        command = [program, "--database", self.database, "--listen", "127.0.0.1:0"]
        if code:
            command += ["--code", code]
        command += list(extra)
        environment = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, BROWSER="/bin/true")
        # A board on a database elsewhere saves the class in ~/Watki/: here, the test's own.
        self.save_parent = os.path.dirname(self.database)
        if self.shared:
            environment["HOME"] = folder
            self.save_parent = os.path.join(folder, "Watki")
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        env=environment)
        self.output = ""
        received = b""
        deadline = time.monotonic() + 20
        while "Koniec:" not in self.output:
            left = deadline - time.monotonic()
            if left <= 0 or self.process.poll() is not None:
                self.process.kill()
                self.process.wait()
                raise Failure("classboard did not start: " + self.output +
                              self.process.stderr.read().decode(errors="replace"))
            ready, _, _ = select.select([self.process.stdout], [], [], left)
            if ready:
                chunk = os.read(self.process.stdout.fileno(), 65536)
                if not chunk:
                    self.process.wait(10)
                    continue
                received += chunk
                self.output = received.decode("utf-8", errors="replace")
        found = re.search(r"127\.0\.0\.1:(\d+)/([2-9A-HJKMNP-Z]{8})", self.output)
        check(found is not None, "no address for the students in: " + self.output)
        self.port = int(found.group(1))
        self.code = found.group(2)
        page = re.search(r"Otwórz tablicę w przeglądarce: (\S+)", self.output)
        if page is None and self.shared and "dała jej inna tablica" in self.output:
            check(self.code in KNOWN_TOKENS, "a board joined a class of no known token")
            self.token = KNOWN_TOKENS[self.code]
            self.link = f"http://127.0.0.1:{self.port}/#{self.token}"
            return
        check(page is not None, "no page for the board in: " + self.output)
        with open(page.group(1), encoding="utf-8") as file:
            link = re.search(r'url=(http://[^"]+)"', file.read()).group(1)
        check(link.startswith(f"http://127.0.0.1:{self.port}/#"), "the board's link: " + link)
        self.link = link
        self.token = link.split("#", 1)[1]
        check(re.fullmatch(r"[0-9a-f]{64}", self.token) is not None, "the token: " + self.token)
        check(self.token not in self.output, "the token was printed")
        KNOWN_TOKENS[self.code] = self.token

    def request(self, method, path, body=None, headers=None, source="127.0.0.1", timeout=30):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout,
                                                source_address=(source, 0))
        try:
            connection.request(method, path, body=body, headers=headers or {})
            answer = connection.getresponse()
            data = answer.read()
            return answer.status, dict(answer.getheaders()), data
        finally:
            connection.close()

    def send(self, run, name="pc-1", code=None, source="127.0.0.1", body=None,
             content_type="application/json"):
        if body is None:
            body = json.dumps({"name": name, "run": run}).encode("utf-8")
        headers = {"Content-Type": content_type, "X-Class-Code": code or self.code}
        status, headers, data = self.request("POST", "/api/runs", body, headers, source)
        check(headers.get("Content-Type") == "application/json; charset=utf-8",
              f"answer of type {headers.get('Content-Type')}")
        return status, json.loads(data), headers

    def state(self):
        status, _, data = self.request("GET", "/api/board", headers={"X-Board-Token": self.token})
        check(status == 200, f"the board's state: {status} {data!r}")
        return json.loads(data)

    def reveal(self):
        status, _, data = self.request("POST", "/api/board/reveal",
                                       headers={"X-Board-Token": self.token})
        check(status == 200, f"the reveal: {status} {data!r}")

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGINT)
            try:
                self.process.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
                raise Failure("classboard did not end on SIGINT")
        self.process.stdout.close()
        self.process.stderr.close()

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()


class EventStream:
    """The board's event stream read on a thread: each event with the time it came."""

    def __init__(self, board):
        self.socket = socket.create_connection(("127.0.0.1", board.port), timeout=60)
        self.socket.sendall((f"GET /api/board/events?token={board.token} HTTP/1.1\r\n"
                             f"Host: 127.0.0.1\r\nAccept: text/event-stream\r\n\r\n").encode())
        self.events = []
        self.condition = threading.Condition()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        received = b""
        try:
            while True:
                chunk = self.socket.recv(65536)
                if not chunk:
                    return
                received += chunk
                found = re.findall(rb"data: (\{[^\r\n]*\})\n", received)
                with self.condition:
                    for data in found[len(self.events):]:
                        self.events.append((time.monotonic(), json.loads(data)))
                    self.condition.notify_all()
        except OSError:
            return

    def wait_for(self, predicate, timeout=10):
        deadline = time.monotonic() + timeout
        with self.condition:
            while True:
                for at, event in self.events:
                    if predicate(event):
                        return at, event
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure(f"no such event within {timeout} s: {self.events}")
                self.condition.wait(left)

    def close(self):
        self.socket.close()


def sent_side_by_side(boards, run, source, code=None, count=40):
    """`count` sendings from one address (of a wrong code, ABCDEFGH, say), released together
    and spread over the boards: the answers' statuses. A limit whose look and count are
    two steps lets many more than five wrong ones through."""
    start = threading.Barrier(count)

    def send(k):
        start.wait(30)
        return boards[k % len(boards)].send(run, f"sent-{k}", code=code, source=source)[0]

    with concurrent.futures.ThreadPoolExecutor(count) as pool:
        return list(pool.map(send, range(count)))


def temporary_folder(prefix):
    return tempfile.mkdtemp(prefix=prefix)


def remove(folder):
    shutil.rmtree(folder, ignore_errors=True)
