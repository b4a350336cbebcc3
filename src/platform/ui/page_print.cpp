#include "platform/ui/page_print.h"

#include "platform/language.h"
#include "platform/page_render.h"

#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace platform {

QStringList printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

QSizeF printerPaperSize(const QString& printerName)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    QPageSize size = info.isNull() ? QPageSize() : info.defaultPageSize();
    if (!size.isValid())
        size = QPageSize(QPageSize::A4);
    QSizeF mm = size.size(QPageSize::Millimeter);
    if (mm.width() > mm.height())
        mm.transpose();
    return mm;
}

namespace {

// Whether the printer has `paper` (millimetres, portrait) among its papers or takes any size.
bool hasPaper(const QPrinterInfo& info, const QSizeF& paper)
{
    if (info.supportsCustomPageSizes())
        return true;
    const QList<QPageSize> sizes = info.supportedPageSizes();
    return std::any_of(sizes.begin(), sizes.end(),
                       [&](const QPageSize& s) { return samePaper(s.size(QPageSize::Millimeter), paper); });
}

// The reason a printer prints nothing: it has not the paper the pages are on.
QString noPaper(const QString& printerName, const QSizeF& paper)
{
    return inProgramLanguage(QStringLiteral("Der Drucker \"%1\" hat kein Papier im Format %2; es wurde nichts gedruckt."),
                             QStringLiteral("The printer \"%1\" has no paper of the size %2; nothing was printed."))
        .arg(printerName, paperName(paper));
}

QString cannotPrint(const QString& printerName)
{
    return inProgramLanguage(QStringLiteral("Der Drucker \"%1\" kann nicht drucken."),
                             QStringLiteral("The printer \"%1\" cannot print."))
        .arg(printerName);
}

} // namespace

bool printDocument(const PageCanvas& canvas, QPrinter& printer, QString* error)
{
    printer.setFullPage(true);
    printer.setCollateCopies(true);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setColorMode(QPrinter::Color);
    QString reason;
    if (!takesPaper(printer, canvas.paperSize()))
        reason = noPaper(printer.printerName(), canvas.paperSize());
    else if (!renderDocument(printer, canvas))
        reason = cannotPrint(printer.printerName());
    if (error)
        *error = reason;
    return reason.isEmpty();
}

bool printDocument(const PageCanvas& canvas, const QString& printerName, QString* error)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    // Never another paper than the pages were composed on: a printer that lacks it prints nothing.
    const QString reason = info.isNull()                         ? cannotPrint(printerName)
                           : !hasPaper(info, canvas.paperSize()) ? noPaper(printerName, canvas.paperSize())
                                                                 : QString();
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    return printDocument(canvas, printer, error);
}

} // namespace platform
