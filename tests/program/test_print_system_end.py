#!/usr/bin/env python3
"""Vantiko beside a print system that does not answer: a scheduler that takes the connection and
never answers, as a print server out of reach or a hung scheduler does. The printout form opens
all the same and says so within five seconds, and SIGTERM (a logout, "systemctl stop") ends the
program within five seconds while it waits for the print system, and after, while a call into
the print system still hangs: status 0, no lock file left, no sanitizer report.

    test_print_system_end.py VANTIKO VANTIKO_MKDATA DATRANO COLLATION_EXTENSION [unittest arguments]

Needs an X display with a window manager (scripts/with-window-manager.sh), as the normal-end
tests (test_normal_end.py), whose way of starting and driving Vantiko it takes.
"""
import os
import signal
import socket
import subprocess
import threading
import time
import unittest

import test_normal_end as normal_end

PRINT_SELECTION = "Projekt zum Drucken auswählen"
NOTICE = "Hinweis"
# What the program promises: the form up, or the end, within this time.
AT_ONCE = 5.0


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

    def openPrintout(self):
        """The demo project chosen in the print selection and "Drucken" pressed; returns when the
        program asks the print system."""
        before = self.scheduler.connections()
        self.start(env={"CUPS_SERVER": self.scheduler.path})
        self.keys(normal_end.MAIN, "alt+a", "d")  # "Ausgabe" > "Projekt drucken"
        self.write(PRINT_SELECTION, "Muster")
        self.keys(PRINT_SELECTION, "alt+d")  # "Drucken"
        self.assertTrue(self.scheduler.waitForConnection(before, normal_end.WINDOW_TIMEOUT),
                        "the print system was never asked")
        return time.monotonic()

    def assertEndsAtOnce(self, since):
        try:
            self.vantiko.wait(timeout=AT_ONCE - (time.monotonic() - since))
        except subprocess.TimeoutExpired:
            self.fail("Vantiko still runs %.1f s after the signal; shown: %r" % (AT_ONCE, self.windows()))
        self.assertEndsCleanly()

    def test_a_signal_ends_it_while_the_form_waits_and_after(self):
        with self.subTest(when="while the form waits for the print system"):
            self.openPrintout()
            self.vantiko.send_signal(signal.SIGTERM)
            self.assertEndsAtOnce(time.monotonic())
        with self.subTest(when="with the form open, a call still hanging"):
            asked = self.openPrintout()
            notice = self.window(NOTICE, asked + AT_ONCE)
            self.assertIsNotNone(notice, "no notice within %.1f s; shown: %r" % (AT_ONCE, self.windows()))
            self.vantiko.send_signal(signal.SIGTERM)
            self.assertEndsAtOnce(time.monotonic())


if __name__ == "__main__":
    unittest.main()
