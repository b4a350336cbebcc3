#pragma once
// A job printed on a printer of the print system, as the printout prints it: the pages are written
// as PDF into memory here, by a writer that does not talk to the print system (nothing of the job
// is written to a file, so nothing of it outlives the program, however it ends); the queue is asked
// and the job handed over on the print system's thread, where it can be stopped until the last of
// it has gone. What became of it is told in the user's words.
#include "platform/page_canvas.h"

#include <QByteArray>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace platform {

class PrintSystemCall;

// What became of a job, as the user is told it.
struct PrintOutcome {
    enum Kind {
        // The print system has the job; `text` is a notice, or empty where there is nothing to say.
        Sent,
        // Nothing reaches the printer, or it is not known whether it does: `text` says which, and why.
        NotSent,
        // Cancelled before the print system had the whole job: nothing reaches the printer, and
        // nothing is to be said.
        Cancelled,
    };
    Kind kind = NotSent;
    QString text;
};

// Prints every page, first to last, on the named printer (a queue, or an instance of one:
// "Office/draft") without a dialog and without the calling thread waiting for the print system:
// 1:1 from the paper's corner on the paper the pages were composed on, with the options the user
// keeps for the printer (copies, sides, pages per sheet and the rest, as lp hands them) but for the
// paper.
//
// `done` runs once in `context`'s event loop: sent, with a notice or none (the job waits at a
// stopped printer; it had gone whole when it was cancelled); or not sent, with the reason for the
// user: the printer cannot print, is not known to the print system, does not accept jobs, has not
// that paper, is set to another paper than the pages' by the user's settings, or cannot print where
// the pages reach (its margins are wider than theirs); or the print system did not answer within
// printSystemPatience() (the text then tells whether the job may still reach the printer).
// Stopping the call returned (the user cancelling) stops the job where it can: one the print system
// does not have whole yet never reaches the printer (Cancelled), one it has whole prints, and the
// text says so. Giving the call up stops it as well, and `done` does not run.
std::shared_ptr<PrintSystemCall> printDocument(const PageCanvas& canvas, const QString& printerName, QObject* context,
                                               std::function<void(const PrintOutcome&)> done);

// The hand-over itself, as printDocument has it done on the print system's thread: `document` (the
// pages as PDF, on `paper`, inking `inked`) to the named printer, the queue asked first. It waits
// for the print system, so it never runs on the GUI thread; it asks on connections of its own, so
// that several may run at once.
struct HandOver {
    enum Outcome {
        Sent,
        // Given up once the whole job had gone: the print system may have it.
        NotKnown,
        NotAccepting,
        NoPaper,
        // The user's settings for the printer name another paper than the pages'.
        PaperSetOtherwise,
        IntoBorder,
        // Stopped before the print system had the whole job: it has nothing of it.
        Stopped,
        Failed,
    };
    Outcome outcome = Failed;
    // Sent to a stopped queue: the job waits there.
    bool halted = false;
    // Sent though stopped meanwhile: the job had gone whole.
    bool afterStop = false;
    // The printer's border, where the pages reach into it.
    QMarginsF border;
    // The paper the user's settings name, where it is not the pages'.
    QSizeF setPaper;
};
HandOver handOver(const QString& printerName, const QSizeF& paper, const std::optional<QRectF>& inked,
                  const QByteArray& document, PrintSystemCall& call);

} // namespace platform
