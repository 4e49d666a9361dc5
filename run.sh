#!/usr/bin/env bash
# Builds Zartex (Release) and starts it beside its sample bases.
set -euo pipefail
cd "$(dirname "$0")"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Zartex is a desktop program and needs a display (DISPLAY or WAYLAND_DISPLAY is not set)." >&2
    exit 1
fi

tools/install-deps.sh run
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DZARTEX_TESTS=OFF
cmake --build build-release -j"$(nproc)"
exec build-release/bin/zartex
