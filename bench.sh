#!/usr/bin/env bash
# Builds the benchmark harness (Release, in build-bench/) and prints the
# performance table of Zartex as Markdown on standard output; the build's own
# output goes to standard error. A few minutes; the figures are only as quiet
# as the machine. Sections can be named to run only those:
#   ./bench.sh [text] [model] [view] [rows] [selection] [viewer] [walk] [save] [list] [startup] [memory] [find]
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh run >&2
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DZARTEX_BENCH=ON -DZARTEX_TESTS=OFF >&2
cmake --build build-bench -j"$(nproc)" --target zartex_bench >&2
QT_QPA_PLATFORM=offscreen build-bench/bench/zartex_bench "$@"
