#!/usr/bin/env bash
# The game against the development backend: starts brackenmoor-backend on a free loopback port,
# runs the game given its address, then stops the backend, which lists what reached it in order.
# With BACKEND_STATE_DIR set, the backend keeps its accounts and saved games there between runs.
#   run-online.sh BACKEND_EXE GAME_EXE [game options...]
# The game runs as a tester's QA device: its data is the shipped data with an app keys file that
# trusts a cheat key made for this run (as a QA build's would), and the backend's cheats server
# signs with that key for the device once its tester confirms it with the key mailed to the run's
# mailbox. After the first run two signed cheat bundles are pushed to the device
# (`brackenmoor-backend cheats push`, with the backend's admin credential), each beside copies that
# must be dropped: the first pushed twice as the same signed copy, unsigned and tampered, the second
# unsigned, under a renamed counter and pushed to another install, a plain player's phone that runs
# once before the pushes and once after; a second run of the QA device receives them and a third
# shows what stayed.
set -uo pipefail
backend_exe="${1:?the backend program}"
game_exe="${2:?the game program}"
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The game's own folders, as it would pick them.
save_dir="${XDG_DATA_HOME:-$HOME/.local/share}/brackenmoor"
data_dir="$(cd "$(dirname "$0")/.." && pwd)/data"
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
  case "${args[i]}" in
    --save-dir) save_dir="${args[i + 1]}" ;;
    --data-dir) data_dir="${args[i + 1]}" ;;
  esac
done

# A QA build's data: everything shipped, and the app keys file trusting this run's cheat key.
mkdir -p "$work/data/AppKeys"
for entry in "$data_dir"/*; do
  [ "$(basename "$entry")" = AppKeys ] || ln -s "$entry" "$work/data/"
done
for entry in "$data_dir"/AppKeys/*; do
  [ "$(basename "$entry")" = AppKeys.json ] || ln -s "$entry" "$work/data/AppKeys/"
done
if ! "$backend_exe" cheats keygen --key "$work/cheats.key" \
       --app-keys "$data_dir/AppKeys/AppKeys.json" "$work/data/AppKeys/AppKeys.json" > /dev/null; then
  echo "run-online: no cheat key could be made" >&2; exit 1
fi

state=()
[ -n "${BACKEND_STATE_DIR:-}" ] && state=(--state-dir "$BACKEND_STATE_DIR")
"$backend_exe" --port-file "$work/port" --cheats-key "$work/cheats.key" --admin-credential "$work/admin" \
  --mailbox "$work/mail" "${state[@]}" &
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
url="http://127.0.0.1:$(cat "$work/port")"
# Each step says how long the run has taken so far, so a slow or stuck step shows in the log.
say() { echo "run-online: $* (${SECONDS} s in)"; }

play() {
  "$game_exe" --backend "$url" "$@" --data-dir "$work/data" --qa-device --qa-mailbox "$work/mail"
}
# Another install: a player's own phone, which push messaging knows once it has started.
play_other() {
  "$game_exe" --backend "$url" --save-dir "$work/other-device" --data-dir "$work/data" --seconds 20
}

play "$@"
status=$?
if [ $status -eq 0 ]; then
  say "another device starts"
  play_other || status=1
  # Five more days, counted as the cheat "qa-days", and 100 coins from the game's cheat class,
  # counted as "qa-coins".
  days='{"Variables":[{"idVariable":"3d69df4e-4e87-4b92-b3c0-9a9848945ee3","value":"5","operation":2}],"Methods":[]}'
  coins='{"Variables":[],"Methods":[{"classGUID":"39a0fae8-dce4-4be3-bd17-97a45e174383","methodGUID":"8cf3c1ed-6e9a-48ca-8e21-0739d4830afb","parameters":[{"type":"System.Int32","value":"100"}]}]}'
  device=$(cat "$save_dir/device_id")
  other=$(cat "$work/other-device/device_id")
  # The first run's last inbox poll may still wait on the backend for a second: a push in that time
  # would be handed to a device that is gone.
  sleep 1.5
  for push in "$device|$days|qa-days|--copies 2" "$device|$days|qa-days|--unsigned" "$device|$days|qa-days|--tampered" \
              "$device|$coins|qa-coins|" "$device|$coins|qa-coins|--unsigned" "$device|$coins|qa-coins|--renamed" \
              "$other|$coins|qa-coins|"; do
    IFS='|' read -r to bundle cheat how <<< "$push"
    "$backend_exe" cheats push --backend "$url" --admin "$work/admin" --key "$work/cheats.key" --device "$to" \
      --bundle-text "$bundle" --cheat "$cheat" $how || status=1
  done
  say "the other device takes the coins pushed to it"
  play_other || status=1
  say "the device restarts and takes its pushed cheats"
  play "$@" || status=1
  say "the device restarts once more"
  play "$@" || status=1
fi
say "stopping the dev backend"
kill -TERM "$backend"
wait "$backend" || status=1
exit $status
