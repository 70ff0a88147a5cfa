#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests of the game server's league.
#   postgres.sh start DIR   a fresh cluster in a new temporary folder, run as an unprivileged user
#                           (nobody when run as root), listening only on a Unix socket in that
#                           folder; the address the tests use goes to DIR/url
#   postgres.sh stop DIR    stops it and removes its folder
# Any failure is reported and fails the run: the league tests need the cluster.
set -euo pipefail
cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

bin=""
for candidate in $(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V -r); do
  [ -x "$candidate/initdb" ] && { bin=$candidate; break; }
done

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u nobody -- "$@"; else "$@"; fi
}

stop_cluster() {
  [ -f "$dir/cluster" ] || return 0
  local tmp
  tmp=$(cat "$dir/cluster")
  if [ -n "$bin" ] && [ -f "$tmp/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$tmp/data" -m fast -w -t 30 stop >/dev/null || true
  fi
  case $tmp in /tmp/ashroad-pg.*) rm -rf "$tmp" ;; esac
  rm -f "$dir/cluster" "$dir/url"
}

case $cmd in
start)
  stop_cluster
  mkdir -p "$dir"
  if [ -z "$bin" ]; then
    echo "PostgreSQL cannot be started: no initdb under /usr/lib/postgresql (install the postgresql package)" >&2
    exit 1
  fi
  tmp=$(mktemp -d /tmp/ashroad-pg.XXXXXX)
  echo "$tmp" > "$dir/cluster"
  [ "$(id -u)" -eq 0 ] && chown nobody "$tmp"
  if ! as_owner "$bin/initdb" -D "$tmp/data" -A trust -U ashroad -E UTF8 --no-sync >"$tmp/initdb.log" 2>&1; then
    echo "PostgreSQL cannot be started: initdb failed:" >&2
    cat "$tmp/initdb.log" >&2
    exit 1
  fi
  if ! as_owner "$bin/pg_ctl" -D "$tmp/data" -l "$tmp/server.log" -w -t 60 \
      -o "-k $tmp -c listen_addresses= -c max_connections=200 -c fsync=off" start >/dev/null; then
    echo "PostgreSQL cannot be started: the server did not come up:" >&2
    cat "$tmp/server.log" >&2 || true
    exit 1
  fi
  echo "postgresql://ashroad@/postgres?host=$tmp" > "$dir/url"
  echo "PostgreSQL for the tests runs at $(cat "$dir/url")"
  ;;
stop)
  stop_cluster
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
