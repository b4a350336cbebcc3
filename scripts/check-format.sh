#!/usr/bin/env bash
# Checks that every C++ file of the repository is laid out as .clang-format says, and names each
# one that is not. To lay a file out: clang-format -i <file>.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
format="$(command -v clang-format-14 || command -v clang-format || true)"
[ -n "$format" ] || { echo "check-format: clang-format is not installed (scripts/install-deps.sh)" >&2; exit 1; }
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 40 -P "$(nproc)" "$format" --style=file --dry-run -Werror; then
  echo "check-format: the files named above differ from .clang-format" >&2
  exit 1
fi
echo "check-format: every C++ file is laid out as .clang-format says"
