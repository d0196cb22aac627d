#!/usr/bin/env bash
# Builds the test programs with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs them:
#   scripts/sanitize-tests.sh [gtest filter]     each program once, whole
#   RUN=ctest scripts/sanitize-tests.sh [regex]  every test alone, via ctest
# A whole program starts once instead of once per test, which under the
# sanitizers is many times faster; a finding stops that program, so a
# program that fails is best run again alone with a filter or via ctest.
#
# MODE=thread builds in build-tsan/ with ThreadSanitizer instead and runs
# the test programs of the code that starts threads of its own:
#   print_output_qt_tests  the print run's drawing pool (print/output/qt/
#                          pdfreeks.cpp): the documents of a series drawn on
#                          the pool's threads while the next is laid out;
#   ui_framework_tests     the folder search (ui/framework/dialogs/
#                          zoekdirs.cpp): the walk on a worker thread that
#                          reports to the dialog and can be stopped.
# Nothing else in the program starts a thread. Every data race is reported
# and the program goes on, so one run lists them all. Qt's libraries are not
# instrumented, so the ordering they make is not seen: a queued call
# (QMetaObject::invokeMethod) made on one thread and run on another, a
# QThreadPool task, Qt's own file-dialog thread, and glibc's time-zone lock
# behind QDateTime are reported as races. A finding is a report whose two
# accesses are both in this project's code with no such hand-over between
# them.
#
# The build is kind to a shared machine (nice, three jobs; JOBS changes it).
# The test programs are built one after the other, those that link Qt first,
# so a long build gives its first results early; TARGETS="a b" builds and
# runs only those programs. Each program's output goes to
# build-asan/sanitize-logs/<program>.log (build-tsan/ in thread mode), with
# a summary line per program here (a program that CTest starts with an
# environment of its own, such as the layout walk per screen size, runs once
# per such entry, logged under the entry's name); via ctest the reports stay
# in build-asan/Testing/Temporary/. The fuzz targets' replays of their seeds
# (fuzz/CMakeLists.txt) come last, as TARGETS' "fuzz_programmas", run by
# ctest and logged in sanitize-logs/fuzz.log.
#
# Every program runs through the test launcher, as CTest runs it (the tests'
# own accounts come from libnss_wrapper, preloaded after the sanitizer's
# runtime; see tests/support/test_launcher.cpp). A program whose cases
# partly skipped says so in its summary line.
#
# Findings inside Qt or the system's libraries (not instrumented, not ours to
# mend) are silenced by name in scripts/sanitize-suppressions/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
JOBS=${JOBS:-3}
MODE=${MODE:-address}
case "$MODE" in
  address)
    bouw=build-asan
    SAN="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
    LINK="-fsanitize=address,undefined" ;;
  thread)
    bouw=build-tsan
    SAN="-fsanitize=thread -fno-omit-frame-pointer"
    LINK="-fsanitize=thread"
    # The programs of the two threads (see above).
    TARGETS=${TARGETS:-print_output_qt_tests ui_framework_tests} ;;
  *)
    echo "MODE is address (the default) or thread" >&2
    exit 2 ;;
esac
if [ ! -f $bouw/build.ninja ]; then
  cmake -S . -B $bouw -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBOEDIX_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$SAN" \
    -DCMAKE_EXE_LINKER_FLAGS="$LINK" \
    -DCMAKE_SHARED_LINKER_FLAGS="$LINK" >/dev/null
fi

if [ -z "${TARGETS:-}" ]; then
  alle=$(cmake --build $bouw --target help | sed -n 's/^\([a-z0-9_]*_tests\):.*/\1/p' | sort -u)
  # The programs with widgets first: they are the reason for this run.
  qt=$(printf '%s\n' $alle | grep -E '^(platform_qt|foundation_gui|ui_|print_|app_|xbrl_gui)' |
       grep -vE '^(ui_checks_tests|ui_tools_tests|ui_reference_core_tests|print_output_tests|print_documents_tests)$' || true)
  rest=$(printf '%s\n' $alle | grep -vxF -f <(printf '%s\n' $qt) || true)
  TARGETS="$qt $rest fuzz_programmas"
fi
# The stand-in sending modules that several programs load by path at run time
# (no build dependency says so).
stubs=
if [ "$MODE" = address ]; then
  stubs=$(cmake --build $bouw --target help | sed -n 's/^\(tvmstub_[a-z0-9_]*\):.*/\1/p' | sort -u)
fi
for t in boedix_test_launcher $stubs $TARGETS; do
  echo "== $t"
  nice -n 15 cmake --build $bouw -j"$JOBS" --target "$t"
done

