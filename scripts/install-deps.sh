#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the demo need.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev libjpeg-dev
          fonts-liberation fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev
          sqlite3 xvfb xauth poppler-utils python3 clang-format
          clang-14 libclang-rt-14-dev # the sanitizer build (the runtime of its sanitizers)
          clang-tidy-14 # the static analyzer (scripts/check-analyzer.py)
          openbox x11-utils xdotool # the window tests under a window manager (xprop reads its stacking)
          strace # the order in which Vantiko lets go of its data file and its display
          qt6-wayland # Qt's Wayland platform: Vantiko on a Wayland desktop (WAYLAND_DISPLAY alone)
          weston # the Wayland tests' own compositor (headless, ended by the test)
          qt6-translations-l10n # Qt's own texts (question buttons, file dialogs) in the program's language
          libcups2-dev # a print queue asked whether it takes jobs, and the job handed to it
          cups-daemon cups-client # the printing tests' own print queue (scripts/with-print-queue.sh)
          locales-all # the date tests run the programs under C, en_US, en_GB, de_DE, fr_FR and ja_JP
          dpkg-dev # the Debian package: its dependencies computed from the programs' links (scripts/package.sh)
          lintian desktop-file-utils appstream # the package's checks: lintian, the desktop entry, the metainfo
          man-db) # the manual pages read as a user reads them (man -l)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
