#!/usr/bin/env python3
"""The programs' normal ends, as a user meets them: Vantiko started on a fresh demo folder and
closed as a user closes it (right away, after a project was saved, after the configurator was
used), the data tool building a folder and Datrano merging one into another. Each ends with
status 0, leaves no lock file and a sound data file behind, and writes no sanitizer report.
The same holds for both programs ended by SIGTERM, SIGINT or SIGHUP (a logout, "systemctl stop",
Ctrl+C), idle or in the middle of their work: Vantiko ends as its main window's closing ends it
and saves nothing of the forms still open; Datrano leaves its target as it was and then ends by
the signal itself, so that a shell loop running it stops. A signal ignored when the program
starts (nohup, a background job) stays ignored. A sibling program Vantiko waits for goes on
running when Vantiko ends. Vantiko closes its data file before it removes the lock, and lets go
of both before it lets go of its display (strace records the order), and also when its display
goes first. On a Wayland desktop (WAYLAND_DISPLAY alone) Vantiko starts and a signal ends it
the same way; when the compositor goes, Qt ends it on the spot, and the next start takes over.

    test_normal_end.py VANTIKO VANTIKO_MKDATA DATRANO COLLATION_EXTENSION [unittest arguments]

The Vantiko cases need an X display with a window manager (scripts/with-window-manager.sh) and
drive the program with xdotool, key by key as a user types; they read the result from the data
file with the sqlite3 shell, which loads the program's collation from COLLATION_EXTENSION. The
Wayland cases start a compositor of their own (weston).
"""
import fcntl
import os
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest
import unittest.mock

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
sys.dont_write_bytecode = True  # nothing written into the source tree
from own_settings import ownSettings  # noqa: E402

VANTIKO, MKDATA, DATRANO, COLLATION = sys.argv[1:5]
del sys.argv[1:5]

# What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer write when they find a fault.
SANITIZER_REPORT = re.compile(r"Sanitizer|runtime error:")
# Window captions of the demo data (German).
MAIN = "Halvex Vantiko - Lichtbandkonfigurator"
PROJECT_LIST = "Projekte verwalten"
PROJECT = "Projekt bearbeiten"
CUSTOMER = "Kunden bearbeiten"
CONFIGURATOR = "Lichtband konfigurieren  Musterhalle / Orlanfeld"
NOTICE = "Hinweis"
QUESTION = " M E L D U N G "
# How long a window may take to appear, and how long it must then stay: a form may be shown and
# replaced by its final window a moment later.
WINDOW_TIMEOUT = 30
WINDOW_SETTLED = 0.2
# The signals that ask a program to end.
END_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


def ignoring(*signals):
    """For Popen's preexec_fn: the program starts with `signals` ignored (as nohup, `trap '' INT`
    or a background job leave them) and the other end signals at their default, whatever the
    test's own runner left them at."""
    def apply():
        for sig in END_SIGNALS:
            signal.signal(sig, signal.SIG_IGN if sig in signals else signal.SIG_DFL)
    return apply


def startedBy(process, parent):
    """Whether `process` runs and was started by `parent` (a lock file read while it is written
    may name a part of the number)."""
    try:
        with open("/proc/%d/status" % process, encoding="utf-8") as f:
            return "PPid:\t%d\n" % parent in f.read()
    except (OSError, TypeError):
        return False


def waitFor(path, process=None):
    """Waits until the file `path` exists (written by a program the test watches); fails the test
    when `process`, if given, ends first."""
    deadline = time.monotonic() + WINDOW_TIMEOUT
    while not os.path.exists(path):
        if process is not None and process.poll() is not None:
            raise AssertionError("ended (%s) before %s was written" % (ended(process.returncode), path))
        if time.monotonic() > deadline:
            raise AssertionError("%s was never written" % path)
        time.sleep(0.02)


def ended(returncode):
    if returncode is not None and returncode < 0:
        return "killed by signal %d (%s)" % (-returncode, signal.Signals(-returncode).name)
    return "status %s" % returncode


class DataFolder:
    """A fresh demo data folder in a scratch folder, made by the data tool."""

    def __init__(self, test, name="demo"):
        self.test = test
        self.path = os.path.join(test.scratch, name)
        result = subprocess.run([MKDATA, self.path], capture_output=True, text=True, timeout=120)
        test.assertEqual(result.returncode, 0, "the data tool: %s\n%s" % (ended(result.returncode), result.stderr))
        test.assertNoSanitizerReport("the data tool", result.stderr)
        self.db = os.path.join(self.path, "Didirezu.MDB")

    def sql(self, statement):
        """The rows of one statement, each a list of its columns' texts."""
        result = subprocess.run(["sqlite3", "-batch", "-bail", "-cmd", ".load " + COLLATION, self.db, statement],
                                capture_output=True, text=True, timeout=60)
        self.test.assertEqual(result.returncode, 0, result.stderr)
        return [line.split("|") for line in result.stdout.splitlines()]

    def assertSound(self, who):
        """No lock file left behind, and the file passes the engine's own check."""
        self.test.assertFalse(os.path.exists(self.db + ".lock"), "%s left the lock file behind" % who)
        self.test.assertEqual(self.sql("PRAGMA integrity_check"), [["ok"]])

    def content(self):
        with open(self.db, "rb") as f:
            return f.read()

    def holder(self):
        """The process the lock file names; None while there is none."""
        try:
            with open(self.db + ".lock", encoding="utf-8") as f:
                for line in f:
                    if line.startswith("Process="):
                        return int(line.split("=", 1)[1])
        except (OSError, ValueError):
            pass
        return None

    def waitUntilHeldBy(self, process):
        """Waits until the lock names `process`, or a program it started (a shell's); returns the
        holder's number."""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while True:
            holder = self.holder()
            if holder == process.pid or startedBy(holder, process.pid):
                return holder
            self.test.assertIsNone(process.poll(), "ended (%s) before it held the data file" % ended(process.returncode))
            self.test.assertLess(time.monotonic(), deadline, "the data file's lock never names process %d" % process.pid)
            time.sleep(0.02)


