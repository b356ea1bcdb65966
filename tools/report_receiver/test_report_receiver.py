#!/usr/bin/env python3
"""The receiver over real HTTPS on 127.0.0.1, with a certificate made for the run: good reports
become rows, everything else is refused with 400, stored nowhere, and the receiver goes on."""

import contextlib
import http.client
import io
import os
import socket
import sqlite3
import ssl
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report_receiver  # noqa: E402

GOOD = "user_id=0f8fad5b-d9cb-469f-a165-70867728950e&locale=en_gb&playtime_sec=42&platform=linux"


def make_certificate(folder):
    """A key and a self-signed certificate for 127.0.0.1, valid for a day."""
    cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                    "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
    return cert, key


class ReceiverTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.cert, key = make_certificate(cls.folder.name)
        cls.db = os.path.join(cls.folder.name, "reports.sqlite")
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(cls.cert, key)
        cls.store = report_receiver.Store(cls.db)
        cls.server = report_receiver.ReportServer(("127.0.0.1", 0), cls.store, "/report", context)
        cls.port = cls.server.server_address[1]
        cls.thread = threading.Thread(target=cls.server.serve_forever, daemon=True)
        cls.thread.start()
        cls.client_context = ssl.create_default_context(cafile=cls.cert)

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.store.close()
        cls.folder.cleanup()

    def post(self, body, method="POST", path="/report", headers=None):
        connection = http.client.HTTPSConnection("127.0.0.1", self.port, context=self.client_context, timeout=10)
        sent = {"Content-Type": "application/x-www-form-urlencoded"}
        sent.update(headers or {})
        connection.request(method, path, body=body, headers={k: v for k, v in sent.items() if v is not None})
        status = connection.getresponse().status
        connection.close()
        return status

    def rows(self):
        db = sqlite3.connect(self.db)
        rows = db.execute("SELECT user_id, locale, platform, playtime_sec FROM reports ORDER BY id").fetchall()
        db.close()
        return rows

    def test_a_report_becomes_a_row(self):
        before = len(self.rows())
        self.assertEqual(self.post(GOOD), 204)
        self.assertEqual(self.rows()[before:], [("0f8fad5b-d9cb-469f-a165-70867728950e", "en_gb", "linux", 42)])
        db = sqlite3.connect(self.db)
        self.assertEqual(db.execute("PRAGMA journal_mode").fetchone()[0], "wal")
        db.close()

    def test_the_bounds_of_each_field_are_taken(self):
        bounds = [
            "user_id=" + "a" * 64 + "&locale=ru&playtime_sec=1&platform=web_android",
            "user_id=x&locale=zh_hant_tw&playtime_sec=10800&platform=windows",
        ]
        before = len(self.rows())
        for body in bounds:
            with self.subTest(body=body):
                self.assertEqual(self.post(body), 204)
        self.assertEqual(len(self.rows()), before + len(bounds))

    def test_anything_else_is_refused_and_stored_nowhere(self):
        refused = {
            "an oversized id": GOOD.replace("0f8fad5b-d9cb-469f-a165-70867728950e", "a" * 65),
            "an oversized body": GOOD + "&" + "x" * 2000,
            "a missing key": "user_id=abc&locale=en&playtime_sec=5",
            "an unknown key": GOOD + "&ip=1.2.3.4",
            "a key twice": GOOD + "&platform=linux",
            "an empty id": GOOD.replace("0f8fad5b-d9cb-469f-a165-70867728950e", ""),
            "a negative playtime": GOOD.replace("playtime_sec=42", "playtime_sec=-5"),
            "no playtime": GOOD.replace("playtime_sec=42", "playtime_sec=0"),
            "three hours and a second": GOOD.replace("playtime_sec=42", "playtime_sec=10801"),
            "a huge playtime": GOOD.replace("playtime_sec=42", "playtime_sec=99999999999999999999"),
            "a fraction": GOOD.replace("playtime_sec=42", "playtime_sec=4.5"),
            "a padded number": GOOD.replace("playtime_sec=42", "playtime_sec=%2042"),
            "a leading zero": GOOD.replace("playtime_sec=42", "playtime_sec=042"),
            "an id that is not UTF-8": GOOD.replace("0f8fad5b-d9cb-469f-a165-70867728950e", "%FF%FE"),
            "raw bytes that are not ASCII": GOOD.encode() + "&x=\u0416".encode("utf-8"),
            "a broken escape": GOOD.replace("linux", "li%zznux"),
            "an id with a line break": GOOD.replace("0f8fad5b", "0f8fad5b%0A"),
            "SQL in a field": GOOD.replace("linux", "linux%27%3B%20DROP%20TABLE%20reports%3B--"),
            "an upper-case locale": GOOD.replace("en_gb", "EN_GB"),
            "an empty body": "",
        }
        before = self.rows()
        for name, body in refused.items():
            with self.subTest(name):
                self.assertEqual(self.post(body), 400)
        self.assertEqual(self.post(GOOD, headers={"Content-Type": "text/plain"}), 400)
        self.assertEqual(self.post(GOOD, path="/elsewhere"), 400)
        self.assertEqual(self.post(None, method="GET"), 400)
        self.assertEqual(self.post(GOOD, method="PUT"), 400)
        self.assertEqual(self.rows(), before)
        self.assertEqual(self.post(GOOD), 204, "still receiving")

    def test_broken_connections_do_not_stop_it(self):
        # Plain text on the TLS port, a connection that never says a word, and half a request.
        for payload in (b"GET / HTTP/1.1\r\n\r\n", None, None):
            raw = socket.create_connection(("127.0.0.1", self.port), timeout=5)
            if payload:
                raw.sendall(payload)
            raw.close()
        silent = socket.create_connection(("127.0.0.1", self.port), timeout=5)
        half = self.client_context.wrap_socket(socket.create_connection(("127.0.0.1", self.port), timeout=5),
                                               server_hostname="127.0.0.1")
        half.sendall(b"POST /report HTTP/1.1\r\nContent-Length: 500\r\n\r\nuser_id=")
        try:
            self.assertEqual(self.post(GOOD), 204, "others are served meanwhile")
        finally:
            silent.close()
            half.close()

    def test_report_sums_playtime_by_day_platform_and_locale(self):
        with tempfile.TemporaryDirectory() as folder:
            db = os.path.join(folder, "r.sqlite")
            store = report_receiver.Store(db)
            for user, locale, platform, seconds in [("a", "en", "linux", 30), ("b", "en", "linux", 90),
                                                    ("a", "ru_ru", "web_android", 3700)]:
                store.add({"user_id": user, "locale": locale, "platform": platform, "playtime_sec": seconds})
            store.close()
            out = io.StringIO()
            self.assertEqual(report_receiver.print_report(db, out), 0)
        lines = [line.split() for line in out.getvalue().splitlines()]
        self.assertEqual(lines[0], ["day", "platform", "locale", "players", "reports", "playtime", "seconds"])
        self.assertEqual(lines[1][1:], ["linux", "en", "2", "2", "0:02:00", "120"])
        self.assertEqual(lines[2][1:], ["web_android", "ru_ru", "1", "1", "1:01:40", "3700"])
        self.assertEqual(lines[3], ["all", "2", "3", "1:03:40", "3820"])

    def test_plain_http_only_on_loopback(self):
        with self.assertRaises(SystemExit), contextlib.redirect_stderr(io.StringIO()):
            report_receiver.main(["--db", os.path.join(self.folder.name, "x.sqlite"), "--plain-http",
                                  "--host", "0.0.0.0"])


if __name__ == "__main__":
    unittest.main()
