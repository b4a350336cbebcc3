#!/usr/bin/env python3
"""The manual pages as a user reads them (man -l), and the programs' --help against them: every
page reads without a warning of the formatter and has the sections a manual page has; the help
of each program in each language says, word for word, what its page says in its synopsis, NAME
line, options, environment, files and exit statuses; the pages of both languages name the same
options, variables, settings and statuses; the data tool's usage line is its page's synopsis.

    test_man_pages.py MAN_FOLDER VANTIKO DATRANO VANTIKO_MKDATA [unittest arguments]

MAN_FOLDER holds man1/ and de/man1/, the pages plain or compressed (as built or as installed).
"""
import functools
import gzip
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
sys.dont_write_bytecode = True  # nothing written into the source tree
from own_settings import ownSettings  # noqa: E402

MAN, VANTIKO, DATRANO, MKDATA = sys.argv[1:5]
del sys.argv[1:5]

ENGLISH = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "ENVIRONMENT", "FILES", "EXIT STATUS", "SIGNALS", "EXAMPLES"]
GERMAN = ["BEZEICHNUNG", "ÜBERSICHT", "BESCHREIBUNG", "OPTIONEN", "UMGEBUNGSVARIABLEN", "DATEIEN", "EXIT-STATUS",
          "SIGNALE", "BEISPIELE"]
# The pages and the sections each must have.
PAGES = [("man1/vantiko.1", ENGLISH), ("man1/datrano.1", ENGLISH), ("de/man1/vantiko.1", GERMAN),
         ("de/man1/datrano.1", GERMAN),
         ("man1/vantiko-mkdata.1", ["NAME", "SYNOPSIS", "DESCRIPTION", "EXIT STATUS", "FILES", "EXAMPLES"])]
# The help's headings and the page's sections they stand for.
HEADINGS = {"Options:": "OPTIONS", "Optionen:": "OPTIONEN", "Environment:": "ENVIRONMENT",
            "Umgebungsvariablen:": "UMGEBUNGSVARIABLEN", "Files:": "FILES", "Dateien:": "DATEIEN",
            "Exit status:": "EXIT STATUS", "Exit-Status:": "EXIT-STATUS"}
# The language a program's help is asked in, and the page it comes from.
HELPS = [(VANTIKO, "de_DE.UTF-8", "de/man1/vantiko.1"), (VANTIKO, "en_US.UTF-8", "man1/vantiko.1"),
         (DATRANO, "en_US.UTF-8", "de/man1/datrano.1")]


def page_path(name):
    for path in (os.path.join(MAN, name), os.path.join(MAN, name + ".gz")):
        if os.path.exists(path):
            return path
    raise AssertionError("no page %s in %s" % (name, MAN))


def words(text):
    """The words of a text as the formatter sets it: a word it broke at the line's end joined
    again, its hyphens and quotes as typed."""
    text = re.sub("\u2010\n\\s*", "", text)
    for typeset, typed in (("\u2010", "-"), ("\u2011", "-"), ("\u2212", "-"), ("\u2019", "'"), ("\u2018", "'")):
        text = text.replace(typeset, typed)
    return text.split()


def letters(text):
    """The text without its blanks and line breaks, which the help and the page place apart (a
    line may also end after a hyphen)."""
    return "".join(words(text))


@functools.lru_cache(maxsize=None)
def read(name):
    """The page as man shows it: its sections' texts by their names; and the formatter's
    warnings. Each page is formatted once."""
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
    env.pop("MANPAGER", None)
    env.pop("PAGER", None)
    result = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", page_path(name)], env=env,
                            capture_output=True, text=True, timeout=60)
    assert result.returncode == 0, result.stderr
    lines = result.stdout.splitlines()
    # The first line and the last are the page's head and foot.
    lines = lines[1:-1]
    sections, current = {}, None
    for line in lines:
        if line and not line[0].isspace():
            current = line.strip()
            sections[current] = ""
        elif current is not None:
            sections[current] += line + "\n"
    return sections, result.stderr