class Case(unittest.TestCase):
    def setUp(self):
        self._scratch = tempfile.TemporaryDirectory()
        self.scratch = self._scratch.name
        self.addCleanup(self._scratch.cleanup)

    def assertNoSanitizerReport(self, who, stderr):
        self.assertIsNone(SANITIZER_REPORT.search(stderr), "%s wrote a sanitizer report:\n%s" % (who, stderr))


class DataToolAndDatrano(Case):
    def test_the_data_tool_and_a_merge_end_with_zero_and_leave_sound_files(self):
        source = DataFolder(self, "source")
        target = DataFolder(self, "target")
        source.assertSound("the data tool")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env = ownSettings(env, self.scratch)
        result = subprocess.run([DATRANO, "SourceFile==" + source.db, "TargetFile==" + target.db], env=env,
                                capture_output=True, text=True, timeout=300)
        self.assertEqual(result.returncode, 0, "Datrano: %s\n%s" % (ended(result.returncode), result.stderr))
        self.assertNoSanitizerReport("Datrano", result.stderr)
        target.assertSound("Datrano")
        source.assertSound("Datrano")


class Datrano(Case):
    """Datrano without a display, merging a demo folder of its own into targets of the test's."""

    def setUp(self):
        super().setUp()
        self.source = DataFolder(self, "source")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        self.env = ownSettings(env, self.scratch)

    def start(self, target, ignored=()):
        return subprocess.Popen([DATRANO, "SourceFile==" + self.source.db, "TargetFile==" + target.db], env=self.env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                start_new_session=True, preexec_fn=ignoring(*ignored))

    def signalledWhileWaiting(self, target, start, send):
        """Runs what `start` starts (Datrano, or a shell that runs it) while the test holds the
        engine's write lock of `target`. Once Datrano holds the target, its run begun and nothing
        written, it is stopped, `send`(process, Datrano's number) sends the signals, the write
        lock goes and Datrano goes on. Returns the process and its stderr."""
        blocker = sqlite3.connect(target.db, isolation_level=None)
        blocker.execute("BEGIN IMMEDIATE")
        process = start()
        try:
            datrano = target.waitUntilHeldBy(process)
            # Stopped, so that its wait for the write lock cannot run out meanwhile.
            os.kill(datrano, signal.SIGSTOP)
            send(process, datrano)
            blocker.execute("ROLLBACK")
            blocker.close()
            os.kill(datrano, signal.SIGCONT)
            stderr = process.communicate(timeout=120)[1]
        finally:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
            blocker.close()
        return process, stderr


# Each signal comes while Datrano waits for the target's write lock, that is with its run begun
# and before its first step: the run goes no further and is rolled back, the message says so,
# and Datrano ends by the signal itself.
class DatranoEndedBySignal(Datrano):
    def test_the_target_stays_as_it_was_and_its_lock_goes(self):
        target = DataFolder(self, "target")
        before = target.content()
        for sig in END_SIGNALS:
            with self.subTest(signal=sig.name):
                datrano, stderr = self.signalledWhileWaiting(target, lambda: self.start(target),
                                                             lambda process, pid: os.kill(pid, sig))
                self.assertEqual(datrano.returncode, -sig, "Datrano: %s\n%s" % (ended(datrano.returncode), stderr))
                self.assertIn("Übertragung vor Beginn von Uebertrage_Benutzer abgebrochen: das Programm wurde mit dem "
                              "Signal %d beendet" % sig, stderr)
                self.assertNoSanitizerReport("Datrano", stderr)
                self.assertEqual(target.content(), before, "the target changed")
                target.assertSound("Datrano")
                self.source.assertSound("Datrano")


# A shell loop of merges, Ctrl+C pressed during the first (SIGINT to the loop's process group):
# the loop stops there, and the status the shell sees is 128 + 2. Without a trap bash ends
# itself by the signal once its program has; with one, the trap reports the status.
class DatranoInAShellLoop(Datrano):
    def test_ctrl_c_stops_the_loop(self):
        targets = [DataFolder(self, "target%d" % i) for i in (1, 2, 3)]
        before = [t.content() for t in targets]
        log = os.path.join(self.scratch, "log")
        loop = 'for target in "$@"; do "$DATRANO" "SourceFile==$SOURCE" "TargetFile==$target"; echo "$target $?" >>"$LOG"; done'
        env = dict(self.env, DATRANO=DATRANO, SOURCE=self.source.db, LOG=log)
        cases = [("", -signal.SIGINT, []),
                 ("""trap 's=$?; echo "status $s" >>"$LOG"; exit "$s"' INT; """, 128 + signal.SIGINT, ["status 130"])]
        for trap, status, logged in cases:
            with self.subTest(trap=trap):
                open(log, "w").close()

                def start():
                    return subprocess.Popen(["bash", "-c", trap + loop, "bash", *(t.db for t in targets)], env=env,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                            start_new_session=True, preexec_fn=ignoring())

                shell, stderr = self.signalledWhileWaiting(targets[0], start,
                                                           lambda process, pid: os.killpg(process.pid, signal.SIGINT))
                with open(log, encoding="utf-8") as f:
                    self.assertEqual(f.read().splitlines(), logged, stderr)
                self.assertEqual(shell.returncode, status, "bash: %s\n%s" % (ended(shell.returncode), stderr))
                self.assertNoSanitizerReport("Datrano", stderr)
                for target, content in zip(targets, before):
                    self.assertEqual(target.content(), content, "%s changed" % target.db)
                    target.assertSound("Datrano")


