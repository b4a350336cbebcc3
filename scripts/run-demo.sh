#!/usr/bin/env bash
# Builds Vantiko, builds a fresh demo data folder and starts the program on it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTIKO_BUILD_DIR:-$root/build}"
bash "$root/scripts/build.sh"
demo="${VANTIKO_DEMO_DIR:-$build/demo-data}"
rm -rf "$demo"
"$build/data/tool/vantiko-mkdata" "$demo"
config="${VANTIKO_CONFIG:-$build/demo-vantiko.ini}"
printf '[General]\nDataPath=%s\n' "$demo" > "$config"
echo "Data folder: $demo"
echo "Settings file: $config"
VANTIKO_CONFIG="$config" exec "$build/app/vantiko/vantiko" "$@"
