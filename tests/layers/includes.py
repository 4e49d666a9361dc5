#!/usr/bin/env python3
"""Fails on an include in src/ that runs up the layers.

The layers, from the bottom: text, folder, viewer, forms, app. A folder may
include only itself and the folders below it, so each lower layer builds and
is tested without the ones above.
"""
import pathlib
import re
import sys

# Each folder of src/ and the folders it must not include.
MUST_NOT_INCLUDE = {
    "text": {"folder", "viewer", "forms", "app"},
    "folder": {"viewer", "forms", "app"},
    "viewer": {"forms", "app"},
    "forms": {"app"},
    "app": set(),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^/">]+)/')


def upward_includes(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in MUST_NOT_INCLUDE:
            yield f"{path.relative_to(src)}: lies in no layer"
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) in MUST_NOT_INCLUDE[folder]:
                yield f"{path.relative_to(src)}:{number}: {folder} includes {match.group(1)}: {line.strip()}"


def main():
    src = pathlib.Path(sys.argv[1])
    faults = list(upward_includes(src))
    for fault in faults:
        print(fault)
    if not any(src.rglob("*.cpp")):
        print(f"{src}: no sources found")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
