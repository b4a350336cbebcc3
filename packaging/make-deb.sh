#!/usr/bin/env bash
# Makes the Debian package from a build folder whose programs are built: installs the build as
# /usr into a root of its own, compresses what Debian keeps compressed, works out the
# dependencies from the libraries the programs link (dpkg-shlibdeps) and packs the root. Writes
# OUTPUT_FOLDER/vantiko_<version>_<architecture>.deb and prints its path.
#
#   make-deb.sh BUILD_FOLDER OUTPUT_FOLDER
#
# The package has no maintainer scripts: installing and removing it touch nothing but its own
# files, never a user's settings file or data folder.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: $0 BUILD_FOLDER OUTPUT_FOLDER" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
mkdir -p "$2"
out="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/debian/vantiko" # where dpkg-shlibdeps looks for the package's files
mkdir -p "$root"
cp "$here/debian/control" "$here/debian/changelog" "$work/debian/"
cd "$work"

# The version is the project's and the Debian revision of the changelog's newest entry.
project="$(cat "$build/packaging/upstream-version")"
version="$(dpkg-parsechangelog -SVersion)"
if [ "${version%-*}" != "$project" ]; then
  echo "make-deb: packaging/debian/changelog is at $version, the project at $project: add an entry" >&2
  exit 1
fi
export SOURCE_DATE_EPOCH="$(dpkg-parsechangelog -STimestamp)"

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
# Stripped as Debian strips them: without the symbols and the compiler's notes.
strip --remove-section=.comment --remove-section=.note "$root"/usr/bin/*
find "$root/usr/lib" -name '*.so' -exec strip --remove-section=.comment --remove-section=.note --strip-unneeded {} +
# Debian keeps manual pages and the changelog compressed, without a time stamp inside.
find "$root/usr/share/man" -type f -name '*.[0-9]' -exec gzip -9n {} +
gzip -9n <debian/changelog >"$root/usr/share/doc/vantiko/changelog.Debian.gz"
find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$root"/usr/bin/*
find "$root" -newermt "@$SOURCE_DATE_EPOCH" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +

mkdir -p "$root/DEBIAN" # marks the package's root for dpkg-shlibdeps
# Every program and the collation extension; a library linked but not used is a fault of the
# build (the package would depend on it for nothing), so dpkg-shlibdeps' warnings stop here.
mapfile -t objects < <(find debian/vantiko/usr -type f \( -path '*/bin/*' -o -name '*.so' \) | sort)
dpkg-shlibdeps -Tdebian/vantiko.substvars "${objects[@]}" 2>"$work/shlibdeps.log" \
  || { cat "$work/shlibdeps.log" >&2; exit 1; }
if grep -q 'warning' "$work/shlibdeps.log"; then
  cat "$work/shlibdeps.log" >&2
  exit 1
fi
dpkg-gencontrol -pvantiko -Tdebian/vantiko.substvars -P"$root"
(cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"
dpkg-deb --root-owner-group -Zxz --build "$root" "$out" >/dev/null
arch="$(dpkg-architecture -qDEB_HOST_ARCH)"
echo "$out/vantiko_${version}_${arch}.deb"
