#!/usr/bin/env python3
"""Fails on an include in src/ that runs up the layers.

The layers, from the bottom: text, folder, viewer, forms, app. A folder may
include only itself and the folders below it, so each lower layer builds and
is tested without the ones above. Inside text, the pane's model lies below
its view: the model knows no widget.
"""
import os
import pathlib
import re
import sys

# Each folder of src/ and the folders it must not include; a file belongs to
# the deepest folder named here that holds it.
MUST_NOT_INCLUDE = {
    "text": {"folder", "viewer", "forms", "app"},
    "text/model": {"text/view", "folder", "viewer", "forms", "app"},
    "folder": {"viewer", "forms", "app"},
    "viewer": {"forms", "app"},
    "forms": {"app"},
    "app": set(),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')


def layer_of(relative):
    folders = [key for key in MUST_NOT_INCLUDE if relative.startswith(key + "/")]
    return max(folders, key=len, default=None)


def resolved(src, including, quoted, included):
    """The file of src/ that an include names, as the compiler finds it: a
    quoted name beside the including file first, then on the include path,
    which is src/; None for a file from outside src/."""
    for place in [including.parent, src] if quoted else [src]:
        candidate = pathlib.Path(os.path.normpath(place / included))
        if candidate.is_file():
            try:
                return candidate.relative_to(src).as_posix()
            except ValueError:
                return None
    return None


def upward_includes(src):
    src = pathlib.Path(os.path.normpath(src.absolute()))
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        relative = path.relative_to(src).as_posix()
        layer = layer_of(relative)
        if layer is None:
            yield f"{relative}: lies in no layer"
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = resolved(src, path, match.group(1) == '"', match.group(2))
            if target is None:
                continue
            for forbidden in MUST_NOT_INCLUDE[layer]:
                if target.startswith(forbidden + "/"):
                    yield f"{relative}:{number}: {layer} includes {forbidden}: {line.strip()}"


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
