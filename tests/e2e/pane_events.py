#!/usr/bin/env python3
"""Listens on the AT-SPI bus, from outside the program as a screen reader does,
to the events the program's pane sends as keys reach it, beside those a plain
text pane sends for the same keys over the same text.

    pane_events.py --helper PANE_BESIDE_PLAIN

Exits with 77 when no X server can be started here (unless ZARTEX_REQUIRE_ALL=1).
"""

import argparse
import subprocess
import sys
import time

from desktop import TIMEOUT, Desktop, DesktopUnavailable, cp1250, wait_until

SKIPPED = 77
# how long the bus stays quiet after a key before the key counts as told
QUIET = 0.3


class Listener:
    """The text events of the focused text pane, as a screen reader hears them."""

    def __init__(self, desktop):
        self.a = desktop.atspi
        self.events = []
        self.removed = []
        self.last = time.monotonic()
        for kind in ("object:text-changed:insert", "object:text-changed:delete", "object:text-caret-moved",
                     "object:text-selection-changed"):
            self.a.Registry.registerEventListener(self.hear, kind)

    def hear(self, event):
        try:
            if event.source.getRole() != self.a.ROLE_TEXT:
                return
            self.last = time.monotonic()
            if event.type == "object:text-changed:insert":
                self.events.append(f'inserted "{event.any_data}" at {event.detail1}')
            elif event.type == "object:text-changed:delete":
                self.events.append(f"removed {len(event.any_data)} at {event.detail1}")
                self.removed.append(event.any_data)
            elif event.type == "object:text-caret-moved":
                self.events.append(f"caret at {event.detail1}")
            else:
                text = event.source.queryText()
                start, end = text.getSelection(0) if text.getNSelections() else (0, 0)
                self.events.append(f"selected {start}-{end}")
        except Exception as error:  # a pane gone while its event was read
            self.events.append(f"unreadable event: {error}")

    def clear(self):
        self.events.clear()
        self.removed.clear()

    def settle(self):
        wait_until(lambda: time.monotonic() - self.last > QUIET, "the bus to fall quiet", timeout=TIMEOUT * 3)


def heard(desktop, listener, helper, text, focused, keys, next_text=""):
    """What the bus carried from the pane named focused while the keys reached it
    one by one, and the text it holds then. F5 loads next_text."""
    path = desktop.root / "text.txt"
    path.write_bytes(cp1250(text))
    next_path = desktop.root / "next.txt"
    next_path.write_bytes(cp1250(next_text))
    env = dict(desktop.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    panes = subprocess.Popen([helper, str(path), focused, str(next_path)], env=env, stdin=subprocess.DEVNULL)
    a = desktop.atspi
    try:
        def focused_pane():
            desktop_root = a.Registry.getDesktop(0)
            for index in range(desktop_root.childCount):
                application = desktop_root.getChildAtIndex(index)
                if application is None or application.get_process_id() != panes.pid:
                    continue
                application.set_cache_mask(0)
                stack = [application]
                while stack:
                    node = stack.pop()
                    if node.getRole() == a.ROLE_TEXT and node.getState().contains(a.STATE_FOCUSED):
                        return node
                    stack.extend(node.getChildAtIndex(i) for i in range(node.childCount))
            return None

        pane = wait_until(focused_pane, f"the {focused} pane to take the focus")
        listener.settle()
        listener.clear()
        for key in keys:
            desktop.run(["xdotool", "key", "--clearmodifiers", key])
            listener.settle()
        content = pane.queryText()
        return list(listener.events), list(listener.removed), content.getText(0, content.characterCount)
    finally:
        panes.terminate()
        panes.wait(timeout=TIMEOUT)


def check(what, seen, expected, failures):
    if seen != expected:
        failures.append(f"{what}:\n  heard    {seen}\n  expected {expected}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--helper", required=True)
    options = parser.parse_args()
    try:
        desktop = Desktop().start()
    except DesktopUnavailable as reason:
        print(f"SKIPPED: no X server for the end-to-end tests: {reason}")
        return SKIPPED
    failures = []
    try:
        listener = Listener(desktop)

        # The plain text pane gives a line break in an event as U+2029, where the
        # program's pane gives '\n'. It also leaves untold the caret that Ctrl+A
        # moves to the end, which the program's pane tells.
        keys = ["End", "x", "shift+Left", "shift+Left", "z", "Return", "shift+Down", "Delete", "ctrl+a", "BackSpace"]
        plain, _, plain_text = heard(desktop, listener, options.helper, "ab\ncd", "plain", keys)
        ours, _, our_text = heard(desktop, listener, options.helper, "ab\ncd", "ours", keys)
        check("the keys emptied the panes", (plain_text, our_text), ("", ""), failures)
        plain = [event.replace("\u2029", "\n") for event in plain]
        if "selected 0-5" in plain:
            plain.insert(plain.index("selected 0-5"), "caret at 5")
        else:
            failures.append(f"the plain text pane told no select-all: {plain}")
        check("the program's pane's events beside the plain text pane's", ours, plain, failures)

        # A plain text pane tells of removed text in blanks, which a screen reader
        # says as "space"; the program's pane tells the text itself.
        for name, text, keys, removed in [
                ("Backspace takes a letter", "ab\ncd", ["ctrl+End", "BackSpace"], ["d"]),
                ("Backspace takes a line break", "ab\ncd", ["ctrl+End", "Home", "BackSpace"], ["\n"]),
                ("Backspace takes a Polish letter", "zażółć", ["End", "BackSpace"], ["ć"]),
                ("Delete takes the selection", "ab\ncd", ["ctrl+a", "Delete"], ["ab\ncd"]),
                ("a letter typed over the selection", "ab\ncd", ["Home", "shift+End", "x"], ["ab"]),
                ("undo takes back a typed letter", "ab\ncd", ["End", "x", "ctrl+z"], ["x"]),
                ("another file's text replaces the text", "ab\ncd", ["F5"], ["ab\ncd"])]:
            _, told, held = heard(desktop, listener, options.helper, text, "ours", keys, next_text="inny")
            check(name, told, removed, failures)
            if keys == ["F5"]:
                check("the next file's text", held, "inny", failures)
    finally:
        desktop.stop()
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
