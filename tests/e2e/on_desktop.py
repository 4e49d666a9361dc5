#!/usr/bin/env python3
"""Runs a widget test on a private X desktop, for what the offscreen platform
lacks (the primary selection).

    on_desktop.py TEST [ARGUMENT...]

Exits with the test's code, or with 77 when no X server can be started here
(unless ZARTEX_REQUIRE_ALL=1).
"""

import subprocess
import sys

from desktop import TIMEOUT, Desktop, DesktopUnavailable, wait_until

SKIPPED = 77


def main(command):
    try:
        desktop = Desktop().start()
    except DesktopUnavailable as reason:
        print(f"SKIPPED: no X server for the end-to-end tests: {reason}")
        return SKIPPED
    try:
        env = dict(desktop.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        test = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL)
        # the desktop's screen reader answers for each key the test presses while it waits;
        # long enough for the test's own waits to give up first and say what they saw
        wait_until(lambda: test.poll() is not None, "the test to end", timeout=TIMEOUT * 6)
        return test.returncode
    finally:
        desktop.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
