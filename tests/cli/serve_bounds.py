"""serve bounds every peer over real sockets: a connection that sends
nothing is closed after 5 s, a head that trickles in is closed 10 s after
its first byte however steadily it comes, a body within a deadline of its
declared length; one address holds at most 16 connections, an idle one
giving way to a new one; while other
peers hold slow and silent connections by the hundred, a request with the
token is answered. A body is held to 64 KiB however it is framed (chunked
too), and a body framed two ways is refused."""

import os
import socket
import subprocess
import sys
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

import clitest  # noqa: E402
from servetest import Server, error_line  # noqa: E402

binary = os.path.abspath(sys.argv[1])
t = clitest.Failures()
folder = clitest.scratch()
clitest.household(folder)


def connect(port, source="127.0.0.1"):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind((source, 0))
    s.connect(("127.0.0.1", port))
    return s


def closed_after(sock, limit, trickle=None):
    """Seconds until the server closes sock (None when it is still open
    after limit), sending the bytes of trickle one a second meanwhile."""
    start = time.monotonic()
    sock.settimeout(1)
    sent = 0
    while time.monotonic() - start < limit:
        try:
            if sock.recv(65536) == b"":
                return time.monotonic() - start
        except socket.timeout:
            pass
        except OSError:
            return time.monotonic() - start
        if trickle is not None:
            try:
                sock.send(trickle[sent % len(trickle):sent % len(trickle) + 1])
                sent += 1
            except OSError:
                return time.monotonic() - start
    return None


def read_answer(sock, timeout=10):
    """The status and body of one answer read off a raw socket."""
    sock.settimeout(timeout)
    data = b""
    try:
        while b"\r\n\r\n" not in data:
            more = sock.recv(65536)
            if not more:
                break
            data += more
        head, _, body = data.partition(b"\r\n\r\n")
        length = 0
        for line in head.split(b"\r\n")[1:]:
            name, _, value = line.partition(b":")
            if name.strip().lower() == b"content-length":
                length = int(value)
        while len(body) < length:
            more = sock.recv(65536)
            if not more:
                break
            body += more
    except OSError:
        pass
    status = int(data.split(b" ")[1]) if data.startswith(b"HTTP/1.1 ") else None
    return status, data.partition(b"\r\n\r\n")[2]


