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
with a window manager (scripts/with-window-manager.sh), as the normal-end tests (test_normal_end.py), whose way of starting and driving Vantiko it takes.
"""
import os
import signal
import socket
import threading
import time
import unittest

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

if __name__ == "__main__":
    unittest.main()
