#!/usr/bin/env python3
"""A person's main journeys through the built program under a Wayland compositor
of its own, with no X server to fall back on.

sway runs headless, with no input devices: a virtual pointer of ours gives its
seat a pointer, which swaymsg moves and clicks, and wtype types the keys. sway
refuses to run as root, so under root everything Wayland runs as an ordinary
user, made for it, in a folder of that user's. The window tree comes from
swaymsg, the clipboard through wl-copy and wl-paste, pictures from grim, and
the files are read byte for byte.

    wayland.py --program BUILD/bin/zartex [--screens DIR] [unittest options]

Exits with 77 when sway cannot start here.
"""

import argparse
import glob
import json
import os
import pathlib
import pwd
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import TIMEOUT, DesktopUnavailable, cp1250, ending_fault, run_cases, wait_until

SKIPPED = 77
USER = "zartex-wayland"
MAIN_TITLE = "Zartex wer. 1.1.2003  Kelvor"

ALFA = "Pierwszy żart o informatyku.\nDrugi wiersz.\n"
GAMMA = "Gęś i żółw\nidą na spacer.\n"
FIXTURES = {
    "alfa.txt": cp1250(ALFA),
    "Beta.TXT": b"Jeden\r\nDwa\nTrzy",
    "gamma.txt": cp1250(GAMMA),
}
LISTED = ["alfa.txt", "Beta.TXT", "gamma.txt"]
SCREEN = (1280, 800)
# what WAYLAND_DEBUG=client writes: "[time] -> object@id.request(arguments)" and events without the arrow
PROTOCOL_LINE = re.compile(r"\[\s*\d+\.\d+\]\s")
PROTOCOL_REQUEST = re.compile(r"\[\s*\d+\.\d+\]\s+-> (\w+@\d+)\.(\w+)\((.*)\)$")

# the list's rows, in the main window's client area, as laid out at 96 dots per inch
LIST_ROW_HEIGHT = 16
LIST_FIRST_ROW = 11
LIST_AREA = (6, 4, 170, 390)
SPLITTER_X = 187
# the bar between the panel and the viewer: where it begins, and how wide it is
BAR_LEFT = 185
BAR_WIDTH = 4

program = None
desktop = None
screens = None


def _wire(object_id, opcode, payload=b""):
    return struct.pack("<II", object_id, (8 + len(payload)) << 16 | opcode) + payload


