#!/usr/bin/env python3
"""The first start, as a new user meets it: Vantiko started with a settings file that names no
data folder offers the choice; the sample data chosen there are made in the user's data folder
($XDG_DATA_HOME) and named in the settings file, and the next start goes straight to the main
window. Quitting the choice where the data folder named is missing ends the program with status 1
and writes and makes nothing. The data tool, put into a tree of its own as an installation puts
it, builds from the SQL texts installed beside it.

    test_first_start.py VANTIKO VANTIKO_MKDATA DATRANO COLLATION_EXTENSION [unittest arguments]

The Vantiko cases need an X display with a window manager (scripts/with-window-manager.sh) and
drive the program with xdotool, as test_normal_end.py does, whose helpers they use.
"""
import os
import shutil
import signal
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # nothing written into the source tree
# Its helpers; importing it takes the four program arguments off sys.argv.
import test_normal_end as program  # noqa: E402

SOURCE_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "data")
# The choice's window.
CHOICE = "Vantiko"


class MadeByVantiko(program.DataFolder):
    """A data folder the program made itself; the test only reads it."""

    def __init__(self, test, path):  # the folder is not built here
        self.test = test
        self.path = path
        self.db = os.path.join(path, "Didirezu.MDB")


class FirstStart(program.Vantiko):
    """Vantiko with a user's data folder, settings file and machine's settings folder of the
    test's own; the settings file is not there at the first start."""

    def setUp(self):
        program.Case.setUp(self)
        if not os.environ.get("DISPLAY"):
            self.skipTest("needs an X display with a window manager (scripts/with-window-manager.sh)")
        self.config = os.path.join(self.scratch, "config", "vantiko.ini")
        self.home = os.path.join(self.scratch, "share")
        self.sample = os.path.join(self.home, "vantiko", "data")
        self.env = {"XDG_DATA_HOME": self.home, "XDG_CONFIG_DIRS": os.path.join(self.scratch, "machine")}
        self.stderr_path = os.path.join(self.scratch, "stderr")
        self.vantiko = None
        self.addCleanup(self.stop)

    def settings(self):
        with open(self.config, encoding="utf-8") as f:
            return f.read()

    def test_the_sample_data_chosen_are_used_by_the_second_start(self):
        self.start(env=self.env)
        self.keys(CHOICE, "alt+b")  # "Mit den Beispieldaten beginnen"
        self.data = MadeByVantiko(self, self.sample)
        self.keys(program.MAIN, "alt+F4")
        self.assertEndsCleanly()
        self.assertEqual(self.settings(), "[General]\nDataPath=%s\n" % self.sample)
        self.assertTrue(os.path.isfile(os.path.join(self.sample, "BMP", "Vantiko.jpg")))

        # Straight to the main window: a choice shown instead would keep it away.
        self.start(env=self.env)
        self.keys(program.MAIN, "alt+F4")
        self.assertEndsCleanly()
        self.assertEqual(self.settings(), "[General]\nDataPath=%s\n" % self.sample)
        self.assertEqual(self.data.sql("SELECT COUNT(*) FROM TProjekt WHERE PName1 = 'Musterhalle'"), [["1"]])

    def test_quitting_the_choice_writes_and_makes_nothing(self):
        # Quitting ends the start with 1; a signal that asks the program to end, with 0, as it
        # ends the program later.
        missing = os.path.join(self.scratch, "missing")
        os.makedirs(os.path.dirname(self.config))
        text = "[General]\nDataPath=%s\n" % missing
        with open(self.config, "w", encoding="utf-8") as f:
            f.write(text)
        for how, status in (("Escape", 1), ("SIGTERM", 0)):
            with self.subTest(how=how):
                self.start(env=self.env)
                if how == "Escape":
                    self.keys(CHOICE, "Escape")
                else:
                    self.assertIsNotNone(self.window(CHOICE, time.monotonic() + program.WINDOW_TIMEOUT),
                                         "no choice; shown: %r" % (self.windows(),))
                    os.kill(self.vantiko.pid, signal.SIGTERM)
                try:
                    returncode = self.vantiko.wait(timeout=program.WINDOW_TIMEOUT)
                except subprocess.TimeoutExpired:
                    self.fail("Vantiko still runs; shown: %r" % (self.windows(),))
                self.assertEqual(returncode, status, self.stderr())
                self.assertNoSanitizerReport("Vantiko", self.stderr())
                self.assertEqual(self.settings(), text)
                self.assertFalse(os.path.exists(missing))
                self.assertFalse(os.path.exists(self.home))


class InstalledDataTool(program.Case):
    def test_it_builds_from_the_texts_installed_beside_it(self):
        # The tree an installation makes, wherever it is put: bin/ and share/vantiko/{schema,demo}.
        # A text only the installed schema has marks what the folder was built from.
        root = os.path.join(self.scratch, "root")
        os.makedirs(os.path.join(root, "bin"))
        tool = shutil.copy(program.MKDATA, os.path.join(root, "bin"))
        for part in ("schema", "demo"):
            shutil.copytree(os.path.join(SOURCE_DATA, part), os.path.join(root, "share", "vantiko", part))
        with open(os.path.join(root, "share", "vantiko", "schema", "zz_installed.sql"), "w", encoding="utf-8") as f:
            f.write("CREATE TABLE TInstalled (ID INTEGER);\n")
        folder = os.path.join(self.scratch, "data")
        result = subprocess.run([tool, folder], capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertNoSanitizerReport("the data tool", result.stderr)
        built = MadeByVantiko(self, folder)
        self.assertEqual(built.sql("SELECT name FROM sqlite_master WHERE name = 'TInstalled'"), [["TInstalled"]])
        self.assertEqual(built.sql("SELECT COUNT(*) FROM TProjekt WHERE PName1 = 'Musterhalle'"), [["1"]])


if __name__ == "__main__":
    unittest.main()
