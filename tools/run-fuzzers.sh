#!/usr/bin/env bash
# Builds the fuzz preset and runs every fuzz target for SECONDS (default 60) on its seed
# corpus, JOBS targets at a time (default 6):
#   tools/run-fuzzers.sh [SECONDS] [JOBS]      (or: make fuzz FUZZ_SECONDS=600)
# Each target starts from tests/fuzz/corpus/<name> (the target's name without "fuzz_") and
# collects the inputs it finds in build/fuzz/corpus/<name>, so a second run goes on from
# there; the committed seeds are never changed. Logs go to build/fuzz/logs/<name>.log and
# anything found (crash-, leak-, timeout-, oom- files) to build/fuzz/findings/<name>/.
# Prints one line per target and exits 1 when any target found something.
set -euo pipefail

seconds=${1:-60}
jobs=${2:-6}
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/fuzz
cd "$root"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzzers

targets=$(find "$out/tests/fuzz" -maxdepth 1 -type f -name 'fuzz_*' -executable -printf '%f\n' | sort)
[ -n "$targets" ] || { echo "no fuzz targets were built" >&2; exit 1; }

run_one() {
  local target=$1 seconds=$2 root=$3 out=$4
  local name=${target#fuzz_}
  mkdir -p "$out/corpus/$name" "$out/findings/$name" "$out/logs"
  "$out/tests/fuzz/$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name/" "$out/corpus/$name" "$root/tests/fuzz/corpus/$name" \
    >"$out/logs/$name.log" 2>&1 || true
}
export -f run_one
echo "running $(echo "$targets" | wc -l) targets for ${seconds}s each, $jobs at a time"
echo "$targets" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$seconds" "$root" "$out"

found=0
for target in $targets; do
  name=${target#fuzz_}
  log=$out/logs/$name.log
  # A run that stops at a finding prints no final figures: its last progress line counts.
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\)[[:space:]].*/\1/p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2 || true)
  corpus=$(find "$out/corpus/$name" -type f | wc -l)
  findings=$(find "$out/findings/$name" -type f | wc -l)
  [ "$findings" -eq 0 ] || found=1
  printf '%-14s %10s runs  coverage %6s  corpus %6s  findings %s\n' "$name" "${runs:-?}" "${cov:-?}" "$corpus" \
    "$findings"
done
exit $found
