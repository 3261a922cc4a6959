#!/bin/bash
# Builds the fuzz targets with clang (libFuzzer, address and undefined-behaviour
# sanitizers): a whole compile, and the reverse conversions of RTF and IPF;
# runs each for a bounded time; any crash, leak or hang fails.
#   bash scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/scripts/packages.sh"
quillo_install_packages

seconds="${1:-60}"
build="${QUILLO_FUZZ_BUILD_DIR:-$repo/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLO_FUZZ=ON -DQUILLO_GUI=OFF -DQUILLO_BENCHMARK=OFF
cmake --build "$build" --target quillo_fuzz quillo_rtf_fuzz quillo_ipf_fuzz

# The seeds: the example and the sources of the tests, each behind a header
# that chooses a target and no extra settings.
corpus="$build/fuzz-corpus"
mkdir -p "$corpus"
n=0
for source in "$repo/examples/manual.txt" "$repo"/tests/generator/*.txt; do
  for target in 0 2 3 4 5 8; do
    n=$((n + 1))
    { printf "\\x$(printf %02x "$target")\\x00\\x00"; cat "$source"; } > "$corpus/seed-$n"
  done
done

# The seeds of the reverse conversions: the converters' fixtures, RTF behind a
# byte that chooses a help source (0) or a plain document (1).
rtf_corpus="$build/fuzz-corpus-rtf"
ipf_corpus="$build/fuzz-corpus-ipf"
mkdir -p "$rtf_corpus" "$ipf_corpus"
n=0
for source in "$repo"/tests/reverse/*.rtf "$repo"/tests/reverse/writers/*.rtf; do
  for mode in 0 1; do
    n=$((n + 1))
    { printf "\\x0$mode"; cat "$source"; } > "$rtf_corpus/seed-$n"
  done
done
cp "$repo"/tests/reverse/*.ipf "$ipf_corpus/"

cd "$build"
./quillo_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -print_final_stats=1 "$corpus"
./quillo_rtf_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -print_final_stats=1 "$rtf_corpus"
./quillo_ipf_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -print_final_stats=1 "$ipf_corpus"
echo "fuzzing for ${seconds} s per target: no crash, leak or hang"
