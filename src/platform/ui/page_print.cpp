#include "platform/ui/page_print.h"

#include "platform/language.h"
#include "platform/page_render.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>

#include <algorithm>
#include <optional>

#include <cups/cups.h>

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

// The smallest margins of the printer on the paper it is set to, in millimetres. None where its
// description gives an area that no paper meets: none at all (libcups then reads an empty area in
// the paper's corner), one reaching beyond the sheet, or one inverted; the settings' margins
// apply there, as for a printer that says nothing of its margins. Within the rounding of a named
// paper to its size in points, an area up to the edge counts as the edge.
QMarginsF minimumMarginsMm(const QPrinter& printer)
{
    constexpr double kRounding = 0.5;
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF m = layout.minimumMargins();
    const QSizeF sheet = layout.fullRect().size();
    const bool beyond = std::min({m.left(), m.top(), m.right(), m.bottom()}) < -kRounding;
    const bool empty = sheet.width() - m.left() - m.right() <= kRounding || sheet.height() - m.top() - m.bottom() <= kRounding;
    if (beyond || empty)
        return {};
    return {std::max(m.left(), 0.0), std::max(m.top(), 0.0), std::max(m.right(), 0.0), std::max(m.bottom(), 0.0)};
}

// The queue a printer of the print system stands for, and the instance of it ("Office/draft":
// the queue "Office" with the options the user keeps as "draft").
struct Destination {
    QByteArray queue;
    QByteArray instance;
};

Destination destinationOf(const QString& printerName)
{
    const qsizetype slash = printerName.indexOf(u'/');
    if (slash < 0)
        return {printerName.toUtf8(), {}};
    return {printerName.left(slash).toUtf8(), printerName.mid(slash + 1).toUtf8()};
}

// What the print queue says before a job is sent to it.
enum class QueueState { Ready, NotAccepting, Stopped, Unknown };

QueueState queueState(const Destination& destination)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, destination.queue.constData(),
                                         destination.instance.isEmpty() ? nullptr : destination.instance.constData());
    if (!dest)
        return QueueState::Unknown; // the scheduler does not know it: a job there goes nowhere
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const QueueState result = accepting && qstrcmp(accepting, "false") == 0              ? QueueState::NotAccepting
                              : state && QByteArray(state).toInt() == IPP_PSTATE_STOPPED ? QueueState::Stopped
                                                                                         : QueueState::Ready;
    cupsFreeDests(1, dest);
    return result;
}

QString notAccepting(const QString& printerName)
{
    return inProgramLanguage(QStringLiteral("Der Drucker \"%1\" nimmt keine Aufträge an; es wurde nichts gedruckt."),
                             QStringLiteral("The printer \"%1\" is not accepting jobs; nothing was printed."))
        .arg(printerName);
}

QString waitsStopped(const QString& printerName)
{
    return inProgramLanguage(QStringLiteral("Der Drucker \"%1\" ist angehalten: der Auftrag wartet in seiner Warteschlange, "
                                            "bis der Drucker wieder gestartet wird."),
                             QStringLiteral("The printer \"%1\" is stopped: the job waits in its queue until the printer "
                                            "is started again."))
        .arg(printerName);
}

// The reason a printer prints nothing: the pages reach into the border it cannot print.
QString intoBorder(const QString& printerName, const QMarginsF& border)
{
    const double widest = std::max({border.left(), border.top(), border.right(), border.bottom()});
    return inProgramLanguage(QStringLiteral("Der Drucker \"%1\" kann %2 mm am Rand des Blatts nicht bedrucken, die Seiten "
                                            "reichen aber dorthin; es wurde nichts gedruckt."),
                             QStringLiteral("The printer \"%1\" cannot print within %2 mm of the sheet's edge, but the "
                                            "pages reach there; nothing was printed."))
        .arg(printerName, QLocale().toString(widest, 'f', 1));
}

// Whether every page keeps off the border the printer cannot print (`border`, millimetres).
bool keepsOffBorder(const PageCanvas& canvas, const QMarginsF& border)
{
    // Rounding of the printer's margins to its own units.
    constexpr double kTolerance = 0.05;
    const QRectF printable = QRectF(QPointF(0, 0), canvas.paperSize())
                                 .marginsRemoved(border - QMarginsF(kTolerance, kTolerance, kTolerance, kTolerance));
    for (int i = 0; i < canvas.pageCount(); ++i) {
        const std::optional<QRectF> inked = inkedArea(canvas, i);
        if (inked
            && (inked->left() < printable.left() || inked->top() < printable.top() || inked->right() > printable.right()
                || inked->bottom() > printable.bottom()))
            return false;
    }
    return true;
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
    else if (const QMarginsF border = minimumMarginsMm(printer); !keepsOffBorder(canvas, border))
        reason = intoBorder(printer.printerName(), border);
    else if (!renderDocument(printer, canvas))
        reason = cannotPrint(printer.printerName());
    if (error)
        *error = reason;
    return reason.isEmpty();
}

QMarginsF printerMargins(const QString& printerName, const QSizeF& paper)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull() || !hasPaper(info, paper))
        return {};
    QPrinter printer(info, QPrinter::HighResolution);
    if (!takesPaper(printer, paper))
        return {};
    return minimumMarginsMm(printer);
}

bool printDocument(const PageCanvas& canvas, const QString& printerName, QString* error)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    // A queue that does not accept jobs drops the job without a word: it is asked first, for an
    // instance too. Never
    // another paper than the pages were composed on: a printer that lacks it prints nothing.
    const QueueState state = info.isNull() ? QueueState::Unknown : queueState(destinationOf(printerName));
    const QString reason = state == QueueState::Unknown          ? cannotPrint(printerName)
                           : state == QueueState::NotAccepting   ? notAccepting(printerName)
                           : !hasPaper(info, canvas.paperSize()) ? noPaper(printerName, canvas.paperSize())
                                                                 : QString();
    if (!reason.isEmpty()) {
        if (error)
            *error = reason;
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printDocument(canvas, printer, error))
        return false;
    // A stopped printer keeps the job until it is started again: the user is to know it waits.
    if (error && state == QueueState::Stopped)
        *error = waitsStopped(printerName);
    return true;
}

} // namespace platform
