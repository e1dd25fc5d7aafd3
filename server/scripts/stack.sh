#!/usr/bin/env bash
# The contest server's pieces on one machine: a PostgreSQL cluster in a folder of the build, a
# shared cache (redis-server) and server instances, all on 127.0.0.1, stopped by their process
# ids. Keys and passwords are made at the first start and kept in the run folder (mode 600).
#
#   server/scripts/stack.sh install   Debian's postgresql and redis-server, then npm ci
#   server/scripts/stack.sh start     cluster, cache, migration, instances (prints the env file)
#   server/scripts/stack.sh stop      everything started here, by pid (--remove: and a cluster
#                                     that had to live in /tmp)
#   server/scripts/stack.sh status
#   server/scripts/stack.sh run CMD...  start, run CMD with the service settings that point the
#                                       host at the first instance, then stop
#
# Settings (environment): SCORVIA_STACK_DIR (default build/server-stack), SCORVIA_STACK_PG_PORT
# (55432), SCORVIA_STACK_REDIS_PORT (56379), SCORVIA_STACK_PORTS ("51337 51338": one instance a
# port), SCORVIA_STACK_TEST_HOOKS (1 enables the test hooks), and the service settings
# SCORVIA_SERVICE_SEED, _RIVALS, _CLOCK_START, _CLOCK_SPEED passed on to the instances.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
repo="$(cd "$here/.." && pwd)"
dir="${SCORVIA_STACK_DIR:-$repo/build/server-stack}"
pg_port="${SCORVIA_STACK_PG_PORT:-55432}"
redis_port="${SCORVIA_STACK_REDIS_PORT:-56379}"
read -r -a ports <<<"${SCORVIA_STACK_PORTS:-51337 51338}"
env_file="$dir/stack.env"