# A signal ignored when Datrano starts (nohup, `trap '' INT`, a background job) stays ignored:
# sent while Datrano waits for the target, it changes nothing, and the merge is complete.
class DatranoWithASignalIgnored(Datrano):
    def test_the_merge_goes_on(self):
        for sig in END_SIGNALS:
            with self.subTest(signal=sig.name):
                target = DataFolder(self, "target-" + sig.name)
                before = target.content()
                datrano, stderr = self.signalledWhileWaiting(target, lambda: self.start(target, ignored=(sig,)),
                                                             lambda process, pid: os.kill(pid, sig))
                self.assertEqual(datrano.returncode, 0, "Datrano: %s\n%s" % (ended(datrano.returncode), stderr))
                self.assertNoSanitizerReport("Datrano", stderr)
                self.assertNotEqual(target.content(), before, "nothing merged")
                target.assertSound("Datrano")


# With its stderr a pipe whose reader has gone (`datrano ... 2>&1 | head -c0`) or closed (`2>&-`),
# Datrano's messages are lost and nothing else changes: a complete merge ends with 0; a refused
# one (the target held by another program, or a write the target refuses) with 1, the target as
# it was; one asked to end by a signal with its run rolled back, ended by the signal itself. Each
# closes both files and removes its own lock.
class DatranoWithoutStderr(Datrano):
    def startWithout(self, stderr, target):
        """Datrano on `target` with its stderr a pipe nobody reads ("broken pipe") or closed."""
        def apply():
            ignoring()()
            signal.signal(signal.SIGPIPE, signal.SIG_DFL)  # whatever the test's runner left it at
            if stderr == "closed":
                os.close(2)
        reader, writer = os.pipe()
        os.close(reader)
        try:
            return subprocess.Popen([DATRANO, "SourceFile==" + self.source.db, "TargetFile==" + target.db], env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=writer if stderr == "broken pipe" else None,
                                    start_new_session=True, preexec_fn=apply)
        finally:
            os.close(writer)

    def statusOf(self, stderr, target):
        """The status of a run on `target` as it is."""
        datrano = self.startWithout(stderr, target)
        try:
            return datrano.wait(timeout=120)
        finally:
            if datrano.poll() is None:
                datrano.kill()
                datrano.wait()

    def heldByAnother(self, stderr, target):
        """The status of a run on `target` while another program holds it; its lock stays."""
        holder = "Program=Vantiko\nHost=elsewhere\nProcess=1\n"
        with open(target.db + ".lock", "w", encoding="utf-8") as held:
            held.write(holder)
            held.flush()
            fcntl.flock(held, fcntl.LOCK_EX | fcntl.LOCK_NB)
            returncode = self.statusOf(stderr, target)
            with open(target.db + ".lock", encoding="utf-8") as f:
                self.assertEqual(f.read(), holder, "the holder's lock changed")
        os.remove(target.db + ".lock")
        return returncode

    @staticmethod
    def refusingAWrite(target):
        """`target` made to refuse a write every run makes: the run fails and is rolled back."""
        target.sql("CREATE TRIGGER refuse BEFORE UPDATE ON TDefinition BEGIN SELECT RAISE(ABORT, 'refused'); END")

    def signalled(self, stderr, target):
        """The status of a run on `target` asked to end by SIGTERM before its first step."""
        datrano, _ = self.signalledWhileWaiting(target, lambda: self.startWithout(stderr, target),
                                                lambda process, pid: os.kill(pid, signal.SIGTERM))
        return datrano.returncode

    def test_its_messages_are_lost_and_it_ends_as_it_would_otherwise(self):
        # The outcome, how the target is readied, how the run goes, its status, and whether the
        # target changes.
        cases = [("complete", None, self.statusOf, 0, True),
                 ("refused: held by another program", None, self.heldByAnother, 1, False),
                 ("refused: a write fails", self.refusingAWrite, self.statusOf, 1, False),
                 ("signal", None, self.signalled, -signal.SIGTERM, False)]
        for stderr in ("broken pipe", "closed"):
            for number, (outcome, ready, run, status, merged) in enumerate(cases):
                with self.subTest(stderr=stderr, outcome=outcome):
                    target = DataFolder(self, "target%d-%s" % (number, stderr.replace(" ", "-")))
                    if ready:
                        ready(target)
                    before = target.content()
                    returncode = run(stderr, target)
                    self.assertEqual(returncode, status, "Datrano: %s" % ended(returncode))
                    self.assertEqual(target.content() != before, merged, "nothing merged" if merged else "the target changed")
                    target.assertSound("Datrano")
        self.source.assertSound("Datrano")