# Qt's own libraries are not instrumented and keep their caches to the end of
# the process: leak detection stays off (leaks are not what this run looks
# for). Every other finding ends the program.
sup=$root/scripts/sanitize-suppressions
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0:suppressions=$sup/asan.supp}
# The name-lookup wrapper the launcher preloads comes before the runtime in
# the list of libraries, which the runtime would refuse; and the wrapper
# must not bind its lookups of the C library deeply, which the sanitizers
# cannot follow.
case ":$ASAN_OPTIONS:" in
  *:verify_asan_link_order=*) ;;
  *) ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0" ;;
esac
export NSS_WRAPPER_DISABLE_DEEPBIND=1
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1:suppressions=$sup/ubsan.supp}
# Every race is reported once per pair of places, and the program goes on;
# it ends with a failing exit status when there was any.
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=0:second_deadlock_stack=1:history_size=4:suppressions=$sup/tsan.supp}
export QT_QPA_PLATFORM=offscreen
cd $bouw
if [ "${RUN:-programs}" = ctest ]; then
  args=(--output-on-failure -j"$JOBS" --timeout 1800)
  if [ $# -gt 0 ]; then
    args+=(-R "$1")
  elif [ "$MODE" = thread ]; then
    args+=(-R "^($(printf '%s|' $TARGETS | sed 's/|$//'))/")
  fi
  nice -n 15 ctest "${args[@]}"
  exit
fi
mkdir -p sanitize-logs
# Programs that CTest starts with an environment of their own (the layout
# walk, once per screen size) run once per such entry, with its environment
# and in its folder; without it such a program skips its tests.
ctest --show-only=json-v1 -E '\.' >sanitize-logs/ctest-entries.json 2>/dev/null || true
eigen=$(cmake -DJSON=sanitize-logs/ctest-entries.json -P "$root/scripts/ctest-omgeving.cmake" 2>/dev/null || true)

# Runs one program and reports: run <log name> <folder> <program> [VAR=value...]
run() {
  local naam=$1 map=$2 t=$3
  shift 3
  local log=$PWD/sanitize-logs/$naam.log begin rc=0 uitslag bevindingen
  begin=$(date +%s)
  (cd "$map" && env "$@" nice -n 15 timeout 3600 "$launcher" "./$t" ${filter:+--gtest_filter="$filter"}) </dev/null >"$log" 2>&1 || rc=$?
  # A program that dies early leaves no summary: that is a result, not the
  # end of this script.
  uitslag=$(grep -E '^\[  (PASSED|FAILED)  \] [0-9]+ test' "$log" | tr '\n' ' ' || true)
  bevindingen=$(grep -cE 'ERROR: AddressSanitizer|runtime error:|WARNING: ThreadSanitizer' "$log" || true)
  niet=$(grep -c '^Did not run: ' "$log" || true)
  overgeslagen=
  if [ "$niet" != 0 ]; then overgeslagen=", cases that did not run $niet (their reasons end the log)"; fi
  echo "$naam: exit $rc, $(( $(date +%s) - begin )) s, ${uitslag:-no summary}, sanitizer reports $bevindingen$overgeslagen"
  # The launcher's skip code: cases skipped, none failed.
  if [ "$rc" = 77 ] && [ "$niet" != 0 ]; then rc=0; fi
  if [ "$rc" != 0 ] || [ "$bevindingen" != 0 ]; then fouten=1; fi
}

filter=${1:-}
fouten=0
launcher=$PWD/boedix_test_launcher
for t in $TARGETS; do
  if [ "$t" = fuzz_programmas ]; then
    log=$PWD/sanitize-logs/fuzz.log rc=0
    nice -n 15 ctest -L fuzz --output-on-failure -j"$JOBS" >"$log" 2>&1 || rc=$?
    bevindingen=$(grep -cE 'ERROR: AddressSanitizer|runtime error:' "$log" || true)
    echo "fuzz replays: exit $rc, $(grep -E 'tests passed' "$log" || echo 'no summary'), sanitizer reports $bevindingen"
    if [ "$rc" != 0 ] || [ "$bevindingen" != 0 ]; then fouten=1; fi
    continue
  fi
  prog=$(find tests -type f -executable -name "$t" | head -1)
  if [ -z "$prog" ]; then echo "$t: not built"; fouten=1; continue; fi
  absoluut=$PWD/${prog#./}
  ingangen=$(printf '%s\n' "$eigen" | awk -F'\t' -v p="$absoluut" '$1 == p' || true)
  if [ -z "$ingangen" ]; then
    # In the program's own folder, as ctest runs it.
    run "$t" "$(dirname "$prog")" "$t"
    continue
  fi
  while IFS=$'\t' read -r -a velden; do
    run "${velden[1]}" "${velden[2]}" "$t" "${velden[@]:3}"
  done <<<"$ingangen"
done
exit $fouten
