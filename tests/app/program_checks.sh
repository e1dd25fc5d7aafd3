#!/usr/bin/env bash
# Runs the desktop program the way a newcomer does and checks what it prints and returns.
# Usage: program_checks.sh CASE PROGRAM RESOURCES
set -uo pipefail
case_name=$1
program=$2
resources=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "FAIL ($case_name): $*"
  echo "---- output"
  cat "$scratch/out"
  exit 1
}

# Runs the program with the arguments; its output (both streams) goes to $scratch/out.
run() {
  "$@" >"$scratch/out" 2>&1
  status=$?
}
count() { grep -c -- "$1" "$scratch/out"; }

case $case_name in
  default-run)
    # Without --frames a headless run shows one whole game and then stops by itself.
    for seed in 5 7; do
      run "$program" --headless --fixed-step --seed $seed --writable "$scratch/data" --every 100000
      [ $status -eq 0 ] || fail "exit status $status"
      [ "$(count 'game over, score')" -ge 1 ] || fail "no game finished (seed $seed)"
      [ "$(count 'the first game is over and the hub is back, stopping')" -eq 1 ] || fail "no end of run (seed $seed)"
      tail -1 "$scratch/out" | grep -q '^Scorvia: stopped after' || fail "not stopped cleanly"
    done
    ;;
  no-game-data)
    mkdir -p "$scratch/empty"
    run "$program" --headless --resources "$scratch/empty" --writable "$scratch/data"
    [ $status -ne 0 ] || fail "exit status 0"
    [ "$(wc -l <"$scratch/out")" -eq 1 ] || fail "more than one line"
    [ "$(count 'cannot start: no game data')" -eq 1 ] || fail "no clear message"
    ;;
  folder-in-use)
    # flock(1) holds the folder's lock as a first copy of the game would.
    mkdir -p "$scratch/data"
    run flock "$scratch/data/scorvia.lock" "$program" --headless --writable "$scratch/data" --frames 5
    [ $status -ne 0 ] || fail "exit status 0"
    [ "$(count 'another copy of the game is using the writable folder')" -eq 1 ] || fail "no clear message"
    [ ! -e "$scratch/data/screenshots" ] || fail "the second copy wrote into the folder"
    # Once the first copy is gone the folder is free again.
    run "$program" --headless --resources "$resources" --writable "$scratch/data" --frames 5
    [ $status -eq 0 ] || fail "the free folder was refused"
    ;;
  unwritable-folder)
    # A folder below a plain file cannot be made, whoever runs the test (root included).
    echo "not a folder" >"$scratch/file"
    run "$program" --headless --fixed-step --writable "$scratch/file/data" --frames 40 --every 1
    [ $status -eq 0 ] || fail "exit status $status"
    [ "$(count 'cannot be written (Not a directory)')" -eq 1 ] || fail "not said once with the reason"
    [ "$(count 'could not write')" -eq 0 ] || fail "a failure said frame after frame"
    [ "$(count 'no screenshots')" -le 1 ] || fail "the screenshot folder named more than once"
    ;;
  tour)
    # One loop with --tour: one picture of each screen, named by it, each listed once in the
    # index, and no periodic picture among them.
    run "$program" --headless --fixed-step --seed 5 --writable "$scratch/data" --tour "$scratch/tour"
    [ $status -eq 0 ] || fail "exit status $status"
    tour=$scratch/tour
    for screen in startup-1-partner-splash hub-0-main hub-1-start game-board game-over hub-3-result; do
      [ -s "$tour/$screen.png" ] || fail "no picture of $screen"
      [ "$(grep -c "](${screen}.png)" "$tour/index.md")" -eq 1 ] || fail "$screen not listed once"
    done
    [ ! -e "$tour/startup-5-game.png" ] || fail "the first game frame, its board still filling, is in the tour"
    [ -z "$(ls "$tour" | grep '^frame-')" ] || fail "periodic pictures in the tour"
    pictures=$(ls "$tour" | grep -c '\.png$')
    [ "$(grep -c '^[0-9]*\. \[' "$tour/index.md")" -eq "$pictures" ] || fail "index and pictures differ"
    [ "$(count "the tour has $pictures pictures, listed in $tour/index.md")" -eq 1 ] || fail "no closing line"
    ;;
  frames-zero)
    run "$program" --headless --frames 0
    [ $status -eq 2 ] || fail "exit status $status"
    head -1 "$scratch/out" | grep -q -- '--frames wants a whole number above 0' || fail "no clear message"
    ;;
  bad-start-time)
    run "$program" --headless --fixed-step --start-time 2026-03-10T25:00:00Z --frames 5
    [ $status -eq 2 ] || fail "exit status $status"
    head -1 "$scratch/out" | grep -q -- '--start-time wants a moment in UTC as YYYY-MM-DDTHH:MM:SSZ' ||
      fail "no clear message"
    run "$program" --headless --start-time 2026-03-10T18:25:00Z --frames 5
    [ $status -eq 2 ] || fail "a real-time run took a start time (exit status $status)"
    ;;
  *)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
echo "ok ($case_name)"
