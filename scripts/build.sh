#!/usr/bin/env bash
# Configures (once) and builds into build/: scripts/build.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
# The compiler cache keys paths relative to the project root and leaves the
# build folder out, so clones in other folders share their results (the
# CMake launcher sets the same for builds that do not come through here).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build "${targets[@]}"
