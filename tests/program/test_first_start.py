#!/usr/bin/env python3
"""The first start, as a new user meets it: Vantiko started with a settings file that names no
data folder offers the choice; the sample data chosen there are made in the user's data folder
($XDG_DATA_HOME) and named in the settings file, and the next start goes straight to the main
window. Quitting the choice where the data folder named is missing ends the program with status 1
and writes and makes nothing. The data tool, put into a tree of its own as an installation puts
it, builds from the SQL texts installed beside it. Given the programs of an installed tree, the
case InstalledFirstStart makes the sample data from the SQL texts installed there.

    test_first_start.py VANTIKO VANTIKO_MKDATA DATRANO COLLATION_EXTENSION [unittest arguments]

The Vantiko cases need an X display with a window manager (scripts/with-window-manager.sh) and
drive the program with xdotool, as test_normal_end.py does, whose helpers they use.
"""
import glob
import os
import re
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


def runs(process):
    """The program that `process` runs; None once it has gone."""
    try:
        return os.readlink("/proc/%d/exe" % process)
    except OSError:
        return None


class MadeByVantiko(program.DataFolder):
    """A data folder the program made itself; the test only reads it."""

    def __init__(self, test, path):  # the folder is not built here
        self.test = test
        self.path = path
        self.db = os.path.join(path, "Didirezu.MDB")


class FirstStart(program.Vantiko):
    """Vantiko with a user's data folder, settings file and machine's settings folder of the
    test's own (the last empty); the settings file is not there at the first start."""

    # What the user's settings file holds before the first start; None: there is none.
    settingsBefore = None

    def setUp(self):
        program.Case.setUp(self)
        if not os.environ.get("DISPLAY"):
            self.skipTest("needs an X display with a window manager (scripts/with-window-manager.sh)")
        self.config = os.path.join(self.scratch, "config", "vantiko.ini")
        if self.settingsBefore is not None:
            os.makedirs(os.path.dirname(self.config))
            with open(self.config, "w", encoding="utf-8") as f:
                f.write(self.settingsBefore)
        self.home = os.path.join(self.scratch, "share")
        self.sample = os.path.join(self.home, "vantiko", "data")
        self.env = {"XDG_DATA_HOME": self.home}
        self.stderr_path = os.path.join(self.scratch, "stderr")
        self.vantiko = None
        self.addCleanup(self.stop)

    def settings(self):
        with open(self.config, encoding="utf-8") as f:
            return f.read()

    def test_the_sample_data_chosen_are_used_by_the_second_start(self):
        # The values the file held, and the data folder named after them.
        chosen = (self.settingsBefore or "[General]\n") + "DataPath=%s\n" % self.sample
        self.start(env=self.env)
        self.keys(CHOICE, "alt+b")  # "Mit den Beispieldaten beginnen"
        self.data = MadeByVantiko(self, self.sample)
        self.keys(program.MAIN, "alt+F4")
        self.assertEndsCleanly()
        self.assertEqual(self.settings(), chosen)
        self.assertTrue(os.path.isfile(os.path.join(self.sample, "BMP", "Vantiko.jpg")))

        # Straight to the main window: a choice shown instead would keep it away.
        self.start(env=self.env)
        self.keys(program.MAIN, "alt+F4")
        self.assertEndsCleanly()
        self.assertEqual(self.settings(), chosen)
        self.assertEqual(self.data.sql("SELECT COUNT(*) FROM TProjekt WHERE PName1 = 'Musterhalle'"), [["1"]])

    def test_quitting_the_choice_writes_and_makes_nothing(self):
        # Quitting ends the start with 1; a signal that asks the program to end, with 0, as it
        # ends the program later.
        missing = os.path.join(self.scratch, "missing")
        os.makedirs(os.path.dirname(self.config), exist_ok=True)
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


class InstalledFirstStart(FirstStart):
    """The first start of an installed Vantiko (VANTIKO the program in an installed tree), as a
    user meets it after installing: a home of the test's own, the user's settings file where the
    program looks for it there ($XDG_CONFIG_HOME/vantiko.ini, no VANTIKO_CONFIG), holding another
    value but no data folder. The program runs under strace, which records the files it opens:
    the sample data are made from the SQL texts installed beside it, and none of the source tree's
    (from which a program of the build tree makes them) are read."""

    settingsBefore = "[General]\nLocale=de_DE\n"

    def setUp(self):
        super().setUp()
        home = os.path.join(self.scratch, "home")
        os.makedirs(home)
        self.env.update(HOME=home, XDG_CONFIG_HOME=os.path.dirname(self.config))
        self.log = os.path.join(self.scratch, "strace")

    def environment(self):
        env = super().environment()
        del env["VANTIKO_CONFIG"]
        return env

    def start(self, env=None):
        # -A: each start's files go into the one log.
        super().start(under=["strace", "-f", "-qq", "--seccomp-bpf", "-A", "-o", self.log, "-e", "trace=openat",
                             "-e", "status=successful", "--"], env=env)

    def startedUnder(self, process):
        """The child of strace that runs the program (it holds no data file at the first start),
        once it does: strace starts others first, to learn what the system lets it do."""
        deadline = time.monotonic() + program.WINDOW_TIMEOUT
        vantiko = os.path.realpath(program.VANTIKO)
        while True:
            for number in (int(p) for p in os.listdir("/proc") if p.isdigit()):
                if program.startedBy(number, process.pid) and runs(number) == vantiko:
                    return number
            self.assertIsNone(process.poll(), "strace ended (%s)" % program.ended(process.returncode))
            self.assertLess(time.monotonic(), deadline, "strace started no program")
            time.sleep(0.02)

    def stop(self):
        # strace killed leaves the program it traces running.
        if self.vantiko is not None and self.vantiko.poll() is None and self.pid != self.vantiko.pid:
            try:
                os.kill(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        super().stop()

    def sqlTextsRead(self):
        """The SQL texts the program opened, by their real paths."""
        opened = re.compile(r'openat\([^,]*, "((?:[^"\\]|\\.)*\.sql)"')
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return sorted({os.path.realpath(m.group(1)) for m in map(opened.search, f) if m})

    def test_the_sample_data_chosen_are_used_by_the_second_start(self):
        super().test_the_sample_data_chosen_are_used_by_the_second_start()
        installed = os.path.realpath(os.path.join(os.path.dirname(program.VANTIKO), os.pardir, "share", "vantiko"))
        texts = sorted(glob.glob(os.path.join(installed, "schema", "*.sql"))
                       + glob.glob(os.path.join(installed, "demo", "*.sql")))
        self.assertTrue(texts, "no SQL texts installed in %s" % installed)
        self.assertEqual(self.sqlTextsRead(), texts)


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
