#!/usr/bin/env bash
# Builds Zartex and runs every test: once as built, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
started=$SECONDS

tools/install-deps.sh test
jobs=$(nproc)
# here every test must run: one that cannot (no X server, no root, no mount
# rights) fails instead of skipping
export ZARTEX_REQUIRE_ALL=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARTEX_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZARTEX_SANITIZE=ON -DZARTEX_WERROR=ON
cmake --build build-sanitize -j"$jobs"
(cd build-sanitize && ctest --output-on-failure -j"$jobs")

echo "test.sh took $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s"
