#!/usr/bin/env bash
# Runs every test program of a build whole, in a random order, REPEAT times over (3 unless set),
# JOBS programs at a time, and fails when any test fails there or when a table test lists its case
# as raw bytes. Each program's seed is printed: --gtest_random_seed=SEED replays its order.
#   tests/shuffled.sh build/release [JOBS]
set -uo pipefail
build="${1:?build folder}"
jobs="${2:-4}"
repeat="${REPEAT:-3}"
logs="$build/shuffled"
mkdir -p "$logs"

run_one() {
    local program="$1" logs="$2" repeat="$3"
    local name
    name=$(basename "$program")
    run_program "$program" "$logs" "$repeat" > "$logs/$name.result"
}

run_program() {
    local program="$1" logs="$2" repeat="$3"
    local name seed
    name=$(basename "$program")
    seed=$(( (RANDOM << 15 | RANDOM) % 99999 + 1 ))
    if "$program" --gtest_list_tests | grep -q 'byte object'; then
        echo "FAIL $name: table cases listed as raw bytes (give their case type a PrintTo):"
        "$program" --gtest_list_tests | grep 'byte object' | head -3
        return 1
    fi
    if "$program" --gtest_shuffle --gtest_repeat="$repeat" --gtest_random_seed="$seed" > "$logs/$name.log" 2>&1; then
        echo "ok   $name (seed $seed)"
    else
        echo "FAIL $name (seed $seed, log $logs/$name.log):"
        grep '^\[  FAILED  \] [A-Za-z]' "$logs/$name.log" | grep -v 'listed below' | sort -u | head -10
        return 1
    fi
}
export -f run_one run_program

rm -f "$logs"/*.result
find "$build/tests" -maxdepth 1 -type f -perm -u+x -name 'test_*' | sort |
    xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$logs" "$repeat"
status=$?
cat "$logs"/*.result
exit $status
