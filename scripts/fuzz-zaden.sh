#!/usr/bin/env bash
# Writes the seed corpora of the fuzz targets: fuzz-zaden.sh <programs> <seeds>
# <programs> is the build folder of fuzz/ (the libFuzzer build's or the
# normal build's, whose replay programs CTest runs on these seeds); <seeds>
# is emptied and gets a folder per target: fuzz_zaden writes most of them,
# fuzz/<target>_seeds.cpp the seeds of its target, and fuzz/seeds_<name>/
# holds kept files for fuzz_<name>.
set -euo pipefail
bron="$(cd "$(dirname "$0")/.." && pwd)/fuzz"
programmas=$1
zaden=$2
rm -rf "$zaden"
mkdir -p "$zaden"
"$programmas/fuzz_zaden" "$zaden"
for s in "$bron"/fuzz_*_seeds.cpp; do
  s=$(basename "$s" .cpp)
  t=${s%_seeds}
  mkdir -p "$zaden/$t"
  "$programmas/$s" "$zaden/$t"
done
for d in "$bron"/seeds_*/; do
  t=fuzz_$(basename "$d" | sed 's/^seeds_//')
  mkdir -p "$zaden/$t"
  cp "$d"* "$zaden/$t/"
done
# The file-level read of the return file takes the same inputs as the reader.
mkdir -p "$zaden/fuzz_aangiftebestand"
cp "$zaden/fuzz_returnfile/"* "$zaden/fuzz_aangiftebestand/"
