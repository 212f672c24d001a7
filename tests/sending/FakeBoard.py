"""A stand-in for what a board might do wrong, on 127.0.0.1, for the sender's own checks.

FakeBoard.py MODE FOLDER
  silent    takes the connection and the request, and never answers
  redirect  answers 307 to another listener of its own
It writes its port to FOLDER/port once it listens. Once FOLDER/done appears (the sender
has ended), it writes FOLDER/request.json: the requests it took, and whether any
connection came to the place it redirected to. It ends then, or after 60 s.
"""
import json
import os
import socket
import sys
import time

mode, folder = sys.argv[1:3]
deadline = time.monotonic() + 60


def listener():
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.bind(("127.0.0.1", 0))
    sock.listen(4)
    return sock


def read_request(conn):
    conn.settimeout(10)
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return None
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    length = int(headers.get("content-length", "0"))
    while len(body) < length:
        chunk = conn.recv(65536)
        if not chunk:
            break
        body += chunk
    return {"line": lines[0], "headers": headers, "body": body.decode("utf-8", "replace")}


main = listener()
main.settimeout(0.2)
elsewhere = listener()
with open(os.path.join(folder, "port.part"), "w") as f:
    f.write(str(main.getsockname()[1]))
os.replace(os.path.join(folder, "port.part"), os.path.join(folder, "port"))

requests = []
held = []
while time.monotonic() < deadline and not os.path.exists(os.path.join(folder, "done")):
    try:
        conn, _ = main.accept()
    except socket.timeout:
        continue
    requests.append(read_request(conn))
    if mode == "silent":
        held.append(conn)
        continue
    where = elsewhere.getsockname()[1]
    conn.sendall(("HTTP/1.1 307 Temporary Redirect\r\nLocation: http://127.0.0.1:%d/api/runs\r\n"
                  "Content-Type: application/json; charset=utf-8\r\nContent-Length: 2\r\n"
                  "Connection: close\r\n\r\n{}" % where).encode())
    conn.close()

# A client that followed the redirect connected before it ended: its connection waits in
# the listener's queue.
elsewhere.setblocking(False)
try:
    elsewhere.accept()
    came_elsewhere = True
except BlockingIOError:
    came_elsewhere = False
with open(os.path.join(folder, "request.part"), "w") as f:
    json.dump({"requests": requests, "cameElsewhere": came_elsewhere}, f)
os.replace(os.path.join(folder, "request.part"), os.path.join(folder, "request.json"))
for conn in held:
    conn.close()
