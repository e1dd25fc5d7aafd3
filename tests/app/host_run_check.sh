#!/usr/bin/env bash
# The whole game through the Java host, as a player meets it: launch, splashes, loading,
# registration, the hub, games with their submissions and result panels, up to the end of a
# contest day, whose "Restart" ends the run. The run is stepped (--fixed-step) from five minutes
# before the contest's midnight (18:30 UTC is 00:00 in its time zone), so the host's contest
# service follows the game's clock. Then, from outside: the save's totals (read through the
# save store by save_totals) are the service database's, the host contract was kept, and the
# process ended cleanly. A second run with the same seed and clock must play the same games.
# Skipped (77) without Java, the service's libraries (sqlite-jdbc, Gson) or the sqlite3 tool, or
# when the build says so (SCORVIA_HOST_RUN_SKIP, a sanitized core the JVM cannot load).
# Usage: host_run_check.sh HOST SAVE_TOTALS
set -uo pipefail
host=$1
save_totals=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

readonly start=2026-03-10T18:25:00Z
# Far more than the five minutes of game time (18,000 frames) the day has left.
readonly frame_cap=60000

skip() {
  echo "SKIP: $*"
  exit 77
}
[ -z "${SCORVIA_HOST_RUN_SKIP:-}" ] || skip "$SCORVIA_HOST_RUN_SKIP"
command -v java >/dev/null 2>&1 || skip "no Java"
[ -x "$host" ] || skip "no host at $host"
command -v sqlite3 >/dev/null 2>&1 || skip "no sqlite3 (tools/install-deps.sh installs it)"

run_name=
fail() {
  echo "FAIL ($run_name): $*"
  for stream in out err; do
    [ -f "$scratch/$run_name.$stream" ] || continue
    echo "---- std$stream (last 40 lines)"
    tail -40 "$scratch/$run_name.$stream"
  done
  exit 1
}
count() { grep -c -- "$1" "$scratch/$run_name.out"; }
sql() { sqlite3 -batch -noheader "$scratch/$run_name/contest-service.db" "$1"; }
# The same number, whatever way it is written ("840", "840.0", "840.000000").
same_number() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a != "" && b != "" && a + 0 == b + 0) }'; }

# One run into a fresh folder; its streams go to $scratch/NAME.out and .err.
play() {
  run_name=$1
  mkdir -p "$scratch/$run_name"
  "$host" --headless --fixed-step --start-time "$start" --seed 7 --frames $frame_cap --every 1000000 \
    --writable "$scratch/$run_name" >"$scratch/$run_name.out" 2>"$scratch/$run_name.err"
  local status=$?
  grep -q '^contest service off' "$scratch/$run_name.out" && skip "the host has no contest service here"
  [ $status -eq 0 ] || fail "exit status $status"
}

# What one run must show from outside; prints "games daily monthly" for the comparison.
check() {
  local folder="$scratch/$run_name"
  # Every step of the way, in the order a player meets them.
  [ "$(count "clock follows the game from $start")" -eq 1 ] || fail "the service did not follow the game's clock"
  [ "$(count 'registering as')" -eq 1 ] || fail "no registration"
  # Each game is followed by its result panels: the next one starts from the hub after them.
  local games
  games=$(count 'game over, score')
  [ "$games" -ge 5 ] || fail "only $games games before the day's end"
  [ "$(count 'the contest day has changed, pressing Restart')" -eq 1 ] || fail "no day change"
  local frames
  frames=$(sed -n 's/^Scorvia: stopped after \([0-9]*\) frames.*/\1/p' "$scratch/$run_name.out")
  [ -n "$frames" ] && [ "$frames" -lt $frame_cap ] || fail "the run did not end by the restart (frames: $frames)"
  [ "$(count '^Scorvia: host contract faults in this run: 0$')" -eq 1 ] || fail "host contract faults"
  # A clean end: nothing on the error stream from the service, the bridge or the JVM, the
  # database closed (no write-ahead log left) and no half-written file.
  if grep -E 'contest service:|host contract:|Exception|Error' "$scratch/$run_name.err"; then
    fail "errors on the error stream"
  fi
  local leftovers
  leftovers=$(find "$folder" -maxdepth 1 \( -name '*-wal' -o -name '*-shm' -o -name '*.tmp' \) -printf '%f ')
  [ -z "$leftovers" ] || fail "left behind: $leftovers"

  # The save, read through the save store.
  "$save_totals" "$folder" >"$scratch/$run_name.save" || fail "no save record"
  local save_daily save_monthly save_sessions
  save_daily=$(awk '$1 == "daily_total" { print $2 }' "$scratch/$run_name.save")
  save_monthly=$(awk '$1 == "monthly_total" { print $2 }' "$scratch/$run_name.save")
  save_sessions=$(awk '$1 == "monthly_sessions" { print $2 }' "$scratch/$run_name.save")

  # The service's records of the one player the run made (object ids are letters and digits).
  local user
  user=$(sed -n 's/.*"userId":"\([A-Za-z0-9]*\)".*/\1/p' "$folder/contest-client.json")
  [ -n "$user" ] || fail "no player in contest-client.json"
  [ "$(sql "SELECT count(*) FROM User WHERE isRival = 0")" = 1 ] || fail "not exactly one player"
  [ "$(sql "SELECT name FROM User WHERE objectId = '$user'")" = Autoplayer ] || fail "the player's record"
  # The game takes its totals from the service's answer to each submission, so the save holds
  # those of the last one: its day's total (a game ending after midnight counts for the new
  # day) and its month's.
  local db_daily db_monthly db_sessions db_daily_sessions
  db_daily=$(sql "SELECT total FROM DailyScore WHERE userId = '$user' ORDER BY day DESC LIMIT 1")
  db_monthly=$(sql "SELECT total FROM MonthlyScore WHERE userId = '$user' ORDER BY month DESC LIMIT 1")
  db_sessions=$(sql "SELECT sessions FROM MonthlyScore WHERE userId = '$user' ORDER BY month DESC LIMIT 1")
  db_daily_sessions=$(sql "SELECT sum(sessions) FROM DailyScore WHERE userId = '$user'")
  same_number "$save_daily" "$db_daily" || fail "daily total: save $save_daily, service $db_daily"
  same_number "$save_monthly" "$db_monthly" || fail "monthly total: save $save_monthly, service $db_monthly"
  same_number "$save_sessions" "$games" || fail "sessions: save $save_sessions, games $games"
  same_number "$db_sessions" "$games" || fail "sessions: service $db_sessions, games $games"
  same_number "$db_daily_sessions" "$games" || fail "daily sessions: service $db_daily_sessions, games $games"
  same_number "$save_monthly" 0 && fail "nothing scored"
  echo "$games $save_daily $save_monthly"
}

play first
first=$(check) || { echo "$first"; exit 1; }
play second
second=$(check) || { echo "$second"; exit 1; }
run_name=second
grep 'game over, score' "$scratch/first.out" >"$scratch/first.games"
grep 'game over, score' "$scratch/second.out" >"$scratch/second.games"
cmp -s "$scratch/first.games" "$scratch/second.games" || fail "the second run played other games"
[ "$first" = "$second" ] || fail "other totals: $first, then $second"
read -r games daily monthly <<<"$first"
echo "ok: $games games, daily total $daily, monthly total $monthly, twice the same"
