#!/usr/bin/env bash
# Draws the application icon's PNGs from its SVG, in the sizes desktops look for:
#   tools/make-icons.sh            writes them into dist/icons/hicolor
#   tools/make-icons.sh --check    fails when the PNGs there are not the SVG's
# The PNGs are kept in the repository, so a build needs no SVG renderer; this
# script needs rsvg-convert (librsvg2-bin, which tools/install-deps.sh test installs).
set -euo pipefail
icons=$(cd "$(dirname "$0")/../dist/icons" && pwd)

draw() {
    for size in 16 22 24 32 48 64 128 256; do
        mkdir -p "$1/${size}x${size}/apps"
        rsvg-convert --width "$size" --height "$size" "$icons/zartex.svg" \
                     --output "$1/${size}x${size}/apps/zartex.png"
    done
}

if [ "${1:-}" = --check ]; then
    drawn=$(mktemp -d)
    trap 'rm -rf "$drawn"' EXIT
    draw "$drawn"
    if ! diff -r "$drawn" "$icons/hicolor"; then
        echo "The icon's PNGs are not drawn from dist/icons/zartex.svg: run tools/make-icons.sh" >&2
        exit 1
    fi
else
    draw "$icons/hicolor"
fi
