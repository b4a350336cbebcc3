#!/usr/bin/env python3
"""Runs clang's static analyzer (clang-tidy's clang-analyzer-* checks) over every source file of
src/, file by file on every core, and fails on any finding.

The compile commands come from a configure of its own (build-analyze/, or $VANTIKO_ANALYZE_DIR)
with clang and without unity batches: the analyzer starts only from functions of the file it is
given, so a batch file, whose code all lies in included files, would leave everything out.
Nothing is built there.
"""
import json
import os
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = Path(os.environ.get("VANTIKO_ANALYZE_DIR", ROOT / "build-analyze"))
TIDY = "clang-tidy-14"

# The layout advisory (padding between members) is left out: the records keep their fields in
# the order of their tables' columns, an id beside its text.
CHECKS = "-*,clang-analyzer-*,-clang-analyzer-optin.performance.Padding"

# clang 14's analyzer does not know that QTimer::singleShot hands the slot object it allocates to
# Qt, and reports it as leaked in qtimer.h (later versions know it). Such a report is dropped.
QT_SINGLE_SHOT_LEAK = re.compile(r"/QtCore/qtimer\.h:\d+:\d+: warning: .*\[clang-analyzer-cplusplus\.NewDeleteLeaks\]$")

FINDING = re.compile(r"^\S+:\d+:\d+: (warning|error): ")


def configure():
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(BUILD), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                    "-DCMAKE_CXX_COMPILER=clang++-14", "-DVANTIKO_UNITY_BUILD=OFF",
                    "-DCMAKE_EXPORT_COMPILE_COMMANDS=ON", "-DVANTIKO_BUILD_TESTS=OFF",
                    "-DVANTIKO_BUILD_BENCH=OFF", "-DVANTIKO_BUILD_PROGRAMS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)


def sources():
    src = str(ROOT / "src") + "/"
    entries = json.loads((BUILD / "compile_commands.json").read_text())
    files = sorted({e["file"] for e in entries if e["file"].startswith(src) and e["file"].endswith(".cpp")})
    # The largest first, so that no long file is left to run alone at the end.
    return sorted(files, key=lambda f: -os.path.getsize(f))


def analyse(path):
    run = subprocess.run([TIDY, "-p", str(BUILD), "--quiet", f"--checks={CHECKS}",
                          f"--header-filter=^{ROOT}/src/", path],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return path, run.returncode, run.stdout


def findings(output):
    """The reports of one file, each its first line with its notes."""
    blocks = []
    for line in output.splitlines():
        if FINDING.match(line):
            blocks.append([line])
        elif blocks and not re.match(r"^\d+ (warnings?|errors?) generated\.$", line):
            blocks[-1].append(line)
    return [b for b in blocks if not QT_SINGLE_SHOT_LEAK.search(b[0])]


def main():
    configure()
    files = sources()
    if not files:
        sys.exit("check-analyzer: no source files of src/ in the compile commands")
    seen = set()
    failed = []
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
        for path, code, output in pool.map(analyse, files):
            reports = findings(output)
            if code != 0 and not reports:
                failed.append(path)
                print(output, file=sys.stderr)
            for block in reports:
                # A header's report comes once from every file that includes it.
                if block[0] in seen:
                    continue
                seen.add(block[0])
                failed.append(path)
                print("\n".join(block), file=sys.stderr)
    if failed:
        sys.exit(f"check-analyzer: {len(seen) or len(failed)} finding(s) of the static analyzer (above)")
    print(f"check-analyzer: no finding in the {len(files)} source files of src/")


if __name__ == "__main__":
    main()
