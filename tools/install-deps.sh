#!/usr/bin/env bash
# Installs the Debian 12 packages that Zartex needs: "run" for building and
# running the program, "test" for building and running every test.
set -euo pipefail

want=${1:-run}
# qt6-wayland: Qt's platform plugin for Wayland sessions (X11's comes with qt6-base-dev)
# qt6-translations-l10n: the words of Qt's own dialogs in the user's language
# fonts-liberation2: the face that stands in for the windows' own
# sway, grim, wtype, wl-clipboard: a headless Wayland desktop for the Wayland journeys
# libicu-dev: the collation that orders the file list, called without QCollator
# locales: the Polish locale that the tests of names made on Windows run under
packages=(cmake g++ make qt6-base-dev libgl-dev libicu-dev fonts-dejavu-core fonts-liberation2 qt6-wayland qt6-translations-l10n)
if [ "$want" = test ]; then
    packages+=(libgtest-dev clang libclang-rt-14-dev
               xvfb xdotool xclip x11-utils x11-xserver-utils imagemagick
               dbus dbus-x11 at-spi2-core python3 python3-pyatspi openbox
               desktop-file-utils librsvg2-bin orca
               sway grim wtype wl-clipboard locales)
fi

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$want" = test ] && ! locale -a 2>/dev/null | grep -qix 'pl_PL\.utf-\?8'; then
    echo "Generating the locale pl_PL.UTF-8"
    "${sudo[@]}" localedef -i pl_PL -c -f UTF-8 -A /usr/share/locale/locale.alias pl_PL.UTF-8
fi
