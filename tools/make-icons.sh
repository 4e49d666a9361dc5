#!/usr/bin/env bash
# Draws the application icon's PNGs from its SVG, in the sizes desktops look for:
#   tools/make-icons.sh            writes them into dist/icons/hicolor
#   tools/make-icons.sh --check    fails when the PNGs there are not the SVG's
#                                  (pixel by pixel, allowing for the renderer's
#                                  smoothing, which changes between its versions)
# The PNGs are kept in the repository, so a build needs no SVG renderer; this
# script needs rsvg-convert (librsvg2-bin) and, to check, ImageMagick's compare;
# tools/install-deps.sh test installs both.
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
    differing=0
    for size in 16 22 24 32 48 64 128 256; do
        png="${size}x${size}/apps/zartex.png"
        # the root mean square of the pixels' differences, from 0 to 1: a spot of 4 x 4
        # pixels painted over the 32 px icon gives 0.07, other smoothing of its edges far less
        error=$(compare -metric RMSE "$drawn/$png" "$icons/hicolor/$png" null: 2>&1 || true)
        if ! [[ $error =~ \(([0-9.e+-]+)\)$ ]] || ! awk -v e="${BASH_REMATCH[1]}" 'BEGIN { exit !(e <= 0.02) }'; then
            echo "$png differs from the SVG's drawing: $error" >&2
            differing=1
        fi
    done
    if [ "$differing" = 1 ]; then
        echo "The icon's PNGs are not drawn from dist/icons/zartex.svg: run tools/make-icons.sh" >&2
        exit 1
    fi
else
    draw "$icons/hicolor"
fi
