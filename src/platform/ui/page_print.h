#pragma once
// The printers of the machine and printing a page canvas on one of them. The questions to the
// print system below use libcups alone and wait for its answer: they are asked on the print
// system's thread (print_system.h), never on the GUI thread.
#include "platform/page_canvas.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QObject;
class QPrinter;

namespace platform {

class PrintSystemCall;

// The paper of a printer and the smallest margins (millimetres) it keeps on it: where it prints
// nothing. No margins where they are not known: a printer description without an area it
// prints, or with one larger than the paper or inverted or empty in either direction, tells
// nothing of the printer.
struct PrinterPaper {
    // Its default paper, portrait, as the printer has it (a paper of a standard name at that
    // standard's size); A4 for a printer not found.
    QSizeF paper{210, 297};
    QMarginsF margins;
};

// The printers as the printout lists them: every printer, and the one shown first (the default
// printer, else the first; empty when there is none) with its paper.
struct PrinterChoice {
    QStringList names;
    QString shown;
    PrinterPaper paper;
};
// A question to the print system (see above).
PrinterChoice printerChoice();

// The paper of the named printer. A question to the print system (see above).
PrinterPaper printerPaper(const QString& printerName);

// The smallest margins (millimetres) the named printer keeps on `paper` (millimetres, portrait):
// where it prints nothing. None for a printer not found, without that paper, or whose margins
// are not known (see PrinterPaper). A question to the print system (see above).
QMarginsF printerMargins(const QString& printerName, const QSizeF& paper);

// Prints every page, first to last, on the named printer (a queue, or an instance of one:
// "Office/draft") without a dialog and without the calling thread waiting for the print system:
// 1:1 from the paper's corner on the paper the pages were composed on, with the smallest margins
// the printer allows, single-sided, in colour. The pages are written into a file here; the
// queue is asked, and the file handed over, on the print system's thread.
//
// `done` runs once in `context`'s event loop: sent, with a notice or none (the job was queued at a
// stopped printer, where it waits); or not sent, with the reason for the user: the printer
// cannot print, is not known to the print system, does not accept jobs, has not that paper or
// cannot print where the pages reach (its margins are wider than theirs), or the print system did
// not answer within printSystemPatience() (the text then tells whether the job may still reach the
// printer). Giving up the call returned (the user cancelling) stops what has not begun, a job
// handed over meanwhile is cancelled at the print system, and `done` does not run.
std::shared_ptr<PrintSystemCall> printDocument(const PageCanvas& canvas, const QString& printerName, QObject* context,
                                               std::function<void(bool sent, const QString& text)> done);

// Prints on a printer already chosen (also one writing to a file), the queue not asked. A printer
// of the print system that writes no file hands the job over on the calling thread.
bool printDocument(const PageCanvas& canvas, QPrinter& printer, QString* error = nullptr);

} // namespace platform
