#!/usr/bin/env python3
"""What a blind user hears: Debian's screen reader Orca runs on a private X
desktop against the built program and presents it as it would to a person,
its speech going nowhere and its debug log, which writes down every
utterance, read as the record. Keys are real (xdotool); a modifier is held
down with keydown until Orca has spoken, since Orca reads the modifiers held
when the program tells it of the caret.

    screen_reader.py --program BUILD/bin/zartex [--record DIR] [unittest options]

Exits with 77 when no X server or no Orca is here, unless ZARTEX_REQUIRE_ALL=1
(as ./test.sh sets it), which makes that a failure.
"""

import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from desktop import TIMEOUT, Desktop, DesktopUnavailable, Zartex, cp1250, run_cases, wait_until

SKIPPED = 77
HERE = pathlib.Path(__file__).resolve().parent

ALFA = "Pierwszy, dowcip o kocie.\nDrugi wiersz dowcipu.\nTrzecia\nCzwarty: żółw i ŻÓŁW.\n"
# a paragraph that wraps into rows, each word numbered so that every row reads apart
PARAGRAPH = " ".join(f"słowo{number}" for number in range(1, 120))
OMEGA = f"Żółw w omedze.\n{PARAGRAPH}\nOstatni wiersz bez końca"
# a base far taller than the viewer
ZETA = "".join(f"Wiersz numer {number}.\n" for number in range(1, 401))
FIXTURES = {
    "alfa.txt": cp1250(ALFA),
    "beta.txt": cp1250("Beta.\n"),
    "gamma.txt": cp1250("Gamma.\n"),
    "omega.txt": cp1250(OMEGA),
    "zeta.txt": cp1250(ZETA),
}
LISTED = ["alfa.txt", "beta.txt", "gamma.txt", "omega.txt", "zeta.txt"]

