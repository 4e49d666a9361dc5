#!/usr/bin/env python3
"""Fails on an include in src/ that runs up the layers, or on headers that
include each other in a circle.

The layers, from the bottom: the text's rooms (its byte rules, the disk,
the model, the view that shows a model, the find in a model), then folder, viewer, forms, app.
A file may include only its own layer and those below it, so each lower
layer builds and is tested without the ones above: the model knows no
widget, and no rule knows a file. Every file lies in a layer; nothing lies
loose at the text's root.
"""
import os
import pathlib
import re
import sys

# The layers from the bottom up; a file belongs to the one that holds it.
LAYERS = [
    "text/rules",
    "text/disk",
    "text/model",
    "text/view",
    "text/find",
    "folder",
    "viewer",
    "forms",
    "app",
]

INCLUDE = re.compile(r'^\s*#\s*include\s*(["<])([^">]+)[">]')


def layer_of(relative):
    return next((layer for layer in LAYERS if relative.startswith(layer + "/")), None)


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


def includes_of(src):
    """Every file of src/ with the files of src/ it includes, by line."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        found = []
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if match:
                target = resolved(src, path, match.group(1) == '"', match.group(2))
                if target is not None:
                    found.append((number, line.strip(), target))
        yield path.relative_to(src).as_posix(), found


def upward_includes(files):
    for relative, found in files.items():
        layer = layer_of(relative)
        if layer is None:
            yield f"{relative}: lies in no layer"
            continue
        allowed = LAYERS[: LAYERS.index(layer) + 1]
        for number, line, target in found:
            if layer_of(target) not in allowed:
                yield f"{relative}:{number}: {layer} includes {layer_of(target)}: {line}"


def circles(files):
    """Headers that include each other in a circle, each circle once. One
    class's own files (one name before the dot) may."""
    graph = {name: {target for _, _, target in found} for name, found in files.items()}
    order, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(name):
        order[name] = low[name] = len(order)
        stack.append(name)
        on_stack.add(name)
        for target in graph.get(name, ()):
            if target not in order:
                visit(target)
                low[name] = min(low[name], low[target])
            elif target in on_stack:
                low[name] = min(low[name], order[target])
        if low[name] == order[name]:
            circle = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                circle.append(member)
                if member == name:
                    break
            if len({pathlib.PurePosixPath(member).stem for member in circle}) > 1:
                found.append(sorted(circle))

    for name in sorted(graph):
        if name not in order:
            visit(name)
    for circle in found:
        yield "include each other in a circle: " + " ".join(circle)


def main():
    src = pathlib.Path(os.path.normpath(pathlib.Path(sys.argv[1]).absolute()))
    files = dict(includes_of(src))
    faults = list(upward_includes(files)) + list(circles(files))
    for fault in faults:
        print(fault)
    if not any(src.rglob("*.cpp")):
        print(f"{src}: no sources found")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
