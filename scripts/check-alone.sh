#!/usr/bin/env bash
# Compiles every source that the build compiles inside a batch on its own,
# syntax only, with its batch's compile line from the build's
# compile_commands.json. A batched source builds even when it misses an
# include that a neighbour in its batch happens to make; compiled alone it
# does not. Run it before a change is called done:
#   scripts/check-alone.sh [build folder]      (default: build)
# Needs a configured build whose generated sources exist (after a build).
# Several compilers run side by side (JOBS, default 3, niced); each failure
# is printed with the compiler's messages, and the exit status is 1 when a
# source failed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bouw=${1:-build}
JOBS=${JOBS:-3}
if [ ! -f "$bouw/compile_commands.json" ]; then
  echo "check-alone: $bouw/compile_commands.json is missing: configure and build first (scripts/build.sh)" >&2
  exit 2
fi
werk=$(mktemp -d)
trap 'rm -rf "$werk"' EXIT
cmake -DJSON="$bouw/compile_commands.json" -DSOURCE="$root" -DOUT="$werk/lijst" -P scripts/check-alone.cmake
aantal=$(wc -l <"$werk/lijst")
if [ "$aantal" -eq 0 ]; then
  echo "check-alone: no batched sources in $bouw (built without batches?)"
  exit 0
fi
mkdir "$werk/fout"

# One source: its compiler output is kept only when it fails.
een() {
  local rel map opdracht
  IFS=$'\t' read -r rel map opdracht <<<"$1"
  local log=$2/fout/${rel//\//_}.log
  if ! (cd "$map" && eval "nice -n 15 $opdracht") >"$log" 2>&1; then
    { echo "== $rel"; cat "$log"; } >"$log.klaar"
  fi
  rm -f "$log"
}
export -f een
begin=$(date +%s)
# $0 of each small shell is the work folder, $1 the source's line.
tr '\n' '\0' <"$werk/lijst" | xargs -0 -P "$JOBS" -n 1 bash -c 'een "$1" "$0"' "$werk"
fouten=$(find "$werk/fout" -name '*.klaar' | sort)
for f in $fouten; do cat "$f"; done
mislukt=$(printf '%s\n' $fouten | grep -c . || true)
echo "check-alone: $aantal batched sources compiled alone in $(( $(date +%s) - begin )) s, $mislukt failed"
[ "$mislukt" -eq 0 ]
