"""A private X desktop for driving the real program as a person would.

Desktop starts Xvfb on a free display, a D-Bus session bus, the AT-SPI
accessibility bus and a small window manager (openbox, for real focus and a
real close box). Zartex runs one copy of the built program in a folder of its
own and drives it through real input (xdotool) while reading what its windows
show through AT-SPI, the interface a screen reader uses.
"""

import os
import pathlib
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

# Every wait scales with ZARTEX_E2E_TIME_FACTOR: a sanitized build starts and answers slower.
TIMEOUT = 10.0 * float(os.environ.get("ZARTEX_E2E_TIME_FACTOR", "1"))

# What a sanitizer writes when it finds an error or a leak in the program.
SANITIZER_REPORT = re.compile(r"ERROR: \w+Sanitizer|runtime error:")


def ending_fault(process, log, close, quiet=False, ignored=None):
    """Ends the program by close() unless it has ended, and says what went wrong on its
    way out, or None: a status other than 0, a sanitizer report (only a program that
    returns from main runs LeakSanitizer), or, when it must be quiet, any output but the
    lines that the pattern ignored matches."""
    fault = None
    try:
        if process.poll() is None:
            close()
        status = process.wait(timeout=TIMEOUT)
        if status != 0:
            fault = f"the program ended with status {status}"
    except Exception as error:  # a modal window of a failed case may refuse the close
        process.kill()
        process.wait()
        fault = f"the program did not end by its close box: {error}"
    output = log.read_text(errors="replace")
    if ignored:
        output = "".join(line for line in output.splitlines(keepends=True) if not ignored.match(line))
    if SANITIZER_REPORT.search(output):
        fault = "the program's sanitizers reported"
    elif quiet and output.strip() and not fault:
        fault = "the program wrote to its output"
    return f"{fault}:\n{output}" if fault else None


def run_cases(desktop, case, arguments):
    """Runs the unittest cases of case (a class of the main module) with the command
    line's arguments, then stops the desktop; 0 when all of them passed."""
    try:
        # a runner of our own, as unittest.main's would reset the warning filters
        runner = unittest.TextTestRunner(verbosity=2, warnings=None)
        result = unittest.main(argv=[sys.argv[0], *arguments], defaultTest=case.__name__, exit=False,
                               testRunner=runner).result
    finally:
        desktop.stop()
    return 0 if result.wasSuccessful() else 1


class DesktopUnavailable(Exception):
    """The X server could not be started here. A run by hand skips the end-to-end
    tests then; with ZARTEX_REQUIRE_ALL=1 (as ./test.sh and CI run them) it fails."""


def wait_until(condition, what, seen=None, timeout=TIMEOUT):
    """Polls condition until it gives something true, and returns that. On giving up,
    the message tells what seen() gives at that moment."""
    deadline = time.monotonic() + timeout
    while True:
        _pump_events()
        try:
            result = condition()
        except Exception:  # a window may vanish while it is being read
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            message = f"gave up waiting for {what}"
            if seen:
                try:
                    message += f"; seen: {seen()!r}"
                except Exception as error:
                    message += f"; could not read it: {error}"
            raise AssertionError(message)
        time.sleep(0.05)


_event_context = None


def _pump_events():
    """Delivers the accessibility events that have arrived meanwhile."""
    while _event_context is not None and _event_context.iteration(False):
        pass


def cp1250(text):
    """The program's file bytes for text: Windows-1250 with CR LF line breaks."""
    return text.replace("\n", "\r\n").encode("cp1250")


