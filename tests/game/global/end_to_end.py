#!/usr/bin/env python3
"""Usage reports from the real game to the real receiver, over HTTPS on 127.0.0.1.

Makes a certificate for the run, starts tools/report_receiver on a free port with a fresh
database, runs the game's end-to-end test against it (which trusts only that certificate), then
reads the database: one row per report the game made, with its client id, locale, platform and
playtime.

    end_to_end.py <reports_tests program> <receiver script>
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


def main(tests, receiver):
    with tempfile.TemporaryDirectory() as folder:
        cert, key = os.path.join(folder, "cert.pem"), os.path.join(folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                        "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj", "/CN=127.0.0.1",
                        "-addext", "subjectAltName=IP:127.0.0.1"], check=True, capture_output=True)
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
            env = dict(os.environ, TM_E2E_ENDPOINT=f"https://127.0.0.1:{port}/report", TM_E2E_CA_FILE=cert,
                       TM_E2E_EXPECTED=expected_file)
            run = subprocess.run([tests, "--gtest_filter=ReportsEndToEnd.ThePlayersReportsReachTheReceiver"],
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
    if len(sys.argv) != 3:
        fail(__doc__)
    main(sys.argv[1], sys.argv[2])
