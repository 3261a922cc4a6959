#!/bin/bash
# Builds Quillo and starts it on the example project.
#   bash scripts/start.sh [further arguments for quillo]
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/scripts/packages.sh"
quillo_install_packages

build="${QUILLO_BUILD_DIR:-$repo/build}"
cmake -S "$repo" -B "$build" -G Ninja
cmake --build "$build" --target quillo
# Without a display the window opens offscreen (end the program with Ctrl-C).
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found: Quillo runs offscreen." >&2
  export QT_QPA_PLATFORM=offscreen
fi
cd "$repo/examples"
exec "$build/quillo" manual.qlp "$@"
