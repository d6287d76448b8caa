"""The server as a user starts it: the real binary on a free port in a
scratch folder, talked to over real sockets with http.client."""

import http.client
import json
import os
import re
import signal
import ssl
import subprocess
import tempfile
import time
import urllib.parse


class Server:
    def __init__(self, binary, folder, *args, stderr=None, preexec_fn=None, listen="127.0.0.1:0"):
        self.folder = folder
        # The access log goes to a file unless the test gives its own.
        self.log = tempfile.TemporaryFile()
        self.proc = subprocess.Popen([binary, "-C", folder, "serve", "--listen", listen] +
                                     list(args), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     stderr=self.log if stderr is None else stderr,
                                     preexec_fn=preexec_fn)
        self.url = self.proc.stdout.readline().decode().strip()
        m = re.match(r"(https?)://[^/]*:(\d+)/\?token=(\S+)$", self.url)
        if not m:
            self.proc.kill()
            raise RuntimeError("no address printed: %r %r" % (self.url, self.log_text()))
        self.tls = m.group(1) == "https"
        self.port = int(m.group(2))
        # The address carries the token percent-encoded.
        self.token = urllib.parse.unquote(m.group(3))
        self.host = "127.0.0.1:%d" % self.port

    def connection(self, timeout=20):
        if self.tls:
            # The tests' own certificate: its name is not checked, its use is.
            context = ssl.create_default_context()
            context.check_hostname = False
            context.verify_mode = ssl.CERT_NONE
            return http.client.HTTPSConnection("127.0.0.1", self.port, timeout=timeout,
                                               context=context)
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)

    def request(self, method, path, body=None, headers=None, token=True):
        """(status, headers, body bytes); the token as a bearer unless told."""
        h = {"Authorization": "Bearer " + self.token} if token else {}
        h.update(headers or {})
        if isinstance(body, (dict, list)):
            body = json.dumps(body)
        c = self.connection()
        c.request(method, path, body=body, headers=h)
        r = c.getresponse()
        data = r.read()
        c.close()
        return r.status, {k.lower(): v for k, v in r.getheaders()}, data

    def stop(self, sig=signal.SIGTERM, timeout=15):
        """Signals the server; its exit status and what it wrote on stderr."""
        self.proc.send_signal(sig)
        try:
            self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
            return None, self.log_text()
        return self.proc.returncode, self.log_text()

    def log_text(self):
        self.log.seek(0)
        return self.log.read().decode("utf-8", "replace")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        # Ended as a service manager ends it, so it writes what it keeps
        # (coverage counts among them); killed only when it does not end.
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def error_line(body):
    """The one line of a JSON error, or None when the body is not one."""
    text = body.decode("utf-8", "replace")
    if text.count("\n") != 1 or not text.endswith("\n"):
        return None
    try:
        doc = json.loads(text)
    except ValueError:
        return None
    return doc.get("error") if isinstance(doc, dict) and len(doc) == 1 else None
