#!/usr/bin/env bash
# The contest server stage of the tests: installs the server's packages (npm ci), starts its own
# cluster, cache and two instances with the test hooks on, runs the conformance cases and the
# server tests against them, and stops everything it started. Exits 77 (skipped) with a message
# when a piece cannot be had here: no Node.js, no PostgreSQL or redis-server, no npm registry.
#
#   run-server-tests.sh STACK_DIR JAVA [JAVA_ARGS...] -- JUNIT_ARGS...
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stack_dir="$1"; shift
java=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do java+=("$1"); shift; done
shift

skip() { echo "SKIPPED: the contest server tests: $*"; exit 77; }

command -v node >/dev/null || skip "Node.js is not installed"
node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)' ||
  skip "Node.js $(node --version) is older than 20.19"
compgen -G "/usr/lib/postgresql/*/bin/pg_ctl" >/dev/null || skip "PostgreSQL is not installed (tools/install-deps.sh)"
command -v redis-server >/dev/null || skip "redis-server is not installed (tools/install-deps.sh)"

lock="$here/package-lock.json"
stamp="$here/node_modules/.scorvia-lock"
if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
  if ! (cd "$here" && npm ci --no-audit --no-fund --loglevel=error); then
    npm ping >/dev/null 2>&1 || skip "the npm registry cannot be reached for npm ci"
    echo "npm ci failed" >&2
    exit 1
  fi
  cp "$lock" "$stamp"
fi

export SCORVIA_STACK_DIR="$stack_dir"
export SCORVIA_STACK_PG_PORT="${SCORVIA_TEST_PG_PORT:-55442}"
export SCORVIA_STACK_REDIS_PORT="${SCORVIA_TEST_REDIS_PORT:-56389}"
first_port="${SCORVIA_TEST_SERVER_PORT:-51447}"
export SCORVIA_STACK_PORTS="$first_port $((first_port + 1))"
export SCORVIA_STACK_TEST_HOOKS=1
rm -rf "$stack_dir"
trap '"$here/scripts/stack.sh" stop --remove' EXIT
env_file="$("$here/scripts/stack.sh" start)" || { echo "the server stack did not start" >&2; exit 1; }
# shellcheck disable=SC1090
. "$env_file"
export SCORVIA_SERVER_MASTER_KEY
urls="http://127.0.0.1:$first_port/parse,http://127.0.0.1:$((first_port + 1))/parse"
"${java[@]}" -Dscorvia.test.backend=com.quillo.service.ServerOpener -Dscorvia.test.server.urls="$urls" \
  -Dscorvia.test.server.appid="$SCORVIA_SERVER_APP_ID" "$@"
