#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the database tests.
#
#   scripts/pg-test-cluster.sh start DIR [BUILD_DIR]
#   scripts/pg-test-cluster.sh stop DIR
#
# start initialises a cluster in DIR/data that listens only on a Unix socket
# in DIR/sock (trust authentication, no TCP), creates the login role of the
# program ("qlksusr", or VIGILO_DB_USER) and the database "audit" with the
# tables made by vigilo-newdb (from BUILD_DIR, default ./build, or
# $VIGILO_NEWDB), and writes DIR/env for the test suite to source:
#   VIGILO_TEST_PG_CONNECT   ODBC attributes of the server (no database)
#   VIGILO_TEST_PG_TEMPLATE  the database that holds the new, empty schema
# Run as root, the server runs as the user "postgres". DIR must be a folder
# of its own: it is made readable for that user.
set -euo pipefail

bindir=${PG_BINDIR:-/usr/lib/postgresql/15/bin}
port=${VIGILO_TEST_PG_PORT:-5432}
role=${VIGILO_DB_USER:-qlksusr}
database=audit

usage() {
  echo "usage: $0 start DIR [BUILD_DIR] | stop DIR" >&2
  exit 2
}

[ $# -ge 2 ] || usage
action=$1
dir=$(realpath -m "$2")

as_server=()
if [ "$(id -u)" -eq 0 ]; then
  as_server=(runuser -u postgres --)
fi

psql_admin() {
  "${as_server[@]}" "$bindir/psql" -X -q -v ON_ERROR_STOP=1 -h "$dir/sock" -p "$port" \
    -d postgres "$@"
}

find_driver() {
  local found
  found=$(find /usr/lib /usr/local/lib -name psqlodbcw.so -print -quit 2>/dev/null || true)
  [ -n "$found" ] || { echo "psqlODBC (psqlodbcw.so) not found" >&2; exit 1; }
  echo "$found"
}

start() {
  local build=${1:-"$(cd "$(dirname "$0")/.." && pwd)/build"}
  local newdb=${VIGILO_NEWDB:-"$build/src/tools/newdb/vigilo-newdb"}
  [ -x "$newdb" ] || { echo "vigilo-newdb not found at $newdb" >&2; exit 1; }
  local driver
  driver=$(find_driver)

  mkdir -p "$dir/data" "$dir/sock"
  chmod 755 "$dir"
  if [ "${#as_server[@]}" -gt 0 ]; then
    chown postgres: "$dir/data" "$dir/sock"
  fi
  chmod 700 "$dir/data"

  "${as_server[@]}" "$bindir/initdb" -D "$dir/data" -A trust -E UTF8 --locale=C.UTF-8 \
    --no-sync >"$dir/initdb.log"
  "${as_server[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/sock/server.log" -w \
    -o "-k $dir/sock -c listen_addresses= -p $port -c fsync=off -c synchronous_commit=off" \
    start >/dev/null
  psql_admin -c "create role \"$role\" login createdb" \
    -c "create database $database owner \"$role\" encoding 'UTF8' template template0"

  local connect="Driver=$driver;Servername=$dir/sock;Port=$port"
  "$newdb" --odbc "$connect;Database=$database;Uid=$role"

  cat >"$dir/env" <<EOF
export VIGILO_TEST_PG_CONNECT='$connect'
export VIGILO_TEST_PG_TEMPLATE='$database'
EOF
  cat "$dir/env"
}

stop() {
  [ -d "$dir/data" ] || return 0
  "${as_server[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
}

case $action in
  start) start "${3:-}" ;;
  stop) stop ;;
  *) usage ;;
esac
