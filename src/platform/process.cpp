#include "platform/process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <vector>

namespace platform {

namespace {

// The process objects of the programs left running: deleting one would kill its program. Each is
// deleted once its program has ended; one whose program outlives this process stays here to the
// end, as the list is never destroyed, so that the leak check finds it held and not lost.
std::vector<QProcess*>& leftRunning()
{
    static auto* const processes = new std::vector<QProcess*>;
    return *processes;
}

void keepUntilItEnds(QProcess* process)
{
    leftRunning().push_back(process);
    QObject::connect(process, &QObject::destroyed, [process] { std::erase(leftRunning(), process); });
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

} // namespace

ProcessOutcome startAndWait(const QString& program, const QStringList& arguments, const std::function<bool()>& stopWaiting)
{
    // On the heap: an abandoned program keeps running, and deleting its QProcess would kill it.
    auto* process = new QProcess;
    // Its output goes where ours goes; an unread pipe would block it once full.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());

    QEventLoop loop;
    bool ended = false;
    bool failed = false;
    QObject::connect(process, &QProcess::finished, &loop, [&] {
        ended = true;
        loop.quit();
    });
    QObject::connect(process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failed = true;
            loop.quit();
        }
    });

    QTimer poll;
    if (stopWaiting) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (stopWaiting())
                loop.quit();
        });
        poll.start(100);
    }

    process->start(program, arguments);
    // The outcome may already be known (a start that failed at once); quit() before exec() would be lost.
    if (!ended && !failed) {
        if (QCoreApplication::instance())
            loop.exec();
        else if (process->waitForFinished(-1)) // no event loop to keep running
            ended = true;
    }

    // A wait that ended before the program did (asked to stop, or every event loop told to end
    // as the application ends) leaves the program running: the process object outlives the
    // wait for as long as its program runs.
    if (!ended && !failed && process->state() != QProcess::NotRunning) {
        keepUntilItEnds(process);
        return ProcessOutcome::Abandoned;
    }
    delete process;
    return failed ? ProcessOutcome::FailedToStart : ProcessOutcome::Finished;
}

std::size_t programsLeftRunning()
{
    return leftRunning().size();
}

void waitWithEvents(int milliseconds)
{
    if (milliseconds <= 0) {
        processPendingEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void processPendingEvents()
{
    QCoreApplication::processEvents();
}

} // namespace platform
