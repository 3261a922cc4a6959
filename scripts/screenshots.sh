#!/bin/bash
# Draws every window of the environment into PNG files, in English and in
# German, under a virtual X display (Debian xvfb):
#   bash scripts/screenshots.sh OUTDIR
# The pictures are named for their window and page (main_window.png,
# notebook_main.png, ...); the German ones end in "_de".  The example project
# is compiled in a temporary copy; no file of the repository changes.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: screenshots.sh OUTDIR}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
source "$repo/scripts/packages.sh"
quillo_install_packages
quillo_install_extra_packages xvfb xauth

build="${QUILLO_BUILD_DIR:-$repo/build}"
cmake -S "$repo" -B "$build" -G Ninja
cmake --build "$build" --target quillo_screens
# The tour's settings and learnt data stay in a folder of its own.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
for lang in en de; do
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1600x1000x24" "$build/tests/quillo_screens" "$out" "$lang"
done
