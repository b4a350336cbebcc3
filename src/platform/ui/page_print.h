#pragma once
// The printers of the machine and printing a page canvas on one of them.
#include "platform/page_canvas.h"

#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPrinter;

namespace platform {

// The installed printers and the default one (empty when there is none).
QStringList printerNames();
QString defaultPrinterName();
// The default paper of the printer in millimetres, portrait; A4 when there is no such printer.
QSizeF printerPaperSize(const QString& printerName);

// The smallest margins (millimetres) the named printer keeps on `paper` (millimetres, portrait):
// where it prints nothing. None for a printer not found or without that paper, and where they are
// not known: a printer description without an area the printer prints, or with one larger than
// the paper or inverted, tells nothing of the printer.
QMarginsF printerMargins(const QString& printerName, const QSizeF& paper);

// Prints every page, first to last, on the named printer (a queue, or an instance of one:
// "Office/draft") without a dialog: 1:1 from the paper's corner on the paper the pages were
// composed on, with the smallest margins the printer allows, collated, single-sided, in colour.
// False, with the reason for the user in `error`, when the printer cannot print, is not known to
// the scheduler, does not accept jobs, has not that paper or cannot print where the pages reach
// (its margins are wider than theirs); nothing is printed then. True with a notice in `error` when the job
// was queued at a stopped printer, where it waits; true and no text when it was sent.
bool printDocument(const PageCanvas& canvas, const QString& printerName, QString* error = nullptr);
// The same on a printer already chosen (also one writing to a file), the queue not asked.
bool printDocument(const PageCanvas& canvas, QPrinter& printer, QString* error = nullptr);

} // namespace platform