def _wire_string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class VirtualPointer:
    """A pointer device on the compositor's seat, for as long as the connection
    stays open. No Debian 12 tool makes one, so this speaks the few messages of the
    Wayland wire protocol it needs."""

    MANAGER = "zwlr_virtual_pointer_manager_v1"

    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(str(path))
        # wl_display.get_registry as 2, wl_display.sync as 3
        self.socket.sendall(_wire(1, 1, struct.pack("<I", 2)) + _wire(1, 0, struct.pack("<I", 3)))
        manager = self._global_named(self.MANAGER)
        # wl_registry.bind the manager as 4, its create_virtual_pointer on the default seat as 5
        self.socket.sendall(_wire(2, 0, struct.pack("<I", manager) + _wire_string(self.MANAGER)
                                  + struct.pack("<II", 1, 4))
                            + _wire(4, 0, struct.pack("<II", 0, 5)))
        # the ids of the sync callbacks, after the virtual pointer's 5
        self.callback = 5

    def _global_named(self, interface):
        found = None
        received = b""
        while True:
            chunk = self.socket.recv(65536)
            if not chunk:
                raise DesktopUnavailable("the compositor closed the connection")
            received += chunk
            while len(received) >= 8:
                object_id, word = struct.unpack_from("<II", received)
                size, opcode = word >> 16, word & 0xFFFF
                if len(received) < size:
                    break
                body, received = received[8:size], received[size:]
                if object_id == 2 and opcode == 0:  # wl_registry.global
                    name, length = struct.unpack_from("<II", body)
                    if body[8:8 + length - 1].decode() == interface:
                        found = name
                elif object_id == 3:  # the sync is done: every global has been told
                    if found is None:
                        raise DesktopUnavailable(f"the compositor offers no {interface}")
                    return found

    # zwlr_virtual_pointer_v1's requests, on object 5
    MOTION_ABSOLUTE, BUTTON, FRAME = 1, 2, 4
    LEFT_BUTTON = 0x110  # BTN_LEFT of linux/input-event-codes.h

    def move_to(self, x, y, width, height):
        """Moves the pointer to x, y of an output width by height, as a real mouse would."""
        self._send(self.MOTION_ABSOLUTE, struct.pack("<IIIII", self._now(), x, y, width, height))

    def press(self, pressed):
        self._send(self.BUTTON, struct.pack("<III", self._now(), self.LEFT_BUTTON, 1 if pressed else 0))

    def _send(self, opcode, payload):
        self.socket.sendall(_wire(5, opcode, payload) + _wire(5, self.FRAME))

    def sync(self):
        """Returns once the compositor has handled every request sent before."""
        self.callback += 1
        self.socket.sendall(_wire(1, 0, struct.pack("<I", self.callback)))
        received = b""
        while True:
            chunk = self.socket.recv(65536)
            if not chunk:
                raise AssertionError("the compositor closed the virtual pointer's connection")
            received += chunk
            while len(received) >= 8:
                object_id, word = struct.unpack_from("<II", received)
                size = word >> 16
                if len(received) < size:
                    break
                if object_id == self.callback:  # wl_callback.done
                    return
                received = received[size:]

    @staticmethod
    def _now():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def close(self):
        self.socket.close()


