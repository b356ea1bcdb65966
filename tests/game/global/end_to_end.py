#!/usr/bin/env python3
"""Usage reports from the real game to the real receiver, over HTTPS on 127.0.0.1.

Makes a certificate for the run and starts tools/report_receiver on a free port with a fresh
database. First the game reports to it trusting something else: only another certificate, and
(run natively) only the system's authorities, which have never heard of the receiver's; nothing
may reach the database. Then the game's end-to-end test runs against it trusting only the
receiver's certificate, and the database must hold one row per report the game made, with its
client id, locale, platform and playtime.

    end_to_end.py [--run-with EMULATOR] <reports_tests program> <receiver script>

EMULATOR runs a program built for another system (wine for the Windows build). There the
system's authorities are left out: Wine's Schannel accepts any certificate when the program
leaves the check to it, as the game does with the system's authorities, where Windows' own
Schannel checks it; that case would test Wine, not the game.
"""

import os
import sqlite3
import subprocess
import sys
import tempfile
import time


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def count_rows(db):
    connection = sqlite3.connect(db)
    (count,) = connection.execute("SELECT COUNT(*) FROM reports").fetchone()
    connection.close()
    return count


def make_certificate(folder, name):
    cert, key = os.path.join(folder, name + ".pem"), os.path.join(folder, name + "-key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                    "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=localhost",
                    "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1"], check=True, capture_output=True)
    return cert, key


def main(run_with, tests, receiver):
    with tempfile.TemporaryDirectory() as folder:
        cert, key = make_certificate(folder, "receiver")
        # For the same address, but not the receiver's.
        other, _ = make_certificate(folder, "other")
        db, port_file = os.path.join(folder, "reports.sqlite"), os.path.join(folder, "port")
        expected_file = os.path.join(folder, "expected.txt")
        server = subprocess.Popen([sys.executable, receiver, "--db", db, "--cert", cert, "--key", key,
                                   "--host", "127.0.0.1", "--port", "0", "--port-file", port_file],
                                  stdout=subprocess.DEVNULL)
        try:
            for _ in range(500):
                if os.path.exists(port_file) or server.poll() is not None:
                    break
                time.sleep(0.02)
            if not os.path.exists(port_file):
                fail("the receiver did not start")
            with open(port_file) as f:
                port = int(f.read())
            # By name: libcurl on Schannel matches a certificate from a CA file by its DNS names only.
            endpoint = f"https://localhost:{port}/report"
            plain = {name: value for name, value in os.environ.items() if not name.startswith("TM_E2E_")}
            refusals = [("only another certificate", {"TM_E2E_CA_FILE": other})]
            if not run_with:
                refusals.append(("only the system's authorities", {}))
            for trusting, trust in refusals:
                refused = subprocess.run(run_with + [tests, "--gtest_filter=ReportsEndToEnd.AnUnknownCertificateGetsNoReport"],
                                         env=dict(plain, TM_E2E_ENDPOINT=endpoint, **trust))
                if refused.returncode != 0:
                    fail(f"the game's side failed trusting {trusting}")
                if count_rows(db) != 0:
                    fail(f"trusting {trusting}, the game gave {count_rows(db)} reports to a receiver it should refuse")
            env = dict(plain, TM_E2E_ENDPOINT=endpoint, TM_E2E_CA_FILE=cert, TM_E2E_EXPECTED=expected_file)
            run = subprocess.run(run_with + [tests, "--gtest_filter=ReportsEndToEnd.ThePlayersReportsReachTheReceiver"],
                                 env=env)
            if run.returncode != 0:
                fail("the game's side failed")
        finally:
            server.terminate()
            server.wait(timeout=20)

        user_id, ranges = None, []
        with open(expected_file) as f:
            for line in f:
                word, _, rest = line.rstrip("\n").partition(" ")
                if word == "user_id":
                    user_id = rest
                elif word == "playtime":
                    low, high = rest.split()
                    ranges.append((int(float(low)), int(float(high))))
        connection = sqlite3.connect(db)
        rows = connection.execute("SELECT user_id, locale, platform, playtime_sec FROM reports ORDER BY id").fetchall()
        connection.close()

    print(f"{len(rows)} rows: {rows}")
    if len(rows) != len(ranges) or len(rows) < 4:
        fail(f"expected {len(ranges)} reports (at least 4), the receiver holds {len(rows)}")
    for row, (low, high) in zip(rows, ranges):
        if row[:3] != (user_id, "en_gb", "linux"):
            fail(f"row {row} does not carry the game's id {user_id!r}, locale en_gb and platform linux")
        if not low <= row[3] <= high:
            fail(f"row {row}: playtime outside {low}..{high}")
    print("ok")


if __name__ == "__main__":
    arguments = sys.argv[1:]
    emulator = []
    if arguments[:1] == ["--run-with"] and len(arguments) >= 2:
        emulator, arguments = [arguments[1]], arguments[2:]
    if len(arguments) != 2:
        fail(__doc__)
    main(emulator, arguments[0], arguments[1])
