#!/usr/bin/env bash
# Benchmark of the contest server beside the embedded service: starts its own server pieces (two
# instances, no test hooks, the clock standing at the benchmark's day), writes the players
# straight into the database, runs the Java benchmark given as arguments, and stops everything.
#
#   server/scripts/bench.sh JAVA [JAVA_ARGS...] MAIN_CLASS [players]   (build/<preset>/bench/server-bench)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
args=("$@")
players=100000
last="${args[${#args[@]}-1]}"
if [[ "$last" =~ ^[0-9]+$ ]]; then players="$last"; unset 'args[${#args[@]}-1]'; fi

export SCORVIA_STACK_DIR="${SCORVIA_BENCH_STACK_DIR:-$here/../build/server-bench-stack}"
export SCORVIA_STACK_PG_PORT=55452 SCORVIA_STACK_REDIS_PORT=56399 SCORVIA_STACK_PORTS="51457 51458"
export SCORVIA_STACK_TEST_HOOKS=0 SCORVIA_SERVICE_RIVALS=0 SCORVIA_SERVICE_CLOCK_START=2026-03-10T12:30:00Z
(cd "$here" && [ -d node_modules ] || npm ci --no-audit --no-fund --loglevel=error)
rm -rf "$SCORVIA_STACK_DIR"
[ -n "${SCORVIA_BENCH_KEEP:-}" ] || trap '"$here/scripts/stack.sh" stop --remove' EXIT
env_file="$("$here/scripts/stack.sh" start)"
# shellcheck disable=SC1090
. "$env_file"
at=$(date -d 2026-03-10T12:30:00Z +%s000)
PGPASSWORD="$SCORVIA_STACK_PG_PASSWORD" psql -h 127.0.0.1 -p "$SCORVIA_STACK_PG_PORT" -U scorvia -d scorvia -q \
  -v ON_ERROR_STOP=1 <<SQL
-- A bulk load: triggers off, then the rank buckets counted in one go.
SET session_replication_role = replica;
INSERT INTO "Player" ("objectId", "createdAt", "updatedAt", name, contact, "installationId", operator, level,
  "rewardAmount", "isDailyLuckyWinner", "freeBoosterUsedCount", "friendsCount", room, "roomDay", "isRival", at)
SELECT substr(md5(i::text), 1, 10), now(), now(), 'Player ' || i, '1', '', '', 1, 0, 0, 0, 0, 0, 69, false, $at
FROM generate_series(1, $players) i;
INSERT INTO "DailyScore" ("objectId", "createdAt", "updatedAt", "userId", room, day, total, sessions, at)
SELECT substr(md5('d' || i), 1, 10), now(), now(), substr(md5(i::text), 1, 10), 0, 69, abs(hashtext(i::text)) % 50000, 1, $at
FROM generate_series(1, $players) i;
INSERT INTO "MonthlyScore" ("objectId", "createdAt", "updatedAt", "userId", month, total, sessions, at)
SELECT substr(md5('m' || i), 1, 10), now(), now(), substr(md5(i::text), 1, 10), 3, 5 * (abs(hashtext(i::text)) % 50000), 1, $at
FROM generate_series(1, $players) i;
SET session_replication_role = origin;
SELECT scorvia_rebuild_rank_buckets();
VACUUM ANALYZE;
SQL
read -r -a ports <<<"$SCORVIA_STACK_PORTS"
"${args[@]}" "$players" "http://127.0.0.1:${ports[0]}/parse" "http://127.0.0.1:${ports[1]}/parse" "$SCORVIA_SERVER_APP_ID"
