#!/usr/bin/env bash
# Builds Vantiko and the data tool (nothing else), builds a fresh demo data folder and starts the
# program on it. The program needs a display.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTIKO_BUILD_DIR:-$root/build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run-demo: no display (neither DISPLAY nor WAYLAND_DISPLAY is set);" \
       "start it on one, or without one as: xvfb-run -a bash scripts/run-demo.sh" >&2
  exit 1
fi
VANTIKO_BUILD_TARGETS="vantiko vantiko-mkdata" bash "$root/scripts/build.sh" -DVANTIKO_BUILD_PROGRAMS=ON
demo="${VANTIKO_DEMO_DIR:-$build/demo-data}"
rm -rf "$demo"
"$build/data/tool/vantiko-mkdata" "$demo"
config="${VANTIKO_CONFIG:-$build/demo-vantiko.ini}"
printf '[General]\nDataPath=%s\n' "$demo" > "$config"
echo "Data folder: $demo"
echo "Settings file: $config"
VANTIKO_CONFIG="$config" exec "$build/app/vantiko/vantiko" "$@"
