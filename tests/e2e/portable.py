#!/usr/bin/env python3
"""The portable folder as a user gets it: packed by cpack, unpacked into a folder
whose name needs quoting, its menu entry added to and removed from a home of its
own, and the program started from there on a private X desktop.

    portable.py --build BUILD --cmake CMAKE --cpack CPACK --archive NAME.tar.gz --source SOURCE

Exits with 77 when no X server can be started here (unless ZARTEX_REQUIRE_ALL=1).
"""

import argparse
import os
import pathlib
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

from desktop import Desktop, DesktopUnavailable, Zartex, wait_until

SKIPPED = 77
ICON_SIZES = ["16x16", "22x22", "24x24", "32x32", "48x48", "64x64", "128x128", "256x256"]
# a space, Polish letters and every character that a menu entry's Exec must escape
FOLDER_NAME = 'Moje żarty "$dobre" `i` \\ złe'

options = None
scratch = None
folder = None


def setUpModule():
    global scratch, folder
    scratch = pathlib.Path(tempfile.mkdtemp(prefix="zartex-portable-"))
    packed = scratch / "packed"
    subprocess.run([options.cpack, "--config", options.build / "CPackConfig.cmake", "-B", packed],
                   check=True, stdout=subprocess.DEVNULL)
    listing = subprocess.run(["tar", "-tzf", packed / options.archive], check=True,
                             capture_output=True, text=True).stdout.splitlines()
    top = {name.split("/")[0] for name in listing}
    if top != {options.archive.removesuffix(".tar.gz")}:
        raise AssertionError(f"the archive holds {sorted(top)} at its top, not one folder")
    (scratch / "unpacked").mkdir()
    subprocess.run(["tar", "-xzf", packed / options.archive, "-C", scratch / "unpacked"], check=True)
    folder = scratch / FOLDER_NAME
    (scratch / "unpacked" / top.pop()).rename(folder)


def tearDownModule():
    shutil.rmtree(scratch, ignore_errors=True)


def tree(root):
    """Every file and folder under root: its path, whether it can be run, and its bytes
    (for all but the program, which cpack strips)."""
    found = {}
    for path in sorted(root.rglob("*")):
        name = str(path.relative_to(root))
        executable = bool(path.stat().st_mode & stat.S_IXUSR)
        found[name] = (path.is_dir(), executable,
                       None if path.is_dir() or name == "zartex" else path.read_bytes())
    return found


def validate(entry):
    result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    if result.returncode != 0 or result.stdout.strip():
        raise AssertionError(f"desktop-file-validate {entry}: {result.stdout}{result.stderr}")


class PortableFolder(unittest.TestCase):
    def test_install_gives_the_same_folder_as_the_archive(self):
        installed = scratch / "installed"
        subprocess.run([options.cmake, "--install", options.build, "--prefix", installed],
                       check=True, stdout=subprocess.DEVNULL)
        self.assertEqual(tree(installed), tree(folder))

    def test_top_holds_the_program_and_the_bases_and_no_other_text_file(self):
        bases = sorted(path.name for path in (options.source / "samples").glob("*.txt"))
        top = sorted(path.name for path in folder.iterdir())
        self.assertEqual(top, sorted(["zartex", "add-to-menu.sh", "remove-from-menu.sh", "share", *bases]))
        for name in bases:
            self.assertEqual((folder / name).read_bytes(), (options.source / "samples" / name).read_bytes())
        for name in ("zartex", "add-to-menu.sh", "remove-from-menu.sh"):
            self.assertTrue(os.access(folder / name, os.X_OK), name)

    def test_menu_entry_is_valid_and_its_icon_comes_in_every_size(self):
        validate(folder / "share" / "applications" / "zartex.desktop")
        icons = folder / "share" / "icons" / "hicolor"
        self.assertEqual(sorted(path.relative_to(icons).as_posix() for path in icons.rglob("zartex.*")),
                         sorted([f"{size}/apps/zartex.png" for size in ICON_SIZES] + ["scalable/apps/zartex.svg"]))
        for size in ICON_SIZES:
            self.assertEqual((icons / size / "apps" / "zartex.png").read_bytes(),
                             (options.source / "dist" / "icons" / "hicolor" / size / "apps" / "zartex.png").read_bytes())


