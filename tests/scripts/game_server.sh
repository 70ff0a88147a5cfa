#!/usr/bin/env bash
# The game server the tests of the game program talk to.
#   game_server.sh start PROGRAM PORT DIR   starts PROGRAM (ashroad-server) on PORT with its state in
#                                           DIR and waits until it answers
#   game_server.sh stop DIR                 stops the server started there
set -euo pipefail
cmd=${1:-}

answers() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

case $cmd in
start)
  program=$2 port=$3 dir=$4
  mkdir -p "$dir"
  if answers "$port"; then
    echo "A game server already answers on port $port"
    exit 0
  fi
  setsid "$program" --port "$port" --state "$dir" --idle-exit 1800 </dev/null >>"$dir/server-output.log" 2>&1 &
  for _ in $(seq 1 300); do
    if answers "$port"; then
      echo "Game server for the tests on port $port"
      exit 0
    fi
    sleep 0.1
  done
  echo "The game server did not start on port $port:" >&2
  cat "$dir/server-output.log" >&2 || true
  exit 1
  ;;
stop)
  dir=$2
  [ -f "$dir/server.pid" ] || exit 0
  pid=$(cat "$dir/server.pid")
  kill "$pid" 2>/dev/null || exit 0
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || exit 0
    sleep 0.1
  done
  echo "The game server (process $pid) did not stop" >&2
  exit 1
  ;;
*)
  echo "usage: $0 start PROGRAM PORT DIR | stop DIR" >&2
  exit 2
  ;;
esac
