#!/usr/bin/env bash
# Configures and builds Vigilo into a build folder (default: build), on every
# core of the machine. VIGILO_TARGETS (names separated by spaces) builds only
# those targets and what they need; unset, everything is built.
# Usage: scripts/build.sh [BUILD_DIR] [extra cmake options...]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
shift || true
targets=()
for target in ${VIGILO_TARGETS:-}; do
  targets+=(--target "$target")
done
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
