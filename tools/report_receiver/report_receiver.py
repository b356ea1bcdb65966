#!/usr/bin/env python3
"""Receives the game's usage reports over HTTPS and keeps them in an SQLite database.

Each report is one form POST of four fields: user_id, locale, playtime_sec and platform. A report
whose fields all pass their checks is stored and answered 204; anything else is answered 400 and
stored nowhere. Nothing about the sender (no address, no agent) is kept.

    report_receiver.py --db reports.sqlite --cert fullchain.pem --key privkey.pem --port 8443
    report_receiver.py --db reports.sqlite --report

Python 3 standard library only.
"""

import argparse
import datetime
import http.server
import ipaddress
import os
import re
import signal
import socketserver
import sqlite3
import ssl
import sys
import threading
import urllib.parse

FIELDS = ("user_id", "locale", "playtime_sec", "platform")
MAX_PLAYTIME_SEC = 10800
# A report is well under 200 bytes; anything much larger is not one.
MAX_BODY_BYTES = 1024
# Connections served at once; more are closed at once rather than queued.
MAX_CONNECTIONS = 64
# A connection that has said nothing (handshake included) for this long is closed.
IDLE_TIMEOUT_SEC = 10

_RAW_VALUE = re.compile(r"\A(?:[A-Za-z0-9._~+-]|%[0-9A-Fa-f]{2})*\Z")
_CHECKS = {
    "user_id": re.compile(r"\A[A-Za-z0-9._~-]{1,64}\Z"),
    "locale": re.compile(r"\A(?=.{2,35}\Z)[a-z]{2,8}(?:[_-][a-z0-9]{1,8})*\Z"),
    "playtime_sec": re.compile(r"\A[1-9][0-9]{0,4}\Z"),
    "platform": re.compile(r"\A[a-z0-9_]{1,32}\Z"),
}

SCHEMA = """
CREATE TABLE IF NOT EXISTS reports (
  id INTEGER PRIMARY KEY,
  received_at TEXT NOT NULL,
  day TEXT NOT NULL,
  user_id TEXT NOT NULL,
  locale TEXT NOT NULL,
  platform TEXT NOT NULL,
  playtime_sec INTEGER NOT NULL CHECK (playtime_sec BETWEEN 1 AND 10800)
);
CREATE INDEX IF NOT EXISTS reports_by_day ON reports (day, platform, locale);
"""


def parse_report(body):
    """The report's four fields from a form body (bytes), or None when it is not a valid report."""
    try:
        text = body.decode("ascii")
    except UnicodeDecodeError:
        return None
    fields = {}
    for pair in text.split("&"):
        key, sep, raw = pair.partition("=")
        if not sep or key not in FIELDS or key in fields or not _RAW_VALUE.match(raw):
            return None
        try:
            value = urllib.parse.unquote_to_bytes(raw.replace("+", " ")).decode("utf-8")
        except UnicodeDecodeError:
            return None
        if not _CHECKS[key].match(value):
            return None
        fields[key] = value
    if len(fields) != len(FIELDS):
        return None
    playtime = int(fields["playtime_sec"])
    if not 1 <= playtime <= MAX_PLAYTIME_SEC:
        return None
    fields["playtime_sec"] = playtime
    return fields


class Store:
    """The reports table in one SQLite file (write-ahead log), shared by the serving threads."""

    def __init__(self, path):
        self._lock = threading.Lock()
        self._db = sqlite3.connect(path, check_same_thread=False, isolation_level=None)
        self._db.execute("PRAGMA journal_mode=WAL")
        self._db.execute("PRAGMA synchronous=NORMAL")
        self._db.execute("PRAGMA busy_timeout=5000")
        self._db.executescript(SCHEMA)

    def add(self, report, now=None):
        now = now or datetime.datetime.now(datetime.timezone.utc)
        row = (now.strftime("%Y-%m-%dT%H:%M:%SZ"), now.strftime("%Y-%m-%d"), report["user_id"],
               report["locale"], report["platform"], report["playtime_sec"])
        with self._lock:
            self._db.execute("INSERT INTO reports (received_at, day, user_id, locale, platform, playtime_sec) "
                             "VALUES (?, ?, ?, ?, ?, ?)", row)

    def close(self):
        with self._lock:
            self._db.close()


