#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for a long while on a
# copy of its seed corpus. Findings go to build-fuzz/findings/.
# Usage: fuzz/run-long.sh [SECONDS_PER_TARGET (default 600)] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(load_rule code_page append_rule name_mask text_model file_name text_find)

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j2
mkdir -p build-fuzz/findings

failed=0
for target in "${targets[@]}"; do
    echo "== $target: $seconds s"
    log=build-fuzz/findings/$target.log
    if (cd build-fuzz/findings && ../../fuzz/run.sh "../fuzz_$target" "../../fuzz/corpus/$target" "$seconds") >"$log" 2>&1; then
        grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$log" || true
    else
        failed=1
        echo "$target found a fault; see $log and the crash file beside it"
        tail -n 20 "$log"
    fi
done
exit $failed
