#!/usr/bin/env bash
# Builds the programs as Debian builds a package (its compiler and linker flags, hardening
# included) in a folder of their own, build/package/, and makes the Debian package of them:
# build/vantiko_<version>_<architecture>.deb ($VANTIKO_BUILD_DIR in place of build/). Install it
# with: sudo apt install ./build/vantiko_3.99-1_amd64.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VANTIKO_BUILD_DIR:-$root/build}"
bash "$root/scripts/install-deps.sh"
# Debian's flags, all of its hardening among them; without debug information, which the package
# would not keep. NDEBUG: a package is no checked build.
export DEB_BUILD_MAINT_OPTIONS="hardening=+all" DEB_CXXFLAGS_MAINT_STRIP="-g"
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS) -DNDEBUG"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
CMAKE_BUILD_TYPE=None VANTIKO_BUILD_DIR="$build/package" VANTIKO_BUILD_TARGETS="vantiko datrano vantiko-mkdata nocase_de" \
  bash "$root/scripts/build.sh" -DVANTIKO_BUILD_PROGRAMS=ON -DVANTIKO_BUILD_TESTS=OFF -DVANTIKO_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags"
bash "$root/packaging/make-deb.sh" "$build/package" "$build"
