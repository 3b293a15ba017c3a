#!/usr/bin/env bash
# Builds Vigilo with warnings as errors and runs every test: the unit and
# GUI suites, the database suite against SQLite and against a throw-away
# PostgreSQL cluster, and short bounded runs of the fuzz targets.
# Usage: scripts/run-tests.sh
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build-tests"
fuzz_build="$here/build-fuzz"

"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$build" -DVIGILO_WERROR=ON -DCMAKE_INSTALL_PREFIX=/usr

pg_dir=$(mktemp -d /tmp/vigilo-pg.XXXXXX)
pcscd_pid=""
cleanup() {
  "$here/scripts/pg-test-cluster.sh" stop "$pg_dir" || true; rm -rf "$pg_dir"
  [ -z "$pcscd_pid" ] || kill "$pcscd_pid" 2>/dev/null || true
}
trap cleanup EXIT
"$here/scripts/pg-test-cluster.sh" start "$pg_dir" "$build"
# shellcheck disable=SC1091
. "$pg_dir/env"

# The card reader tests read through pcscd's virtual reader (vsmartcard-vpcd):
# start pcscd unless it answers already, and let those tests fail, not skip,
# when it is missing.
if ! pcscd --hotplug >/dev/null 2>&1; then
  pcscd --foreground >"$build/pcscd.log" 2>&1 &
  pcscd_pid=$!
  for _ in $(seq 50); do pcscd --hotplug >/dev/null 2>&1 && break; sleep 0.2; done
fi
export VIGILO_REQUIRE_PCSC=1

# At most four tests at once: the suite has passed so on both back ends,
# more at once is untried on the shared pcscd reader and database cluster.
cores=$(nproc)
ctest --test-dir "$build" --output-on-failure -j"$(( cores < 4 ? cores : 4 ))" --timeout 600
"$here/scripts/check-package.sh" "$build"

# The fuzz targets need clang; only they are built in that tree.
CC=clang CXX=clang++ cmake -S "$here" -B "$fuzz_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVIGILO_FUZZ=ON >/dev/null
cmake --build "$fuzz_build" -j"$(nproc)" --target fuzz_all
ctest --test-dir "$fuzz_build" --output-on-failure -L fuzz
