#!/bin/bash
# Builds Quillo and starts it on a working copy of the example project, so
# that compiles write there and never into the repository's examples/.
#   bash scripts/start.sh [FOLDER [further arguments for quillo]]
# FOLDER defaults to $XDG_DATA_HOME/quillo/example (~/.local/share/...).  The
# example is copied into it when the folder holds no manual.qlp yet; a copy
# the user has already worked in is kept as it is.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/scripts/packages.sh"
quillo_install_packages

build="${QUILLO_BUILD_DIR:-$repo/build}"
cmake -S "$repo" -B "$build" -G Ninja
cmake --build "$build" --target quillo

work="${1:-${XDG_DATA_HOME:-$HOME/.local/share}/quillo/example}"
[ $# -gt 0 ] && shift
mkdir -p "$work"
if [ ! -e "$work/manual.qlp" ]; then
  cp -R "$repo/examples/." "$work/"
  echo "The example project was copied to $work" >&2
fi
# Without a display the window opens offscreen (end the program with Ctrl-C).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: Quillo runs offscreen." >&2
  export QT_QPA_PLATFORM=offscreen
fi
cd "$work"
exec "$build/quillo" manual.qlp "$@"
