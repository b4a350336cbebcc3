#pragma once
// The printers of the machine and printing a page canvas on one of them. Every question to the
// print system goes through print_system.h: none waits longer than kPrintSystemWait.
#include "platform/page_canvas.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

namespace platform {

// The paper of a printer and the smallest margins (millimetres) it keeps on it: where it prints
// nothing. No margins where they are not known: a printer description without an area it
// prints, or with one larger than the paper or inverted, tells nothing of the printer.
struct PrinterPaper {
    // Its default paper, portrait; A4 for a printer not found.
    QSizeF paper{210, 297};
    QMarginsF margins;
};

// The printers as the printout lists them: every printer, and the one shown first (the default
// printer, else the first; empty when there is none) with its paper. answered is false, and the
// rest empty, when the print system did not answer in time.
struct PrinterChoice {
    bool answered = false;
    QStringList names;
    QString shown;
    PrinterPaper paper;
};
PrinterChoice printerChoice();

// The paper of the named printer; nullopt when the print system did not answer in time.
std::optional<PrinterPaper> printerPaper(const QString& printerName);

// The default printer (empty when there is none, or when the print system does not answer).
QString defaultPrinterName();
// The default paper of the printer in millimetres, portrait; A4 when there is no such printer.
QSizeF printerPaperSize(const QString& printerName);

// The smallest margins (millimetres) the named printer keeps on `paper` (millimetres, portrait):
// where it prints nothing. None for a printer not found, without that paper, or whose margins
// are not known (see PrinterPaper).
QMarginsF printerMargins(const QString& printerName, const QSizeF& paper);

// Prints every page, first to last, on the named printer (a queue, or an instance of one:
// "Office/draft") without a dialog: 1:1 from the paper's corner on the paper the pages were
// composed on, with the smallest margins the printer allows, collated, single-sided, in colour.
// False, with the reason for the user in `error`, when the printer cannot print, is not known to
// the print system, does not accept jobs, has not that paper or cannot print where the pages
// reach (its margins are wider than theirs), or when the print system does not answer; nothing
// is printed then, except where the print system stopped answering while the job was handed
// over (the text says so). True with a notice in `error` when the job was queued at a stopped
// printer, where it waits; true and no text when it was sent.
bool printDocument(const PageCanvas& canvas, const QString& printerName, QString* error = nullptr);
// The same on a printer already chosen (also one writing to a file), the queue not asked. A
// printer of the print system that writes no file hands the job over on the calling thread.
bool printDocument(const PageCanvas& canvas, QPrinter& printer, QString* error = nullptr);

} // namespace platform
