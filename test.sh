#!/usr/bin/env bash
# Builds Zartex and runs every test: once as built, once under
# AddressSanitizer and UndefinedBehaviorSanitizer. Both halves run even when
# the first fails; it prints both summaries and exits non-zero if either failed.
set -euo pipefail
cd "$(dirname "$0")"
started=$SECONDS

tools/install-deps.sh test
jobs=$(nproc)
# here every test must run: one that cannot (no X server, no root, no mount
# rights) fails instead of skipping
export ZARTEX_REQUIRE_ALL=1

# Builds and tests one half; a failure is noted and the other half still runs.
failed=()
half() {
    local name=$1 dir=$2
    shift 2
    echo "=== $name: $dir"
    rm -f "$dir/ctest-summary.log"
    if cmake -S . -B "$dir" "$@" && cmake --build "$dir" -j"$jobs" \
        && (cd "$dir" && ctest --output-on-failure -j"$jobs" | tee ctest-summary.log); then
        return
    fi
    failed+=("$name")
}

# the benchmark harness too, so it keeps compiling; bench.sh runs it
half "as built" build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZARTEX_WERROR=ON -DZARTEX_BENCH=ON
half "sanitized" build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZARTEX_SANITIZE=ON -DZARTEX_WERROR=ON

for dir in build build-sanitize; do
    echo "=== summary of $dir"
    if [[ -f $dir/ctest-summary.log ]]; then
        sed -n '/tests passed\|tests failed/,$p' "$dir/ctest-summary.log"
    else
        echo "(not tested: its build failed)"
    fi
done
echo "test.sh took $(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s"
if (( ${#failed[@]} )); then
    echo "FAILED: ${failed[*]}"
    exit 1
fi
