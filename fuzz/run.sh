#!/usr/bin/env bash
# Runs one fuzz target for some seconds on a copy of its seed corpus, so the
# committed corpus stays as it is. A finding is left in the current folder.
# Usage: fuzz/run.sh TARGET_BINARY CORPUS_FOLDER SECONDS [libFuzzer options...]
set -euo pipefail

binary=$1 corpus=$2 seconds=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$corpus"/. "$work"/

"$binary" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$PWD/$(basename "$binary")-" "$@" "$work"