class Desktop:
    ONE_MONITOR = ((1280, 800),)

    def __init__(self, monitors=ONE_MONITOR):
        """monitors: the width and height of each monitor, side by side from the left,
        their top edges in line."""
        self.monitors = []
        for width, height in monitors:
            left = sum(monitor[2] for monitor in self.monitors)
            self.monitors.append((left, 0, width, height))
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="zartex-e2e-"))
        self.processes = []
        self.env = dict(os.environ)
        for name in ("AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY", "SESSION_MANAGER"):
            self.env.pop(name, None)
        home = self.root / "home"
        runtime = self.root / "runtime"
        home.mkdir()
        runtime.mkdir(mode=0o700)
        self.env.update(HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
                        XDG_RUNTIME_DIR=str(runtime), LANG="C.UTF-8", LC_ALL="C.UTF-8")

    def start(self):
        try:
            self._start_x_server()
            self._start_session_bus()
            self._start_window_manager()
            self._start_accessibility()
        except DesktopUnavailable as reason:
            self.stop()
            if os.environ.get("ZARTEX_REQUIRE_ALL") == "1":
                raise RuntimeError(f"the end-to-end tests must run here, but {reason}") from None
            raise
        except BaseException:
            self.stop()
            raise
        return self

    def _spawn(self, command, **options):
        try:
            process = subprocess.Popen(command, env=self.env, start_new_session=True,
                                       stdin=subprocess.DEVNULL, **options)
        except FileNotFoundError:
            raise RuntimeError(f"{command[0]} is missing: tools/install-deps.sh test installs it") from None
        self.processes.append(process)
        return process

    def _start_x_server(self):
        if not shutil.which("Xvfb"):
            raise DesktopUnavailable("Xvfb is not installed")
        width = sum(monitor[2] for monitor in self.monitors)
        height = max(monitor[3] for monitor in self.monitors)
        reader, writer = os.pipe()
        try:
            with open(self.root / "xvfb.log", "wb") as log:
                server = self._spawn(["Xvfb", "-displayfd", str(writer), "-screen", "0", f"{width}x{height}x24",
                                      "-nolisten", "tcp", "-noreset"],
                                     pass_fds=(writer,), stdout=subprocess.DEVNULL, stderr=log)
            os.close(writer)
            writer = None
            number = b""
            deadline = time.monotonic() + TIMEOUT
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                ready, _, _ = select.select([reader], [], [], 0.1)
                if ready:
                    chunk = os.read(reader, 16)
                    if not chunk:
                        break
                    number += chunk
                elif server.poll() is not None:
                    break
        finally:
            os.close(reader)
            if writer is not None:
                os.close(writer)
        if not number.strip().isdigit():
            log = (self.root / "xvfb.log").read_text(errors="replace").strip()
            raise DesktopUnavailable(f"Xvfb did not start: {log.splitlines()[-1] if log else 'no output'}")
        self.env["DISPLAY"] = ":" + number.decode().strip()
        if len(self.monitors) > 1:
            self._divide_into_monitors()
        # Polish letters on the keyboard itself: xdotool then never remaps keys while typing,
        # which loses letters when the program reads the new keymap late
        self.run(["setxkbmap", "-layout", "pl"])

    def _divide_into_monitors(self):
        """Divides Xvfb's one screen into RandR monitors, which Qt and openbox (through
        the server's Xinerama answers) take for separate monitors. Xvfb's own monitor,
        which covers the whole screen, goes when the first monitor takes its output.
        (Xvfb's own Xinerama, one -screen each, lays every screen at 0,0.)"""
        for number, (x, y, width, height) in enumerate(self.monitors):
            # sizes in millimetres at 96 dpi
            geometry = f"{width}/{width * 254 // 960}x{height}/{height * 254 // 960}+{x}+{y}"
            output = "screen" if number == 0 else "none"
            self.run(["xrandr", "--setmonitor", f"monitor-{number + 1}", geometry, output])

    def _start_session_bus(self):
        address = f"unix:path={self.root / 'session-bus'}"
        self._spawn(["dbus-daemon", "--session", "--nofork", "--address=" + address],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: (self.root / "session-bus").exists(), "the session bus")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_window_manager(self):
        self._spawn(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]),
                   "the window manager")

    def _start_accessibility(self):
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "=" in self.run(["xprop", "-root", "AT_SPI_BUS"]), "the accessibility bus")
        # libatspi finds the buses through these when it first connects
        for name in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"):
            os.environ[name] = self.env[name]
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        try:
            import pyatspi
            from gi.repository import GLib
        except ImportError:
            raise RuntimeError("no pyatspi in this Python: run Debian's /usr/bin/python3 with python3-pyatspi,"
                               " which tools/install-deps.sh test installs") from None
        # pyatspi still calls libatspi's older names, which gi reports on every call
        warnings.filterwarnings("ignore", category=DeprecationWarning, module="pyatspi")
        global _event_context
        _event_context = GLib.MainContext.default()
        self.atspi = pyatspi
        wait_until(lambda: pyatspi.Registry.getDesktop(0) is not None, "the accessibility registry")
        # pop-up menus are no children of their application: a screen reader meets them by events
        self.popups = []
        pyatspi.Registry.registerEventListener(self._note_popup, "object:state-changed:showing")

    def _note_popup(self, event):
        try:
            if event.detail1 and event.source.getRole() == self.atspi.ROLE_POPUP_MENU:
                self.popups.append(event.source)
        except Exception:  # gone before its event was read
            pass

    def run(self, command, data=None):
        """Runs an X client on this desktop and gives its output."""
        result = subprocess.run(command, env=self.env, input=data, capture_output=True, timeout=TIMEOUT)
        if result.returncode != 0:
            raise RuntimeError(f"{command[0]} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode(errors="replace")

    def clipboard(self):
        """The clipboard's text as another program gets it."""
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"],
                                env=self.env, capture_output=True, timeout=TIMEOUT)
        return result.stdout.decode() if result.returncode == 0 else None

    def screenshot(self, path, area=None):
        """A PNG of the screen, or of an area x, y, width, height of it."""
        command = ["/usr/bin/import", "-window", "root"]
        if area:
            x, y, width, height = area
            command += ["-crop", f"{width}x{height}+{x}+{y}", "+repage"]
        self.run(command + [str(path)])

    def saturation(self, area):
        """How colourful an area of the screen is on average: 0 for grey, 1 for pure colour."""
        with tempfile.NamedTemporaryFile(suffix=".png", dir=self.root) as picture:
            self.screenshot(picture.name, area)
            return float(self.run(["/usr/bin/convert", picture.name, "-colorspace", "HSB", "-channel", "G",
                                   "-separate", "-format", "%[fx:mean]", "info:"]))

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=TIMEOUT / 2)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        self.processes.clear()
        shutil.rmtree(self.root, ignore_errors=True)


