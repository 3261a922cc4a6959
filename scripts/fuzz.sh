#!/bin/bash
# Builds the fuzz targets with clang (libFuzzer, address and
# undefined-behaviour sanitizers) and runs them one after the other for a
# bounded time in total, split evenly across them; any crash, leak or hang
# fails.
#   bash scripts/fuzz.sh [seconds in total, default 60] [targets ...]
# Without targets every target of FUZZ_TARGETS runs.  A target NAME is the
# libFuzzer entry point tests/fuzz/NAME_fuzz.cpp; its seeds are the files of
# tests/fuzz/corpus/NAME/ (and, for the whole compile and the reverse
# conversions, the example and the fixtures of the tests).  Inputs a run
# finds go to the build folder's copy of the corpus, not to the repository.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/scripts/packages.sh"
quillo_install_packages

# Every input kind: sources with settings lines, whole settings files,
# project files, the command line, the program data file, head, included and
# panel-identifier files, and the RTF and IPF files of the reverse
# conversions.
FUZZ_TARGETS=(compile settings project command_line program_data inputs rtf ipf)

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${FUZZ_TARGETS[@]}")
share=$((seconds / ${#targets[@]}))
[ "$share" -lt 1 ] && share=1

build="${QUILLO_FUZZ_BUILD_DIR:-$repo/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUILLO_FUZZ=ON -DQUILLO_GUI=OFF -DQUILLO_BENCHMARK=OFF
cmake --build "$build" --target "${targets[@]/#/quillo_fuzz_}"

for target in "${targets[@]}"; do
  corpus="$build/fuzz-corpus/$target"
  mkdir -p "$corpus"
  if [ -d "$repo/tests/fuzz/corpus/$target" ]; then
    cp -n "$repo/tests/fuzz/corpus/$target"/* "$corpus"/ 2>/dev/null || true
  fi
  if [ "$target" = compile ]; then
    # The example and the sources of the tests, each behind a header that
    # chooses a target and no extra settings.
    n=0
    for source in "$repo/examples/manual.txt" "$repo"/tests/generator/*.txt; do
      for choice in 0 2 3 4 5 8; do
        n=$((n + 1))
        { printf "\\x$(printf %02x "$choice")\\x00\\x00"; cat "$source"; } > "$corpus/seed-$n"
      done
    done
  elif [ "$target" = rtf ]; then
    # The converter's fixtures, behind a byte that chooses a help source (0)
    # or a plain document (1).
    n=0
    for source in "$repo"/tests/reverse/*.rtf "$repo"/tests/reverse/writers/*.rtf; do
      for mode in 0 1; do
        n=$((n + 1))
        { printf "\\x0$mode"; cat "$source"; } > "$corpus/seed-$n"
      done
    done
  elif [ "$target" = ipf ]; then
    cp "$repo"/tests/reverse/*.ipf "$corpus"/
  fi
  echo "fuzzing $target for ${share} s"
  (cd "$build" && "./quillo_fuzz_$target" -max_total_time="$share" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 "$corpus")
done
echo "fuzzing ${targets[*]} for ${seconds} s in all: no crash, leak or hang"