with Server(binary, folder) as s:
    auth = b"Authorization: Bearer " + s.token.encode() + b"\r\n"
    host = b"Host: " + s.host.encode() + b"\r\n"
    compute = b"/api/clients/SMIT/whatif/compute"

    # --- Deadlines, each connection apart, all at once.
    results = {}

    def timed(what, sock, limit, trickle=None):
        results[what] = closed_after(sock, limit, trickle)

    head_bytes = b"GET /api/clients HTTP/1.1\r\n" + host + auth + b"X-Pad: " + b"p" * 100
    slow_body = connect(s.port)
    slow_body.sendall(b"POST " + compute + b" HTTP/1.1\r\n" + host + auth +
                      b"Content-Length: 100\r\n\r\n{\"fi")
    jobs = [
        ("silent", connect(s.port), 12, None),
        ("head a byte a second", connect(s.port), 16, head_bytes),
        ("body a byte a second", slow_body, 20, b"e"),
    ]
    threads = [threading.Thread(target=timed, args=job) for job in jobs]
    for th in threads:
        th.start()
    for th in threads:
        th.join()
    t.check(results["silent"] is not None and 4 <= results["silent"] <= 8,
            "a silent connection closed after 5 s: %r" % results["silent"])
    t.check(results["head a byte a second"] is not None and 8 <= results["head a byte a second"] <= 13,
            "a head trickling a byte a second closed 10 s after its first byte: %r" %
            results["head a byte a second"])
    t.check(results["body a byte a second"] is not None and results["body a byte a second"] <= 16,
            "a 100-byte body trickling a byte a second closed at its deadline: %r" %
            results["body a byte a second"])

    # --- One address holds 16 connections. With all 16 in the middle of a
    # request, a 17th is closed at once; with one waiting for its request,
    # that one gives way (as a browser's kept connections do).
    held = [connect(s.port, "127.0.0.4") for _ in range(16)]
    for c in held:
        c.sendall(b"GET /api/clients HTTP/1.1\r\n")
    time.sleep(0.3)
    extra = connect(s.port, "127.0.0.4")
    t.check(closed_after(extra, 2) is not None,
            "a 17th connection from one address is closed while 16 are busy")
    t.check(all(closed_after(c, 0.5) is None for c in held[:3]), "the 16 busy ones stay open")
    for c in held + [extra]:
        c.close()
    idle = [connect(s.port, "127.0.0.5") for _ in range(16)]
    time.sleep(0.3)
    newest = connect(s.port, "127.0.0.5")
    newest.sendall(b"GET /api/clients/SMIT/solve?for=spending HTTP/1.1\r\n" + host + auth + b"\r\n")
    t.equal(read_answer(newest)[0], 200, "a 17th connection served in place of an idle one")
    t.check(closed_after(idle[0], 2) is not None, "the oldest idle connection gave way")
    t.check(all(closed_after(c, 0.3) is None for c in idle[1:4]), "the others stay open")
    for c in idle + [newest]:
        c.close()

    # --- Slow and silent peers by the hundred, from other addresses: the
    # token's requests are answered all the while.
    peers = [subprocess.Popen([sys.executable, os.path.join(here, "slow_peers.py"), str(s.port),
                               source, mode, str(count), "1"],
                              stdout=subprocess.PIPE, text=True)
             for source, mode, count in (("127.0.0.2", "slow", 70), ("127.0.0.3", "silent", 1000))]
    for p in peers:
        t.equal(p.stdout.readline().strip(), "holding", "the peers hold their connections")
    failures = []
    deadline = time.monotonic() + 12  # past the head's deadline: the slow peers start again
    answered = 0
    while time.monotonic() < deadline:
        try:
            c = s.connection(timeout=3)
            c.request("GET", "/api/clients/SMIT", headers={"Authorization": "Bearer " + s.token})
            r = c.getresponse()
            r.read()
            c.close()
            if r.status != 200:
                failures.append(r.status)
            answered += 1
        except OSError as e:
            failures.append(repr(e))
        time.sleep(0.2)
    for p in peers:
        p.terminate()
        p.wait(10)
    t.check(not failures and answered > 20,
            "every request with the token answered within 3 s while others hold connections: "
            "%d answered, %r" % (answered, failures[:5]))

    # --- Bodies: the limit however a body is framed, one framing a body.
    def chunked_post(total, chunk=8192):
        """A chunked what-if body of total bytes; the answer, and whether
        the server stopped reading before the end."""
        sock = connect(s.port)
        sock.sendall(b"POST " + compute + b" HTTP/1.1\r\n" + host + auth +
                     b"Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n")
        sent, cut = 0, False
        piece = b" " * chunk
        try:
            while sent < total:
                sock.sendall(b"%x\r\n" % chunk + piece + b"\r\n")
                sent += chunk
        except OSError:
            cut = True
        if not cut:
            sock.sendall(b"0\r\n\r\n")
        answer = read_answer(sock)
        sock.close()
        return answer, cut

    (status, body), cut = chunked_post(20 * 1024 * 1024)
    t.equal(status, 413, "a 20 MB chunked body")
    t.check(error_line(body) is not None, "413 with one line of JSON: %r" % body[:80])
    t.check(cut, "the rest of a 20 MB chunked body was not read")

    def whatif_chunked(text):
        sock = connect(s.port)
        data = text.encode()
        sock.sendall(b"POST " + compute + b" HTTP/1.1\r\n" + host + auth +
                     b"Transfer-Encoding: chunked\r\n\r\n" +
                     b"%x\r\n" % 10 + data[:10] + b"\r\n" +
                     b"%x\r\n" % (len(data) - 10) + data[10:] + b"\r\n0\r\n\r\n")
        answer = read_answer(sock)
        sock.close()
        return answer

    text = '{"fields": {"agee1": "62"}}'
    status, body = whatif_chunked(text)
    plain = s.request("POST", compute.decode(), text)
    t.equal((status, body), (plain[0], plain[2]), "a chunked body within the limit reads as sent")

    for what, framing in (
            ("two Content-Length", b"Content-Length: 27\r\nContent-Length: 27\r\n"),
            ("Content-Length and chunked", b"Content-Length: 27\r\nTransfer-Encoding: chunked\r\n"),
            ("chunked and Content-Length", b"Transfer-Encoding: chunked\r\nContent-Length: 27\r\n"),
            ("a coding other than chunked", b"Transfer-Encoding: gzip\r\n")):
        sock = connect(s.port)
        sock.sendall(b"POST " + compute + b" HTTP/1.1\r\n" + host + auth + framing + b"\r\n" +
                     text.encode())
        status, body = read_answer(sock)
        sock.close()
        t.equal(status, 400, what)
        t.check(error_line(body) is not None, what + ": one line of JSON: %r" % body[:80])

    # A peer that asks before it sends the body is told to go on.
    sock = connect(s.port)
    sock.sendall(b"POST " + compute + b" HTTP/1.1\r\n" + host + auth +
                 b"Expect: 100-continue\r\nContent-Length: %d\r\n\r\n" % len(text))
    sock.settimeout(5)
    first = sock.recv(4096)
    t.check(first.startswith(b"HTTP/1.1 100"), "100 Continue before the body: %r" % first[:30])
    sock.sendall(text.encode())
    status, body = read_answer(sock)
    sock.close()
    t.equal((status, body), (plain[0], plain[2]), "the body after 100 Continue")

    t.equal(s.request("GET", "/api/clients/SMIT")[0], 200, "served after all of it")
    code, _ = s.stop()
    t.equal(code, 0, "ends with 0 after SIGTERM")

clitest.remove(folder)
t.finish()
