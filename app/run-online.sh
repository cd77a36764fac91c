#!/usr/bin/env bash
# The game against the development backend: starts brackenmoor-backend on a free loopback port,
# runs the game given its address, then stops the backend, which lists what reached it in order.
# With BACKEND_STATE_DIR set, the backend keeps its accounts and saved games there between runs.
#   run-online.sh BACKEND_EXE GAME_EXE [game options...]
set -uo pipefail
backend_exe="${1:?the backend program}"
game_exe="${2:?the game program}"
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

state=()
[ -n "${BACKEND_STATE_DIR:-}" ] && state=(--state-dir "$BACKEND_STATE_DIR")
"$backend_exe" --port-file "$work/port" "${state[@]}" &
backend=$!
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  kill -0 "$backend" 2>/dev/null || { echo "run-online: the dev backend did not start" >&2; exit 1; }
  sleep 0.05
done
if [ ! -s "$work/port" ]; then
  echo "run-online: the dev backend did not say its port" >&2
  kill "$backend"; wait "$backend"; exit 1
fi

"$game_exe" --backend "http://127.0.0.1:$(cat "$work/port")" "$@"
status=$?
kill -TERM "$backend"
wait "$backend" || status=1
exit $status
