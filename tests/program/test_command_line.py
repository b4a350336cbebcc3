#!/usr/bin/env python3
"""What Vantiko and Datrano answer to their command line before they begin their work: --help and
--version on standard output with status 0, in the program's language (Vantiko's from its
settings file or the locale, Datrano's German as all of its messages); an option or argument
they do not take named with the usage on standard error, status 2. None of it needs a display,
and Vantiko touches no data file for it.

    test_command_line.py VANTIKO DATRANO [unittest arguments]
"""
import concurrent.futures
import os
import resource
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
sys.dont_write_bytecode = True  # nothing written into the source tree
from own_settings import ownSettings  # noqa: E402

VANTIKO, DATRANO = sys.argv[1:3]
del sys.argv[1:3]

GERMAN_USAGE = {"vantiko": "Aufruf: vantiko [Qt-Option ...]\n        vantiko --help | --version\n",
                "datrano": "Aufruf: datrano SourceFile==Quelle TargetFile==Ziel\n        datrano --help | --version\n"}
ENGLISH_USAGE = {"vantiko": "Usage: vantiko [Qt-option ...]\n       vantiko --help | --version\n"}
GERMAN_VERSION = {"vantiko": "vantiko (Vantiko) %s\nKonfigurator für Lichtbänder",
                  "datrano": "datrano (Vantiko) %s\nÜberträgt die Daten"}
ENGLISH_VERSION = {"vantiko": "vantiko (Vantiko) %s\nConfigurator for continuous-row luminaire installations"}


