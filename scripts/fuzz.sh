#!/bin/bash
# Builds the fuzz target of a whole compile with clang (libFuzzer, address and
# undefined-behaviour sanitizers) and runs it for a bounded time; any crash,
# leak or hang fails.
#   bash scripts/fuzz.sh [seconds, default 60]
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/scripts/packages.sh"
quillo_install_packages

seconds="${1:-60}"
build="${QUILLO_FUZZ_BUILD_DIR:-$repo/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLO_FUZZ=ON -DQUILLO_GUI=OFF -DQUILLO_BENCHMARK=OFF
cmake --build "$build" --target quillo_fuzz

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

cd "$build"
./quillo_fuzz -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -print_final_stats=1 "$corpus"
echo "fuzzing for ${seconds} s: no crash, leak or hang"
