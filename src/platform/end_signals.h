#pragma once
// The signals that ask a program to end: SIGTERM (a logout, "systemctl stop"), SIGINT (Ctrl+C)
// and SIGHUP (the terminal or session gone). Caught, they end the program as its own end does,
// so that its data file is closed and its lock removed; left to the system, they would end it
// on the spot and leave the lock file behind.
//
// The handler only notes the signal and writes its number into a pipe: nothing else is safe
// inside a handler. The program reads it where it is safe: an event-driven program through
// watchEndSignals(), which turns it into a call in its event loop; a program without one asks
// endSignal() at the points where it may stop.
//
// A signal that was ignored when the program started (nohup, "trap '' INT", a background job of
// a shell) stays ignored: whoever started the program asked for that.
#include <functional>

class QObject;

namespace platform {

// Catches the three signals from now on, those ignored at this point excepted. Once per process;
// a later call changes nothing. A standard stream closed at this point (`2>&-`) is opened on
// /dev/null first, so that no file the program makes takes its number.
void catchEndSignals();

// A write to a pipe or socket whose other end has gone (the display's connection once the X
// server has ended at a logout) fails with EPIPE from now on, instead of SIGPIPE ending the
// program on the spot with its lock file left behind: the writer sees the failure (Qt's X11
// platform then ends the program by exit(), whose way out the program's end handles). Caught
// rather than ignored, so that a program started from here gets the signal's default action;
// ignored at this point, it stays ignored.
void catchBrokenPipes();

// The signal caught first; 0 while none has come.
int endSignal();

// How many of the signals have been caught so far.
int endSignalsCaught();

// From now on each signal caught ends the process on the spot, for a program that has cleaned up
// and has only its last message left to write: a write that waits for a reader who does not read
// is ended by it. A program whose work is complete (`status` 0) ends with 0, as a signal changes
// nothing of that work; any other ends by the signal itself, with the system's own action. A
// signal caught after the first `known` ones, before this call, ends the process now. A signal
// ignored at the start stays ignored.
void endAtOnceOnEndSignals(int known, int status);

// Calls `onSignal` with the signal's number in the event loop of the calling thread, once for
// each signal caught, for as long as `context` lives. Catches the signals first.
void watchEndSignals(QObject* context, std::function<void(int)> onSignal);

// The exit status of a program that a signal ended: 128 and the signal's number, as a shell
// reports it.
inline int signalStatus(int signal)
{
    return 128 + signal;
}

// Ends the process by `signal` itself, with the system's own action for it, once the program has
// cleaned up: a shell then knows that the program was interrupted (a loop that runs it stops on
// Ctrl+C) and reports the status 128 + the signal's number.
[[noreturn]] void endBySignal(int signal);

} // namespace platform
