#include "platform/dialogs.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <pthread.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

Dialogs* installedDialogs = nullptr;

// SIGPIPE held back in the calling thread for as long as it lives. A write to a pipe whose reader
// has gone raises it in the writing thread; the one raised meanwhile is taken back before the
// thread's mask is restored, so that it never ends the program. The signal's action stays as it
// is, and with it what a program started from here inherits.
class BrokenPipeHeldBack {
public:
    BrokenPipeHeldBack()
    {
        sigemptyset(&pipeOnly_);
        sigaddset(&pipeOnly_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipeOnly_, &before_);
        sigset_t pending;
        pendingBefore_ = ::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    }
    ~BrokenPipeHeldBack()
    {
        // Only the signal the write raised: one that was pending already is not ours to take.
        if (broken_ && !pendingBefore_) {
            const timespec none{};
            (void)::sigtimedwait(&pipeOnly_, nullptr, &none); // pending in this thread: taken at once
        }
        ::pthread_sigmask(SIG_SETMASK, &before_, nullptr);
    }
    BrokenPipeHeldBack(const BrokenPipeHeldBack&) = delete;
    BrokenPipeHeldBack& operator=(const BrokenPipeHeldBack&) = delete;
    void writeFailed(int error) { broken_ = broken_ || error == EPIPE; }

private:
    sigset_t pipeOnly_;
    sigset_t before_;
    bool pendingBefore_ = false;
    bool broken_ = false;
};

// A message as stderr shows it: its title, when it has one, before its text.
QString stderrLine(const QString& title, const QString& text)
{
    return title.trimmed().isEmpty() ? text : title.trimmed() + QStringLiteral(": ") + text;
}

QString answeredNo(const QString& text)
{
    return text + QStringLiteral(" (answered No)");
}

QString noneChosen(const QString& text, const QStringList& options)
{
    return text + QStringLiteral(" (") + options.join(QStringLiteral(" / ")) + QStringLiteral(": none chosen)");
}

template <class T> T takeFront(std::deque<T>& queue, T empty)
{
    if (queue.empty())
        return empty;
    T front = std::move(queue.front());
    queue.pop_front();
    return front;
}

} // namespace

void writeLineToStderr(const QString& line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    BrokenPipeHeldBack held;
    std::fflush(stderr); // what stdio holds comes first
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::write(STDERR_FILENO, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Closed, or nobody reads it any more: the message is lost, and the program goes on.
            held.writeFailed(n < 0 ? errno : 0);
            return;
        }
        written += n;
    }
}

Dialogs& dialogs()
{
    static StderrDialogs fallback;
    return installedDialogs ? *installedDialogs : fallback;
}

Dialogs* setDialogs(Dialogs* d)
{
    Dialogs* previous = installedDialogs;
    installedDialogs = d;
    return previous;
}

void StderrDialogs::message(const QString& title, const QString& text)
{
    writeLineToStderr(stderrLine(title, text));
}

bool StderrDialogs::question(const QString& title, const QString& text)
{
    writeLineToStderr(stderrLine(title, answeredNo(text)));
    return false;
}

QString StderrDialogs::openFile(const QString&, const QString&, const QString&)
{
    return QString();
}

void HeldStderrDialogs::message(const QString& title, const QString& text)
{
    held_ << stderrLine(title, text);
}

bool HeldStderrDialogs::question(const QString& title, const QString& text)
{
    held_ << stderrLine(title, answeredNo(text));
    return false;
}

void HeldStderrDialogs::writeHeld()
{
    if (held_.isEmpty())
        return;
    writeLineToStderr(std::exchange(held_, {}).join(QLatin1Char('\n')));
}

int StderrDialogs::choose(const QString& title, const QString& text, const QStringList& options)
{
    writeLineToStderr(stderrLine(title, noneChosen(text, options)));
    return -1;
}

int HeldStderrDialogs::choose(const QString& title, const QString& text, const QStringList& options)
{
    held_ << stderrLine(title, noneChosen(text, options));
    return -1;
}

QString Dialogs::saveFile(const QString&, const QString&, const QString&)
{
    return QString();
}

int Dialogs::choose(const QString&, const QString&, const QStringList&)
{
    return -1;
}

QString Dialogs::openFolder(const QString&, const QString&)
{
    return QString();
}

void ScriptedDialogs::message(const QString& title, const QString& text)
{
    shown.push_back({QStringLiteral("message"), title, text});
}

bool ScriptedDialogs::question(const QString& title, const QString& text)
{
    shown.push_back({QStringLiteral("question"), title, text});
    return takeFront(answers, false);
}

QString ScriptedDialogs::openFile(const QString& title, const QString& folder, const QString&)
{
    shown.push_back({QStringLiteral("openFile"), title, folder});
    return takeFront(files, QString());
}

QString ScriptedDialogs::saveFile(const QString& title, const QString& folder, const QString&)
{
    shown.push_back({QStringLiteral("saveFile"), title, folder});
    return takeFront(files, QString());
}

int ScriptedDialogs::choose(const QString& title, const QString& text, const QStringList&)
{
    shown.push_back({QStringLiteral("choose"), title, text});
    return takeFront(choices, -1);
}

QString ScriptedDialogs::openFolder(const QString& title, const QString& folder)
{
    shown.push_back({QStringLiteral("openFolder"), title, folder});
    return takeFront(files, QString());
}

} // namespace platform
