#!/bin/bash
# Builds Quillo with its tests and runs every test.
#   bash scripts/test.sh [extra cmake options, e.g. -DQUILLO_SANITIZE=ON]
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$repo/scripts/packages.sh"
quillo_install_packages

build="${QUILLO_BUILD_DIR:-$repo/build}"
cmake -S "$repo" -B "$build" -G Ninja "$@"
cmake --build "$build"
quillo_install_node_modules "$build"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
