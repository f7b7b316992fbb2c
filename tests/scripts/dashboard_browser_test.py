#!/usr/bin/env python3
"""The operators' dashboard in a real browser: a whole game played by the autopilot, then
`shuttle-trails --serve` on its data folder and Debian's headless chromium on loopback
reading /dashboard/. The funnel shows the levels played, the ad impressions equal the run's
summary, and an event whose name is markup shows as text with no script run.
Exits 77 (skipped) where chromium is not installed.
    dashboard_browser_test.py <shuttle-trails binary> [screenshot.png]"""
import html.parser
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

BROWSER_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--disable-dev-shm-usage", "--no-default-browser-check", "--disable-extensions"]
MARKUP = "<img src=x onerror=alert(1)>"
# Would leave a mark in the page if it ever ran.
MARKING = "<img src=x onerror=\"document.body.setAttribute('data-script-ran','1')\">"


class Tables(html.parser.HTMLParser):
    """The text of every cell of the tables with an id, and every tag seen."""

    def __init__(self):
        super().__init__()
        self.tables, self.tags, self.attributes = {}, [], []
        self._table = self._row = self._cell = None

    def handle_starttag(self, tag, attrs):
        self.tags.append(tag)
        self.attributes.extend(attrs)
        attrs = dict(attrs)
        if tag == "table" and "id" in attrs:
            self._table = self.tables.setdefault(attrs["id"], [])
        elif tag == "tr" and self._table is not None:
            self._row = []
        elif tag == "td" and self._row is not None:
            self._cell = [attrs.get("data-key"), ""]

    def handle_endtag(self, tag):
        if tag == "td" and self._cell is not None:
            self._row.append(tuple(self._cell))
            self._cell = None
        elif tag == "tr" and self._row is not None:
            if self._row and self._row[0][0] is not None:
                self._table.append(dict(self._row))
            self._row = None
        elif tag == "table":
            self._table = None

    def handle_data(self, data):
        if self._cell is not None:
            self._cell[1] += data


def browser_command(work):
    command = [shutil.which("chromium")] + BROWSER_FLAGS + ["--user-data-dir=" + os.path.join(work, "profile")]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # chromium's sandbox refuses to run as root
    return command


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def main():
    game = sys.argv[1]
    screenshot = sys.argv[2] if len(sys.argv) > 2 else None
    if not shutil.which("chromium"):
        print("SKIPPED: chromium is not installed (scripts/setup-deps installs it: apt-get install chromium)")
        return 77
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        run = subprocess.run([game, "--headless", "--autoplay", "--levels", "2", "--seed", "1", "--data-dir", data],
                             capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            fail("the autopilot run failed: " + run.stdout[-2000:] + run.stderr[-2000:])
        summary = json.loads(run.stdout.strip().splitlines()[-1])
        collected = os.path.join(data, "analytics-collected.jsonl")
        with open(collected, "a") as events:
            for number, name in enumerate([MARKUP, MARKING]):
                events.write(json.dumps({"id": "markup-%d" % number, "session": "markup", "at": time.time(),
                                         "kind": "design", "event": name}) + "\n")

        server = subprocess.Popen([game, "--serve", "--port", "0", "--data-dir", data],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        try:
            found = re.search(r"http://127\.0\.0\.1:\d+", server.stdout.readline())
            if not found:
                fail("the server printed no URL")
            url = found.group(0) + "/dashboard/"
            page = subprocess.run(browser_command(work) + ["--dump-dom", url], capture_output=True, text=True, timeout=120)
            if page.returncode != 0 or "<table" not in page.stdout:
                fail("chromium read no dashboard: " + page.stderr[-2000:])
            if screenshot:
                subprocess.run(browser_command(work) + ["--screenshot=" + os.path.abspath(screenshot),
                                                        "--window-size=1280,2200", "--hide-scrollbars", url],
                               capture_output=True, timeout=120)
        finally:
            server.send_signal(signal.SIGTERM)
            server.wait(timeout=10)

    dom = Tables()
    dom.feed(page.stdout)
    problems = []
    # Every level the run played, in its mode, started and completed as often as the run says.
    funnel = {(row["mode"].lower(), row["level"]): row for row in dom.tables.get("funnel", [])}
    for level in summary["levels"]:
        row = funnel.get((level["mode"], "LevelNo%d" % level["level"]))
        if row is None:
            problems.append("the funnel lacks %s level %d: %s" % (level["mode"], level["level"], sorted(funnel)))
            continue
        completed = sum(1 for other in summary["levels"] if other["mode"] == level["mode"] and
                        other["level"] == level["level"] and other["result"] == "complete")
        if int(row["started"]) < 1 or int(row["completed"]) != completed:
            problems.append("funnel row %s says started %s, completed %s; the run completed it %d times" %
                            (row["level"], row["started"], row["completed"], completed))
    if len(funnel) != len({(level["mode"], level["level"]) for level in summary["levels"]}):
        problems.append("the funnel shows other levels too: %s" % sorted(funnel))
    # Impressions by format against the run's own count of the ads it saw.
    shown = {}
    for row in dom.tables.get("ads", []):
        shown[row["format"]] = shown.get(row["format"], 0) + int(row["impressions"])
    expected = {"interstitial": summary["ads"]["interstitial"], "rewarded": summary["ads"]["rewarded"],
                "app_open": summary["ads"]["app_open"], "banner": summary["ads"]["banner_loads"]}
    expected = {key: value for key, value in expected.items() if value}
    if shown != expected:
        problems.append("ad impressions on the page %s, in the run's summary %s" % (shown, expected))
    # The markup came through as text and nothing of it ran.
    names = [row["name"] for row in dom.tables.get("events", [])]
    for name in (MARKUP, MARKING):
        if name not in names:
            problems.append("the event %r is not shown as text: %s" % (name, names))
    if "img" in dom.tags or "script" in dom.tags:
        problems.append("the page holds an element made from the analytics: %s" % sorted(set(dom.tags)))
    if any(key == "data-script-ran" for key, value in dom.attributes):
        problems.append("a script from an event name ran")
    outside = [value for key, value in dom.attributes if key in ("src", "href") and value and
               re.match(r"(https?:)?//", value) and not value.startswith(url.split("/dashboard")[0])]
    if outside:
        problems.append("the page asks for things beyond the server: %s" % outside)
    if problems:
        fail("\n  ".join(problems))
    print("dashboard: %d levels in the funnel, ad impressions %s as in the run, markup shown as text" %
          (len(funnel), shown))
    return 0


if __name__ == "__main__":
    sys.exit(main())
