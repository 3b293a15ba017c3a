#!/usr/bin/env bash
# Builds and runs every benchmark and prints each figure.
# Usage: bench/run-all.sh [BUILD_DIR]   (default: build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-"$here/build"}")
"$here/scripts/build.sh" "$build"

export QT_QPA_PLATFORM=offscreen
mapfile -t benches < <(find "$build/bench" -maxdepth 2 -type f -name 'bench_*' -perm -u+x | sort)
if [ "${#benches[@]}" -eq 0 ]; then
  echo "no benchmarks built in $build/bench" >&2
  exit 1
fi
for bench in "${benches[@]}"; do
  echo "== $(basename "$bench")"
  (cd "$build" && "$bench")
done
