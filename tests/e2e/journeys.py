#!/usr/bin/env python3
"""A person's main journeys through the built program, on a private X desktop.

Each case starts the program in a fresh folder with its own files, uses only
real keys and mouse clicks, reads the windows through AT-SPI, the clipboard
through xclip and the files byte for byte.

    journeys.py --program BUILD/bin/zartex [--screens DIR] [--two-monitors] [unittest options]

Exits with 77 when no X server can be started here.
"""

import argparse
import os
import pathlib
import shutil
import sys
import tempfile
import unittest

from desktop import Desktop, DesktopUnavailable, Zartex, cp1250, run_cases, wait_until

SKIPPED = 77

ALFA = "Pierwszy żart o informatyku.\nDrugi wiersz.\n"
GAMMA = "Gęś i żółw\nidą na spacer.\n"

FIXTURES = {
    "alfa.txt": cp1250(ALFA),
    # written elsewhere: LF alone and no line break at the end
    "Beta.TXT": b"Jeden\r\nDwa\nTrzy",
    "gamma.txt": cp1250(GAMMA),
    "notatki.md": cp1250("Nie tekst bazy.\n"),
    ".ukryty.txt": cp1250("Ukryty.\n"),
}
LISTED = ["alfa.txt", "Beta.TXT", "gamma.txt"]

# caption and shortcut, or the access letter of an item that has no shortcut
CONTEXT_MENU = [
    ("Dodaj zaznaczony tekst do pliku", "Ctrl+D"),
    ("Zapisz zaznaczony tekst do pliku", "Ctrl+Z"),
    ("Zapis zmian w pliku", "Alt+a"),
    "-",
    ("Fonty prawego pola", "Alt+F"),
    ("Pomoc", "Ctrl+P"),
    "-",
    ("Koniec", "Ctrl+K"),
]

program = None
desktop = None
screens = None


class Journey(unittest.TestCase):
    """What every journey needs: the program started and ended, and keys sent only to a
    window that has the keyboard. A window shows (to AT-SPI) as soon as the program shows
    it, but the window manager gives it the keyboard later; a key sent between goes to the
    window before it, and a modal window's keys are lost there."""

    def start(self, read_only=(), more=None):
        zartex = Zartex(desktop, program, FIXTURES)
        self.addCleanup(zartex.stop)
        for name, data in (more or {}).items():
            (zartex.folder / name).write_bytes(data)
        for name in read_only:
            os.chmod(zartex.folder / name, 0o444)
        self.zartex = zartex.start()
        # how the window looked when the case ended, for a look after a failure
        self.addCleanup(lambda: zartex.running() and self.shoot(f"{self._testMethodName}-end"))
        return zartex

    def shoot(self, name):
        if screens:
            self.zartex.screenshot(screens / f"{name}.png")

    def extents(self, accessible):
        return tuple(accessible.queryComponent().getExtents(desktop.atspi.DESKTOP_COORDS))

    def wait_for_active(self, window, what):
        """Waits until the program has taken the activation of the window (a function giving
        it) from the window manager: keys then go to that window. (A focused control alone does
        not show it: the list's current entry says it is focused in an inactive window too.)"""
        wait_until(lambda: window().getState().contains(desktop.atspi.STATE_ACTIVE), what,
                   lambda: [shown.name for shown in self.zartex.windows()
                            if shown.getState().contains(desktop.atspi.STATE_ACTIVE)])

    def wait_for_keyboard_in_main_window(self):
        """Waits until the window manager has given the main window the keyboard back. (Once
        a dialog is gone, the program may leave the window inactive in its own view until it is
        clicked, yet its keys go to the focused control all the same.)"""
        def focus():
            return desktop.run(["xdotool", "getwindowfocus"]).strip()

        wait_until(lambda: focus() == self.zartex.main_window_id, "the keyboard in the main window", focus)

    def help_window(self):
        return self.zartex.window("Pomoc")

    def help_frame(self):
        """Where the window manager shows the help window: its frame's x, y, width, height."""
        return self.zartex.frame(self.zartex.window_id("Pomoc"))[0]

    def wait_for_help(self, what="the help window"):
        """Waits for the help window with the focus in its text, and gives the window."""
        help_window = wait_until(self.help_window, what)
        wait_until(lambda: "text" in [node.getRoleName() for node in self.zartex.focused_all(help_window)],
                   f"the focus in the text of {what}",
                   lambda: [(node.getRoleName(), node.name) for node in self.zartex.focused_all()])
        return help_window

    def hide_help_with_esc(self):
        self.zartex.key("Escape")
        wait_until(lambda: self.help_window() is None, "the help window to hide")
        # the window manager takes the empty frame away before it gives the main window the keyboard back
        self.wait_for_keyboard_in_main_window()