def source(name):
    path = page_path(name)
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8") as f:
        return f.read()


def bold(text, section):
    """What a section of the page's source sets in bold: the names of options, variables,
    settings and statuses, which no translation changes."""
    found, current = set(), None
    for line in text.splitlines():
        if line.startswith(".SH "):
            current = line[4:].strip().strip('"')
            continue
        if current != section:
            continue
        found.update(re.findall(r"\\fB(.*?)\\f[RPI]", line))
        macro = re.match(r"\.(B|BR|RB|BI|IB)\s+(.*)", line)
        if macro:
            args = re.findall(r'"[^"]*"|\S+', macro.group(2))
            kind = macro.group(1)
            for i, arg in enumerate(args):
                font = kind[i % len(kind)] if len(kind) > 1 else "B"
                if font == "B":
                    found.add(arg.strip('"'))
    return {re.sub(r"\\f.|\\", "", b).strip() for b in found if b.strip()}


class ManPages(unittest.TestCase):
    def test_every_page_reads_without_a_warning_and_has_its_sections(self):
        for name, wanted in PAGES:
            with self.subTest(page=name):
                sections, warnings = read(name)
                self.assertEqual(warnings, "")
                self.assertEqual([s for s in wanted if s in sections], wanted, "sections: %s" % list(sections))
                for section in wanted:
                    self.assertTrue(sections[section].strip(), "%s is empty" % section)

    def test_the_help_is_the_page(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        for program, locale, name in HELPS:
            with self.subTest(program=os.path.basename(program), locale=locale):
                # No display: the help needs none; its language from the locale alone.
                env = {k: v for k, v in os.environ.items()
                       if k not in ("LC_ALL", "LC_MESSAGES", "LANGUAGE", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
                env.update(LANG=locale, VANTIKO_CONFIG=os.devnull)
                env = ownSettings(env, scratch.name)
                result = subprocess.run([program, "--help"], env=env, capture_output=True, text=True, timeout=60)
                self.assertEqual(result.returncode, 0, result.stderr)
                page, _ = read(name)
                parts = re.split(r"^(%s)$" % "|".join(map(re.escape, HEADINGS)), result.stdout, flags=re.M)
                head, rest = parts[0], parts[1:]
                synopsis = "SYNOPSIS" if "SYNOPSIS" in page else "ÜBERSICHT"
                usage, summary = head.strip().split("\n\n")
                self.assertEqual(letters(usage.split(None, 1)[1]), letters(page[synopsis]), "the usage")
                name_line = words(page["NAME" if "NAME" in page else "BEZEICHNUNG"])
                self.assertEqual(name_line[1], "-")
                expected = " ".join(name_line[2:])
                self.assertEqual(letters(summary), letters(expected[0].upper() + expected[1:] + "."), "the summary")
                shown = [HEADINGS[h] for h in rest[0::2]]
                self.assertEqual(shown, [s for s in page if s in HEADINGS.values()])
                for heading, text in zip(rest[0::2], rest[1::2]):
                    self.assertEqual(letters(text), letters(page[HEADINGS[heading]]), heading)

    def test_the_pages_of_both_languages_name_the_same(self):
        for program in ("vantiko", "datrano"):
            english, german = source("man1/%s.1" % program), source("de/man1/%s.1" % program)
            for en, de in zip(ENGLISH[1:7], GERMAN[1:7]):
                with self.subTest(program=program, section=en):
                    self.assertEqual(bold(english, en), bold(german, de))

    def test_the_data_tool_s_usage_is_its_synopsis(self):
        result = subprocess.run([MKDATA], capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 2)
        usage = re.search(r"^usage: (.*)$", result.stderr, flags=re.M)
        self.assertIsNotNone(usage, result.stderr)
        page, _ = read("man1/vantiko-mkdata.1")
        self.assertEqual(usage.group(1).replace("<", "").replace(">", "").split(), words(page["SYNOPSIS"]))


if __name__ == "__main__":
    unittest.main()
