#!/bin/sh
# Takes Zartex out of your desktop's application menu: removes the menu entry
# and the icons that add-to-menu.sh wrote. The program's folder stays as it is.
set -eu

data=${XDG_DATA_HOME:-$HOME/.local/share}

rm -f "$data/applications/zartex.desktop"
for icon in "$data"/icons/hicolor/*/apps/zartex.png "$data"/icons/hicolor/*/apps/zartex.svg; do
    rm -f "$icon"
done

echo "Zartex is no longer in your application menu."
