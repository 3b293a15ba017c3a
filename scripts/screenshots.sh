#!/usr/bin/env bash
# Makes the screenshots of the README and the AppStream file, offscreen:
# the day's test builds a demo facility through the real dialogs on a fresh
# SQLite database (locks, groups, users with fingerprints from the simulated
# scanner, schedules) and uploads it to the lock emulator; each main view
# and dialog is grabbed on the way. One size per run, both by default.
# Usage: scripts/screenshots.sh [--size WIDTHxHEIGHT] [BUILD_DIR]
#   1024x767 goes to docs/screenshots/, any other size to docs/screenshots/SIZE/.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
sizes=(1024x767 1920x1080)
if [ "${1:-}" = "--size" ]; then
  sizes=("${2:?--size takes WIDTHxHEIGHT}")
  shift 2
fi
build=$(realpath -m "${1:-"$here/build"}")

jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --build "$build" -j"$jobs" --target test_day >/dev/null
for size in "${sizes[@]}"; do
  out="$here/docs/screenshots"
  [ "$size" = 1024x767 ] || out="$out/$size"
  mkdir -p "$out"
  VIGILO_SCREENSHOT_DIR="$out" VIGILO_SCREENSHOT_SIZE="$size" \
    "$build/tests/day/test_day" --gtest_filter='*WholeDay/*SQLite*' >/dev/null 2>&1
  ls "$out"/*.png
done
