#!/usr/bin/env bash
# Configures and builds everything into build/ (or $VANTIKO_BUILD_DIR); only the targets named in
# $VANTIKO_BUILD_TARGETS (separated by blanks) when it is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTIKO_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${CMAKE_BUILD_TYPE:-RelWithDebInfo}" -DVANTIKO_WERROR=OFF "$@" >/dev/null
# shellcheck disable=SC2086 # the targets are words
cmake --build "$build" --parallel ${VANTIKO_BUILD_TARGETS:+--target $VANTIKO_BUILD_TARGETS}
