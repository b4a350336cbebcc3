#pragma once
// Starting an external program directly (no shell) and waiting for it while the event loop runs.
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>

namespace platform {

enum class ProcessOutcome {
    Finished, // the program ran and ended (whatever its exit code)
    FailedToStart, // not executable, not found, refused
    Abandoned // the wait ended before the program did; the program keeps running
};

// Starts `program` with `arguments` and waits in a local event loop (no busy waiting).
// `stopWaiting`, when given, is asked a few times per second; true stops the wait. A wait that
// ends for any reason but the program's end (`stopWaiting`, or the application ending every
// event loop) leaves the program running, to end on its own.
ProcessOutcome startAndWait(const QString& program, const QStringList& arguments,
                            const std::function<bool()>& stopWaiting = {});

// How many programs a wait has left running are still running (as far as the events processed
// so far tell) and kept by this process.
std::size_t programsLeftRunning();

// Keeps the event loop running for `milliseconds` without spinning the processor.
void waitWithEvents(int milliseconds);

// Processes the pending events once.
void processPendingEvents();

} // namespace platform
