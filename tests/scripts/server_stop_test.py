#!/usr/bin/env python3
"""The content server stops within 100 ms of SIGTERM although clients hold connections:
kept-alive ones that asked everything, and one in the middle of sending its headers. Both
for `shuttle-trails --serve` and for the game's own server (a headless game).
    server_stop_test.py <shuttle-trails binary>"""
import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import time

LIMIT_MS = 100


def wait_for_url(process, stream_path):
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        if process.poll() is not None:
            return None
        with open(stream_path, errors="replace") as stream:
            found = re.search(r"http://127\.0\.0\.1:(\d+)", stream.read())
        if found:
            return int(found.group(1))
        time.sleep(0.05)
    return None


def stop_time(arguments, url_stream, work):
    out_path, err_path = os.path.join(work, "out"), os.path.join(work, "err")
    with open(out_path, "w") as out, open(err_path, "w") as err:
        process = subprocess.Popen(arguments, stdout=out, stderr=err)
    try:
        port = wait_for_url(process, out_path if url_stream == "out" else err_path)
        if port is None:
            return None, "no URL: " + open(err_path, errors="replace").read()[-2000:]
        kept = []
        for _ in range(20):
            connection = socket.create_connection(("127.0.0.1", port), timeout=5)
            connection.sendall(b"GET /ads_config.json HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
            if not connection.recv(65536).startswith(b"HTTP/1.1 200"):
                return None, "a kept-alive request was not answered"
            kept.append(connection)
        half = socket.create_connection(("127.0.0.1", port), timeout=5)
        half.sendall(b"GET /ads_config.json HTTP/1.1\r\nHo")
        time.sleep(0.2)
        started = time.monotonic()
        process.send_signal(signal.SIGTERM)
        status = process.wait(timeout=10)
        took = (time.monotonic() - started) * 1000
        if status != 0:
            return None, "exit %d: %s" % (status, open(err_path, errors="replace").read()[-2000:])
        return took, ""
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    game = sys.argv[1]
    failed = False
    with tempfile.TemporaryDirectory() as work:
        cases = [
            ("--serve", [game, "--serve", "--port", "0", "--data-dir", os.path.join(work, "serve")], "out"),
            ("the game", [game, "--headless", "--data-dir", os.path.join(work, "game")], "err"),
        ]
        for name, arguments, stream in cases:
            took, problem = stop_time(arguments, stream, work)
            if took is None:
                print("FAILED: %s: %s" % (name, problem))
                failed = True
            elif took > LIMIT_MS:
                print("FAILED: %s stopped %.1f ms after SIGTERM (at most %d)" % (name, took, LIMIT_MS))
                failed = True
            else:
                print("%s: stopped %.1f ms after SIGTERM with 21 connections open" % (name, took))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