class WaylandDesktop:
    def __init__(self):
        self.as_root = os.geteuid() == 0
        # a user this run made is removed again at its end; one an earlier run left stays
        self.made_user = False
        self.user = self._ordinary_user() if self.as_root else None
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="zartex-wayland-"))
        self.runtime = self.root / "runtime"
        self.runtime.mkdir(mode=0o700)
        home = self.root / "home"
        home.mkdir()
        self.config = self.root / "sway.config"
        self.config.write_text(
            f"output HEADLESS-1 resolution {SCREEN[0]}x{SCREEN[1]}\n"
            "xwayland disable\n"
            # the windows float and take the focus by a click, as on a desktop of overlapping windows
            "focus_follows_mouse no\n"
            # Qt 6.4, asked to activate a new window, names the focused one instead: only
            # clicks move the focus here
            "focus_on_window_activation urgent\n"
            'for_window [app_id="zartex"] floating enable\n')
        self.env = {name: value for name, value in os.environ.items()
                    if name not in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK", "XAUTHORITY", "SESSION_MANAGER",
                                    "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "XDG_SESSION_TYPE")}
        self.env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"), XDG_RUNTIME_DIR=str(self.runtime),
                        LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.give_to_user(self.root)
        self.processes = []
        self.pointer = None

    def _ordinary_user(self):
        try:
            return pwd.getpwnam(USER)
        except KeyError:
            pass
        try:
            subprocess.run(["useradd", "--system", "--no-create-home", "--home-dir", "/nonexistent",
                            "--shell", "/usr/sbin/nologin", USER], check=True, capture_output=True)
        except (OSError, subprocess.CalledProcessError) as error:
            raise DesktopUnavailable(f"no user {USER} to run sway as: {error}") from None
        self.made_user = True
        return pwd.getpwnam(USER)

    def give_to_user(self, path):
        if not self.user:
            return
        for place in [path, *path.rglob("*")]:
            os.chown(place, self.user.pw_uid, self.user.pw_gid, follow_symlinks=False)

    def _as_user(self):
        if not self.user:
            return {}
        return dict(user=self.user.pw_uid, group=self.user.pw_gid, extra_groups=[])

    def spawn(self, command, env=None, **options):
        try:
            process = subprocess.Popen(command, env=env or self.env, start_new_session=True,
                                       stdin=subprocess.DEVNULL, **self._as_user(), **options)
        except FileNotFoundError:
            raise DesktopUnavailable(f"{command[0]} is missing: tools/install-deps.sh test installs it") from None
        self.processes.append(process)
        return process

    def run(self, command, data=None):
        return subprocess.run(command, env=self.env, input=data, capture_output=True, check=True,
                              timeout=TIMEOUT, **self._as_user()).stdout

    def start(self):
        try:
            if not shutil.which("sway"):
                raise DesktopUnavailable("sway is not installed")
            with open(self.root / "sway.log", "wb") as log:
                self.sway = self.spawn(["sway", "--config", str(self.config)], stdout=log, stderr=log,
                                       env=dict(self.env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                                                WLR_RENDERER="pixman"))
            display = wait_until(self._display, "sway's Wayland socket", self._sway_log)
            sway_socket = wait_until(lambda: glob.glob(str(self.runtime / "sway-ipc.*.sock")),
                                     "sway's own socket", self._sway_log)[0]
            self.env.update(WAYLAND_DISPLAY=display.name, SWAYSOCK=sway_socket)
            self.pointer = VirtualPointer(display)
            wait_until(lambda: self.seat_has("pointer"), "the virtual pointer on the seat")
            # a keyboard held for the whole run: with none between two wtype runs, the seat
            # would lose its keyboard and the program its keyboard focus
            self.spawn(["wtype", "-s", "100000000"])
            wait_until(lambda: self.seat_has("keyboard"), "the held keyboard on the seat")
        except (DesktopUnavailable, AssertionError) as reason:
            self.stop()
            raise DesktopUnavailable(str(reason)) from None
        except BaseException:
            self.stop()
            raise
        return self

    def _display(self):
        if self.sway.poll() is not None:
            raise DesktopUnavailable(f"sway ended with status {self.sway.returncode}: {self._sway_log()}")
        sockets = [path for path in self.runtime.glob("wayland-*") if path.suffix != ".lock"]
        return sockets[0] if sockets else None

    def _sway_log(self):
        return (self.root / "sway.log").read_text(errors="replace")[-2000:]

    def seat_has(self, kind):
        seats = json.loads(self.run(["swaymsg", "--raw", "--type", "get_seats"]))
        return any(device["type"] == kind for seat in seats for device in seat["devices"])

    def views(self):
        """Every window on the screen, bottom first among the floating ones."""
        found = []

        def walk(node):
            if "pid" in node:
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(json.loads(self.run(["swaymsg", "--raw", "--type", "get_tree"])))
        return found

    # sway's own "seat - cursor set" warps the cursor without telling the window of a move, so a
    # drag by it never moves anything: the virtual pointer moves as a mouse does
    def click(self, x, y):
        self.pointer.move_to(x, y, *SCREEN)
        self.pointer.press(True)
        self.pointer.press(False)
        self.pointer.sync()

    def drag(self, from_x, to_x, y):
        self.pointer.move_to(from_x, y, *SCREEN)
        self.pointer.press(True)
        for x in ((from_x + to_x) // 2, to_x):
            self.pointer.move_to(x, y, *SCREEN)
        self.pointer.press(False)
        self.pointer.sync()

    def key(self, *keys):
        """Each key as wtype names it, with its modifiers before it: "ctrl+shift+End"."""
        for key in keys:
            *modifiers, name = key.split("+")
            command = ["wtype"]
            for modifier in modifiers:
                command += ["-M", modifier]
            command += ["-k", name] if len(name) > 1 else [name]
            for modifier in reversed(modifiers):
                command += ["-m", modifier]
            self.run(command)

    def type(self, text):
        self.run(["wtype", text])

    def clipboard(self):
        return self.run(["wl-paste", "--no-newline"]).decode("utf-8")

    def set_clipboard(self, text):
        # wl-copy serves the text for as long as it runs, until the clipboard changes
        self.spawn(["wl-copy", "--foreground", "--type", "text/plain;charset=utf-8", "--", text],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self.clipboard() == text, "the text on the clipboard", self.clipboard)

    def screenshot(self, path, area=None):
        command = ["grim"]
        if area:
            x, y, width, height = area
            command += ["-g", f"{x},{y} {width}x{height}"]
        command += ["-t", "ppm", "-"]
        picture = self.run(command)
        if path:
            pathlib.Path(path).write_bytes(picture)
        return picture

    def stop(self):
        if self.pointer:
            self.pointer.close()
            self.pointer = None
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=TIMEOUT)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()
        shutil.rmtree(self.root, ignore_errors=True)
        if self.made_user:
            # refused, and left, while another run still works as that user
            subprocess.run(["userdel", USER], check=False, capture_output=True)
            self.made_user = False


def ink_rows(ppm):
    """The rows of a binary PPM picture that hold a dark pixel."""
    header = ppm.split(b"\n", 3)
    width, height = map(int, header[1].split())
    pixels = header[3]
    rows = []
    for y in range(height):
        line = pixels[3 * width * y:3 * width * (y + 1)]
        rows.append(any(max(line[x:x + 3]) < 100 for x in range(0, len(line), 3)))
    return rows


def bar_left(ppm):
    """Where the splitter's bar begins in a one-pixel-high picture across the window: the
    first run of BAR_WIDTH pixels of one colour that is not the panes' white."""
    header = ppm.split(b"\n", 3)
    width = int(header[1].split()[0])
    pixels = [tuple(header[3][3 * x:3 * x + 3]) for x in range(width)]
    return next((x for x in range(width - BAR_WIDTH + 1)
                 if pixels[x] != (255, 255, 255) and len(set(pixels[x:x + BAR_WIDTH])) == 1), None)


def bands(rows):
    """How many runs of consecutive true rows there are."""
    return sum(1 for y, inked in enumerate(rows) if inked and (y == 0 or not rows[y - 1]))


class Zartex:
    """One run of the built program in a fresh folder of the desktop's user,
    holding the given files."""

    def __init__(self, files, traced=False):
        # traced, the program writes every Wayland request and event it exchanges to its log
        self.traced = traced
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="case-", dir=desktop.root))
        self.program = self.folder / "zartex"
        shutil.copy2(program, self.program)
        for name, data in files.items():
            (self.folder / name).write_bytes(data)
        desktop.give_to_user(self.folder)
        self.log = desktop.root / f"{self.folder.name}.log"
        self.process = None

    def start(self):
        env = dict(desktop.env, QT_QPA_PLATFORM="wayland")
        if self.traced:
            env["WAYLAND_DEBUG"] = "client"
        # Qt 6.4's Wayland plugin never frees the compositor's objects, the clipboard's offers
        # among them with the copied text, and the three frames recorded of each cannot tell
        # them from leaks of ours: LeakSanitizer stays with the X11 journeys
        if "ASAN_OPTIONS" in env:
            env["ASAN_OPTIONS"] = env["ASAN_OPTIONS"].replace("detect_leaks=1", "detect_leaks=0")
        with open(self.log, "wb") as log:
            # started from elsewhere: the program must find its files beside itself
            self.process = desktop.spawn([str(self.program)], env=env, cwd=desktop.root, stdout=log, stderr=log)
        self.wait_until_placed(lambda: self.focused(MAIN_TITLE), "the main window placed, with the focus")
        return self

    def windows(self):
        return [view for view in desktop.views() if view.get("pid") == self.process.pid]

    def window(self, title):
        return next((view for view in self.windows() if view["name"] == title), None)

    def focused(self, title):
        view = self.window(title)
        return view if view and view["focused"] else None

    def wait_for_focus(self, title, what):
        return wait_until(lambda: self.focused(title), what, lambda: [(view["name"], view["focused"])
                                                                        for view in self.windows()])

    def wait_until_placed(self, find, what):
        """Waits until find() gives a window that sway has placed, and returns it. sway names
        a new window, even focused, before it lays it out: while an earlier layout waits for
        another program's frame, the window sits at 0,0 with no border. Placed, it has its
        border, and its geometry holds still between two looks."""
        seen = {}

        def placed():
            view = find()
            if not view or view["border"] == "none":
                return None
            geometry = (view["rect"], view["window_rect"])
            held = seen.get(view["id"]) == geometry
            seen[view["id"]] = geometry
            return view if held else None

        return wait_until(placed, what, lambda: [(view["name"], view["focused"], view["border"], view["rect"])
                                                 for view in self.windows()])

    def client_area(self, title=MAIN_TITLE):
        view = self.window(title)
        outer, inner = view["rect"], view["window_rect"]
        return outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"], inner["height"]

    def at(self, x, y):
        """A point of the main window's client area on the screen."""
        left, top, _, _ = self.client_area()
        return left + x, top + y

    def pick(self, name):
        desktop.click(*self.at(60, LIST_FIRST_ROW + LIST_ROW_HEIGHT * LISTED.index(name)))

    def into_viewer(self):
        desktop.click(*self.at(400, 300))
        desktop.key("ctrl+Home")

    def wait_for_viewer(self, text, what):
        """Waits until the viewer's whole text, copied to the clipboard, is text, and leaves
        the caret at its start."""
        desktop.key("ctrl+Home", "ctrl+shift+End", "ctrl+c", "ctrl+Home")
        wait_until(lambda: desktop.clipboard() == text, what, desktop.clipboard)

    def files(self):
        return {path.name: path.read_bytes() for path in sorted(self.folder.iterdir())
                if path.is_file() and path != self.program}

    def toplevels(self):
        """Every toplevel the traced program made so far, in order, as (title, parent's title,
        whether activation was asked for its surface). The wire reuses the ids of destroyed
        objects, so each request is read with the names of the moment."""
        surface_of, toplevel_of_surface, made = {}, {}, []
        by_toplevel = {}
        for line in self.log.read_text(errors="replace").splitlines():
            request = PROTOCOL_REQUEST.match(line)
            if not request:
                continue
            target, name, arguments = request.groups()
            ids = re.findall(r"@(\d+)", arguments)
            if name == "get_xdg_surface":
                surface_of[ids[0]] = ids[1]
            elif name == "get_toplevel":
                toplevel = dict(title=None, parent=None, activated=False)
                made.append(toplevel)
                by_toplevel[ids[0]] = toplevel
                toplevel_of_surface[surface_of[target.split("@")[1]]] = toplevel
            elif name == "set_title" and target.startswith("xdg_toplevel@"):
                by_toplevel[target.split("@")[1]]["title"] = re.search(r'"(.*)"', arguments).group(1)
            elif name == "set_parent":
                parent = by_toplevel.get(ids[0]) if ids else None
                by_toplevel[target.split("@")[1]]["parent"] = parent["title"] if parent else None
            elif name == "activate" and ids and ids[-1] in toplevel_of_surface:
                toplevel_of_surface[ids[-1]]["activated"] = True
        return [(toplevel["title"], toplevel["parent"], toplevel["activated"]) for toplevel in made]

    def wait_for_exit(self):
        wait_until(lambda: self.process.poll() is not None, "the program to end")
        return self.process.returncode

    def stop(self):
        """Ends the program as its window's close box would, which writes nothing, and fails
        unless it ended with status 0 and said nothing on its way: no sanitizer report, and
        no complaint of Qt's Wayland plugin."""
        if self.process is None:
            return
        fault = ending_fault(self.process, self.log,
                             lambda: desktop.run(["swaymsg", f"[pid={self.process.pid}]", "kill"]), quiet=True,
                             ignored=PROTOCOL_LINE if self.traced else None)
        if fault:
            raise AssertionError(fault)


