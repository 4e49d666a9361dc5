#!/usr/bin/env bash
# Takes a picture of the main window with the sample bases and one of them picked:
#   tools/screenshot.sh BUILD_DIR OUTPUT.png [BASE]
# Needs the test packages (tools/install-deps.sh test), no display of your own.
set -euo pipefail
PYTHONDONTWRITEBYTECODE=1 exec /usr/bin/python3 "$(dirname "$0")/screenshot.py" "$@"