class Zartex:
    """One run of the built program in a fresh folder holding the given files, or,
    without files, of a program where it lies, among the files beside it."""

    MAIN_TITLE = "Zartex wer. 1.1.2003  Kelvor"

    def __init__(self, desktop, program, files=None):
        self.desktop = desktop
        self.a = desktop.atspi
        if files is None:
            self.program = pathlib.Path(program)
            self.folder = self.program.parent
        else:
            self.folder = pathlib.Path(tempfile.mkdtemp(prefix="case-", dir=desktop.root))
            self.program = self.folder / "zartex"
            shutil.copy2(program, self.program)
            for name, data in files.items():
                (self.folder / name).write_bytes(data)
        descriptor, log = tempfile.mkstemp(prefix="zartex-", suffix=".log", dir=desktop.root)
        os.close(descriptor)
        self.log = pathlib.Path(log)
        self.process = None

    def start(self):
        env = dict(self.desktop.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # started from elsewhere: the program must find its files beside itself
        with open(self.log, "wb") as log:
            self.process = subprocess.Popen([str(self.program)], cwd=self.desktop.root, env=env,
                                            stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        wait_until(lambda: self.focused() is not None, "the main window to take the focus")
        # found now, while it is the program's only window
        self.main_window_id = self.desktop.run(["xdotool", "search", "--onlyvisible", "--pid",
                                                str(self.process.pid), "--name", "^Zartex"]).split()[0]
        # every click is read from the places the program tells, so they must be where the
        # window manager put the window, not where it was asked to go
        wait_until(self.told_where_placed, "the program told where its window was placed",
                   lambda: (self.client_corner(), self.frame()))
        return self

    def told_where_placed(self):
        (x, y, _, _), title_height = self.frame()
        left = int(self.desktop.run(["xprop", "-id", self.main_window_id, "_NET_FRAME_EXTENTS"])
                   .partition("=")[2].split(",")[0])
        return self.client_corner() == (x + left, y + title_height)

    def stop(self):
        """Ends the program as a person would, by the main window's close box, which writes
        nothing, and fails unless it ends with status 0 and no sanitizer report: only a
        program that returns from main runs LeakSanitizer."""
        if self.process is None:
            return
        fault = ending_fault(self.process, self.log, self.close)
        if fault:
            raise AssertionError(fault)

    def close(self):
        """Clicks the main window's close box, the main window raised first as a person
        would bring it to the front."""
        self.desktop.run(["xdotool", "windowactivate", "--sync", self.main_window_id])
        self.click(None, at=self.close_box())

    def files(self):
        """Every file of the folder but the program, with its bytes."""
        return {path.name: path.read_bytes() for path in sorted(self.folder.iterdir())
                if path.is_file() and path != self.program}

    def snapshot(self):
        """Every file of the folder with its bytes and what tells a rewrite of the same bytes."""
        return {name: (data, (self.folder / name).stat().st_ino, (self.folder / name).stat().st_mtime_ns)
                for name, data in self.files().items()}

    def wait_for_exit(self):
        wait_until(lambda: self.process.poll() is not None, "the program to end")
        return self.process.returncode

    def running(self):
        return self.process.poll() is None

    # What the windows show, read through AT-SPI

    def application(self):
        desktop = self.a.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            candidate = desktop.getChildAtIndex(index)
            if candidate is not None and candidate.get_process_id() == self.process.pid:
                candidate.set_cache_mask(0)  # read what the program shows now, never a cached copy
                return candidate
        return None

    def windows(self):
        application = self.application()
        if application is None:
            return []
        return [application.getChildAtIndex(i) for i in range(application.childCount)]

    def window(self, title=None):
        """A shown window of the program: the main one, or the other one, or one by title."""
        for window in self.windows():
            if not window.getState().contains(self.a.STATE_SHOWING):
                continue
            if window.name == title or (title is None and window.name != self.MAIN_TITLE):
                return window
        return None

    def main_window(self):
        return self.window(self.MAIN_TITLE)

    def find_all(self, root, role=None, name=None, shown_only=True):
        found = []
        stack = [root] if root is not None else []
        while stack:
            node = stack.pop()
            if node is None:
                continue
            state = node.getState()
            if shown_only and not state.contains(self.a.STATE_SHOWING) and node is not root:
                continue
            if (role is None or node.getRole() == role) and (name is None or node.name == name):
                found.append(node)
            stack.extend(node.getChildAtIndex(i) for i in reversed(range(node.childCount)))
        return found

    def find(self, root, role=None, name=None):
        found = self.find_all(root, role, name)
        return found[0] if found else None

    def focused_all(self, window=None):
        windows = [window] if window else self.windows()
        return [node for window in windows for node in self.find_all(window)
                if node.getState().contains(self.a.STATE_FOCUSED)]

    def focused(self):
        found = self.focused_all()
        return found[0] if found else None

    def list_entries(self):
        file_list = self.find(self.main_window(), self.a.ROLE_LIST)
        return [entry.name for entry in self.find_all(file_list, self.a.ROLE_LIST_ITEM, shown_only=False)]

    def selected_entries(self):
        file_list = self.find(self.main_window(), self.a.ROLE_LIST)
        return [entry.name for entry in self.find_all(file_list, self.a.ROLE_LIST_ITEM, shown_only=False)
                if entry.getState().contains(self.a.STATE_SELECTED)]

    def entry(self, name):
        return self.find(self.find(self.main_window(), self.a.ROLE_LIST), self.a.ROLE_LIST_ITEM, name)

    def viewer(self):
        for pane in self.find_all(self.main_window(), self.a.ROLE_TEXT):
            if pane.getState().contains(self.a.STATE_MULTI_LINE):
                return pane
        return None

    def viewer_text(self):
        text = self.viewer().queryText()
        return text.getText(0, text.characterCount)

    def viewer_selection(self):
        """The viewer's selected text, empty when nothing is selected."""
        text = self.viewer().queryText()
        if text.getNSelections() == 0:
            return ""
        start, end = text.getSelection(0)
        return text.getText(start, end)

    def texts_of(self, window):
        """The texts that a window shows in its labels, as a screen reader reads them."""
        return [label.name or label.queryText().getText(0, -1)
                for label in self.find_all(window, self.a.ROLE_LABEL)]

    # Real input

    def key(self, *keys):
        self.desktop.run(["xdotool", "key", "--clearmodifiers", "--delay", "30", *keys])

    def type(self, text):
        self.desktop.run(["xdotool", "type", "--clearmodifiers", "--delay", "30", text])

    def point_at(self, accessible):
        x, y, width, height = accessible.queryComponent().getExtents(self.a.DESKTOP_COORDS)
        return x + width // 2, y + height // 2

    def click(self, accessible, button=1, at=None):
        x, y = at or self.point_at(accessible)
        self.desktop.run(["xdotool", "mousemove", str(x), str(y), "click", str(button)])

    def click_through(self, accessible, at=None):
        """Clicks, and waits until the X server has handed the click on to the window under it.
        A window manager holds the pointer while it looks at a click on a window (to focus and
        raise it), and a key sent meanwhile would overtake the click."""
        x, y = at or self.point_at(accessible)
        self.click(None, at=(x, y))
        # a move sent after the click shows in the pointer's place only once the pointer is free
        self.desktop.run(["xdotool", "mousemove", str(x + 1), str(y)])
        self.wait_for_pointer_at(x + 1, y)

    def wait_for_pointer_at(self, x, y):
        wait_until(lambda: self.desktop.run(["xdotool", "getmouselocation"]).startswith(f"x:{x} y:{y} "),
                   f"the pointer at {x}, {y}", lambda: self.desktop.run(["xdotool", "getmouselocation"]))

    def open_menu(self, *keys, at=None):
        """Opens the context menu by keys or by a right click at a point of the screen,
        and gives the menu."""
        self.desktop.popups.clear()
        if at:
            self.click(None, button=3, at=at)
        else:
            self.key(*keys)
        return wait_until(lambda: next((menu for menu in self.desktop.popups
                                        if menu.get_process_id() == self.process.pid
                                        and menu.getState().contains(self.a.STATE_SHOWING)), None),
                          "the context menu")

    def client_corner(self):
        """The top-left corner of the main window's client area on the screen."""
        x, y, _, _ = self.main_window().queryComponent().getExtents(self.a.DESKTOP_COORDS)
        return x, y

    def menu_items(self, menu):
        """A menu's items as caption and key, "-" for a separator."""
        items = []
        for index in range(menu.childCount):
            item = menu.getChildAtIndex(index)
            if item.getRole() == self.a.ROLE_SEPARATOR:
                items.append("-")
                continue
            action = item.queryAction()
            items.append((item.name, action.getKeyBinding(0) if action.nActions else ""))
        return items

    def window_id(self, title):
        """The X id of the program's shown window of that title."""
        for window in self.desktop.run(["xdotool", "search", "--onlyvisible", "--pid",
                                        str(self.process.pid), "--name", "."]).split():
            if self.desktop.run(["xdotool", "getwindowname", window]).rstrip("\n") == title:
                return window
        raise AssertionError(f"no shown window {title!r}")

    def frame(self, window=None):
        """A window of the program (the main one unless its X id is given) with its window
        manager frame: x, y, width, height on the screen, and the height of the title bar."""
        window = window or self.main_window_id
        info = {}
        for line in self.desktop.run(["xwininfo", "-id", window]).splitlines():
            name, _, value = line.partition(":")
            if name.strip() in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"):
                info[name.strip()] = int(value)
        extents = self.desktop.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"]).partition("=")[2]
        left, right, top, bottom = (int(part) for part in extents.split(","))
        return (info["Absolute upper-left X"] - left, info["Absolute upper-left Y"] - top,
                info["Width"] + left + right, info["Height"] + top + bottom), top

    def close_box(self, window=None):
        """Where the window manager draws a window's close box (the main window's unless its
        X id is given): the right end of the title bar."""
        (x, y, width, _), title_height = self.frame(window)
        return x + width - title_height // 2 - 1, y + title_height // 2

    def screenshot(self, path):
        """A picture of the main window in its frame, with whatever lies over it."""
        (x, y, width, height), _ = self.frame()
        self.desktop.screenshot(path, (x, y, width, height))
