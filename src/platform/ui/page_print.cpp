#include "platform/ui/page_print.h"

#include "platform/language.h"
#include "platform/page_render.h"
#include "platform/ui/print_system.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <QTemporaryFile>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include <cups/cups.h>

namespace platform {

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

// The smallest margins of the printer on `paper`; none where it has not that paper.
QMarginsF marginsOn(const QPrinterInfo& info, const QSizeF& paper)
{
    if (info.isNull() || !hasPaper(info, paper))
        return {};
    QPrinter printer(info, QPrinter::HighResolution);
    if (!takesPaper(printer, paper))
        return {};
    return minimumMarginsMm(printer);
}

PrinterPaper paperOf(const QPrinterInfo& info)
{
    PrinterPaper result;
    if (info.isNull())
        return result;
    QPageSize size = info.defaultPageSize();
    if (!size.isValid())
        size = QPageSize(QPageSize::A4);
    result.paper = size.size(QPageSize::Millimeter);
    if (result.paper.width() > result.paper.height())
        result.paper.transpose();
    result.margins = marginsOn(info, result.paper);
    return result;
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

QString noAnswer()
{
    return inProgramLanguage(QStringLiteral("Das Drucksystem antwortet nicht; es wurde nichts gedruckt."),
                             QStringLiteral("The print system does not answer; nothing was printed."));
}

QString noAnswerWhileSent(const QString& printerName)
{
    return inProgramLanguage(QStringLiteral("Das Drucksystem antwortet nicht: ob der Auftrag den Drucker \"%1\" erreicht, "
                                            "ist nicht bekannt."),
                             QStringLiteral("The print system does not answer: it is not known whether the job reaches "
                                            "the printer \"%1\"."))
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

// What the print system says of a printer before a job is made for it, and the printer set up
// for the job where it may get one.
struct PrintQueue {
    bool found = false;
    QueueState state = QueueState::Unknown;
    bool hasPaper = false;
    std::shared_ptr<QPrinter> printer;
};

// A file that is removed when the last one holding it lets go.
struct JobFile {
    explicit JobFile(QString file)
        : path(std::move(file))
    {
    }
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;
    ~JobFile() { QFile::remove(path); }
    const QString path;
};

} // namespace

PrinterChoice printerChoice()
{
    return askPrintSystem<PrinterChoice>([] {
               PrinterChoice choice;
               choice.answered = true;
               choice.names = QPrinterInfo::availablePrinterNames();
               const QString preferred = QPrinterInfo::defaultPrinterName();
               choice.shown = choice.names.contains(preferred) ? preferred : choice.names.value(0);
               if (!choice.shown.isEmpty())
                   choice.paper = paperOf(QPrinterInfo::printerInfo(choice.shown));
               return choice;
           })
        .value_or(PrinterChoice());
}

std::optional<PrinterPaper> printerPaper(const QString& printerName)
{
    return askPrintSystem<PrinterPaper>([printerName] { return paperOf(QPrinterInfo::printerInfo(printerName)); });
}

QString defaultPrinterName()
{
    return askPrintSystem<QString>([] { return QPrinterInfo::defaultPrinterName(); }).value_or(QString());
}

QSizeF printerPaperSize(const QString& printerName)
{
    return printerPaper(printerName).value_or(PrinterPaper()).paper;
}

QMarginsF printerMargins(const QString& printerName, const QSizeF& paper)
{
    return askPrintSystem<QMarginsF>([printerName, paper] { return marginsOn(QPrinterInfo::printerInfo(printerName), paper); })
        .value_or(QMarginsF());
}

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

bool printDocument(const PageCanvas& canvas, const QString& printerName, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return false;
    };
    // A queue that does not accept jobs drops the job without a word: it is asked first, for the
    // instance too. Never another paper than the pages were composed on: a printer that lacks it
    // prints nothing.
    const Destination destination = destinationOf(printerName);
    const std::optional<PrintQueue> asked = askPrintSystem<PrintQueue>([printerName, destination, paper = canvas.paperSize()] {
        PrintQueue queue;
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        if (info.isNull())
            return queue;
        queue.found = true;
        queue.state = queueState(destination);
        queue.hasPaper = hasPaper(info, paper);
        if (queue.state != QueueState::Unknown && queue.state != QueueState::NotAccepting && queue.hasPaper)
            queue.printer = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
        return queue;
    });
    if (!asked)
        return fail(noAnswer());
    if (!asked->found || asked->state == QueueState::Unknown)
        return fail(cannotPrint(printerName));
    if (asked->state == QueueState::NotAccepting)
        return fail(notAccepting(printerName));
    if (!asked->hasPaper)
        return fail(noPaper(printerName, canvas.paperSize()));

    // The printer's own engine writes the job into a file here; the print system is handed the
    // file after, as the engine would hand it over itself.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/vantiko-druck-XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return fail(cannotPrint(printerName));
    const auto job = std::make_shared<JobFile>(file.fileName());
    file.close();
    QPrinter& printer = *asked->printer;
    printer.setOutputFileName(job->path);
    if (!printDocument(canvas, printer, error))
        return false;
    PrintSystemAnswer handedOver = PrintSystemAnswer::Answered;
    const std::optional<int> jobId = askPrintSystem<int>(
        [job, queue = destination.queue, title = printer.docName().toLocal8Bit(),
         media = printer.pageLayout().pageSize().key().toLocal8Bit()] {
            cups_option_t* options = nullptr;
            int count = cupsAddOption("media", media.constData(), 0, &options);
            count = cupsAddOption("sides", "one-sided", count, &options);
            const int id = cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.constData(), QFile::encodeName(job->path).constData(),
                                          title.constData(), count, options);
            cupsFreeOptions(count, options);
            return id;
        },
        &handedOver);
    if (!jobId)
        return fail(handedOver == PrintSystemAnswer::Pending ? noAnswerWhileSent(printerName) : noAnswer());
    if (*jobId == 0)
        return fail(cannotPrint(printerName));
    // A stopped printer keeps the job until it is started again: the user is to know it waits.
    if (error)
        *error = asked->state == QueueState::Stopped ? waitsStopped(printerName) : QString();
    return true;
}

} // namespace platform
