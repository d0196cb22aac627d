#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer) in build-fuzz/ and
# runs them, each from its seed corpus:
#   scripts/fuzz.sh [seconds per target] [target...]
# At most three run at once, at low priority; logs and the grown corpora go
# to build-fuzz/runs/<target>/. The figures of every run (executions, rate,
# coverage, findings) are printed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER=${1:-600}
shift || true
TARGETS=("$@")
if [ ${#TARGETS[@]} -eq 0 ]; then
  TARGETS=(fuzz_inifile fuzz_register fuzz_userdirs fuzz_bladwijzers fuzz_nieuwsfeed fuzz_kantoor
           fuzz_scrambler fuzz_tweedestart fuzz_printerinstellingen fuzz_aangiftebestand)
fi
if [ ! -f build-fuzz/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBOEDIX_FUZZ=ON -DBOEDIX_BUILD_TESTS=OFF -DBOEDIX_BUILD_BENCH=OFF >/dev/null
fi
nice -n 10 cmake --build build-fuzz -j"${JOBS:-3}" --target fuzz_zaden "${TARGETS[@]}"
ZADEN=build-fuzz/zaden
rm -rf "$ZADEN"
build-fuzz/fuzz/fuzz_zaden "$ZADEN"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
run() {
  local t=$1 dir=build-fuzz/runs/$1
  mkdir -p "$dir/corpus" "$dir/findings"
  nice -n 10 "build-fuzz/fuzz/$t" -max_total_time="$SECONDS_PER" -print_final_stats=1 \
    -artifact_prefix="$dir/findings/" -timeout=25 -rss_limit_mb=3072 \
    "$dir/corpus" "$ZADEN/$t" >"$dir/log" 2>&1 || echo "$t: exit $?" >>"$dir/log"
}
running=0
for t in "${TARGETS[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge 3 ]; then wait -n; running=$((running - 1)); fi
done
wait
for t in "${TARGETS[@]}"; do
  log=build-fuzz/runs/$t/log
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || echo "?")
  found=$(find "build-fuzz/runs/$t/findings" -type f | wc -l)
  printf '%-26s execs %-10s exec/s %-7s %-22s findings %s\n' "$t" "$execs" "$rate" "$cov" "$found"
done
