#pragma once
// The printers of the machine and printing a page canvas on one of them.
#include "platform/page_canvas.h"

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

// Prints every page, first to last, on the named printer without a dialog: 1:1 from the
// paper's corner on the paper the pages were composed on, with the smallest margins the printer
// allows, collated, single-sided, in colour. False, with the reason for the user in `error`,
// when the printer cannot print or has not that paper; nothing is printed then.
bool printDocument(const PageCanvas& canvas, const QString& printerName, QString* error = nullptr);
// The same on a printer already chosen (also one writing to a file).
bool printDocument(const PageCanvas& canvas, QPrinter& printer, QString* error = nullptr);

} // namespace platform
