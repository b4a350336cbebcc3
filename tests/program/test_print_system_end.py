#!/usr/bin/env python3
"""Vantiko beside a print system that does not answer: a scheduler that takes the connection and
never answers, as a print server out of reach or a hung scheduler does. The printout form takes
the user's keys while the printers are asked for (the PDF file is saved meanwhile), and says that
the print system does not answer once the bound the test gives it (VANTIKO_PRINT_SYSTEM_WAIT_MS)
has passed, not before. SIGTERM (a logout, "systemctl stop") ends the program at once while the
printers are asked for and after the notice, a call into the print system hanging all the while:
status 0, no lock file left, no sanitizer report.

    test_print_system_end.py VANTIKO VANTIKO_MKDATA DATRANO COLLATION_EXTENSION [unittest arguments]

VANTIKO_TEST_END_SECONDS gives the time the program may wait after the signal (2 s): the time its
main thread is blocked, not the time it waits for a processor, which on a busy machine is most of
the wall clock, nor the sanitizers' leak check after the program's own end. Needs an X display
with a window manager (scripts/with-window-manager.sh), as the normal-end tests
(test_normal_end.py), whose way of starting and driving Vantiko it takes.

Nothing of a job outlives the program, however it ends while the job is handed over (a print
system that has taken the job and says nothing more): by a signal, by SIGKILL, or with its display
gone, the temporary folder it was given (TMPDIR) holds nothing afterwards. Those cases need a
print queue (VANTIKO_TEST_PRINTER names it, on the scheduler CUPS_SERVER names:
scripts/with-print-queue.sh).
"""
import os
import re
import select
import signal
import socket
import subprocess
import threading
import time
import unittest
import unittest.mock

import test_normal_end as normal_end

PRINT_SELECTION = "Projekt zum Drucken auswählen"
PRINTOUT = "Projekt drucken"
SAVE_PDF = "Als PDF-Datei speichern"
NOTICE = "Hinweis"
# The bound the test gives the print system, in seconds: where it waits for the notice, and where
# the user works in the form meanwhile (not reached then).
BOUND = 1.5
LONG_BOUND = 120
# The time the program may wait after the signal: it waits for nothing then.
ENDS_WITHIN = float(os.environ.get("VANTIKO_TEST_END_SECONDS", "2"))


def threadClocks(pid):
    """The state of the main thread of process `pid` (a letter, as ps shows it), and the time it
    has run and the time it has waited for a processor, in seconds (the kernel's count of its
    scheduling); None once the process is gone. A kernel that does not count the wait for a
    processor has it counted as blocked."""
    task = "/proc/%d/task/%d/" % (pid, pid)
    try:
        with open(task + "stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        state, ran, queued = fields[0], (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK"), 0.0
        if os.path.exists(task + "schedstat"):
            with open(task + "schedstat") as f:
                ran, queued = (int(n) / 1e9 for n in f.read().split()[:2])
    except (OSError, IndexError, ValueError):
        return None
    return state, ran, queued


def clocksNow(pid):
    """threadClocks(pid) with the moment they were read: read again where this process waited
    meanwhile, so that the moment is theirs to a few milliseconds."""
    while True:
        before = time.monotonic()
        clocks = threadClocks(pid)
        after = time.monotonic()
        if after - before < 0.005:
            return (before + after) / 2, clocks


def blockedUntilItEnds(process, signalled, timeout):
    """Sends the signal (`signalled()`) and watches the main thread of `process` until the process
    has ended, not reaping it: the time it was blocked (asleep in a wait of its own, neither running
    nor waiting for a processor), and whether it ended within `timeout` seconds. What the
    sanitizers' leak check does at the very end, all threads stopped by its tracer (state t), does
    not count."""
    last = clocksNow(process.pid)
    signalled()
    blocked = 0.0
    deadline = time.monotonic() + timeout
    while last[1]:
        ended = os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT) is not None
        now, clocks = clocksNow(process.pid)
        if ended or clocks is None or clocks[0] in "tTZX":
            return blocked, True
        blocked += max(0.0, (now - last[0]) - (clocks[1] - last[1][1]) - (clocks[2] - last[1][2]))
        last = now, clocks
        if now > deadline:
            return blocked, False
        time.sleep(0.01)
    return blocked, True