pg_bin() {
  local b
  for b in /usr/lib/postgresql/*/bin; do [ -x "$b/pg_ctl" ] && { echo "$b"; return; }; done
  echo "PostgreSQL is not installed (server/scripts/stack.sh install)" >&2
  exit 1
}

# The cluster's programs refuse to run as root: as root they run as the postgres user.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

# The cluster's folder: pgdata in the run folder, or, when the postgres user cannot reach the run
# folder (a build below a private home folder), a folder of its own in /tmp named in pgdata.where.
pg_data() {
  if [ -f "$dir/pgdata.where" ]; then cat "$dir/pgdata.where"; return; fi
  if [ "${1:-}" != "--make" ] || [ "$(id -u)" -ne 0 ] || runuser -u postgres -- test -x "$dir"; then
    echo "$dir/pgdata"
    return
  fi
  local elsewhere
  elsewhere="$(mktemp -d /tmp/scorvia-pgdata.XXXXXX)"
  chown postgres "$elsewhere"
  echo "$elsewhere" >"$dir/pgdata.where"
  echo "$elsewhere"
}

secret() { head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n'; }

install() {
  local missing=()
  for p in postgresql redis-server; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    local apt=(apt-get)
    [ "$(id -u)" -eq 0 ] || apt=(sudo apt-get)
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" update -qq || true
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
  fi
  node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)' || {
    echo "Node.js 20.19 or newer is needed (found $(node --version 2>/dev/null || echo none))" >&2
    exit 1
  }
  # Again only when the lock file changed since the last install.
  if ! cmp -s "$here/package-lock.json" "$here/node_modules/.scorvia-lock" 2>/dev/null; then
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$here/package-lock.json" "$here/node_modules/.scorvia-lock"
  fi
}

alive() { [ -f "$1" ] && kill -0 "$(cat "$1")" 2>/dev/null; }

wait_for() {  # wait_for what command...
  local what="$1"; shift
  for _ in $(seq 1 200); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "$what did not come up; see the logs in $dir" >&2
  return 1
}

start() {
  mkdir -p "$dir"
  chmod 711 "$dir"  # the postgres user passes through to its cluster; secrets are mode 600
  if [ ! -f "$env_file" ]; then
    umask 077
    {
      echo "SCORVIA_SERVER_APP_ID=${SCORVIA_SERVER_APP_ID:-scorvia-contest}"
      echo "SCORVIA_SERVER_MASTER_KEY=${SCORVIA_SERVER_MASTER_KEY:-$(secret)}"
      echo "SCORVIA_STACK_PG_PASSWORD=$(secret)"
      echo "SCORVIA_STACK_REDIS_PASSWORD=$(secret)"
    } >"$env_file"
    umask 022
  fi
  # shellcheck disable=SC1090
  . "$env_file"
  local bin
  bin="$(pg_bin)"
  local data
  data="$(pg_data --make)"
  if [ ! -f "$data/PG_VERSION" ]; then
    mkdir -p "$data"
    local pw
    pw="$(mktemp /tmp/scorvia-pgpass.XXXXXX)"
    echo "$SCORVIA_STACK_PG_PASSWORD" >"$pw"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$data" "$pw"; fi
    as_pg "$bin/initdb" -D "$data" -U scorvia --pwfile="$pw" --auth=scram-sha-256 --encoding=UTF8 \
      --locale=C >"$dir/initdb.log" 2>&1
    rm -f "$pw"
  fi
  if ! as_pg "$bin/pg_ctl" -D "$data" status >/dev/null 2>&1; then
    as_pg "$bin/pg_ctl" -D "$data" -l "$data/postgres.log" -w -o "-c listen_addresses=127.0.0.1 -p $pg_port \
      -c unix_socket_directories='' -c max_connections=200" start >/dev/null
  fi
  local db_uri="postgres://scorvia:$SCORVIA_STACK_PG_PASSWORD@127.0.0.1:$pg_port/scorvia"
  export PGPASSWORD="$SCORVIA_STACK_PG_PASSWORD"
  if ! psql -h 127.0.0.1 -p "$pg_port" -U scorvia -d postgres -tAc "SELECT 1 FROM pg_database WHERE datname='scorvia'" |
    grep -q 1; then
    psql -h 127.0.0.1 -p "$pg_port" -U scorvia -d postgres -qc "CREATE DATABASE scorvia" >/dev/null
  fi

  if ! alive "$dir/redis.pid"; then
    (umask 077; printf 'port %s\nbind 127.0.0.1\nrequirepass %s\nsave ""\nappendonly no\n' \
      "$redis_port" "$SCORVIA_STACK_REDIS_PASSWORD" >"$dir/redis.conf")
    redis-server "$dir/redis.conf" >"$dir/redis.log" 2>&1 &
    echo $! >"$dir/redis.pid"
    wait_for "redis-server" redis-cli -p "$redis_port" --no-auth-warning -a "$SCORVIA_STACK_REDIS_PASSWORD" ping
  fi

  local origin
  origin="$(date +%s%3N)"
  local first=1
  for port in "${ports[@]}"; do
    if ! alive "$dir/server-$port.pid"; then
      SCORVIA_SERVER_PORT="$port" SCORVIA_SERVER_DATABASE="$db_uri" \
        SCORVIA_SERVER_REDIS="redis://:$SCORVIA_STACK_REDIS_PASSWORD@127.0.0.1:$redis_port" \
        SCORVIA_SERVER_APP_ID="$SCORVIA_SERVER_APP_ID" SCORVIA_SERVER_MASTER_KEY="$SCORVIA_SERVER_MASTER_KEY" \
        SCORVIA_SERVER_TEST_HOOKS="${SCORVIA_STACK_TEST_HOOKS:-0}" SCORVIA_SERVER_LOGS="$dir/logs" \
        SCORVIA_SERVICE_CLOCK_ORIGIN="${SCORVIA_SERVICE_CLOCK_ORIGIN:-$origin}" \
        node "$here/index.js" >"$dir/server-$port.log" 2>&1 &
      echo $! >"$dir/server-$port.pid"
      wait_for "the server on port $port" curl -sf "http://127.0.0.1:$port/health"
    fi
    if [ $first -eq 1 ]; then
      # The first instance has made the classes; now their indexes.
      for m in "$here"/migrations/*.sql; do
        PGOPTIONS="-c client_min_messages=warning" psql -h 127.0.0.1 -p "$pg_port" -U scorvia -d scorvia -q \
          -v ON_ERROR_STOP=1 -f "$m" >/dev/null
      done
      first=0
    fi
  done
  echo "$env_file"
}

stop_pid() {  # stop_pid file
  local f="$1"
  if alive "$f"; then
    local pid
    pid="$(cat "$f")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$f"
}

stop() {
  [ -d "$dir" ] || return 0
  local f
  for f in "$dir"/server-*.pid; do [ -e "$f" ] && stop_pid "$f"; done
  stop_pid "$dir/redis.pid"
  local data
  data="$(pg_data)"
  if [ -f "$data/postmaster.pid" ]; then
    as_pg "$(pg_bin)/pg_ctl" -D "$data" -m fast -w stop >/dev/null || true
  fi
  # A cluster that had to live in /tmp goes when asked (the tests and the benchmark ask).
  if [ -f "$dir/pgdata.where" ] && [ "${1:-}" = "--remove" ]; then rm -rf "$data" "$dir/pgdata.where"; fi
}

status() {
  local f
  if [ -f "$(pg_data)/PG_VERSION" ]; then
    as_pg "$(pg_bin)/pg_ctl" -D "$(pg_data)" status >/dev/null 2>&1 && echo "postgres: running" || echo "postgres: stopped"
  fi
  for f in "$dir"/*.pid; do
    [ -e "$f" ] || continue
    if alive "$f"; then echo "$(basename "$f" .pid): running ($(cat "$f"))"; else echo "$(basename "$f" .pid): stopped"; fi
  done
}

run() {
  trap stop EXIT
  env_file="$(start)"
  # shellcheck disable=SC1090
  . "$env_file"
  SCORVIA_SERVICE=server SCORVIA_SERVICE_SERVER_URL="http://127.0.0.1:${ports[0]}/parse" \
    SCORVIA_SERVICE_SERVER_APP_ID="$SCORVIA_SERVER_APP_ID" "$@"
}

case "${1:-}" in
  install) install ;;
  run) shift; run "$@" ;;
  start) start ;;
  stop) shift; stop "$@" ;;
  status) status ;;
  *) echo "usage: $0 install|start|stop|status|run CMD..." >&2; exit 2 ;;
esac
