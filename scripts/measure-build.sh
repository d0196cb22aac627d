#!/usr/bin/env bash
# Measures a cold ./test.sh as a small machine runs it: a fresh clone of this
# checkout's HEAD, no compiler cache, pinned to two cores. Prints the wall and
# CPU time, the build folder's size and the ten most expensive compile steps.
#   scripts/measure-build.sh [folder-for-the-clone]   (default: a temporary one)
set -euo pipefail
bron="$(cd "$(dirname "$0")/.." && pwd)"
doel="${1:-$(mktemp -d)/boedix-meting}"
git clone -q "$bron" "$doel"
cd "$doel"
export CCACHE_DISABLE=1
/usr/bin/time -f "wall %e s, user %U s, system %S s" taskset -c 0,1 ./test.sh > meting.log 2>&1 || {
  echo "./test.sh failed; see $doel/meting.log" >&2
  tail -n 3 meting.log >&2
  exit 1
}
tail -n 1 meting.log
du -sh build | sed 's/^/build folder: /'
echo "most expensive steps (seconds):"
awk 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' build/.ninja_log | sort -rn | head -n 10
