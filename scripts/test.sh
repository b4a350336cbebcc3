#!/usr/bin/env bash
# Installs what is missing, checks the layering and the layout of the sources, builds with GCC and
# every warning an error, and runs every test; then builds everything again with a second compiler,
# clang, with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own
# (build-sanitize/, or $VANTIKO_SANITIZE_DIR) and runs every test there too.
# VANTIKO_NO_SANITIZE=1 leaves the second run out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTIKO_BUILD_DIR:-$root/build}"
sanitize="${VANTIKO_SANITIZE_DIR:-$root/build-sanitize}"
bash "$root/scripts/install-deps.sh"
python3 "$root/scripts/check-layering.py"
bash "$root/scripts/check-format.sh"

# The window tests run offscreen; a few of them also under a window manager, on X servers of their
# own that scripts/with-window-manager.sh starts (registered in tests/program/CMakeLists.txt). The
# printing tests on a real print queue have a private CUPS scheduler of their own, which
# scripts/with-print-queue.sh starts and stops (registered in tests/printout/CMakeLists.txt).
export QT_QPA_PLATFORM=offscreen
# The tests' builds carry no full debug information: it would cost almost half of the compile time.
# The plain build has none (a failing test names its file and line itself); the sanitizer build
# keeps line tables, so that its reports name the lines they stop at.
bash "$root/scripts/build.sh" -DVANTIKO_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG"
(cd "$build" && ctest --output-on-failure --parallel "$(nproc)" --timeout 300)

[ "${VANTIKO_NO_SANITIZE:-0}" = 1 ] && exit 0
# The sanitizer build leaves out the benchmarks; the programs are built, as tests run them to their
# normal end.
# A folder configured for another compiler is configured afresh.
if [ -f "$sanitize/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:.*clang++-14$' "$sanitize/CMakeCache.txt"; then
  rm -rf "$sanitize"
fi
VANTIKO_BUILD_DIR="$sanitize" bash "$root/scripts/build.sh" -DCMAKE_CXX_COMPILER=clang++-14 -DVANTIKO_SANITIZE=ON \
  -DVANTIKO_BUILD_BENCH=OFF -DVANTIKO_BUILD_PROGRAMS=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
# Any finding fails the test that runs into it; scripts/lsan.supp names what is kept alive at exit
# on purpose.
export ASAN_OPTIONS="detect_leaks=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$sanitize"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