class WaylandJourneys(unittest.TestCase):
    def start(self, files=FIXTURES, traced=False):
        zartex = Zartex(files, traced)
        self.addCleanup(zartex.stop)
        return zartex.start()

    def shoot(self, name):
        if screens:
            desktop.screenshot(screens / f"wayland-{name}.ppm")

    def test_main_window_maps_at_its_size_with_the_list_and_ctrl_k_ends_at_once(self):
        zartex = self.start()
        main = zartex.window(MAIN_TITLE)
        self.assertEqual(main["app_id"], "zartex")
        self.assertEqual(zartex.client_area()[2:], (688, 453))
        left, top, _, _ = zartex.client_area()
        x, y, width, height = LIST_AREA
        self.shoot("main-window")
        rows = ink_rows(desktop.screenshot(None, (left + x, top + y, width, height)))
        self.assertEqual(bands(rows), len(LISTED))
        desktop.key("ctrl+k")
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.files(), FIXTURES)

    def test_pick_edit_save_changes_from_the_menu_then_koniec_write_the_bytes(self):
        zartex = self.start()
        zartex.pick("gamma.txt")
        zartex.into_viewer()
        zartex.wait_for_viewer(GAMMA, "gamma.txt in the viewer")
        desktop.type("Już ")
        # the context menu at the client area's corner, and its access letter of "Zapis zmian w pliku"
        desktop.key("shift+F10")
        time.sleep(0.5 * TIMEOUT / 10)
        desktop.key("a")
        wait_until(lambda: zartex.files()["gamma.txt"] == cp1250("Już " + GAMMA), "the saved changes",
                   lambda: zartex.files()["gamma.txt"])
        desktop.type("!")
        desktop.key("ctrl+k")
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.files(), dict(FIXTURES, **{"gamma.txt": cp1250("Już !" + GAMMA)}))

    def test_box_of_an_existing_name_stays_in_front_of_its_window_and_return_closes_it(self):
        zartex = self.start()
        zartex.pick("alfa.txt")
        zartex.into_viewer()
        zartex.wait_for_viewer(ALFA, "alfa.txt in the viewer")
        # sway keeps a window in front of the one it belongs to only when that one is
        # full-screen, and hides every other window behind it; it gives the focus to the
        # window clicked, so a click on the one in front takes the keyboard
        desktop.run(["swaymsg", f"[pid={zartex.process.pid}]", "fullscreen", "enable"])
        wait_until(lambda: zartex.window(MAIN_TITLE)["fullscreen_mode"] == 1, "the main window full-screen")
        desktop.key("shift+End", "ctrl+z")
        dialog = zartex.wait_until_placed(lambda: next((view for view in zartex.windows()
                                                        if view["name"] != MAIN_TITLE and view["visible"]), None),
                                          "the save dialog placed in front")
        self.click_corner(dialog)
        zartex.wait_for_focus(dialog["name"], "the save dialog")
        desktop.type("Beta.TXT")
        desktop.key("Return")
        box = zartex.wait_until_placed(lambda: next((view for view in zartex.windows()
                                                     if view["name"] == "Zartex" and view["visible"]), None),
                                       "the box of an existing name placed in front")
        self.assertIsNone(zartex.window(dialog["name"]))
        self.shoot("exists-box")

        self.assertGreater(box["rect"]["x"], 200)
        desktop.click(100, 600)
        zartex.wait_for_focus(MAIN_TITLE, "the click on the main window, off the box")
        self.shoot("exists-box-after-click")
        self.assertTrue(zartex.window("Zartex")["visible"])

        self.click_corner(box)
        zartex.wait_for_focus("Zartex", "the box")
        desktop.key("Return")
        wait_until(lambda: zartex.window("Zartex") is None, "the box to close")
        self.assertEqual(zartex.files(), FIXTURES)

    def test_box_over_a_floating_window_names_its_parent_and_asks_for_the_focus(self):
        # sway raises whatever floating window is clicked, the main window over its box too;
        # what the program controls is that every window it opens names its parent and asks
        # to be activated
        zartex = self.start(traced=True)
        zartex.pick("alfa.txt")
        zartex.into_viewer()
        zartex.wait_for_viewer(ALFA, "alfa.txt in the viewer")
        desktop.key("shift+End", "ctrl+z")
        dialog = zartex.wait_until_placed(lambda: next((view for view in zartex.windows()
                                                        if view["name"] != MAIN_TITLE and view["focused"]), None),
                                          "the save dialog placed, with the focus")
        desktop.type("Beta.TXT")
        desktop.key("Return")
        zartex.wait_until_placed(lambda: zartex.focused("Zartex"), "the box of an existing name placed, with the focus")
        self.assertEqual(zartex.toplevels(), [(MAIN_TITLE, None, True), (dialog["name"], MAIN_TITLE, True),
                                              ("Zartex", MAIN_TITLE, True)])
        desktop.key("Return")
        wait_until(lambda: zartex.window("Zartex") is None, "the box to close")
        self.assertEqual(zartex.files(), FIXTURES)

    def click_corner(self, view):
        """Clicks a window by a corner of its client area, where no control stands: sway finds
        no title bar of a window in front of a full-screen one."""
        desktop.click(view["rect"]["x"] + view["window_rect"]["x"] + 4, view["rect"]["y"] + view["window_rect"]["y"] + 4)

    def test_help_window_opens_from_the_viewer_and_esc_hides_it(self):
        zartex = self.start()
        zartex.into_viewer()
        desktop.key("ctrl+p")
        help_window = zartex.wait_until_placed(lambda: zartex.focused("Pomoc"), "the help window placed, with the focus")
        self.assertEqual((help_window["window_rect"]["width"], help_window["window_rect"]["height"]), (561, 290))
        self.shoot("help")
        desktop.key("Escape")
        zartex.wait_for_focus(MAIN_TITLE, "the main window after the help window")
        self.assertIsNone(zartex.window("Pomoc"))

    def test_clipboard_carries_polish_letters_both_ways(self):
        zartex = self.start()
        zartex.pick("gamma.txt")
        zartex.into_viewer()
        zartex.wait_for_viewer(GAMMA, "gamma.txt in the viewer")

        desktop.key("shift+Down", "shift+End", "ctrl+c")
        # the desktop's LF, never the viewer's CR LF
        wait_until(lambda: desktop.clipboard() == GAMMA.rstrip("\n"), "the copied lines",
                   desktop.clipboard)

        desktop.set_clipboard("Źdźbło\nżyta ")
        desktop.key("ctrl+Home", "ctrl+v")
        desktop.key("ctrl+k")
        self.assertEqual(zartex.wait_for_exit(), 0)
        self.assertEqual(zartex.files()["gamma.txt"], cp1250("Źdźbło\nżyta " + GAMMA))

    def test_splitter_drag_moves_the_bar_and_says_nothing(self):
        zartex = self.start()
        left, top, _, _ = zartex.client_area()
        # read below the pointer, which grim draws into the picture
        bar = lambda: bar_left(desktop.screenshot(None, (left, top + 300, 300, 1)))
        self.assertEqual(bar(), BAR_LEFT)
        desktop.drag(left + SPLITTER_X, left + SPLITTER_X - 60, top + 200)
        wait_until(lambda: bar() == BAR_LEFT - 60, "the bar 60 pixels to the left", bar)


def main():
    global program, desktop, screens
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, type=pathlib.Path)
    parser.add_argument("--screens", type=pathlib.Path, help="folder for pictures of the windows")
    options, rest = parser.parse_known_args()
    program = options.program.resolve()
    screens = options.screens
    if screens:
        screens.mkdir(parents=True, exist_ok=True)
    try:
        desktop = WaylandDesktop().start()
    except DesktopUnavailable as reason:
        if os.environ.get("ZARTEX_REQUIRE_ALL") == "1":
            print(f"FAILED: the Wayland journeys must run here, but {reason}")
            return 1
        print(f"SKIPPED: no Wayland compositor for the end-to-end tests: {reason}")
        return SKIPPED
    return run_cases(desktop, WaylandJourneys, rest)


if __name__ == "__main__":
    sys.exit(main())
