#!/usr/bin/env bash
# Builds the program and what it runs with (no tests or benchmarks), on every
# core, and starts it on its embedded default: a work folder with a
# new SQLite database "AUDIT.db", the ODBC configuration kept in that folder
# (ODBCSYSINI, so no root is needed) and the lock emulator beside it.
# The program registers the data source "AUDIT" itself on its first start.
# Usage: scripts/run-vigilo.sh [WORK_DIR]   (default: ./work)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(realpath -m "${1:-"$here/work"}")
build="$here/build"

"$here/scripts/install-deps.sh"
VIGILO_TARGETS="vigilo vigilo-locksim vigilo-newdb TALON4xxFP vigilo-fprint vigilo-pcsc vigilo_skin_art" \
  "$here/scripts/build.sh" "$build"

mkdir -p "$work/log"
driver=$(find /usr/lib -name libsqlite3odbc.so -print -quit)
if [ ! -f "$work/odbcinst.ini" ]; then
  printf '[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=%s\n' "$driver" > "$work/odbcinst.ini"
fi
[ -f "$work/AUDIT.db" ] || "$build/src/tools/newdb/vigilo-newdb" "$work/AUDIT.db"

export ODBCSYSINI="$work"
export TALON4XXFP_DEVICE="unix:$work/lock.sock"
# No scanner on the demo desk: enrol synthetic fingers ("libfprint" for a real one).
export VIGILO_FPLIB_BACKEND="${VIGILO_FPLIB_BACKEND:-simulated}"
# No card reader either: "Reg Card" reads the simulated card VIGILO_SIM_CARD
# (facility 123, number 300 unless set; "pcsc" for a real reader).
export VIGILO_CARD_BACKEND="${VIGILO_CARD_BACKEND:-simulated}"
"$build/src/locksim/vigilo-locksim" --link "$work/lock.sock" --state "$work/lock.json" &
locksim=$!
trap 'kill $locksim 2>/dev/null || true' EXIT

cd "$work"
"$build/src/gui/vigilo"