class Vantiko(Case):
    """Vantiko on a demo folder of its own, on the display the test runs on."""

    def setUp(self):
        super().setUp()
        self.requireDisplay()
        self.data = DataFolder(self)
        self.config = os.path.join(self.scratch, "vantiko.ini")
        with open(self.config, "w", encoding="utf-8") as f:
            f.write("[General]\nDataPath=%s\n" % self.data.path)
        self.stderr_path = os.path.join(self.scratch, "stderr")
        self.vantiko = None
        self.addCleanup(self.stop)

    def requireDisplay(self):
        if not os.environ.get("DISPLAY"):
            self.skipTest("needs an X display with a window manager (scripts/with-window-manager.sh)")

    def environment(self):
        """The environment Vantiko starts in: on the test's X display, with the test's settings."""
        return ownSettings(dict(os.environ, VANTIKO_CONFIG=self.config, QT_QPA_PLATFORM="xcb"), self.scratch)

    def start(self, under=(), env=None, ignored=()):
        """Starts Vantiko, or a command that starts it (`under`), with the signals `ignored`
        ignored; then waits until Vantiko holds its data file, which names its process."""
        self.stop()
        env = dict(self.environment(), **(env or {}))
        with open(self.stderr_path, "wb") as err:
            self.vantiko = subprocess.Popen([*under, VANTIKO], env=env, stdout=subprocess.DEVNULL, stderr=err,
                                            preexec_fn=ignoring(*ignored))
        self.pid = self.vantiko.pid
        if under:
            self.pid = self.startedUnder(self.vantiko)

    def startedUnder(self, process):
        """The number of the Vantiko that `process` started, once it holds its data file."""
        return self.data.waitUntilHeldBy(process)

    def stop(self):
        if self.vantiko is not None and self.vantiko.poll() is None:
            self.vantiko.kill()
            self.vantiko.wait()

    def stderr(self):
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30)

    def windows(self):
        """The program's visible windows: (id, caption)."""
        found = self.xdotool("search", "--onlyvisible", "--pid", str(self.pid)).stdout.split()
        shown = []
        for window in found:
            name = self.xdotool("getwindowname", window)
            if name.returncode == 0:  # not gone meanwhile
                shown.append((window, name.stdout.rstrip("\n")))
        return shown

    def window(self, caption, deadline):
        """The one visible window with that caption, once it has stayed for a moment; None
        when the time is up."""
        candidate, since = None, 0.0
        while time.monotonic() < deadline:
            if self.vantiko.poll() is not None:
                self.fail("Vantiko ended (%s) while the test waited for %r:\n%s"
                          % (ended(self.vantiko.returncode), caption, self.stderr()))
            matching = [w for w, name in self.windows() if name == caption]
            now = time.monotonic()
            if len(matching) == 1 and matching[0] == candidate:
                if now - since >= WINDOW_SETTLED:
                    return candidate
            else:
                candidate, since = (matching[0] if len(matching) == 1 else None), now
            time.sleep(0.05)
        return None

    def on(self, caption, *command):
        """Activates the window with that caption and runs an xdotool command on the focus there
        (keys, typing)."""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while True:
            window = self.window(caption, deadline)
            if window is None:
                self.fail("no window %r; shown: %r" % (caption, self.windows()))
            # A window that goes before it is activated is looked for again.
            if self.xdotool("windowactivate", "--sync", window, *command).returncode == 0:
                return

    def keys(self, caption, *keys):
        self.on(caption, "key", "--clearmodifiers", *keys)

    def write(self, caption, text):
        self.on(caption, "type", "--clearmodifiers", "--delay", "20", text)

    def traced(self, log):
        """What strace wrote to `log` of the program's main thread, line by line in its order (a
        process it starts has descriptors of its own); a call that another thread interrupted,
        which strace writes in two parts, whole. A line still being written is left out."""
        lines, unfinished = [], {}
        with open(log, encoding="utf-8", errors="replace") as f:
            for line in f:
                if not line.endswith("\n"):
                    break
                thread, _, rest = line.rstrip("\n").partition(" ")
                rest = rest.lstrip(" ")  # short numbers are padded
                if rest.endswith("<unfinished ...>"):
                    unfinished[thread] = rest[:-len("<unfinished ...>")].rstrip()
                    continue
                resumed = re.match(r"<\.\.\. \w+ resumed>(.*)", rest)
                if resumed:
                    rest = unfinished.pop(thread, "") + resumed.group(1)
                if thread == str(self.pid):
                    lines.append(rest)
        return lines

    def calls(self, log):
        """The main thread's calls in `log`: name, arguments and result, the line after them."""
        call = re.compile(r"(\w+)\((.*)\)\s+= (-?\d+)(.*)")
        return [(m.group(1), m.group(2), int(m.group(3)), m.group(4)) for m in map(call.match, self.traced(log)) if m]

    def startStoppedBeforeItsLoading(self):
        """Starts Vantiko under strace, which stops it once it has read its start picture, right
        before its loading: of the files traced, the picture is the only one read with read() (the
        engine reads its file with pread64). Without --seccomp-bpf, with which strace (6.1) does not
        always make the stop."""
        picture = os.path.join(self.data.path, "BMP", "Vantiko.jpg")
        self.start(under=["strace", "-f", "-qq", "-o", self.log, "-P", self.data.db, "-P", self.data.db + ".lock",
                          "-P", picture, "-e", "trace=openat,read,fcntl,close,unlink,unlinkat",
                          "-e", "inject=read:signal=SIGSTOP:when=1", "--"],
                   env={"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"})
        self.waitUntil(lambda: "--- stopped by SIGSTOP ---" in self.traced(self.log), "stopped before its loading")

    def goOn(self):
        os.kill(self.pid, signal.SIGCONT)

    def waitUntil(self, condition, what):
        """Waits until `condition` holds: Vantiko `what` (and still runs)."""
        deadline = time.monotonic() + WINDOW_TIMEOUT
        while not condition():
            if self.vantiko.poll() is not None:
                self.fail("Vantiko ended (%s) before it %s:\n%s" % (ended(self.vantiko.returncode), what, self.stderr()))
            if time.monotonic() > deadline:
                self.fail("Vantiko never %s" % what)
            time.sleep(0.02)

    def refusedReads(self):
        """How often the engine found the data file locked by another program."""
        return sum(1 for name, args, _, rest in self.calls(self.log) if name == "fcntl" and "F_SETLK" in args
                   and rest.startswith(" EAGAIN"))

    def endedOnItsOwn(self, without):
        """Waits until Vantiko ends on its own once its `without` (its display, its compositor)
        has gone; returns its status."""
        try:
            returncode = self.vantiko.wait(timeout=WINDOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail("Vantiko still runs without its %s" % without)
        self.assertNoSanitizerReport("Vantiko", self.stderr())
        return returncode

    def assertEndsCleanly(self):
        try:
            returncode = self.vantiko.wait(timeout=WINDOW_TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail("Vantiko still runs; shown: %r" % (self.windows(),))
        self.assertEqual(returncode, 0, "Vantiko: %s\n%s" % (ended(returncode), self.stderr()))
        self.assertNoSanitizerReport("Vantiko", self.stderr())
        self.data.assertSound("Vantiko")


class VantikoClosedByTheUser(Vantiko):
    def setUp(self):
        super().setUp()
        self.start()

    def test_started_and_closed(self):
        self.keys(MAIN, "alt+F4")
        self.assertEndsCleanly()

    # A new project through the project list, saved; then every window closed as a user does,
    # the main window through the menu bar's end item.
    def test_after_a_project_was_saved(self):
        self.keys(MAIN, "alt+p", "v")  # "Projekte" > "Projekte verwalten"
        self.keys(PROJECT_LIST, "alt+n")  # "Neu"
        # The focus starts in "Bearbeiter"; the date comes next, then the number and the name.
        self.write(PROJECT, "E. Ende")
        self.keys(PROJECT, "Tab", "Tab")
        self.write(PROJECT, "E-1")
        self.keys(PROJECT, "Tab")
        self.write(PROJECT, "Endhalle Nord")
        self.keys(PROJECT, "alt+s")  # "Speichern und weiter": the customer form follows
        self.keys(CUSTOMER, "alt+F4")
        self.keys(PROJECT, "alt+F4")
        self.keys(PROJECT_LIST, "alt+F4")
        self.keys(MAIN, "alt+e")  # "Ende"
        self.assertEndsCleanly()
        self.assertEqual(self.data.sql("SELECT PNr, PName1, PBearbeiter, PAktKZ FROM TProjekt "
                                       "WHERE PName1 LIKE 'Endhalle%'"),
                         [["E-1", "Endhalle Nord", "E. Ende", "-1"]])

    # The demo project "Musterhalle" opened from the list, on through the customer form into the
    # configurator; another series chosen there, the configurator closed, back to the main
    # window, and that closed.
    def test_after_the_configurator_was_used(self):
        self.keys(MAIN, "alt+p", "v")
        self.write(PROJECT_LIST, "Muster")  # the list moves to the first name from there on
        self.keys(PROJECT_LIST, "alt+f")  # "Öffnen"
        self.keys(PROJECT, "alt+w")  # "Weiter"
        self.keys(CUSTOMER, "alt+w")
        # The focus starts in the first option list; the series box lies two fields before it.
        self.keys(CONFIGURATOR, "shift+Tab", "shift+Tab", "Down")  # VOMAR 1500 -> VOMAR PRUX
        self.keys(NOTICE, "Return")  # the series' own notice
        self.keys(CONFIGURATOR, "alt+F4")
        self.keys(CUSTOMER, "alt+h")  # "Hauptmenü"
        self.keys(MAIN, "alt+F4")
        self.assertEndsCleanly()
        # The configurator keeps the series last chosen for the next start.
        self.assertEqual(self.data.sql("SELECT DWert FROM ATDefinition WHERE DATitel = 'Letzte Lichtbandserie'"),
                         [["VOMAR PRUX"]])


class DisplayOfItsOwn:
    """An X server with the window manager (scripts/with-window-manager.sh) for one case, which
    the test ends as a logout ends the desktop's."""

    SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "scripts",
                          "with-window-manager.sh")

    def __init__(self, test):
        named = os.path.join(test.scratch, "display")
        if os.path.exists(named):
            os.unlink(named)
        # The script stops its servers once its command has ended: here once the test closes
        # the command's input.
        self.script = subprocess.Popen(["bash", self.SCRIPT, "1366x768", "48", "sh", "-c",
                                        'echo "$DISPLAY" >"$1.new" && mv "$1.new" "$1" && exec cat >/dev/null',
                                        "sh", named], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
        test.addCleanup(self.end)
        waitFor(named, self.script)
        with open(named, encoding="utf-8") as f:
            self.name = f.read().strip()

    def end(self):
        """Ends the X server; returns once it has gone."""
        if not self.script.stdin.closed:
            self.script.stdin.close()
        self.script.wait(timeout=WINDOW_TIMEOUT)


class VantikoLettingGo(Vantiko):
    def letGo(self, log):
        """What the main thread let go of, in its order ("data file closed", "lock file removed",
        "display closed"), and the kinds of the descriptors still open."""
        kinds, events = {}, []
        for name, args, result, _ in self.calls(log):
            if result < 0:
                continue
            if name == "openat" and '"%s"' % self.data.db in args:
                kinds[result] = "data file"
            elif name == "connect" and "X11-unix" in args:
                kinds[int(args.split(",")[0])] = "display"
            elif name in ("unlink", "unlinkat") and '"%s.lock"' % self.data.db in args:
                events.append("lock file removed")
            elif name == "close" and int(args) in kinds:
                events.append(kinds.pop(int(args)) + " closed")
        return events, kinds

    def assertLockGoesAfterTheDataFile(self, events, kinds):
        self.assertIn("lock file removed", events)
        # The lock goes only once the file is closed: a program let in by the lock meets no
        # connection still open on the file.
        self.assertIn("data file closed", events)
        self.assertNotIn("data file closed", events[events.index("lock file removed"):], events)
        self.assertNotIn("data file", kinds.values(), "the data file was never closed")

    # The data file closed and its lock removed before the program lets go of its display, that
    # is before its application object goes: whatever happens to the program from then on (the
    # display gone at a logout, a fault in the display's own end), the file is free. strace
    # records the order; the leak check, which cannot run under it, is left to the other cases.
    def test_lets_go_of_its_data_file_before_its_display(self):
        log = os.path.join(self.scratch, "strace")
        self.start(under=["strace", "-f", "-qq", "--seccomp-bpf", "-o", log,
                          "-e", "trace=openat,close,connect,unlink,unlinkat", "--"],
                   env={"ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=0"})
        self.keys(MAIN, "alt+F4")
        self.assertEndsCleanly()
        events, kinds = self.letGo(log)
        self.assertIn("display closed", events, "no connection to the display seen")
        self.assertLockGoesAfterTheDataFile(events, kinds)
        display_gone = len(events) - 1 - events[::-1].index("display closed")
        self.assertNotIn("data file closed", events[display_gone:], events)
        self.assertNotIn("lock file removed", events[display_gone:], events)

    # The display gone (a logout that ends the X server first): Qt's X11 platform ends the program
    # with exit() in the middle of whatever it does, and the frames running then never return.
    # The data file is closed and then its lock removed all the same, whenever the display goes:
    # while the program waits for the user, while a form opens, and while it loads (its loading
    # lets events run between the rows it reads). Each case on an X server of its own,
    # which the test ends. strace records the order; what the frames that never return hold is
    # not freed on that way out, so the leak check stays out of it (it cannot run under strace
    # anyway); every other finding counts.
    def test_lets_go_of_its_data_file_when_its_display_goes(self):
        for moment in (self.waitingForTheUser, self.aFormOpening, self.loading):
            with self.subTest(moment=moment.__name__):
                self.log = os.path.join(self.scratch, "strace-" + moment.__name__)
                self.display = DisplayOfItsOwn(self)
                with unittest.mock.patch.dict(os.environ, {"DISPLAY": self.display.name}):
                    self.startStoppedBeforeItsLoading()
                    moment()
                returncode = self.endedOnItsOwn("display")
                self.assertGreaterEqual(returncode, 0, "Vantiko: %s\n%s" % (ended(returncode), self.stderr()))
                self.data.assertSound("Vantiko")
                self.assertLockGoesAfterTheDataFile(*self.letGo(self.log))

    def sawItsDisplayGo(self):
        """Whether the program has seen its X connection broken: the thread of Qt's that reads
        it has ended then."""
        threads = []
        for thread in os.listdir("/proc/%d/task" % self.pid):
            try:
                with open("/proc/%d/task/%s/comm" % (self.pid, thread), encoding="utf-8") as f:
                    threads.append(f.read().strip())
            except OSError:  # gone meanwhile
                pass
        return "QXcbEventQueue" not in threads

    def displayGoesWhileItsReadWaits(self, go):
        """The display goes in the middle of what `go` sets the program doing, at its next read
        of the data file: the test locks the file, so that the read waits in the engine's busy
        handler with the program's events standing still; ends the X server; and once the program
        has seen its connection broken, lets go. The program reads on and meets the broken
        connection when its events next run. (The engine waits up to five seconds for the file;
        the test's steps meanwhile take a small part of that.)"""
        blocker = sqlite3.connect(self.data.db, isolation_level=None, timeout=WINDOW_TIMEOUT)
        try:
            blocker.execute("BEGIN EXCLUSIVE")
            refused = self.refusedReads()
            go()
            self.waitUntil(lambda: self.refusedReads() > refused, "waited for the data file")
            self.display.end()
            self.waitUntil(self.sawItsDisplayGo, "saw its display go")
            blocker.execute("ROLLBACK")
        finally:
            blocker.close()

    def waitingForTheUser(self):
        """The project list shown, the loading done."""
        self.goOn()
        self.keys(MAIN, "alt+p", "v")
        self.assertIsNotNone(self.window(PROJECT_LIST, time.monotonic() + WINDOW_TIMEOUT), "no project list")
        self.display.end()

    def aFormOpening(self):
        """The project list opened from the main window, once the loading is done (the list was
        open once): the main window reads nothing meanwhile."""
        self.goOn()
        self.keys(MAIN, "alt+p", "v")
        self.keys(PROJECT_LIST, "alt+F4")
        self.waitUntil(lambda: PROJECT_LIST not in (name for _, name in self.windows()), "closed the project list")
        self.assertIsNotNone(self.window(MAIN, time.monotonic() + WINDOW_TIMEOUT), "no main window")
        self.displayGoesWhileItsReadWaits(lambda: self.keys(MAIN, "alt+p", "v"))

    def loading(self):
        """The loading of the masks, grids and settings after the start, which lets events run
        between the rows it reads."""
        self.displayGoesWhileItsReadWaits(self.goOn)


class VantikoEndedBySignal(Vantiko):
    def saveQuestionShown(self):
        """A new project typed into the project form, which asks whether to save it (Yes is the
        question's default button)."""
        self.keys(MAIN, "alt+p", "v")
        self.keys(PROJECT_LIST, "alt+n")
        self.write(PROJECT, "S. Signal")
        self.keys(PROJECT, "Tab", "Tab")
        self.write(PROJECT, "S-1")
        self.keys(PROJECT, "Tab")
        self.write(PROJECT, "Signalhalle")
        self.keys(PROJECT, "alt+z")  # "Zurück"
        self.assertIsNotNone(self.window(QUESTION, time.monotonic() + WINDOW_TIMEOUT), "no question")

    def configuratorNoticeShown(self):
        """The configurator waiting for the notice of a series just chosen (a message box's own
        event loop)."""
        self.keys(MAIN, "alt+p", "v")
        self.write(PROJECT_LIST, "Muster")
        self.keys(PROJECT_LIST, "alt+f")
        self.keys(PROJECT, "alt+w")
        self.keys(CUSTOMER, "alt+w")
        self.keys(CONFIGURATOR, "shift+Tab", "shift+Tab", "Down")
        self.assertIsNotNone(self.window(NOTICE, time.monotonic() + WINDOW_TIMEOUT), "no notice")

    def mainWindowShown(self):
        self.assertIsNotNone(self.window(MAIN, time.monotonic() + WINDOW_TIMEOUT), "no main window")

    def starting(self):
        """The lock taken, the start-up (which loads with events running) going on or just
        done."""
        self.data.waitUntilHeldBy(self.vantiko)

    # One X server for all: a signal, and what Vantiko is doing when it comes.
    def test_each_signal_ends_it_as_closing_its_main_window_does(self):
        cases = [(signal.SIGTERM, self.mainWindowShown), (signal.SIGHUP, self.saveQuestionShown),
                 (signal.SIGINT, self.configuratorNoticeShown), (signal.SIGTERM, self.starting)]
        for sig, doing in cases:
            with self.subTest(signal=sig.name, doing=doing.__name__):
                self.start()
                doing()
                self.vantiko.send_signal(sig)
                self.assertEndsCleanly()
                self.assertEqual(self.data.sql("SELECT count(*) FROM TProjekt WHERE PName1 LIKE 'Signalhalle%'"), [["0"]])
                self.assertEqual(self.data.sql("SELECT DWert FROM ATDefinition WHERE DATitel = 'Letzte Lichtbandserie'"),
                                 [["VOMAR 1500"]])

    # Started with the three signals ignored (nohup, a background job): each sent, Vantiko goes on,
    # as a window it opens afterwards shows, and ends when its main window is closed.
    def test_signals_ignored_at_its_start_stay_ignored(self):
        self.start(ignored=END_SIGNALS)
        self.mainWindowShown()
        for sig in END_SIGNALS:
            self.vantiko.send_signal(sig)
        self.keys(MAIN, "alt+p", "v")
        self.keys(PROJECT_LIST, "alt+F4")
        self.keys(MAIN, "alt+F4")
        self.assertEndsCleanly()


class VantikoWaitingForItsSibling(Vantiko):
    """Vantiko waiting for its sibling program, for which a script stands in: it writes its
    number, waits until the test lets it go and writes that it ended. The wait ends otherwise
    than by the sibling's end; Vantiko ends cleanly, and the sibling goes on running and ends on
    its own."""

    SIBLING = """#!/bin/sh
here="$(dirname "$0")"
# Held open for reading and writing, so that the test's writer finds a reader at once.
exec 3<>"$here/go"
echo $$ >"$here/running.new" && mv "$here/running.new" "$here/running"
read -r answer <&3
echo "$answer" >"$here/ended.new" && mv "$here/ended.new" "$here/ended"
"""

    def setUp(self):
        super().setUp()
        program = os.path.join(self.data.path, "Tarifex.Exe")
        with open(program, "w", encoding="utf-8") as f:
            f.write(self.SIBLING)
        os.chmod(program, 0o755)
        self.go = os.path.join(self.data.path, "go")
        os.mkfifo(self.go)
        self.start()
        self.keys(MAIN, "alt+a", "t")  # "Ausgabe" > "Tarifex drucken"
        running = os.path.join(self.data.path, "running")
        waitFor(running, self.vantiko)
        with open(running, encoding="utf-8") as f:
            self.sibling = int(f.read())
        self.addCleanup(self.stopSibling)

    def stopSibling(self):
        """A sibling the test did not let go (a test that failed) is not left waiting."""
        if not os.path.exists(os.path.join(self.data.path, "ended")):
            try:
                os.kill(self.sibling, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def assertSiblingEndsOnItsOwn(self):
        try:
            go = os.open(self.go, os.O_WRONLY | os.O_NONBLOCK)
        except OSError as e:
            self.fail("the sibling program no longer runs (%s)" % e)
        os.write(go, b"let go\n")
        os.close(go)
        ended_file = os.path.join(self.data.path, "ended")
        waitFor(ended_file)
        with open(ended_file, encoding="utf-8") as f:
            self.assertEqual(f.read(), "let go\n")

    def test_ended_by_a_signal(self):
        self.vantiko.send_signal(signal.SIGTERM)
        self.assertEndsCleanly()
        self.assertSiblingEndsOnItsOwn()

    def test_main_window_closed(self):
        self.keys(MAIN, "alt+F4")
        self.assertEndsCleanly()
        self.assertSiblingEndsOnItsOwn()


class CompositorOfItsOwn:
    """A headless Wayland compositor (weston) for one case, on a socket in a runtime folder of the
    test's own, which the test ends as a logout ends the desktop's."""

    NAME = "wayland-vantiko"

    def __init__(self, test):
        self.runtime = tempfile.mkdtemp(dir=test.scratch)  # only its owner may enter it, as the rules ask
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["XDG_RUNTIME_DIR"] = self.runtime
        with open(os.path.join(self.runtime, "weston.log"), "wb") as log:
            self.process = subprocess.Popen(["weston", "--backend=headless-backend.so", "--socket=" + self.NAME,
                                             "--no-config", "--idle-time=0", "--width=1366", "--height=768"],
                                            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        test.addCleanup(self.end)
        waitFor(os.path.join(self.runtime, self.NAME), self.process)

    def environment(self):
        return {"XDG_RUNTIME_DIR": self.runtime, "WAYLAND_DISPLAY": self.NAME}

    def end(self):
        """Ends the compositor; returns once it has gone."""
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=WINDOW_TIMEOUT)


class VantikoOnWayland(Vantiko):
    """Vantiko on a Wayland desktop, as Debian's runs by default: started with WAYLAND_DISPLAY
    alone (no DISPLAY, no QT_QPA_PLATFORM), on a headless compositor of the test's own. There is
    no keyboard on it: the test reads the windows from the protocol the program speaks, which
    libwayland writes to stderr (WAYLAND_DEBUG).

    Qt's Wayland platform ends the program with _exit() when the compositor goes, from the thread
    that reads the connection as soon as it sees it broken: nothing of the program runs then, its
    data file is not closed and its lock file stays, as after a crash. The file is sound all the
    same (the engine rolls back a write cut off when the file is next opened), and the next start
    takes the lock file over without a word."""

    def requireDisplay(self):
        self.compositor = CompositorOfItsOwn(self)

    def environment(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        env.update(self.compositor.environment(), VANTIKO_CONFIG=self.config, WAYLAND_DEBUG="client")
        return ownSettings(env, self.scratch)

    def shownWindows(self):
        """The captions of the program's windows shown now, in the order they were made: a
        toplevel whose surface has been given a picture, and not taken back since."""
        surfaces, toplevels, captions, pictured, shown = {}, {}, {}, set(), set()
        # Each line begins with a time stamp, padded on the left.
        request = re.compile(r"\[\s*[\d.]+\]\s+-> (\w+)@(\d+)\.(\w+)\((.*)\)$")
        with open(self.stderr_path, encoding="utf-8", errors="replace") as f:
            for line in f:
                m = request.match(line.rstrip("\n"))
                if not m:
                    continue
                interface, number, name, args = m.groups()
                if name == "get_xdg_surface":
                    ids = re.findall(r"@(\d+)", args)
                    surfaces[ids[0]] = ids[1]
                elif interface == "xdg_surface" and name == "get_toplevel":
                    toplevels[re.search(r"@(\d+)", args).group(1)] = surfaces.get(number)
                elif interface == "xdg_toplevel" and name == "set_title":
                    captions[number] = args[1:-1]
                elif interface == "xdg_toplevel" and name == "destroy":
                    shown.discard(toplevels.pop(number, None))
                    captions.pop(number, None)
                elif interface == "wl_surface" and name == "attach":
                    (pictured.add if args.startswith("wl_buffer@") else pictured.discard)(number)
                    if not args.startswith("wl_buffer@"):
                        shown.discard(number)
                elif interface == "wl_surface" and name == "commit" and number in pictured:
                    shown.add(number)
        return [captions.get(t, "") for t, surface in toplevels.items() if surface in shown]

    def waitsForTheUser(self):
        """Whether the program's event loop waits for events without a bound. Once the main
        window is shown, that is after its loading: the window's showing queues the loading on a
        timer that runs at once, and the loading runs events between its rows but never waits
        for them. (libwayland's own waits for the compositor at the start poll its connection
        alone; the event loop polls the end signals' pipe too.)"""
        try:
            with open("/proc/%d/syscall" % self.pid, encoding="utf-8") as f:
                call = f.read().split()
        except OSError:
            return False
        poll, ppoll = "7", "271"
        if call[0] not in (poll, ppoll) or int(call[2], 16) < 2:
            return False
        return int(call[3], 16) == (0xFFFFFFFF if call[0] == poll else 0)

    def waitingForTheUserAtItsMainWindow(self):
        """The main window shown, the loading done, and nothing else shown: no message box."""
        self.waitUntil(lambda: MAIN in self.shownWindows(), "showed its main window")
        self.waitUntil(self.waitsForTheUser, "waited for the user")
        self.assertEqual(self.shownWindows(), [MAIN])

    def assertEndedWithItsCompositor(self):
        """The compositor ended: the program ends on its own (the platform's status), its data
        file sound; the lock file may stay behind."""
        returncode = self.endedOnItsOwn("compositor")
        self.assertGreater(returncode, 0, "Vantiko: %s\n%s" % (ended(returncode), self.stderr()))
        self.assertIn("The Wayland connection broke", self.stderr())
        self.assertEqual(self.data.sql("PRAGMA integrity_check"), [["ok"]])

    def assertNextStartTakesOver(self):
        """The next start, on a compositor of its own, shows the main window and nothing else;
        SIGTERM then ends it as closing its main window does."""
        self.compositor = CompositorOfItsOwn(self)
        self.start()
        self.waitingForTheUserAtItsMainWindow()
        self.assertEqual(self.data.holder(), self.pid)
        self.vantiko.send_signal(signal.SIGTERM)
        self.assertEndsCleanly()

    def test_shows_its_main_window_and_a_signal_ends_it(self):
        self.start()
        self.waitingForTheUserAtItsMainWindow()
        self.vantiko.send_signal(signal.SIGTERM)
        self.assertEndsCleanly()

    # The compositor ended while Vantiko waits for the user.
    def test_the_compositor_goes_while_it_waits(self):
        self.start()
        self.waitingForTheUserAtItsMainWindow()
        self.compositor.end()
        self.assertEndedWithItsCompositor()
        self.assertNextStartTakesOver()

    # The compositor ended while Vantiko loads, a read of the data file under way: the test locks
    # the file so that the read waits, ends the compositor and then lets the read go on.
    def test_the_compositor_goes_while_it_loads(self):
        self.log = os.path.join(self.scratch, "strace")
        self.startStoppedBeforeItsLoading()
        blocker = sqlite3.connect(self.data.db, isolation_level=None, timeout=WINDOW_TIMEOUT)
        try:
            blocker.execute("BEGIN EXCLUSIVE")
            refused = self.refusedReads()
            self.goOn()
            self.waitUntil(lambda: self.refusedReads() > refused, "waited for the data file")
            self.compositor.end()
            blocker.execute("ROLLBACK")
        finally:
            blocker.close()
        self.assertEndedWithItsCompositor()
        self.assertNextStartTakesOver()


if __name__ == "__main__":
    unittest.main()