# what Orca's debug log writes for each utterance: the text in quotes, then its voice,
# or the list of its voices for what flat review reads
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?\[?\{", re.DOTALL)
CONTINUED = re.compile(r"\n +")

program = None
desktop = None
record = None


def says(utterance, part):
    """A character is its own utterance (as Orca says a letter); longer text may stand within one."""
    return utterance == part if len(part) == 1 else part in utterance


def other_orcas():
    """The processes of this user that Orca counts as another screen reader running."""
    found = subprocess.run(["pgrep", "-a", "-u", str(os.getuid()), "-x", "orca"], capture_output=True, text=True)
    return found.stdout.strip()


class Orca:
    """Debian's Orca on the desktop, with settings of its own whose speech server
    (null_speech.py) says nothing."""

    def __init__(self, desktop):
        if not shutil.which("orca"):
            raise RuntimeError("orca is missing: tools/install-deps.sh test installs it")
        self.desktop = desktop
        # each case's Orca with a folder of its own
        root = pathlib.Path(tempfile.mkdtemp(prefix="orca-", dir=desktop.root))
        settings = root / "settings"
        settings.mkdir()
        profile = {"profile": ["Default", "default"], "speechServerFactory": "null_speech"}
        (settings / "user-settings.conf").write_text(json.dumps({
            "general": dict(profile, startingProfile=["Default", "default"]),
            "profiles": {"default": profile}, "pronunciations": {}, "keybindings": {}}))
        # Orca finds the speech server its settings name beside them
        shutil.copy(HERE / "null_speech.py", settings)
        self.log = root / "orca-debug.log"
        self.output = root / "orca-output.log"
        # Orca refuses to start beside another of the same user: one still ending, or another run's
        wait_until(lambda: not other_orcas(), "no other Orca of this user running", other_orcas,
                   timeout=TIMEOUT * 3)
        with open(self.output, "wb") as output:
            self.process = desktop._spawn(["orca", "--debug-file", str(self.log), "--user-prefs", str(settings)],
                                          stdout=output, stderr=subprocess.STDOUT)
        # Orca greets once it listens; a second Orca of the same user refuses to start
        wait_until(lambda: self.process.poll() is not None or "Screen reader on." in self.said(0),
                   "Orca to start", lambda: self.output.read_text(errors="replace"), timeout=TIMEOUT * 3)
        if self.process.poll() is not None:
            raise RuntimeError(f"Orca did not start: {self.output.read_text(errors='replace').strip()}")

    def stop(self):
        """Ends this Orca: another one of the same user refuses to start beside it."""
        self.process.terminate()
        try:
            self.process.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def mark(self):
        """Where the record stands now: what is said after it is what comes next."""
        return self.log.stat().st_size

    def said(self, mark):
        """Every utterance since mark, in order."""
        if not self.log.exists():
            return []
        with open(self.log, "rb") as log:
            log.seek(mark)
            # the log indents every further line of an entry
            return [CONTINUED.sub("\n", said) for said in UTTERANCE.findall(log.read().decode(errors="replace"))]


class ScreenReader(unittest.TestCase):
    """One person's way through both windows, each step with what Orca says to it."""

    def setUp(self):
        self.orca = Orca(desktop)
        self.addCleanup(self.orca.stop)
        # Orca's whole log of the run, for a look after a failure
        if record:
            self.addCleanup(lambda: shutil.copy(self.orca.log, record / f"{self._testMethodName}.log"))
        self.zartex = Zartex(desktop, program, FIXTURES)
        self.addCleanup(self.zartex.stop)

    def hears(self, *expected, after=None):
        """Does what after gives (keys) and waits until Orca has said each of expected, each
        within an utterance, in that order."""
        mark = self.orca.mark()
        if after:
            after()

        def heard():
            said = self.orca.said(mark)
            at = 0
            for part in expected:
                at = next((i + 1 for i in range(at, len(said)) if says(said[i], part)), None)
                if at is None:
                    return False
            return True

        wait_until(heard, f"Orca to say {expected!r}", lambda: self.orca.said(mark))

    def key(self, name):
        return lambda: desktop.run(["xdotool", "key", "--clearmodifiers", name])

    def hears_with(self, modifier, name, *expected):
        """Presses a key with a modifier (ctrl, shift) held down until Orca has said expected:
        Orca reads the modifiers of the last key it heard of when the caret's event comes."""
        try:
            self.hears(*expected, after=lambda: desktop.run(["xdotool", "keydown", modifier, "key", name]))
        finally:
            desktop.run(["xdotool", "keyup", modifier])

    def open_base(self, name):
        """Starts the program and goes from the list into the viewer showing the base name."""
        self.hears("Koniec", after=self.zartex.start)
        self.hears("Pomoc", after=self.key("Tab"))
        self.hears("Bazy", after=self.key("Tab"))
        for entry in LISTED[1:LISTED.index(name) + 1]:
            self.hears(entry, after=self.key("Down"))
        self.hears(f"Podgląd: {name}", after=self.key("Tab"))

    def caret_row(self):
        """The row that holds the viewer's caret, as the viewer tells it, without its trailing
        spaces and line break."""
        text = self.zartex.viewer().queryText()
        return text.getTextAtOffset(text.caretOffset, desktop.atspi.TEXT_BOUNDARY_LINE_START)[0].rstrip()

    def caret_offset(self):
        return self.zartex.viewer().queryText().caretOffset

    def moves_to_row(self, key):
        """Presses key and waits until Orca has said the row the caret went to; gives that row."""
        before = self.caret_offset()
        mark = self.orca.mark()
        self.key(key)()
        wait_until(lambda: self.caret_offset() != before, f"the caret to move on {key}")
        row = self.caret_row()
        wait_until(lambda: any(row in said for said in self.orca.said(mark)), f"Orca to say {row!r}",
                   lambda: self.orca.said(mark))
        return row

    def moves_caret(self, key):
        before = self.caret_offset()
        self.key(key)()
        wait_until(lambda: self.caret_offset() != before, f"the caret to move on {key}")

    def test_read_current_line_speaks_the_caret_row(self):
        self.open_base("omega.txt")
        first = self.moves_to_row("Down")
        self.assertTrue(first.startswith("słowo1 "), first)
        second = self.moves_to_row("Down")
        self.assertNotEqual(second, first)
        # End leaves the caret on the space where the row wraps
        self.moves_caret("End")
        self.hears(second, after=self.key("KP_Up"))
        # End on a line's last row leaves it on the line break
        self.moves_caret("ctrl+End")
        last = self.moves_to_row("Up")
        self.assertTrue(last.endswith("słowo119"), last)
        self.moves_caret("End")
        self.hears(last, after=self.key("KP_Up"))
        self.moves_caret("ctrl+End")
        self.hears("Ostatni wiersz bez końca", after=self.key("KP_Up"))

    def test_flat_review_in_the_middle_of_a_long_base_reads_the_rows_in_view(self):
        self.open_base("zeta.txt")
        for _ in range(5):
            self.moves_caret("Next")
        for _ in range(3):
            row = self.moves_to_row("Down")
        number = int(row.split()[-1].rstrip("."))
        self.assertGreater(number, 50)
        self.hears(row, after=self.key("KP_Up"))
        self.hears(f"Wiersz numer {number - 1}.", after=self.key("KP_Home"))
        self.hears(f"Wiersz numer {number}.", after=self.key("KP_Page_Up"))

    def test_tab_reaches_the_font_dialogs_colours_before_its_buttons(self):
        self.open_base("beta.txt")
        # the viewer's menu, and its font command by its letter
        zartex = self.zartex
        zartex.open_menu(at=zartex.point_at(zartex.viewer()))
        self.hears("Select Font", after=self.key("f"))
        mark = self.orca.mark()
        for _ in range(15):
            self.key("Tab")()
            if any("Kolor" in said for said in self.orca.said(mark)):
                break
            wait_until(lambda: len(self.orca.said(mark)) > 0, "Orca to say where Tab went")
        said = wait_until(lambda: self.orca.said(mark) if any("Kolor" in s for s in self.orca.said(mark)) else None,
                          "Tab to reach the colours", lambda: self.orca.said(mark))
        at = next(i for i, s in enumerate(said) if "Kolor" in s)
        self.assertFalse([s for s in said[:at] if "Cancel" in s or "OK" in s], said[:at])
        # the colour chosen (the window text's, black), and each new one the arrows pick
        wait_until(lambda: any("Czarny" in s for s in self.orca.said(mark)[at:]), "Orca to say the colour",
                   lambda: self.orca.said(mark))
        arrows = self.orca.mark()
        self.hears("Kasztanowy", after=self.key("Down"))
        self.hears("Zielony", after=self.key("Down"))
        self.hears("Kasztanowy", after=self.key("Up"))
        # nothing but the colours, no word of text deleted
        self.assertFalse([s for s in self.orca.said(arrows) if "delete" in s.lower()], self.orca.said(arrows))
        self.key("Escape")()

    def test_a_blind_users_way_through_the_program(self):
        zartex = self.zartex
        self.hears("Koniec", after=zartex.start)
        # Tab goes round the controls, each named
        self.hears("Pomoc", after=self.key("Tab"))
        self.hears("Bazy", after=self.key("Tab"))
        self.hears("Podgląd", after=self.key("Tab"))
        self.hears("Koniec", after=self.key("Tab"))
        self.hears("Pomoc", after=self.key("Tab"))
        self.hears("Bazy", after=self.key("Tab"))
        # every entry the list moves to, from its first
        self.hears("beta.txt", after=self.key("Down"))
        self.hears("gamma.txt", after=self.key("Down"))
        self.hears("beta.txt", after=self.key("Up"))
        self.hears("alfa.txt", after=self.key("Up"))
        # the viewer with the picked base's name and its first line
        self.hears("Podgląd: alfa.txt", "Pierwszy, dowcip o kocie.", after=self.key("Tab"))
        self.hears("i", after=self.key("Right"))
        # the word passed over, as Orca presents the next word command
        self.hears_with("ctrl", "Right", "Pierwszy")
        self.hears("Drugi wiersz dowcipu.", after=self.key("Down"))
        self.hears_with("shift", "Down", "rsz dowcipu.\nTrzeci", "selected")
        self.hears("unselected", after=self.key("End"))
        # the deleted letter, never "space"
        self.hears("a", after=self.key("BackSpace"))
        # the help window and its text
        self.hears_with("ctrl", "p", "Pomoc frame", "Pomoc text")
        self.hears_with("ctrl", "Home", "przeglądarką plików tekstowych")

    def test_find_heard_from_the_bar(self):
        zartex = self.zartex
        self.hears("Koniec", after=zartex.start)
        self.hears("Pomoc", after=self.key("Tab"))
        self.hears("Bazy", after=self.key("Tab"))
        self.hears("beta.txt", after=self.key("Down"))
        self.hears("alfa.txt", after=self.key("Up"))
        self.hears("Podgląd: alfa.txt", after=self.key("Tab"))
        # the field by its name as the bar opens, and each match's line with its
        # marks and its place, though the focus stays in the field
        self.hears_with("ctrl", "f", "Szukaj")
        desktop.run(["xdotool", "type", "--delay", "30", "zolw"])
        self.hears("Czwarty: żółw i ŻÓŁW.\n2 z 2", after=self.key("Return"))
        self.hears("Od początku\nCzwarty: żółw i ŻÓŁW.\n1 z 2", after=self.key("Return"))
        self.hears("Brak wyników", after=self.key("x"))
        self.hears("1 z 2", after=self.key("BackSpace"))
        # every base, and each row of its results as the arrows reach it
        self.hears("We wszystkich bazach", after=self.key("alt+b"))
        wait_until(lambda: zartex.find(zartex.main_window(), name="Wyniki we wszystkich bazach"), "the results shown")
        self.hears("Wyniki we wszystkich bazach", after=self.key("Tab"))
        self.hears("alfa.txt: 2 wyniki", after=self.key("Down"))
        self.hears("alfa.txt, wiersz 4: Czwarty: żółw i ŻÓŁW.", after=self.key("Down"))
        self.hears("alfa.txt, wiersz 4: Czwarty: żółw i ŻÓŁW.", after=self.key("Down"))
        self.hears("omega.txt: 1 wynik", after=self.key("Down"))
        self.hears("omega.txt, wiersz 1: Żółw w omedze.", after=self.key("Down"))
        self.hears("omega.txt: 1 wynik", after=self.key("Up"))
        self.hears("Razem: 3 wyniki w 2 bazach", after=self.key("Home"))
        # F3 with the bar closed: the next match's line
        self.hears("Podgląd", after=self.key("Escape"))
        self.hears("Czwarty: żółw i ŻÓŁW.", after=self.key("F3"))


def main():
    global program, desktop, record
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, type=pathlib.Path)
    parser.add_argument("--record", type=pathlib.Path, help="folder for Orca's debug log of each case")
    options, rest = parser.parse_known_args()
    program = options.program.resolve()
    record = options.record
    if record:
        record.mkdir(parents=True, exist_ok=True)
    if not shutil.which("orca") and os.environ.get("ZARTEX_REQUIRE_ALL") != "1":
        print("SKIPPED: Orca is not installed: tools/install-deps.sh test installs it")
        return SKIPPED
    try:
        desktop = Desktop().start()
    except DesktopUnavailable as reason:
        print(f"SKIPPED: no X server for the end-to-end tests: {reason}")
        return SKIPPED
    return run_cases(desktop, ScreenReader, rest)


if __name__ == "__main__":
    sys.exit(main())
