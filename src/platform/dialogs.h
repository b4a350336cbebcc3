#pragma once
// The one seam through which the program asks or tells the user something. The program
// installs Qt dialogs, Datrano without a display writes to stderr, tests script the answers.
#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace platform {

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A plain message box with an OK button.
    virtual void message(const QString& title, const QString& text) = 0;
    // A confirmation with Yes and No; true for Yes.
    virtual bool question(const QString& title, const QString& text) = 0;
    // An open-file dialog; empty when cancelled.
    virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
    // A save-file dialog; empty when cancelled (and where no dialog can be shown).
    virtual QString saveFile(const QString& title, const QString& folder, const QString& filter);
    // A message with one button per option, the first the default and the last the one Escape
    // presses; the index of the option chosen, -1 when none was (and where no box can be shown).
    virtual int choose(const QString& title, const QString& text, const QStringList& options);
    // A dialog that picks an existing folder; empty when cancelled (and where none can be shown).
    virtual QString openFolder(const QString& title, const QString& folder);
};

// The installed seam; a stderr writer until something else is installed.
Dialogs& dialogs();
// Installs `d` (not owned; nullptr restores the default) and returns the previous one.
Dialogs* setDialogs(Dialogs* d);

// Writes `line` and a line break to stderr. A line that cannot be written (stderr closed, or a
// pipe whose reader has gone) is lost; it never ends the program.
void writeLineToStderr(const QString& line);

// Writes messages to stderr and answers questions with No, choices with none; used without a
// display.
class StderrDialogs : public Dialogs {
public:
    void message(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    int choose(const QString& title, const QString& text, const QStringList& options) override;
};

// Writes to stderr as StderrDialogs does, but only when told to: what is shown meanwhile is kept,
// in order. For a program whose message must not keep it waiting, with its files open, for a
// reader who does not read.
class HeldStderrDialogs : public StderrDialogs {
public:
    void message(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    int choose(const QString& title, const QString& text, const QStringList& options) override;
    // Writes what was kept, and keeps nothing more.
    void writeHeld();

private:
    QStringList held_;
};

// For tests: records everything shown and answers from queues (No / empty when a queue is empty).
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind; // "message", "question", "choose", "openFile", "saveFile" or "openFolder"
        QString title;
        QString text; // the folder a file dialog starts in
    };
    std::vector<Shown> shown;
    std::deque<bool> answers;
    std::deque<QString> files;
    std::deque<int> choices;

    void message(const QString& title, const QString& text) override;
    bool question(const QString& title, const QString& text) override;
    QString openFile(const QString& title, const QString& folder, const QString& filter) override;
    // Answered from `files` as well; recorded as "saveFile".
    QString saveFile(const QString& title, const QString& folder, const QString& filter) override;
    // Answered from `choices` (-1 when empty); the text recorded is the text shown.
    int choose(const QString& title, const QString& text, const QStringList& options) override;
    // Answered from `files` as well.
    QString openFolder(const QString& title, const QString& folder) override;
};

// Installs a seam for the lifetime of the guard and restores the previous one.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& d)
        : previous_(setDialogs(&d))
    {
    }
    ~ScopedDialogs() { setDialogs(previous_); }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* previous_;
};

} // namespace platform
