#!/usr/bin/env bash
# Builds the Debian package from an already-built tree and checks it:
# lintian (no errors), the desktop entry, the AppStream file, and the
# unpacked programs run from a temporary root - vigilo-newdb, vigilo-cli
# --version, and the program up to its main window, offscreen.
# Usage: scripts/check-package.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:?usage: scripts/check-package.sh BUILD_DIR}")

deb=$("$here/scripts/make-deb.sh" "$build")
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb"

root=$(mktemp -d /tmp/vigilo-deb.XXXXXX)
locksim=""
cleanup() {
  [ -z "$locksim" ] || kill "$locksim" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$root/pkg"
desktop-file-validate "$root/pkg/usr/share/applications/vigilo.desktop"
appstreamcli validate --no-net --explain "$root"/pkg/usr/share/metainfo/*.metainfo.xml

# A desk of its own: no work folder, the user's data and ODBC file in the
# temporary root. The programs find their library and data relative to
# themselves, so no library path is set.
bin="$root/pkg/usr/bin"
export HOME="$root/home" XDG_DATA_HOME="$root/home/data" XDG_RUNTIME_DIR="$root/run"
export XDG_CONFIG_HOME="$root/home/config" ODBCINI="$root/home/odbc.ini"
export QT_QPA_PLATFORM=offscreen VIGILO_PROMPT_LOG="$root/prompts.log"
unset ODBCSYSINI LD_LIBRARY_PATH
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

"$bin/vigilo-cli" --version
"$bin/vigilo" --version
"$bin/vigilo-newdb" "$root/newdb-check.db"
# The first start, from the command line, asks once and creates the desk's
# database with the unpacked vigilo-newdb.
"$bin/vigilo-cli" db check --yes </dev/null
test -f "$XDG_DATA_HOME/Keyrune/Vigilo/AUDIT.db"

"$bin/vigilo-locksim" --link "$root/lock.sock" --state "$root/lock.json" &
locksim=$!
for _ in $(seq 50); do [ -S "$root/lock.sock" ] && break; sleep 0.1; done
# The first start asks for the facility and a first master user: the build
# tree's dialog driver (a test tool, preloaded) answers them.
printf 'facilityDialog\tfacilityNameEdit=Check\tpasswordEdit=check pass\tconfirmEdit=check pass\tokButton\nuserDialog\tfirstNameEdit=Ada\tokButton\n' \
  >"$root/dialogs.txt"
LD_PRELOAD="$build/tests/gui/app/libvigilo_test_dialog_driver.so" VIGILO_TEST_DIALOGS="$root/dialogs.txt" \
  TALON4XXFP_DEVICE="unix:$root/lock.sock" VIGILO_QUIT_AFTER_SHOW=1 "$bin/vigilo" 2>"$root/vigilo.err" || {
  cat "$root/vigilo.err" "$root/prompts.log" 2>/dev/null; exit 1; }
grep -q "vigilo: main window shown" "$root/vigilo.err" || {
  cat "$root/vigilo.err" "$root/prompts.log" 2>/dev/null; exit 1; }
echo "package checked"
