#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer) in build-fuzz/ and
# runs them, each from its seed corpus:
#   scripts/fuzz.sh [seconds per target] [target...]
# Without targets every one in fuzz/ runs. At most four run at once (RUNS),
# at the lowest priority; logs and the grown corpora go to
# build-fuzz/runs/<target>/. The figures of every run (executions, rate per
# second of the run and per second of processor time, coverage, findings)
# are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER=${1:-600}
shift || true
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  # Every source in fuzz/ with a libFuzzer entry point is a target.
  mapfile -t TARGETS < <(grep -l 'LLVMFuzzerTestOneInput' fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//' | sort)
fi
# The seed programs: fuzz_zaden for most targets, <target>_seeds for the
# targets with one of their own.
SEEDERS=(fuzz_zaden)
for s in fuzz/fuzz_*_seeds.cpp; do SEEDERS+=("$(basename "$s" .cpp)"); done
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBOEDIX_FUZZ=ON -DBOEDIX_BUILD_TESTS=OFF -DBOEDIX_BUILD_BENCH=OFF >/dev/null
fi
nice -n 10 cmake --build build-fuzz -j"${JOBS:-2}" --target "${SEEDERS[@]}" "${TARGETS[@]}"

ZADEN=build-fuzz/zaden
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
scripts/fuzz-zaden.sh build-fuzz/fuzz "$ZADEN"
for t in "${TARGETS[@]}"; do
  if [ -z "$(ls -A "$ZADEN/$t" 2>/dev/null)" ]; then
    echo "$t has no seeds: give it some in fuzz/fuzz_zaden.cpp, a fuzz/${t}_seeds.cpp or fuzz/seeds_${t#fuzz_}/" >&2
    exit 1
  fi
done

run() {
  local t=$1 dir=build-fuzz/runs/$1
  mkdir -p "$dir/corpus" "$dir/findings"
  local TIMEFORMAT='time %R %U %S'
  { time nice -n 19 "build-fuzz/fuzz/$t" -max_total_time="$SECONDS_PER" -print_final_stats=1 \
      -artifact_prefix="$dir/findings/" -timeout=25 -rss_limit_mb=3072 \
      "$dir/corpus" "$ZADEN/$t" >"$dir/log" 2>&1 || echo "$t: exit $?" >>"$dir/log"; } 2>"$dir/time"
}
running=0
for t in "${TARGETS[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "${RUNS:-4}" ]; then wait -n; running=$((running - 1)); fi
done
wait
for t in "${TARGETS[@]}"; do
  log=build-fuzz/runs/$t/log
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  read -r _ wall user sys <"build-fuzz/runs/$t/time" || true
  cpu=$(awk -v n="$execs" -v u="${user:-0}" -v s="${sys:-0}" 'BEGIN { if (u + s > 0 && n ~ /^[0-9]+$/) printf "%d", n / (u + s); else print "?" }')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || echo "?")
  found=$(find "build-fuzz/runs/$t/findings" -type f | wc -l)
  printf '%-26s execs %-10s exec/s %-7s per cpu-s %-7s %-22s findings %s\n' "$t" "$execs" "$rate" "$cpu" "$cov" "$found"
done
