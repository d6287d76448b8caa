"""serve refuses whoever may not ask: without the token (bearer or cookie),
under a foreign Host, a change from a foreign page, a body too large, a code
that is no client file code; it drops a silent client, keeps the token out
of its log, refuses a token file others can read, and ends on SIGTERM after
answering the request in flight."""

import os
import socket
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

import clitest  # noqa: E402
from servetest import Server, error_line  # noqa: E402

binary = os.path.abspath(sys.argv[1])
t = clitest.Failures()
folder = clitest.scratch()
clitest.household(folder)

with Server(binary, folder) as s:
    cookie = "quillmere_token_%d=%s" % (s.port, s.token)
    own = "http://" + s.host
    change = {"fields": {"need5": "1000"}}
    compute = "/api/clients/SMIT/whatif/compute"
    # (what, method, path, body, headers, use the bearer token, status)
    cases = [
        ("no token", "GET", "/api/clients/SMIT", None, {}, False, 401),
        ("wrong bearer", "GET", "/api/clients/SMIT", None,
         {"Authorization": "Bearer " + "0" * len(s.token)}, False, 401),
        ("token cut short", "GET", "/api/clients/SMIT", None,
         {"Authorization": "Bearer " + s.token[:-1]}, False, 401),
        ("wrong cookie", "GET", "/api/clients", None,
         {"Cookie": "quillmere_token_%d=%s" % (s.port, "f" * 64)}, False, 401),
        ("another port's cookie", "GET", "/api/clients", None,
         {"Cookie": "quillmere_token_1=" + s.token}, False, 401),
        ("token in the query of the API", "GET", "/api/clients?token=" + s.token, None, {},
         False, 401),
        ("cookie", "GET", "/api/clients", None, {"Cookie": cookie}, False, 200),
        ("foreign Host", "GET", "/api/clients", None, {"Host": "evil.example:%d" % s.port},
         True, 421),
        ("foreign Host without token", "GET", "/api/clients", None, {"Host": "evil.example"},
         False, 421),
        ("localhost", "GET", "/api/clients", None, {"Host": "localhost:%d" % s.port}, True, 200),
        ("foreign Origin", "POST", compute, change, {"Origin": "http://evil.example"}, True,
         403),
        ("Origin of another port", "POST", compute, change,
         {"Origin": "http://127.0.0.1:1"}, True, 403),
        ("cookie change without Origin", "POST", compute, change, {"Cookie": cookie}, False,
         403),
        ("cookie change from its page", "POST", compute, change,
         {"Cookie": cookie, "Origin": own}, False, 200),
        ("script change without Origin", "POST", compute, change, {}, True, 200),
        ("body over 64 KiB", "POST", compute, "x" * (64 * 1024 + 1), {}, True, 413),
        ("code ../x", "GET", "/api/clients/../x", None, {}, True, 400),
        ("code ..%2Fx", "GET", "/api/clients/..%2Fx/whatif", None, {}, True, 400),
        ("code .", "GET", "/api/clients/.", None, {}, True, 400),
        ("code %2e%2e", "GET", "/api/clients/%2e%2e", None, {}, True, 400),
        ("code of five", "GET", "/api/clients/SMITH", None, {}, True, 400),
        ("code with a NUL", "GET", "/api/clients/S%00", None, {}, True, 400),
        ("empty code", "GET", "/api/clients//whatif", None, {}, True, 400),
        ("no such client", "GET", "/api/clients/NOPE", None, {}, True, 404),
        ("lower-case code", "GET", "/api/clients/smit", None, {}, True, 200),
    ]
    before = clitest.listing(folder)
    for what, method, path, body, headers, bearer, want in cases:
        status, h, data = s.request(method, path, body, headers, token=bearer)
        t.equal(status, want, what)
        if want >= 400:
            t.check(error_line(data) is not None, what + ": one line of JSON error, got %r" % data)
        if want == 401:
            t.check("token" not in data.decode().replace("access token", ""),
                    what + ": nothing said of the token")
    t.equal(clitest.listing(folder), before, "no request changed the folder")

    # Opening the printed address sets the cookie and leaves the token behind.
    status, h, _ = s.request("GET", "/?token=" + s.token, token=False)
    t.equal(status, 303, "the printed address")
    t.equal(h.get("location"), "/", "redirected without the token")
    c = h.get("set-cookie", "")
    for part in ("quillmere_token_%d=%s" % (s.port, s.token), "HttpOnly", "SameSite=Strict"):
        t.check(part in c, "the cookie has %s: %r" % (part, c))
    t.check("Secure" not in c, "no Secure flag without TLS")
    status, _, _ = s.request("GET", "/?token=" + "1" * 64, token=False)
    t.equal(status, 401, "a wrong token in the address")

    # A silent client and a half-sent request are dropped; others are served meanwhile.
    silent = socket.create_connection(("127.0.0.1", s.port))
    half = socket.create_connection(("127.0.0.1", s.port))
    half.sendall(b"POST " + compute.encode() + b" HTTP/1.1\r\nHost: " + s.host.encode() +
                 b"\r\nAuthorization: Bearer " + s.token.encode() +
                 b"\r\nContent-Length: 100\r\n\r\n{\"fields\"")
    status, _, _ = s.request("GET", "/api/clients/SMIT")
    t.equal(status, 200, "served while two clients stall")
    for sock, what in ((silent, "silent client"), (half, "half-sent request")):
        sock.settimeout(14)
        start = time.monotonic()
        try:
            data = sock.recv(4096)
            while data and b"\r\n\r\n" in data and sock.recv(4096):
                pass
            dropped = True
        except socket.timeout:
            dropped = False
        t.check(dropped and time.monotonic() - start < 14, what + " dropped")
        sock.close()

    # SIGTERM while a request is in flight: it is answered, then the server ends with 0.
    late = socket.create_connection(("127.0.0.1", s.port))
    body = b'{"fields": {"agee1": "62"}}'
    late.sendall(b"POST " + compute.encode() + b" HTTP/1.1\r\nHost: " + s.host.encode() +
                 b"\r\nAuthorization: Bearer " + s.token.encode() +
                 b"\r\nContent-Length: %d\r\n\r\n" % len(body) + body[:5])
    time.sleep(0.3)
    s.proc.send_signal(15)
    time.sleep(0.3)
    late.sendall(body[5:])
    late.settimeout(10)
    reply = b""
    try:
        while b"\r\n\r\n" not in reply:
            reply += late.recv(4096)
    except socket.timeout:
        pass
    t.check(reply.startswith(b"HTTP/1.1 200"), "the request in flight answered: %r" % reply[:40])
    late.close()
    status, log = s.stop()
    t.equal(status, 0, "exit status after SIGTERM")
    t.check(s.token not in log, "the token is in no log line")
    t.check("GET /api/clients/SMIT 200 " in log, "an access line per request")
    odd = [line for line in log.splitlines() if len(line.split()) != 5]
    t.check(not odd, "each access line: method, path, status, milliseconds: %r" % odd)

# A token file: its token serves; one that others can read is refused.
token_file = os.path.join(folder, "token")
with open(token_file, "w") as f:
    f.write("k" * 40 + "\n")
os.chmod(token_file, 0o600)
with Server(binary, folder, "--token-file", token_file) as s:
    t.equal(s.token, "k" * 40, "the token of the file")
    t.equal(s.request("GET", "/api/clients")[0], 200, "served with the file's token")
for mode in (0o640, 0o604):
    os.chmod(token_file, mode)
    r = clitest.run(binary, "-C", folder, "serve", "--listen", "127.0.0.1:0",
                    "--token-file", token_file)
    t.equal(r.status, 1, "token file of mode %o refused" % mode)
    t.check(len(r.err_lines) == 1 and "others" in r.err, "one line says why: %r" % r.err)
    t.equal(r.out, "", "no address printed")

clitest.remove(folder)
t.finish()
