#!/usr/bin/env python3
"""Takes a picture of the main window: the sample bases listed and one of them picked;
with HELP.png also one of the help window, opened by its button.

    screenshot.py BUILD_DIR OUTPUT.png [BASE] [--help-window HELP.png]

Runs BUILD_DIR/bin/zartex with the *.txt files beside it, in a private X desktop
(the one the end-to-end tests use), so no display of your own is needed.
"""

import pathlib
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "e2e"))

from desktop import Desktop, DesktopUnavailable, Zartex, wait_until  # noqa: E402


def take_help_window(desktop, zartex, output):
    zartex.click(zartex.find(zartex.main_window(), desktop.atspi.ROLE_PUSH_BUTTON, "Pomoc"))
    wait_until(lambda: zartex.window("Pomoc"), "the help window")
    desktop.run(["xdotool", "mousemove", "0", "0"])
    time.sleep(0.5)
    (x, y, width, height), _ = zartex.frame(zartex.window_id("Pomoc"))
    desktop.screenshot(output, (x, y, width, height))
    print(output)


def main():
    arguments = sys.argv[1:]
    help_output = None
    if "--help-window" in arguments:
        at = arguments.index("--help-window")
        help_output = pathlib.Path(arguments[at + 1]).resolve()
        del arguments[at:at + 2]
    if len(arguments) not in (2, 3):
        sys.exit(__doc__)
    build = pathlib.Path(arguments[0]).resolve()
    output = pathlib.Path(arguments[1]).resolve()
    picked = arguments[2] if len(arguments) == 3 else "lekarze.txt"
    program = build / "bin" / "zartex"
    bases = {path.name: path.read_bytes() for path in sorted(program.parent.glob("*.txt"))}
    if not program.is_file() or picked not in bases:
        sys.exit(f"{program} with {picked} beside it is not there: build the project first")

    try:
        desktop = Desktop().start()
    except DesktopUnavailable as reason:
        sys.exit(f"cannot take the picture: {reason}")
    try:
        zartex = Zartex(desktop, program, bases).start()
        try:
            zartex.click(zartex.entry(picked))
            wait_until(lambda: zartex.viewer_text(), f"the viewer to show {picked}")
            # keep the pointer from hovering over the window, and let the last paint land
            desktop.run(["xdotool", "mousemove", "0", "0"])
            time.sleep(0.5)
            zartex.screenshot(output)
            if help_output:
                take_help_window(desktop, zartex, help_output)
        finally:
            zartex.stop()
    finally:
        desktop.stop()
    print(output)


if __name__ == "__main__":
    main()