class SilentScheduler:
    """A unix socket that takes every connection and never answers."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "cups.sock")
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(16)
        self.held = []
        self.taken = threading.Condition()
        self.thread = threading.Thread(target=self.take, daemon=True)
        self.thread.start()

    def take(self):
        while True:
            try:
                connection, _ = self.listener.accept()
            except OSError:  # closed
                return
            with self.taken:
                self.held.append(connection)
                self.taken.notify_all()

    def connections(self):
        with self.taken:
            return len(self.held)

    def waitForConnection(self, after, timeout):
        """Whether a connection beyond the first `after` came within `timeout` seconds."""
        with self.taken:
            return self.taken.wait_for(lambda: len(self.held) > after, timeout)

    def close(self):
        self.listener.shutdown(socket.SHUT_RDWR)
        self.listener.close()
        self.thread.join()
        for connection in self.held:
            connection.close()


class VantikoWhileThePrintSystemHangs(normal_end.Vantiko):
    def setUp(self):
        super().setUp()
        self.scheduler = SilentScheduler(self.scratch)
        self.addCleanup(self.scheduler.close)

    def openPrintout(self, bound):
        """The demo project chosen in the print selection and "Drucken" pressed, the print system
        given `bound` seconds; returns when the program asks it, with the time before "Drucken"
        was pressed."""
        before = self.scheduler.connections()
        self.start(env={"CUPS_SERVER": self.scheduler.path, "VANTIKO_PRINT_SYSTEM_WAIT_MS": str(int(bound * 1000))})
        self.keys(normal_end.MAIN, "alt+a", "d")  # "Ausgabe" > "Projekt drucken"
        self.write(PRINT_SELECTION, "Muster")
        pressed = time.monotonic()
        self.keys(PRINT_SELECTION, "alt+d")  # "Drucken"
        self.assertTrue(self.scheduler.waitForConnection(before, normal_end.WINDOW_TIMEOUT),
                        "the print system was never asked")
        return pressed

    def endBySignal(self):
        """SIGTERM, and the program's end, blocked less than ENDS_WITHIN meanwhile: status 0,
        nothing left behind."""
        blocked, ended = blockedUntilItEnds(self.vantiko, lambda: self.vantiko.send_signal(signal.SIGTERM),
                                            normal_end.WINDOW_TIMEOUT)
        if not ended:
            self.fail("Vantiko still runs %.0f s after the signal; shown: %r" % (normal_end.WINDOW_TIMEOUT, self.windows()))
        self.assertEndsCleanly()
        self.assertLess(blocked, ENDS_WITHIN, "Vantiko waited %.1f s after the signal" % blocked)

    def test_a_signal_ends_it_while_the_printers_are_asked_for_and_after_the_notice(self):
        with self.subTest(when="while the printers are asked for, the PDF file being saved"):
            self.openPrintout(LONG_BOUND)
            # The form takes the user's keys while the print system is silent: the PDF file chosen
            # in the printer list (its last entry) and Print pressed, the file dialog comes.
            self.keys(PRINTOUT, "End")
            self.keys(PRINTOUT, "alt+d")  # "Drucken"
            self.assertIsNotNone(self.window(SAVE_PDF, time.monotonic() + normal_end.WINDOW_TIMEOUT),
                                 "no file dialog; shown: %r" % (self.windows(),))
            self.assertNotIn(NOTICE, [caption for _, caption in self.windows()])
            self.endBySignal()
        with self.subTest(when="with the notice shown, a call still hanging"):
            pressed = self.openPrintout(BOUND)
            notice = self.window(NOTICE, time.monotonic() + normal_end.WINDOW_TIMEOUT)
            self.assertIsNotNone(notice, "no notice; shown: %r" % (self.windows(),))
            self.assertGreaterEqual(time.monotonic() - pressed, BOUND, "told before the bound")
            self.endBySignal()

class JobHoldingProxy:
    """A unix socket in front of the scheduler's that hands every request on and every answer
    back, but the answers to a request for a job (Print-Job, Create-Job) not at all: a print system
    that has taken the job and says nothing more."""

    JOB_OPERATIONS = (0x0002, 0x0005)

    def __init__(self, folder, scheduler):
        self.path = os.path.join(folder, "cups-proxy.sock")
        self.scheduler = scheduler
        self.listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.listener.bind(self.path)
        self.listener.listen(16)
        self.job = threading.Event()
        self.connections = []
        threading.Thread(target=self.take, daemon=True).start()

    def take(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:  # closed
                return
            server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            server.connect(self.scheduler)
            self.connections += [client, server]
            threading.Thread(target=self.relay, args=(client, server), daemon=True).start()

    def relay(self, client, server):
        requests = Requests()
        held = False
        try:
            while True:
                ready, _, _ = select.select([client, server], [], [])
                if client in ready:
                    data = client.recv(65536)
                    if not data:
                        return
                    server.sendall(data)
                    if any(op in self.JOB_OPERATIONS for op in requests.read(data)):
                        held = True
                        self.job.set()
                if server in ready:
                    data = server.recv(65536)
                    if not data:
                        return
                    if not held:
                        client.sendall(data)
        except OSError:
            return

    def close(self):
        self.listener.close()
        for connection in self.connections:
            connection.close()


class Requests:
    """The HTTP requests of one connection as they go by: the IPP operation each one's body begins
    with."""

    def __init__(self):
        self.pending = b""
        self.state = "head"
        self.remaining = 0
        self.body = b""

    def read(self, data):
        """The operations of the requests whose bodies have told them in `data`."""
        self.pending += data
        found = []
        while True:
            if self.state == "head":
                end = self.pending.find(b"\r\n\r\n")
                if end < 0:
                    return found
                head = self.pending[:end].decode("latin-1").lower()
                self.pending = self.pending[end + 4:]
                self.body = b""
                if "transfer-encoding: chunked" in head:
                    self.state = "size"
                else:
                    length = re.search(r"content-length:\s*(\d+)", head)
                    self.remaining = int(length.group(1)) if length else 0
                    self.state = "data" if self.remaining else "head"
            elif self.state == "size":
                end = self.pending.find(b"\r\n")
                if end < 0:
                    return found
                size = int(self.pending[:end].split(b";")[0] or b"0", 16)
                self.pending = self.pending[end + 2:]
                self.remaining = size
                self.state = "chunk" if size else "trailer"
            elif self.state in ("data", "chunk"):
                if not self.pending:
                    return found
                taken = self.pending[:self.remaining]
                self.pending = self.pending[len(taken):]
                self.remaining -= len(taken)
                if len(self.body) < 4:
                    self.body += taken[:4 - len(self.body)]
                    if len(self.body) == 4:
                        found.append(int.from_bytes(self.body[2:4], "big"))
                if self.remaining == 0:
                    self.state = "head" if self.state == "data" else "crlf"
            elif self.state == "crlf":
                if len(self.pending) < 2:
                    return found
                self.pending = self.pending[2:]
                self.state = "size"
            elif self.state == "trailer":
                end = self.pending.find(b"\r\n")
                if end < 0:
                    return found
                self.pending = self.pending[end + 2:]
                if end == 0:
                    self.state = "head"


class VantikoEndingWhileAJobIsHandedOver(normal_end.Vantiko):
    def setUp(self):
        super().setUp()
        self.printer = os.environ.get("VANTIKO_TEST_PRINTER")
        if not self.printer:
            self.skipTest("VANTIKO_TEST_PRINTER names no print queue (scripts/with-print-queue.sh)")
        self.proxy = JobHoldingProxy(self.scratch, os.environ["CUPS_SERVER"])
        self.addCleanup(self.proxy.close)

    def startPrinting(self, temporary):
        """Vantiko started with `temporary` as its temporary folder, the demo project's quote
        printed on the test's printer; returns once the print system has the job's request."""
        os.makedirs(temporary)
        runtime = os.path.join(self.scratch, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.proxy.job.clear()
        self.start(env={"CUPS_SERVER": self.proxy.path, "LPDEST": self.printer, "TMPDIR": temporary,
                        "XDG_RUNTIME_DIR": runtime})
        self.keys(normal_end.MAIN, "alt+a", "d")  # "Ausgabe" > "Projekt drucken"
        self.write(PRINT_SELECTION, "Muster")
        self.keys(PRINT_SELECTION, "alt+d")  # "Drucken"
        # Print is there once the printers are listed; the job's window, a second one of the
        # form's caption, shows that it was pressed.
        deadline = time.monotonic() + normal_end.WINDOW_TIMEOUT
        while not self.proxy.job.is_set():
            self.assertLess(time.monotonic(), deadline, "no job; shown: %r" % (self.windows(),))
            self.keys(PRINTOUT, "alt+d")  # "Drucken"
            pressed = time.monotonic()
            while time.monotonic() - pressed < 2 and not self.proxy.job.is_set():
                if [name for _, name in self.windows()].count(PRINTOUT) > 1:
                    self.assertTrue(self.proxy.job.wait(normal_end.WINDOW_TIMEOUT), "the job never reached the print system")
                    break
                time.sleep(0.05)

    def assertNothingLeftIn(self, temporary):
        self.assertEqual(os.listdir(temporary), [], "left in the temporary folder")

    def test_nothing_of_the_job_is_left_however_the_program_ends(self):
        with self.subTest(end="SIGTERM"):
            temporary = os.path.join(self.scratch, "tmp-signal")
            self.startPrinting(temporary)
            self.vantiko.send_signal(signal.SIGTERM)
            self.assertEndsCleanly()
            self.assertNothingLeftIn(temporary)
        with self.subTest(end="SIGKILL"):
            temporary = os.path.join(self.scratch, "tmp-kill")
            self.startPrinting(temporary)
            self.vantiko.kill()
            self.vantiko.wait(timeout=normal_end.WINDOW_TIMEOUT)
            self.assertNothingLeftIn(temporary)
        with self.subTest(end="its display gone"):
            temporary = os.path.join(self.scratch, "tmp-display")
            display = normal_end.DisplayOfItsOwn(self)
            with unittest.mock.patch.dict(os.environ, {"DISPLAY": display.name}):
                self.startPrinting(temporary)
            display.end()
            try:
                self.vantiko.wait(timeout=normal_end.WINDOW_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.fail("Vantiko still runs without its display")
            self.assertNothingLeftIn(temporary)


if __name__ == "__main__":
    unittest.main()
