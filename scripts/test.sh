#!/usr/bin/env bash
# Installs what is missing, checks the layering, builds, and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTIKO_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
python3 "$root/scripts/check-layering.py"
bash "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
