#pragma once
// The print system's destinations (its queues, and the instances of them a user keeps) as libcups
// tells of them, and a job handed to one. Every question here is asked on a connection of its own
// to the scheduler, and waits for the print system: it runs on the print system's thread
// (print_system.h), never on the GUI thread. A connection is shut once its question is stopped
// before its point of no return or given up, which ends what it waits for: a question the asker no
// longer waits for does not hold the questions after it.
#include "platform/paper.h"

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace platform {

class PrintSystemCall;

// The printers as the printout lists them: every printer, and the one shown first (the default
// printer, else the first; empty when there is none) with its paper (printerPaper).
struct PrinterChoice {
    QStringList names;
    QString shown;
    PrinterPaper paper;
};
// The printers; none when the question stops before the print system has answered.
PrinterChoice printerChoice(PrintSystemCall* call = nullptr);

// The paper of the named printer (a queue, or an instance of one: "Office/draft") and the
// printer's margins on it: the paper the user's settings for it name (PrintDestination::
// paperSetByUser), where the printer has it, else the queue's default paper. A4 and no margins for
// a printer not found, or when the question stops first.
PrinterPaper printerPaper(const QString& printerName, PrintSystemCall* call = nullptr);

// A destination asked for before a job is handed to it.
class PrintDestination {
public:
    // Asks the print system for the named printer (a queue or an instance of one) and what it
    // supports; stops where it can when `call` is stopped or given up.
    PrintDestination(const QString& printerName, PrintSystemCall& call);
    ~PrintDestination();
    PrintDestination(const PrintDestination&) = delete;
    PrintDestination& operator=(const PrintDestination&) = delete;

    // Whether the scheduler knows it (a job for one it does not know goes nowhere), and told what
    // it supports.
    bool known() const;
    // Whether its queue takes jobs; a queue that does not drops a job without a word.
    bool accepting() const;
    // Whether its queue is stopped: a job waits there until it is started again.
    bool halted() const;
    // The printer's paper that is `paper` (millimetres, portrait), with the printer's margins on
    // it; none where it has no such paper (one a millimetre wider is another paper).
    std::optional<PrinterPaper> paper(const QSizeF& paper) const;
    // The paper the user's settings for the destination name (its options in the server's and the
    // user's lpoptions, for the queue and the instance: media, PageSize, PageRegion), where they
    // name one; the queue's own default paper is none of them.
    std::optional<QSizeF> paperSetByUser() const;

    // What became of a job handed over.
    enum class Handed {
        // The scheduler has the whole job: it prints.
        Whole,
        // Stopped before the scheduler had the whole document: it has no job.
        Stopped,
        // The scheduler refused it, or the connection failed before it had the whole document:
        // it has no job.
        Failed,
        // Given up (or the connection lost) after the whole document went: the scheduler may
        // have the job.
        NotKnown,
    };
    // Hands `document` (a PDF) over as one job on `paper` (the printer's, as paper() gives it),
    // with the options the user's settings keep for the destination (the server's lpoptions and
    // the user's for the queue, then the instance's, each over the ones before; the scheduler
    // applies the queue's own defaults to what they do not say) but for the paper, which is the
    // pages'. The job is made with its document in one request whose length is stated: the
    // scheduler has no job until it has the whole document. Stopping `call` stops what it can until
    // the last of the document goes (its point of no return, commit); from there only giving it up
    // ends the wait for the answer.
    Handed hand(const QByteArray& document, const QSizeF& paper, PrintSystemCall& call);

private:
    struct Asked;
    std::unique_ptr<Asked> asked_;
};

} // namespace platform
