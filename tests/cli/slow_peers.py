"""Peers that hold a server's connections, run apart from the test so the
test's own requests share nothing with them: COUNT connections to PORT from
the address SOURCE, each either silent or sending its request's head one
byte every INTERVAL seconds. Each round of INTERVAL seconds opens again
the connections the server closed.
Prints "holding" when the first round is connected, then runs until it is
ended; on SIGTERM it prints how many connections the server had closed."""

import resource
import signal
import socket
import sys
import time

port, source, mode, count = int(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
interval = float(sys.argv[5]) if len(sys.argv) > 5 else 4.0
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))

HEAD = b"GET /api/clients HTTP/1.1\r\nHost: 127.0.0.1\r\n" + b"X-Slow: " + b"a" * 4000


def connect():
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind((source, 0))
    s.settimeout(2)
    try:
        s.connect(("127.0.0.1", port))
    except OSError:
        pass  # seen as closed at the next round
    s.setblocking(False)
    return s


closed = 0
ending = False


def end(*_):
    global ending
    ending = True


signal.signal(signal.SIGTERM, end)
socks = [connect() for _ in range(count)]
sent = [0] * count
print("holding", flush=True)
while not ending:
    for i, s in enumerate(socks):
        try:
            if mode == "slow":
                s.send(HEAD[sent[i] % len(HEAD):sent[i] % len(HEAD) + 1])
                sent[i] += 1
            elif s.recv(1, socket.MSG_PEEK | socket.MSG_DONTWAIT) == b"":
                raise ConnectionResetError
        except (BlockingIOError, InterruptedError):
            pass
        except OSError:
            closed += 1
            s.close()
            socks[i] = connect()
            sent[i] = 0
    time.sleep(interval)
print("closed %d" % closed, flush=True)