class Journeys(Journey):
    """The journeys on a desktop of one monitor."""

    def pick(self, name, text):
        zartex = self.zartex
        zartex.click(zartex.entry(name))
        wait_until(lambda: zartex.viewer_text() == text, f"the viewer to show {name}", zartex.viewer_text)

    def into_viewer(self):
        self.zartex.click(self.zartex.viewer())
        wait_until(lambda: self.zartex.viewer().getState().contains(desktop.atspi.STATE_FOCUSED),
                   "the focus in the viewer")

    def select(self, *keys, expect):
        self.zartex.key(*keys)
        wait_until(lambda: self.zartex.viewer_selection() == expect, f"the selection {expect!r}",
                   self.zartex.viewer_selection)

    def wait_for_file_dialog(self, title=None):
        dialog = wait_until(lambda: self.zartex.window(title), f"the file dialog {title or ''}")
        wait_until(lambda: [node.name for node in self.zartex.focused_all(dialog)] == ["File name:"],
                   "the focus in the file name")
        return dialog

    def box_text(self):
        box = wait_until(lambda: self.zartex.window("Zartex"), "the message box",
                         lambda: [window.name for window in self.zartex.windows()])
        self.assertEqual(box.getRole(), desktop.atspi.ROLE_ALERT)
        self.wait_for_active(lambda: box, "the message box active")
        return [text for text in self.zartex.texts_of(box) if text]

    def dismiss_box(self):
        self.zartex.key("Return")
        wait_until(lambda: self.zartex.window("Zartex") is None, "the message box to close")
        self.wait_for_keyboard_in_main_window()

    def test_start_lists_the_text_files_and_enter_ends_at_once(self):
        zartex = self.start()
        files = zartex.snapshot()
        self.assertEqual(zartex.list_entries(), LISTED)
        self.assertEqual(zartex.selected_entries(), [])
        self.assertEqual(zartex.viewer_text(), "")
        buttons = zartex.find_all(zartex.main_window(), desktop.atspi.ROLE_PUSH_BUTTON)
        self.assertEqual([(button.name, button.queryAction().getKeyBinding(0)) for button in buttons],
                         [("Pomoc", "Alt+P"), ("Koniec", "Alt+K")])
        self.assertEqual([(node.getRoleName(), node.name) for node in zartex.focused_all()],
                         [("push button", "Koniec")])
        self.shoot("start")

        zartex.key("Return")
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.snapshot(), files)

    def test_pick_walk_edit_and_close_writes_crlf(self):
        zartex = self.start()
        self.pick("alfa.txt", ALFA)
        self.assertEqual(zartex.selected_entries(), ["alfa.txt"])
        zartex.key("Down")
        wait_until(lambda: zartex.viewer_text() == "Jeden\nDwa\nTrzy", "the viewer to show Beta.TXT")
        self.assertEqual(zartex.selected_entries(), ["Beta.TXT"])

        self.into_viewer()
        zartex.key("ctrl+End", "Return")
        zartex.type("Cztery żółwie")
        wait_until(lambda: zartex.viewer_text().endswith("Cztery żółwie"), "the typed line", zartex.viewer_text)
        zartex.key("ctrl+k")
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.files(), dict(FIXTURES, **{"Beta.TXT": cp1250("Jeden\nDwa\nTrzy\nCztery żółwie")}))

    def test_a_base_of_256_mib_shows_scrolls_to_its_end_edits_there_and_koniec_writes_it(self):
        lines = [cp1250(f"Kawał {number}: przychodzi baba do lekarza, a tam żółw gęślą jaźń gra.\n")
                 for number in range(4096)]
        block = b"".join(lines)
        big = block * (256 * 1024 * 1024 // len(block) + 1)
        zartex = self.start(more={"wielka.txt": big})
        characters = len(big) - big.count(b"\r\n")
        zartex.click(zartex.entry("wielka.txt"))
        wait_until(lambda: zartex.viewer().queryText().characterCount == characters, "the viewer to show wielka.txt",
                   lambda: zartex.viewer().queryText().characterCount)
        self.into_viewer()
        zartex.key("ctrl+End")
        text = zartex.viewer().queryText()
        wait_until(lambda: text.caretOffset == characters, "the caret at the end", lambda: text.caretOffset)
        # the end is in sight, at the bottom of the viewer
        x, y, width, height = text.getCharacterExtents(characters - 1, desktop.atspi.DESKTOP_COORDS)
        viewer_x, viewer_y, viewer_width, viewer_height = self.extents(zartex.viewer())
        self.assertTrue(width > 0 and viewer_y + viewer_height // 2 < y < viewer_y + viewer_height,
                        ((x, y, width, height), (viewer_x, viewer_y, viewer_width, viewer_height)))
        self.shoot("big-base-end")

        zartex.type("Ostatni żółw")
        typed = len("Ostatni żółw")
        wait_until(lambda: text.getText(characters, characters + typed) == "Ostatni żółw", "the typed words",
                   lambda: text.getText(characters - 20, text.characterCount))
        zartex.key("ctrl+k")
        self.assertEqual(zartex.wait_for_exit(), 0)
        written = (zartex.folder / "wielka.txt").read_bytes()
        self.assertEqual(len(written), len(big) + len(cp1250("Ostatni żółw")))
        self.assertTrue(written == big + cp1250("Ostatni żółw"), "the base is not byte for byte what was shown and typed")

    def test_excerpt_goes_to_a_new_file_never_over_an_existing_one(self):
        zartex = self.start()
        self.pick("gamma.txt", GAMMA)
        self.into_viewer()
        self.select("ctrl+Home", "shift+Down", "shift+End", expect="Gęś i żółw\nidą na spacer.")
        zartex.key("ctrl+z")
        self.wait_for_file_dialog()
        zartex.type("wybrane")
        zartex.key("Return")

        new_file = zartex.folder / "wybrane.txt"
        wait_until(lambda: new_file.exists() and zartex.list_entries() == LISTED + ["wybrane.txt"],
                   "the new file in the list")
        self.assertEqual(new_file.read_bytes(), cp1250("Gęś i żółw\nidą na spacer."))
        self.assertEqual(zartex.selected_entries(), [])
        self.assertEqual(desktop.clipboard(), "Gęś i żółw\nidą na spacer.")
        self.assertEqual(zartex.viewer_text(), GAMMA)
        self.assertEqual(zartex.viewer_selection(), "")

        self.wait_for_keyboard_in_main_window()
        files = zartex.snapshot()
        self.select("ctrl+Home", "shift+End", expect="Gęś i żółw")
        zartex.key("ctrl+z")
        self.wait_for_file_dialog()
        zartex.key("ctrl+a")
        zartex.type("alfa")
        zartex.key("Return")
        self.assertEqual(self.box_text(), ["Taki plik już istnieje. Mam zakaz nadpisywania plików !"])
        # in the middle of the screen, as the window manager shows it; placed before its frame
        # is known, it may sit lower by up to half the title bar
        screen_width, screen_height = (int(part) for part in desktop.run(["xdotool", "getdisplaygeometry"]).split())
        (x, y, width, height), title_height = zartex.frame(zartex.window_id("Zartex"))
        self.assertLessEqual(abs(2 * x + width - screen_width), 2, (x, y, width, height))
        self.assertLessEqual(abs(2 * y + height - screen_height), title_height + 2, (x, y, width, height))
        # modal: a click on the list, taken before the key that closes the box, picks nothing
        zartex.click_through(zartex.entry("alfa.txt"))
        self.dismiss_box()
        wait_until(lambda: zartex.focused() == zartex.viewer(), "the focus back in the viewer",
                   lambda: [(node.getRoleName(), node.name) for node in zartex.focused_all()])
        self.assertEqual(zartex.viewer_text(), GAMMA)
        self.assertEqual(zartex.selected_entries(), [])
        self.assertEqual(zartex.snapshot(), files)
        self.assertEqual(desktop.clipboard(), "Gęś i żółw\nidą na spacer.")
        self.assertEqual(zartex.viewer_selection(), "Gęś i żółw")

    def test_excerpt_appended_to_an_existing_file_and_refused_for_a_missing_one(self):
        zartex = self.start()
        self.pick("alfa.txt", ALFA)
        self.into_viewer()
        self.select("ctrl+Home", "Down", "shift+End", expect="Drugi wiersz.")
        zartex.key("ctrl+d")
        self.wait_for_file_dialog("Otwarcie pliku dla dodania tekstu")
        zartex.type("gamma")
        zartex.key("Return")

        wait_until(lambda: zartex.viewer_selection() == "", "the command to end")
        self.assertEqual(zartex.files(), dict(FIXTURES, **{"gamma.txt": cp1250(GAMMA + "Drugi wiersz.\n")}))
        self.assertEqual(desktop.clipboard(), "Drugi wiersz.")

        self.wait_for_keyboard_in_main_window()
        files = zartex.snapshot()
        self.select("ctrl+Home", "shift+End", expect="Pierwszy żart o informatyku.")
        zartex.key("ctrl+d")
        self.wait_for_file_dialog("Otwarcie pliku dla dodania tekstu")
        zartex.key("ctrl+a")
        zartex.type("brak")
        zartex.key("Return")
        self.assertEqual(self.box_text(), ["Nie widzę pliku  " + str(zartex.folder / "brak.txt")])
        self.dismiss_box()
        self.assertEqual(zartex.snapshot(), files)
        self.assertEqual(desktop.clipboard(), "Drugi wiersz.")

    def test_a_base_and_its_folder_named_on_windows_are_listed_appended_to_and_written_by_their_bytes(self):
        # as an archive made on Windows unpacks them: Windows-1250 bytes, not UTF-8
        case = pathlib.Path(tempfile.mkdtemp(prefix="case-", dir=desktop.root))
        folder = case / os.fsdecode(b"\xaf" b"arty")
        folder.mkdir()
        shutil.copy2(program, folder / "zartex")
        base = os.fsdecode(b"te\x9c" b"ciowa.txt")
        files = {"alfa.txt": cp1250(ALFA), base: cp1250("Teściowa przyszła.\n")}
        for name, data in files.items():
            (folder / name).write_bytes(data)
        zartex = Zartex(desktop, folder / "zartex")
        self.addCleanup(zartex.stop)
        self.zartex = zartex.start()
        self.assertEqual(zartex.list_entries(), ["alfa.txt", "teściowa.txt"])

        # Qt's dialog cannot list it: the name is typed as the list shows it
        self.pick("alfa.txt", ALFA)
        self.into_viewer()
        self.select("ctrl+Home", "shift+End", expect="Pierwszy żart o informatyku.")
        zartex.key("ctrl+d")
        self.wait_for_file_dialog("Otwarcie pliku dla dodania tekstu")
        zartex.type("teściowa.txt")
        zartex.key("Return")
        wait_until(lambda: zartex.viewer_selection() == "", "the command to end")
        self.wait_for_keyboard_in_main_window()

        self.pick("teściowa.txt", "Teściowa przyszła.\nPierwszy żart o informatyku.\n")
        self.assertEqual(zartex.viewer().name, "Podgląd: teściowa.txt")
        self.into_viewer()
        zartex.key("ctrl+Home")
        zartex.type("Ta ")
        wait_until(lambda: zartex.viewer_text().startswith("Ta "), "the typed word", zartex.viewer_text)
        zartex.key("ctrl+k")
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.files(), dict(files, **{
            base: cp1250("Ta Teściowa przyszła.\nPierwszy żart o informatyku.\n")}))

    def test_find_without_marks_then_f3_ctrl_d_and_a_search_of_every_base(self):
        zartex = self.start(more={"zolwie.txt": cp1250("Duży ŻÓŁW.\nMały żółw.\n")})
        self.pick("zolwie.txt", "Duży ŻÓŁW.\nMały żółw.\n")
        self.into_viewer()
        zartex.key("ctrl+f")
        zartex.type("zolw")
        wait_until(lambda: zartex.viewer_selection() == "ŻÓŁW", "the first match selected", zartex.viewer_selection)
        zartex.key("F3")
        wait_until(lambda: zartex.viewer_selection() == "żółw", "F3 to the next match", zartex.viewer_selection)
        zartex.key("F3")
        wait_until(lambda: zartex.viewer_selection() == "ŻÓŁW", "F3 round to the first", zartex.viewer_selection)
        self.shoot("find-bar")

        zartex.key("ctrl+d")
        self.wait_for_file_dialog("Otwarcie pliku dla dodania tekstu")
        zartex.type("gamma")
        zartex.key("Return")
        wait_until(lambda: zartex.files()["gamma.txt"] == cp1250(GAMMA + "ŻÓŁW\n"), "the match appended",
                   lambda: zartex.files()["gamma.txt"])
        self.wait_for_keyboard_in_main_window()

        zartex.key("ctrl+f")
        zartex.key("ctrl+shift+f")
        zartex.type("informatyku")
        zartex.key("F4")
        wait_until(lambda: zartex.selected_entries() == ["alfa.txt"], "the result's base picked",
                   zartex.selected_entries)
        wait_until(lambda: zartex.viewer_selection() == "informatyku", "the result's match selected",
                   zartex.viewer_selection)
        self.shoot("find-every-base")

    def test_a_search_across_the_sample_bases_opens_the_right_base(self):
        # the program where the build put it, among the sample bases copied beside it
        zartex = Zartex(desktop, program)
        self.addCleanup(zartex.stop)
        before = zartex.files()
        self.assertIn("zwierzeta.txt", before)
        self.zartex = zartex.start()
        zartex.key("ctrl+shift+f")
        zartex.type("slimak")
        results = wait_until(lambda: zartex.find(zartex.main_window(), desktop.atspi.ROLE_LIST,
                                                 "Wyniki we wszystkich bazach"), "the results list")
        row = wait_until(lambda: zartex.find(results, desktop.atspi.ROLE_LIST_ITEM,
                                             "zwierzeta.txt, wiersz 1: Spotykają się dwa ślimaki. Jeden pyta: "
                                             "- Gdzie masz dom? - Przy sobie, jak zwykle."),
                         "the sample base's row", lambda: [item.name for item in zartex.find_all(results)])
        self.assertIsNotNone(zartex.find(results, desktop.atspi.ROLE_LIST_ITEM,
                                         "Razem: 2 wyniki w 2 bazach"))
        zartex.click(row)
        zartex.key("Return")
        wait_until(lambda: zartex.selected_entries() == ["zwierzeta.txt"], "the result's base picked",
                   zartex.selected_entries)
        wait_until(lambda: zartex.viewer_selection() == "ślimak", "the result's match selected",
                   zartex.viewer_selection)
        self.assertTrue(zartex.viewer_text().startswith("Spotykają się dwa ślimaki."))
        self.shoot("find-in-the-samples")
        self.assertEqual(zartex.files(), before)

    def test_context_menu_keeps_the_selection_and_its_letter_a_saves_changes(self):
        zartex = self.start()
        self.pick("alfa.txt", ALFA)
        self.into_viewer()
        zartex.key("ctrl+End")
        zartex.type("Trzeci wiersz.")
        self.select("ctrl+Home", "ctrl+shift+Right", expect="Pierwszy ")

        x, y, width, height = zartex.viewer().queryComponent().getExtents(desktop.atspi.DESKTOP_COORDS)
        menu = zartex.open_menu(at=(x + width // 2, y + height // 2))
        self.assertEqual(zartex.menu_items(menu), CONTEXT_MENU)
        self.assertEqual(zartex.viewer_selection(), "Pierwszy ")
        self.shoot("context-menu")
        # the person still sees the selection that the menu's commands would take
        text = zartex.viewer().queryText()
        selected = text.getRangeExtents(0, 8, desktop.atspi.DESKTOP_COORDS)
        unselected = text.getRangeExtents(9, 17, desktop.atspi.DESKTOP_COORDS)
        self.assertGreater(desktop.saturation(selected), 0.3)
        self.assertLess(desktop.saturation(unselected), 0.1)

        zartex.key("a")
        expected = cp1250(ALFA + "Trzeci wiersz.")
        wait_until(lambda: (zartex.folder / "alfa.txt").read_bytes() == expected, "the changes on disk")
        # the program answers a later key, so the letter did no more than save
        self.select("ctrl+Home", "shift+End", expect="Pierwszy żart o informatyku.")
        self.assertTrue(zartex.running())
        self.assertEqual(zartex.files(), dict(FIXTURES, **{"alfa.txt": expected}))

    def test_alt_backspace_undoes_and_after_a_save_koniec_keeps_another_programs_line(self):
        zartex = self.start()
        self.pick("alfa.txt", ALFA)
        self.into_viewer()
        zartex.key("ctrl+End")
        zartex.type("pomyłka ")
        wait_until(lambda: zartex.viewer_text() == ALFA + "pomyłka ", "the typed words", zartex.viewer_text)
        zartex.key("alt+BackSpace")
        wait_until(lambda: zartex.viewer_text() == ALFA, "the typing undone", zartex.viewer_text)
        zartex.key("ctrl+shift+z")
        wait_until(lambda: zartex.viewer_text() == ALFA + "pomyłka ", "the typing redone", zartex.viewer_text)

        x, y, width, height = zartex.viewer().queryComponent().getExtents(desktop.atspi.DESKTOP_COORDS)
        zartex.open_menu(at=(x + width // 2, y + height // 2))
        zartex.key("a")
        saved = cp1250(ALFA + "pomyłka ")
        wait_until(lambda: (zartex.folder / "alfa.txt").read_bytes() == saved, "the changes on disk")
        # another program adds a line; the viewer holds nothing new since the save
        with open(zartex.folder / "alfa.txt", "ab") as other:
            other.write(b"\r\nDopisek innego programu.")
        zartex.key("ctrl+k")
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.files(), dict(FIXTURES, **{"alfa.txt": saved + b"\r\nDopisek innego programu."}))

    def test_close_box_ends_without_writing(self):
        zartex = self.start()
        self.pick("alfa.txt", ALFA)
        self.into_viewer()
        zartex.type("zmiana ")
        wait_until(lambda: "zmiana" in zartex.viewer_text(), "the edit")
        files = zartex.snapshot()
        zartex.click(None, at=zartex.close_box())
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.snapshot(), files)

    def test_window_is_centred_with_its_frame_and_laid_out(self):
        zartex = self.start()
        screen_width, screen_height = (int(part) for part in desktop.run(["xdotool", "getdisplaygeometry"]).split())

        def centred():
            (x, y, width, height), _ = zartex.frame()
            return (x, y) == ((screen_width - width) // 2, (screen_height - height) // 2)

        # the program centres the window again once the window manager's frame arrives
        wait_until(centred, "the window centred in its frame", zartex.frame)
        self.assertEqual(desktop.run(["xdotool", "getwindowname", zartex.main_window_id]).rstrip("\n"),
                         Zartex.MAIN_TITLE)
        left, top = zartex.client_corner()
        self.assertEqual(self.extents(zartex.main_window()), (left, top, 688, 453))
        self.assertEqual(self.extents(zartex.viewer()), (left + 189, top, 499, 453))
        self.assertEqual(self.extents(zartex.find(zartex.main_window(), desktop.atspi.ROLE_PUSH_BUTTON, "Koniec")),
                         (left + 2 + 96, top + 400 + 16, 75, 25))
        self.shoot("main-window")

    def list_width(self):
        file_list = self.zartex.find_all(self.zartex.main_window(), desktop.atspi.ROLE_LIST, shown_only=False)[0]
        return max(0, self.extents(file_list)[2])

    def viewer_left(self):
        return self.extents(self.zartex.viewer())[0] - self.zartex.client_corner()[0]

    def drag(self, from_x, to_x, escape=False):
        """Drags with the left button from one point of the client area to another on the
        same row, pressing Esc before the release if asked."""
        left, top = self.zartex.client_corner()
        y = str(top + 200)
        desktop.run(["xdotool", "mousemove", str(left + from_x), y, "mousedown", "1",
                     "mousemove", str(left + (from_x + to_x) // 2), y, "mousemove", str(left + to_x), y])
        if escape:
            # the press and the moves handed on to the program, which a key would overtake
            self.zartex.wait_for_pointer_at(left + to_x, top + 200)
            # no --clearmodifiers, which would let go of the button
            desktop.run(["xdotool", "key", "Escape"])
        desktop.run(["xdotool", "mouseup", "1"])

    def test_splitter_drag_snaps_shut_opens_again_and_esc_cancels(self):
        zartex = self.start()
        self.drag(187, 87)
        wait_until(lambda: self.viewer_left() == 85 + 4, "the panel 85 wide", self.viewer_left)

        self.drag(87, 300, escape=True)
        # the program answers a later click, so it has handled the drag and the Esc
        self.pick("alfa.txt", ALFA)
        self.assertEqual(self.viewer_left(), 85 + 4)
        self.assertTrue(zartex.running())

        self.drag(87, 20)
        wait_until(lambda: self.viewer_left() == 4, "the panel shut", self.viewer_left)
        self.assertEqual(self.list_width(), 0)
        self.shoot("panel-shut")

        self.drag(2, 152)
        wait_until(lambda: self.viewer_left() == 150 + 4, "the panel open again", self.viewer_left)
        self.assertEqual(self.list_width(), 150 - 4)

        self.drag(152, 680)
        wait_until(lambda: self.viewer_left() == 688 - 30, "the viewer 30 wide", self.viewer_left)

    def test_alt_k_presses_koniec_from_the_viewer(self):
        zartex = self.start()
        self.pick("gamma.txt", GAMMA)
        self.into_viewer()
        zartex.key("ctrl+Home")
        zartex.type("k")
        wait_until(lambda: zartex.viewer_text() == "k" + GAMMA, "the letter typed into the viewer")
        zartex.key("alt+k")
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.files(), dict(FIXTURES, **{"gamma.txt": cp1250("k" + GAMMA)}))

    def test_menu_key_and_shift_f10_open_the_menu_at_the_client_corner(self):
        zartex = self.start()
        self.pick("alfa.txt", ALFA)
        self.into_viewer()
        for keys in ("Menu", "shift+F10"):
            with self.subTest(keys):
                menu = zartex.open_menu(keys)
                self.assertEqual(tuple(menu.queryComponent().getExtents(desktop.atspi.DESKTOP_COORDS))[:2],
                                 zartex.client_corner())
                self.assertEqual(zartex.menu_items(menu), CONTEXT_MENU)
                zartex.key("Escape")
                wait_until(lambda: not menu.getState().contains(desktop.atspi.STATE_SHOWING), "the menu to close")

        # a click outside the open menu, on Koniec, only closes the menu
        files = zartex.snapshot()
        menu = zartex.open_menu(at=zartex.point_at(zartex.viewer()))
        zartex.click(zartex.find(zartex.main_window(), desktop.atspi.ROLE_PUSH_BUTTON, "Koniec"))
        wait_until(lambda: not menu.getState().contains(desktop.atspi.STATE_SHOWING), "the menu to close")
        self.select("ctrl+Home", "shift+End", expect="Pierwszy żart o informatyku.")
        self.assertTrue(zartex.running())
        self.assertEqual(zartex.snapshot(), files)

    def test_help_opens_by_button_alt_p_and_ctrl_p_and_esc_hides_it_in_place(self):
        zartex = self.start()
        zartex.click(zartex.find(zartex.main_window(), desktop.atspi.ROLE_PUSH_BUTTON, "Pomoc"))
        help_window = self.wait_for_help()
        help_text = zartex.find(help_window, desktop.atspi.ROLE_TEXT).queryText()
        self.assertTrue(help_text.getText(0, -1).startswith('      Program "Zartex" jest prostą przeglądarką'))
        self.assertTrue(help_text.getText(0, -1).endswith("innego edytora tekstu.\n"))
        self.assertEqual(self.extents(help_window)[2:], (561, 290))
        place = self.help_frame()
        desktop.screenshot(screens / "help-window.png", place) if screens else None

        self.hide_help_with_esc()
        self.pick("alfa.txt", ALFA)
        self.into_viewer()
        zartex.key("alt+p")
        self.wait_for_help("the help window again")
        self.assertEqual(self.help_frame(), place)

        self.hide_help_with_esc()
        self.into_viewer()
        zartex.key("ctrl+p")
        self.wait_for_help("the help window by Ctrl+P")
        self.assertEqual(self.help_frame(), place)
        help_text = zartex.find(self.help_window(), desktop.atspi.ROLE_TEXT).queryText()
        zartex.key("ctrl+Home")
        wait_until(lambda: help_text.caretOffset == 0, "the caret at the help text's start")
        zartex.key("ctrl+p", "ctrl+End")
        # the caret moved by the key after Ctrl+P: the program has answered Ctrl+P
        wait_until(lambda: help_text.caretOffset == help_text.characterCount, "the caret at the help text's end",
                   lambda: help_text.caretOffset)
        self.assertEqual(self.help_frame(), place)
        self.assertEqual(zartex.viewer_text(), ALFA)

    def test_help_windows_close_box_and_alt_f4_hide_it_with_its_text_kept(self):
        zartex = self.start()
        zartex.key("ctrl+p")
        help_window = self.wait_for_help()
        help_text = zartex.find(help_window, desktop.atspi.ROLE_TEXT).queryText()
        zartex.key("ctrl+Home")
        zartex.type("X")
        wait_until(lambda: help_text.getText(0, -1).startswith("X      Program"), "the edit in the help text")
        edited = help_text.getText(0, -1)
        place = self.help_frame()

        for close in ("close box", "Alt+F4"):
            with self.subTest(close):
                if close == "close box":
                    zartex.click(None, at=zartex.close_box(zartex.window_id("Pomoc")))
                else:
                    zartex.key("alt+F4")
                wait_until(lambda: self.help_window() is None, "the help window to hide")
                self.assertTrue(zartex.running())
                self.wait_for_keyboard_in_main_window()
                zartex.key("ctrl+p")
                help_window = self.wait_for_help("the help window again")
                help_text = zartex.find(help_window, desktop.atspi.ROLE_TEXT).queryText()
                self.assertEqual(help_text.getText(0, -1), edited)
                self.assertEqual(self.help_frame(), place)

    def test_menu_letter_f_picks_the_viewers_font_in_the_font_dialog(self):
        zartex = self.start()
        self.pick("gamma.txt", GAMMA)
        self.into_viewer()
        self.select("ctrl+Home", "shift+End", expect="Gęś i żółw")
        text = zartex.viewer().queryText()
        height_before = text.getCharacterExtents(0, desktop.atspi.DESKTOP_COORDS)[3]
        self.shoot("font-before")

        zartex.open_menu(at=zartex.point_at(zartex.viewer()))
        zartex.key("f")
        dialog = wait_until(lambda: zartex.window("Select Font"), "the font dialog")
        self.wait_for_active(lambda: dialog, "the font dialog active")
        size = zartex.find(dialog, desktop.atspi.ROLE_TEXT, "Size")
        zartex.click_through(size)
        wait_until(lambda: size.getState().contains(desktop.atspi.STATE_FOCUSED), "the focus in the size")
        zartex.key("ctrl+a")
        zartex.type("20")
        zartex.click_through(zartex.find(dialog, desktop.atspi.ROLE_CHECK_BOX, "Underline"))
        zartex.key("Return")
        wait_until(lambda: zartex.window("Select Font") is None, "the font dialog to close")
        self.wait_for_keyboard_in_main_window()

        wait_until(lambda: text.getCharacterExtents(0, desktop.atspi.DESKTOP_COORDS)[3] > 1.5 * height_before,
                   "larger letters in the viewer", lambda: text.getCharacterExtents(0, desktop.atspi.DESKTOP_COORDS))
        self.shoot("font-after")
        self.assertEqual(zartex.viewer_text(), GAMMA)
        self.assertEqual(zartex.viewer_selection(), "Gęś i żółw")
        zartex.key("ctrl+k")
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.files(), FIXTURES)

    def test_saving_over_a_read_only_file_shows_the_error_box(self):
        zartex = self.start(read_only=["gamma.txt"])
        self.pick("gamma.txt", GAMMA)
        self.into_viewer()
        zartex.key("ctrl+Home")
        zartex.type("X")
        wait_until(lambda: zartex.viewer_text() == "X" + GAMMA, "the edit")
        files = zartex.snapshot()
        zartex.key("ctrl+k")
        self.assertEqual(self.box_text(), [f"Cannot create file {zartex.folder / 'gamma.txt'}."])
        self.shoot("error-box")
        self.dismiss_box()
        # the program answers a later key, so the failed Koniec did not end it
        self.select("ctrl+Home", "shift+End", expect="XGęś i żółw")
        self.assertTrue(zartex.running())
        self.assertEqual(zartex.snapshot(), files)
        self.assertEqual(zartex.viewer_text(), "X" + GAMMA)

    def mapped(self, window):
        return "IsViewable" in desktop.run(["xwininfo", "-id", window])

    def active_window(self):
        return desktop.run(["xdotool", "getactivewindow"]).strip()

    def test_alt_p_brings_back_a_help_window_the_window_manager_minimised(self):
        zartex = self.start()
        zartex.key("alt+p")
        self.wait_for_help()
        help_id = zartex.window_id("Pomoc")
        # openbox offers a minimise box although the window asks for none
        desktop.run(["xdotool", "windowminimize", "--sync", help_id])
        desktop.run(["xdotool", "windowactivate", "--sync", zartex.main_window_id])
        self.wait_for_keyboard_in_main_window()

        zartex.key("alt+p")
        wait_until(lambda: self.mapped(help_id) and self.active_window() == help_id,
                   "the help window mapped and active", self.active_window)
        self.assertEqual(zartex.window_id("Pomoc"), help_id)

    def test_splitter_drag_ends_when_the_context_menu_takes_it(self):
        zartex = self.start()
        self.pick("alfa.txt", ALFA)
        self.into_viewer()
        left, top = zartex.client_corner()
        y = str(top + 200)
        desktop.run(["xdotool", "mousemove", str(left + 187), y, "mousedown", "1",
                     "mousemove", str(left + 150), y, "mousemove", str(left + 120), y])
        # the right button while the left one still holds the drag
        menu = zartex.open_menu(at=(left + 120, top + 200))
        desktop.run(["xdotool", "mouseup", "1"])
        zartex.click(zartex.viewer())
        wait_until(lambda: not menu.getState().contains(desktop.atspi.STATE_SHOWING), "the menu to close")

        self.into_viewer()
        zartex.key("ctrl+Home")
        zartex.type("x")
        wait_until(lambda: zartex.viewer_text() == "x" + ALFA, "the typed key in the viewer", zartex.viewer_text)
        self.assertEqual(self.viewer_left(), 185 + 4)
        # no checkered bar (half black) left where the drag was taken away, over the list's empty rows
        self.assertGreater(self.brightness((left + 185 - 67, top + 100, 4, 200)), 0.9)
        self.shoot("splitter-drag-taken")

    def brightness(self, area):
        """How light an area of the screen is on average: 0 for black, 1 for white."""
        picture = desktop.root / "brightness.png"
        desktop.screenshot(picture, area)
        return float(desktop.run(["/usr/bin/convert", str(picture), "-colorspace", "Gray", "-format", "%[fx:mean]",
                                  "info:"]))


class TwoMonitorJourneys(Journey):
    """The journeys on a desktop of two monitors side by side, the right one smaller."""

    MONITORS = ((1280, 800), (1024, 768))

    def move_frame(self, window, accessible, x, y):
        """Moves a window (its X id) by the window manager so that its frame's corner is at
        x, y, and waits until the program (its accessible) knows the new place."""
        (frame_x, frame_y, _, _), _ = self.zartex.frame(window)
        client_x, client_y = self.extents(accessible())[:2]
        desktop.run(["xdotool", "windowmove", window, str(x + client_x - frame_x), str(y + client_y - frame_y)])
        wait_until(lambda: self.zartex.frame(window)[0][:2] == (x, y), "the window moved",
                   lambda: self.zartex.frame(window))
        wait_until(lambda: self.extents(accessible())[:2] == (x + client_x - frame_x, y + client_y - frame_y),
                   "the program to know the window's new place", lambda: self.extents(accessible()))

    def test_help_comes_onto_the_active_windows_monitor_at_the_same_offset_kept_inside(self):
        zartex = self.start()
        (left_width, left_height), (right_width, right_height) = self.MONITORS
        screen_width = left_width + right_width
        # the program centres its window again when the frame arrives: moved before, it would come back
        wait_until(lambda: zartex.frame()[0][0] == (screen_width - zartex.frame()[0][2]) // 2,
                   "the main window centred", zartex.frame)
        zartex.key("alt+p")
        self.wait_for_help()
        help_id = zartex.window_id("Pomoc")
        _, _, width, height = self.help_frame()
        # on the left monitor against its bottom edge, which lies lower than the right one's
        self.move_frame(help_id, self.help_window, 300, left_height - height)
        self.hide_help_with_esc()

        self.move_frame(zartex.main_window_id, zartex.main_window, left_width + 100, 100)
        desktop.run(["xdotool", "windowactivate", "--sync", zartex.main_window_id])
        self.wait_for_keyboard_in_main_window()
        zartex.key("alt+p")
        self.wait_for_help("the help window on the right monitor")
        self.assertEqual(self.help_frame(), (left_width + 300, right_height - height, width, height))


def main():
    global program, desktop, screens
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, type=pathlib.Path)
    parser.add_argument("--screens", type=pathlib.Path, help="folder for pictures of the windows")
    parser.add_argument("--two-monitors", action="store_true",
                        help="run the journeys of two monitors, on a desktop of two, instead of the others")
    options, rest = parser.parse_known_args()
    program = options.program.resolve()
    screens = options.screens
    if screens:
        screens.mkdir(parents=True, exist_ok=True)
    try:
        desktop = Desktop(TwoMonitorJourneys.MONITORS if options.two_monitors else Desktop.ONE_MONITOR).start()
    except DesktopUnavailable as reason:
        print(f"SKIPPED: no X server for the end-to-end tests: {reason}")
        return SKIPPED
    return run_cases(desktop, TwoMonitorJourneys if options.two_monitors else Journeys, rest)


if __name__ == "__main__":
    sys.exit(main())