class Menu(unittest.TestCase):
    def setUp(self):
        self.home = pathlib.Path(tempfile.mkdtemp(prefix="home-", dir=scratch))
        self.env = dict(os.environ, HOME=str(self.home))
        self.env.pop("XDG_DATA_HOME", None)
        self.data = self.home / ".local" / "share"

    def run_script(self, script, **env):
        # started from elsewhere, as a person types the script's path
        return subprocess.run([script], cwd=self.home, env=dict(self.env, **env),
                              capture_output=True, text=True)

    def files(self):
        return sorted(path.relative_to(self.home).as_posix() for path in self.home.rglob("*") if path.is_file())

    def test_add_points_the_entry_at_the_folder_and_remove_takes_it_away(self):
        from gi.repository import Gio, GLib
        others = self.data / "applications" / "other.desktop"
        others.parent.mkdir(parents=True)
        others.write_text("[Desktop Entry]\n")

        # through a link elsewhere: the entry still starts the program in the folder itself
        link = self.home / "menu.sh"
        link.symlink_to(folder / "add-to-menu.sh")
        self.assertEqual(self.run_script(link).returncode, 0)
        link.unlink()
        entry = self.data / "applications" / "zartex.desktop"
        validate(entry)
        application = Gio.DesktopAppInfo.new_from_filename(str(entry))
        self.assertIsNotNone(application, "the entry's TryExec does not find the program")
        self.assertEqual(application.get_name(), "Zartex")
        self.assertEqual(application.get_string("Icon"), "zartex")
        _, arguments = GLib.shell_parse_argv(application.get_commandline())
        self.assertEqual(arguments, [str(folder / "zartex")])
        for size in ICON_SIZES:
            self.assertEqual((self.data / "icons" / "hicolor" / size / "apps" / "zartex.png").read_bytes(),
                             (folder / "share" / "icons" / "hicolor" / size / "apps" / "zartex.png").read_bytes())
        self.assertEqual(len(self.files()), 1 + 1 + len(ICON_SIZES) + 1)

        self.assertEqual(self.run_script(folder / "remove-from-menu.sh").returncode, 0)
        self.assertEqual(self.files(), [".local/share/applications/other.desktop"])

    def test_add_refuses_a_folder_whose_path_a_menu_cannot_start(self):
        odd = scratch / "100% żartów"
        shutil.copytree(folder, odd, symlinks=True)
        self.addCleanup(shutil.rmtree, odd)
        result = self.run_script(odd / "add-to-menu.sh")
        self.assertEqual(result.returncode, 1)
        self.assertIn(str(odd), result.stderr)
        self.assertEqual(self.files(), [])

    def test_add_writes_into_the_users_own_data_folder_when_one_is_set(self):
        data = self.home / "dane"
        self.assertEqual(self.run_script(folder / "add-to-menu.sh", XDG_DATA_HOME=str(data)).returncode, 0)
        self.assertTrue((data / "applications" / "zartex.desktop").is_file())
        self.assertTrue((data / "icons" / "hicolor" / "48x48" / "apps" / "zartex.png").is_file())
        self.assertEqual(self.run_script(folder / "remove-from-menu.sh", XDG_DATA_HOME=str(data)).returncode, 0)
        self.assertEqual(self.files(), [])


class InstalledProgram(unittest.TestCase):
    def test_started_from_elsewhere_it_lists_its_bases_and_keeps_nothing(self):
        try:
            desktop = Desktop().start()
        except DesktopUnavailable as reason:
            self.skipTest(f"no X server for the end-to-end tests: {reason}")
        self.addCleanup(desktop.stop)
        home = pathlib.Path(desktop.env["HOME"])

        def home_files():
            # the window manager's log is the desktop's, not the program's
            return {name: entry for name, entry in tree(home).items() if "openbox" not in name}

        before = tree(folder), home_files()
        zartex = Zartex(desktop, folder / "zartex")
        self.addCleanup(zartex.stop)
        zartex.start()
        bases = sorted(path.name for path in folder.glob("*.txt"))
        wait_until(lambda: zartex.list_entries() == bases, "the list of the bases", zartex.list_entries)

        # a file dialog opened and cancelled: Qt alone would keep its state in the home folder
        zartex.click(zartex.entry(bases[0]))
        wait_until(lambda: zartex.viewer_text(), "the viewer to show a base")
        zartex.click(zartex.viewer())
        zartex.key("ctrl+Home", "shift+End")
        wait_until(lambda: zartex.viewer_selection(), "a selection")
        zartex.key("ctrl+z")
        wait_until(lambda: zartex.window(), "the save dialog")
        zartex.key("Escape")
        wait_until(lambda: zartex.window() is None, "the save dialog to close")
        zartex.click(None, at=zartex.close_box())
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual((tree(folder), home_files()), before)


def main():
    global options
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("build", "cmake", "cpack", "source"):
        parser.add_argument("--" + name, required=True, type=pathlib.Path)
    parser.add_argument("--archive", required=True)
    options, rest = parser.parse_known_args()
    runner = unittest.TextTestRunner(verbosity=2)
    result = unittest.main(argv=[sys.argv[0], *rest], exit=False, testRunner=runner).result
    if not result.wasSuccessful():
        return 1
    return SKIPPED if result.skipped else 0


if __name__ == "__main__":
    sys.exit(main())
