#!/bin/sh
# Adds Zartex to your desktop's application menu: a menu entry that starts the
# zartex beside this script, and its icon in every size, both in your own data
# folder (~/.local/share). remove-from-menu.sh takes them away again.
set -eu

folder=$(dirname "$(readlink -f "$0")")
program=$folder/zartex
data=${XDG_DATA_HOME:-$HOME/.local/share}

if [ ! -x "$program" ]; then
    echo "There is no zartex beside this script in $folder." >&2
    exit 1
fi
# a menu entry holds UTF-8 text on single lines, and menus built on GLib hide an
# entry whose program path holds a "%" (which the entry writes as "%%")
case $folder in *"
"* | *%*)
    echo "A menu entry cannot start a program whose folder's path holds a line break or a %: $folder" >&2
    echo "Move the folder to a path without them and run add-to-menu.sh again there." >&2
    exit 1 ;;
esac
if ! printf '%s' "$folder" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
    echo "The folder's name is not UTF-8, which a menu entry cannot hold: $folder" >&2
    exit 1
fi

# Exec takes the path quoted, with \ " ` $ escaped; every value then has its
# backslashes doubled once more, as the entry's string escapes are read first
exec_line=$(printf '%s\n' "$program" | sed -e 's/[\\"`$]/\\&/g' -e 's/\\/\\\\/g')
try_exec=$(printf '%s\n' "$program" | sed -e 's/\\/\\\\/g')

mkdir -p "$data/applications"
entry=$(mktemp "$data/applications/.zartex.desktop.XXXXXX")
trap 'rm -f "$entry"' EXIT
while IFS= read -r line; do
    case $line in
        Exec=*) printf 'Exec="%s"\n' "$exec_line" ;;
        TryExec=*) printf 'TryExec=%s\n' "$try_exec" ;;
        *) printf '%s\n' "$line" ;;
    esac
done < "$folder/share/applications/zartex.desktop" > "$entry"
chmod 644 "$entry"

for icon in "$folder"/share/icons/hicolor/*/apps/zartex.*; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    install -D -m 644 "$icon" "$data/icons/hicolor/$size/apps/$(basename "$icon")"
done
mv -f "$entry" "$data/applications/zartex.desktop"
trap - EXIT

echo "Zartex is in your application menu now, starting $program."
echo "If you move its folder, run add-to-menu.sh again from there."
