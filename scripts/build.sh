#!/usr/bin/env bash
# Configures and builds everything into build/ (or $VANTIKO_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTIKO_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" -DVANTIKO_WERROR=OFF "$@" >/dev/null
cmake --build "$build" --parallel
