#!/usr/bin/env bash
# Builds the Debian package of Vigilo from a build folder: configures it for
# the prefix /usr (the multiarch library folder), builds what changed and
# runs `cpack -G DEB`. Prints the package's path.
# Usage: scripts/make-deb.sh [BUILD_DIR]   (default: ./build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-"$here/build"}")

cmake -S "$here" -B "$build" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake --build "$build" -j"$jobs" >/dev/null
rm -f "$build"/package/vigilo_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/package/vigilo_*.deb