class ReportHandler(http.server.BaseHTTPRequestHandler):
    server_version = "reports"
    sys_version = ""
    protocol_version = "HTTP/1.1"
    timeout = IDLE_TIMEOUT_SEC

    def do_POST(self):
        if urllib.parse.urlsplit(self.path).path != self.server.report_path:
            return self._answer(400)
        content_type = self.headers.get("Content-Type", "").split(";")[0].strip().lower()
        length = self.headers.get("Content-Length", "")
        if (content_type != "application/x-www-form-urlencoded" or "Transfer-Encoding" in self.headers
                or not length.isdigit() or int(length) > MAX_BODY_BYTES):
            return self._answer(400)
        body = self.rfile.read(int(length))
        report = parse_report(body) if len(body) == int(length) else None
        if report is None:
            return self._answer(400)
        try:
            self.server.store.add(report)
        except sqlite3.Error:
            return self._answer(503)
        self._answer(204)

    def __getattr__(self, name):
        # Every other method is refused like a bad report.
        if name.startswith("do_"):
            return lambda: self._answer(400)
        raise AttributeError(name)

    def _answer(self, status):
        self.send_response(status)
        self.send_header("Content-Length", "0")
        if status != 204:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()

    def log_message(self, format, *args):
        # Nothing about who sent what is written anywhere.
        pass


class ReportServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, store, report_path, tls_context=None):
        self.store = store
        self.report_path = report_path
        self.tls_context = tls_context
        self._slots = threading.BoundedSemaphore(MAX_CONNECTIONS)
        super().__init__(address, ReportHandler)

    def process_request(self, request, client_address):
        if not self._slots.acquire(blocking=False):
            self.shutdown_request(request)
            return
        try:
            super().process_request(request, client_address)
        except Exception:
            self._slots.release()
            raise

    def process_request_thread(self, request, client_address):
        try:
            request.settimeout(IDLE_TIMEOUT_SEC)
            if self.tls_context is not None:
                # The handshake happens here, on the connection's own thread, so a client that
                # never finishes it holds up nobody else.
                try:
                    request = self.tls_context.wrap_socket(request, server_side=True)
                except (OSError, ssl.SSLError):
                    self.shutdown_request(request)
                    return
            super().process_request_thread(request, client_address)
        finally:
            self._slots.release()

    def handle_error(self, request, client_address):
        # A connection that breaks off is the sender's problem, not the receiver's.
        pass


def is_loopback(host):
    if host == "localhost":
        return True
    try:
        return ipaddress.ip_address(host).is_loopback
    except ValueError:
        return False


def print_report(db_path, out=sys.stdout):
    if not os.path.exists(db_path):
        print(f"no database at {db_path}", file=sys.stderr)
        return 1
    db = sqlite3.connect(f"file:{urllib.parse.quote(os.path.abspath(db_path))}?mode=ro", uri=True)
    rows = db.execute("SELECT day, platform, locale, COUNT(DISTINCT user_id), COUNT(*), SUM(playtime_sec) "
                      "FROM reports GROUP BY day, platform, locale ORDER BY day, platform, locale").fetchall()
    total = db.execute("SELECT COUNT(DISTINCT user_id), COUNT(*), COALESCE(SUM(playtime_sec), 0) FROM reports").fetchone()
    db.close()

    def hms(seconds):
        return f"{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"

    line = "{:<10}  {:<16}  {:<10}  {:>7}  {:>7}  {:>10}  {:>9}"
    print(line.format("day", "platform", "locale", "players", "reports", "playtime", "seconds"), file=out)
    for day, platform, locale, players, reports, seconds in rows:
        print(line.format(day, platform, locale, players, reports, hms(seconds), seconds), file=out)
    print(line.format("all", "", "", total[0], total[1], hms(total[2]), total[2]), file=out)
    return 0


def _stop(signum, frame):
    raise KeyboardInterrupt


def main(argv=None):
    parser = argparse.ArgumentParser(description="Receives the game's usage reports into SQLite.")
    parser.add_argument("--db", required=True, help="the SQLite database file (made when missing)")
    parser.add_argument("--report", action="store_true", help="print playtime by day, platform and locale, then end")
    parser.add_argument("--cert", help="the certificate chain (PEM) to serve HTTPS with")
    parser.add_argument("--key", help="its private key (PEM)")
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8443, help="port to listen on; 0 picks a free one")
    parser.add_argument("--path", default="/report", help="the address path reports are posted to")
    parser.add_argument("--port-file", help="write the port listened on to this file once listening")
    parser.add_argument("--plain-http", action="store_true",
                        help="serve without TLS, for a proxy on this machine that does TLS (loopback only)")
    args = parser.parse_args(argv)

    if args.report:
        return print_report(args.db)

    context = None
    if args.plain_http:
        if not is_loopback(args.host):
            parser.error("--plain-http only on a loopback address: reports travel the network encrypted")
    else:
        if not (args.cert and args.key):
            parser.error("--cert and --key are needed (or --plain-http behind a proxy on this machine)")
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.minimum_version = ssl.TLSVersion.TLSv1_2
        context.load_cert_chain(args.cert, args.key)

    store = Store(args.db)
    server = ReportServer((args.host, args.port), store, args.path, context)
    port = server.server_address[1]
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write(f"{port}\n")
        os.replace(args.port_file + ".tmp", args.port_file)
    scheme = "http" if context is None else "https"
    print(f"receiving reports at {scheme}://{args.host}:{port}{args.path}", flush=True)
    signal.signal(signal.SIGTERM, _stop)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
        store.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
