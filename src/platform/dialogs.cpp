#include "platform/dialogs.h"

#include <cstdio>

namespace platform {

namespace {

Dialogs* installedDialogs = nullptr;

void writeToStderr(const QString& title, const QString& text)
{
    const QByteArray line = (title.trimmed().isEmpty() ? text : title.trimmed() + QStringLiteral(": ") + text).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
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
    writeToStderr(title, text);
}

bool StderrDialogs::question(const QString& title, const QString& text)
{
    writeToStderr(title, text + QStringLiteral(" (answered No)"));
    return false;
}

QString StderrDialogs::openFile(const QString&, const QString&, const QString&)
{
    return QString();
}

QString Dialogs::saveFile(const QString&, const QString&, const QString&)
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

} // namespace platform
