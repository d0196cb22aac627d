#!/usr/bin/env bash
# Builds the test programs with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-asan/ and runs them: scripts/sanitize-tests.sh [ctest -R regex]
# The build is kind to a shared machine (nice, three jobs); set JOBS to change.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
JOBS=${JOBS:-3}
SAN="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
if [ ! -f build-asan/build.ninja ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBOEDIX_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$SAN" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
nice -n 15 cmake --build build-asan -j"$JOBS"
# Qt's own libraries are not instrumented: leaks inside them are not ours to
# mend, so leak detection stays off; every other finding ends the program.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen
cd build-asan
args=(--output-on-failure -j"$JOBS" --timeout 1800)
if [ $# -gt 0 ]; then args+=(-R "$1"); fi
nice -n 15 ctest "${args[@]}"