class CommandLine(unittest.TestCase):
    def setUp(self):
        self._scratch = tempfile.TemporaryDirectory()
        self.addCleanup(self._scratch.cleanup)
        self.scratch = self._scratch.name
        # A data folder the settings files name, whose data file no answer may touch.
        self.data = os.path.join(self.scratch, "data")
        os.mkdir(self.data)
        with open(os.path.join(self.data, "Didirezu.MDB"), "wb") as f:
            f.write(b"no database: a program that opens it says so")
        self.version = os.environ["VANTIKO_VERSION"]

    def run_all(self, runs):
        """Runs each (program, arguments, settings, locale[, stdout]) without a display, with a
        settings file of its own that names the data folder and holds `settings` (and none of the
        machine's), and the locale
        variables given; side by side, as each takes a moment to load its libraries. Their
        statuses, stdouts and stderrs, in order."""
        def run(index, program, args, settings, locale, stdout=subprocess.PIPE):
            config = os.path.join(self.scratch, "vantiko-%d.ini" % index)
            with open(config, "w", encoding="utf-8") as f:
                f.write("[General]\nDataPath=%s\n%s" % (self.data, settings))
            env = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                "LANG")}
            env.update(locale, VANTIKO_CONFIG=config, HOME=self.scratch)
            env = ownSettings(env, self.scratch)
            result = subprocess.run([{"vantiko": VANTIKO, "datrano": DATRANO}[program], *args], env=env, stdout=stdout,
                                    stderr=subprocess.PIPE, timeout=120,
                                    preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
            return (result.returncode, result.stdout.decode("utf-8") if result.stdout else "",
                    result.stderr.decode("utf-8", "replace"))

        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            results = list(pool.map(lambda indexed: run(indexed[0], *indexed[1]), enumerate(runs)))
        self.assertEqual(sorted(os.listdir(self.data)), ["Didirezu.MDB"], "a data file was touched")
        return results

    # Each case: the program, its arguments, the settings file's values and the locale, and
    # whether the answer is German.
    LANGUAGES = [
        ("vantiko", "no language named anywhere", "", {}, True),
        ("vantiko", "the C locale", "", {"LANG": "C"}, True),
        ("vantiko", "a German locale", "", {"LANG": "de_DE.UTF-8"}, True),
        ("vantiko", "an English locale", "", {"LANG": "en_US.UTF-8"}, False),
        ("vantiko", "a French locale", "", {"LANG": "fr_FR.UTF-8"}, False),
        ("vantiko", "LC_ALL before LANG", "", {"LC_ALL": "de_DE.UTF-8", "LANG": "en_US.UTF-8"}, True),
        ("vantiko", "LC_MESSAGES before LANG", "", {"LC_MESSAGES": "en_GB.UTF-8", "LANG": "de_DE.UTF-8"}, False),
        ("vantiko", "the settings' Locale before the environment", "Locale=en_GB\n", {"LANG": "de_DE.UTF-8"}, False),
        ("vantiko", "the settings' Language before its Locale", "Language=Deutsch\nLocale=en_GB\n",
         {"LANG": "en_US.UTF-8"}, True),
        ("vantiko", "the settings' Language English", "Language=English\n", {"LANG": "de_DE.UTF-8"}, False),
        ("datrano", "an English locale, its messages German", "", {"LANG": "en_US.UTF-8"}, True),
    ]

    def test_help_and_version_on_stdout_in_the_program_s_language(self):
        # The version in each language the help is asked in, by the first case of each.
        versions = {}
        for program, _, settings, locale, german in self.LANGUAGES:
            versions.setdefault((program, german), (settings, locale))
        runs = [(program, ["--help"], settings, locale) for program, _, settings, locale, _ in self.LANGUAGES]
        runs += [(program, ["--version"], *asked) for (program, _), asked in versions.items()]
        results = self.run_all(runs)
        for (program, case, _, _, german), (status, out, err) in zip(self.LANGUAGES, results):
            with self.subTest(program=program, case=case):
                self.assertEqual((status, err), (0, ""), out)
                usage = GERMAN_USAGE[program] if german else ENGLISH_USAGE[program]
                self.assertTrue(out.startswith(usage), out)
                self.assertIn("\nOptionen:\n" if german else "\nOptions:\n", out)
        for (program, german), (status, out, err) in zip(versions, results[len(self.LANGUAGES):]):
            with self.subTest(program=program, version="German" if german else "English"):
                self.assertEqual((status, err), (0, ""), out)
                version = (GERMAN_VERSION[program] if german else ENGLISH_VERSION[program]) % self.version
                self.assertTrue(out.startswith(version), out)

    # Each case: the program, its arguments, the status, the message's first line (with the
    # usage and the pointer to --help after it) or, for status 0, the answer's first line.
    REFUSALS = [
        ("vantiko", ["--bogus"], 2, "vantiko: unbekannte Option „--bogus“"),
        ("vantiko", ["-help"], 2, "vantiko: unbekannte Option „-help“"),
        ("vantiko", ["projekt.mdb"], 2, "vantiko: unerwartetes Argument „projekt.mdb“"),
        ("vantiko", ["-platform"], 2, "vantiko: der Option „-platform“ fehlt ihr Wert"),
        ("vantiko", ["--bogus", "--help"], 2, "vantiko: unbekannte Option „--bogus“"),
        ("vantiko", ["--help", "--bogus"], 0, "Aufruf: vantiko [Qt-Option ...]"),
        # Qt's options, with one dash or two and the value apart or joined, pass on.
        ("vantiko", ["-platform", "xcb", "--style", "fusion", "-style=fusion", "-reverse", "--version"], 0,
         "vantiko (Vantiko) %s"),
        ("vantiko", ["-platform=xcb"], 2, "vantiko: unbekannte Option „-platform=xcb“"),
        ("datrano", ["-x"], 2, "datrano: unbekannte Option „-x“"),
        ("datrano", ["SourceFile==a", "--force", "TargetFile==b"], 2, "datrano: unbekannte Option „--force“"),
        ("datrano", ["SourceFile==a", "TargetFile==b", "--version"], 0, "datrano (Vantiko) %s"),
    ]

    def test_what_the_program_does_not_take_is_named_on_stderr_with_the_usage(self):
        results = self.run_all([(program, args, "", {}) for program, args, _, _ in self.REFUSALS])
        for (program, args, expected, first), (status, out, err) in zip(self.REFUSALS, results):
            with self.subTest(program=program, args=args):
                self.assertEqual(status, expected, err)
                if expected == 0:
                    self.assertEqual(err, "")
                    self.assertTrue(out.startswith(first.replace("%s", self.version)), out)
                    continue
                self.assertEqual(out, "")
                self.assertEqual(err, first + "\n" + GERMAN_USAGE[program] + "„%s --help“ zeigt die Hilfe.\n" % program)

    def test_a_refusal_in_english(self):
        [(status, out, err)] = self.run_all([("vantiko", ["--bogus"], "", {"LANG": "en_US.UTF-8"})])
        self.assertEqual((status, out), (2, ""))
        self.assertEqual(err, "vantiko: unknown option '--bogus'\n" + ENGLISH_USAGE["vantiko"]
                         + "'vantiko --help' shows the help.\n")

    def test_an_answer_that_cannot_be_written_ends_with_one(self):
        with open("/dev/full", "wb") as full:
            results = self.run_all([(program, ["--help"], "", {}, full) for program in ("vantiko", "datrano")])
        for program, (status, _, err) in zip(("vantiko", "datrano"), results):
            with self.subTest(program=program):
                self.assertEqual(status, 1, err)

    def test_qt_takes_its_options(self):
        # A platform Qt does not have: Qt, not Vantiko, stops the program, naming it.
        [(status, _, err)] = self.run_all([("vantiko", ["--platform", "vantiko-no-such-platform"], "", {})])
        self.assertNotEqual(status, 2, err)
        self.assertIn('"vantiko-no-such-platform"', err)

    def test_datrano_without_its_files_says_what_it_always_said(self):
        [(status, out, err)] = self.run_all([("datrano", [], "", {})])
        self.assertEqual((status, out), (2, ""))
        self.assertIn("F E H L E R: Als Parameter müssen dem Programm\ndas Sourcefile und das Targetfile\n"
                      "mit den jeweiligen Verzeichnissen\nübergeben werden!", err)


if __name__ == "__main__":
    unittest.main()
