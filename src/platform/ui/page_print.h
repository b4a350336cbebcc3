#pragma once
// The printers of the machine and printing a page canvas on one of them.
#include "platform/page_canvas.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace platform {

// The installed printers and the default one (empty when there is none).
QStringList printerNames();
QString defaultPrinterName();
// The default paper of the printer in millimetres, portrait; A4 when there is no such printer.
QSizeF printerPaperSize(const QString& printerName);

// Prints every page, first to last, on the named printer without a dialog: 1:1 from the
// paper's corner, collated, single-sided, in colour. False when the printer cannot print.
bool printDocument(const PageCanvas& canvas, const QString& printerName);

} // namespace platform
