#include "platform/ui/page_print.h"

#include "platform/language.h"
#include "platform/page_render.h"
#include "platform/ui/print_system.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QObject>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>
#include <QRectF>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include <cups/cups.h>
#include <cups/pwg.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Within the rounding of a paper's size to the print system's units, an area up to the edge
// counts as the edge.
constexpr double kRounding = 0.5;

// The smallest margins `margins` of a printer on `sheet` (millimetres), as far as they tell of the
// printer. None where its description gives an area that no paper meets: none at all (libcups then
// reads an empty area in the paper's corner), one reaching beyond the sheet, or one inverted or
// empty across or down the sheet; the settings' margins apply there, as for a printer that says
// nothing of its margins.
QMarginsF knownMargins(const QSizeF& sheet, const QMarginsF& m)
{
    const bool beyond = std::min({m.left(), m.top(), m.right(), m.bottom()}) < -kRounding;
    const bool empty = sheet.width() - m.left() - m.right() <= kRounding || sheet.height() - m.top() - m.bottom() <= kRounding;
    if (beyond || empty)
        return {};
    return {std::max(m.left(), 0.0), std::max(m.top(), 0.0), std::max(m.right(), 0.0), std::max(m.bottom(), 0.0)};
}

// The smallest margins of a printer already set up, on the paper it is set to.
QMarginsF minimumMarginsMm(const QPrinter& printer)
{
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return knownMargins(layout.fullRect().size(), layout.minimumMargins());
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

QString nameOf(const cups_dest_t& dest)
{
    QString name = QString::fromUtf8(dest.name);
    if (dest.instance)
        name += u'/' + QString::fromUtf8(dest.instance);
    return name;
}

// A destination the print system knows, asked for by name; none for one it does not know.
class NamedDest {
public:
    explicit NamedDest(const Destination& d)
        : dest_(cupsGetNamedDest(CUPS_HTTP_DEFAULT, d.queue.constData(),
                                 d.instance.isEmpty() ? nullptr : d.instance.constData()))
    {
    }
    ~NamedDest()
    {
        if (dest_)
            cupsFreeDests(1, dest_);
    }
    NamedDest(const NamedDest&) = delete;
    NamedDest& operator=(const NamedDest&) = delete;
    cups_dest_t* get() const { return dest_; }

private:
    cups_dest_t* dest_;
};

// What the print system says a destination supports (its papers among it); none when it says
// nothing.
class DestInfo {
public:
    explicit DestInfo(cups_dest_t* dest)
        : info_(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest))
    {
    }
    ~DestInfo()
    {
        if (info_)
            cupsFreeDestInfo(info_);
    }
    DestInfo(const DestInfo&) = delete;
    DestInfo& operator=(const DestInfo&) = delete;
    cups_dinfo_t* get() const { return info_; }

private:
    cups_dinfo_t* info_;
};

// A paper of the print system (hundredths of millimetres) and the printer's margins on it, in
// millimetres, portrait. A paper of a standard name is that standard's own size (the print system
// gives it as its description has it, A4 to a point: 209.9 x 297.04 mm).
PrinterPaper paperOf(const cups_size_t& size)
{
    QSizeF sheet(size.width / 100.0, size.length / 100.0);
    QMarginsF margins(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0);
    if (sheet.width() > sheet.height()) {
        // A paper fed long edge first: its sides as the portrait sheet has them.
        sheet.transpose();
        margins = QMarginsF(margins.bottom(), margins.left(), margins.top(), margins.right());
    }
    PrinterPaper result{sheet, knownMargins(sheet, margins)};
    if (const pwg_media_t* named = pwgMediaForPWG(size.media)) {
        const QSizeF standard(std::min(named->width, named->length) / 100.0, std::max(named->width, named->length) / 100.0);
        if (samePaper(standard, sheet))
            result.paper = standard;
    }
    return result;
}

// The printer's paper that is `paper` (millimetres, portrait), up to the rounding of a named size.
std::optional<cups_size_t> mediaFor(cups_dest_t* dest, cups_dinfo_t* info, const QSizeF& paper)
{
    cups_size_t size{};
    if (!cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, dest, info, qRound(paper.width() * 100), qRound(paper.height() * 100),
                                CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return std::nullopt;
    // The print system offers the nearest of its papers: one a millimetre wider is another paper.
    if (!samePaper(paperOf(size).paper, paper))
        return std::nullopt;
    return size;
}

// The default paper of a destination; A4 and no margins where the print system says none.
PrinterPaper defaultPaperOf(cups_dest_t* dest)
{
    const DestInfo info(dest);
    cups_size_t size{};
    if (!info.get() || !cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest, info.get(), CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return {};
    return paperOf(size);
}

// What the print queue says before a job is sent to it.
enum class QueueState { Ready, NotAccepting, Stopped };

QueueState queueState(const cups_dest_t& dest)
{
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest.num_options, dest.options);
    const char* state = cupsGetOption("printer-state", dest.num_options, dest.options);
    return accepting && qstrcmp(accepting, "false") == 0              ? QueueState::NotAccepting
           : state && QByteArray(state).toInt() == IPP_PSTATE_STOPPED ? QueueState::Stopped
                                                                      : QueueState::Ready;
}

// Whether what the pages ink (`inked`, millimetres from the paper's corner) keeps off the border
// the printer cannot print (`border`) on `paper`.
bool keepsOffBorder(const std::optional<QRectF>& inked, const QSizeF& paper, const QMarginsF& border)
{
    // Rounding of the printer's margins to its own units.
    constexpr double kTolerance = 0.05;
    const QRectF printable =
        QRectF(QPointF(0, 0), paper).marginsRemoved(border - QMarginsF(kTolerance, kTolerance, kTolerance, kTolerance));
    return !inked
           || (inked->left() >= printable.left() && inked->top() >= printable.top() && inked->right() <= printable.right()
               && inked->bottom() <= printable.bottom());
}

// What every page inks, in millimetres from the paper's corner; none for blank pages.
std::optional<QRectF> inkedPages(const PageCanvas& canvas)
{
    std::optional<QRectF> all;
    for (int i = 0; i < canvas.pageCount(); ++i)
        if (const std::optional<QRectF> inked = inkedArea(canvas, i))
            all = all ? all->united(*inked) : *inked;
    return all;
}

// The reason a printer prints nothing: it has not the paper the pages are on.
QString noPaper(const QString& printerName, const QSizeF& paper)
{
    return inProgramLanguage(QStringLiteral("Der Drucker \"%1\" hat kein Papier im Format %2; es wurde nichts gedruckt."),
                             QStringLiteral("The printer \"%1\" has no paper of the size %2; nothing was printed."))
        .arg(printerName, paperName(paper));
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

QString cannotPrint(const QString& printerName)
{
    return inProgramLanguage(QStringLiteral("Der Drucker \"%1\" kann nicht drucken."),
                             QStringLiteral("The printer \"%1\" cannot print."))
        .arg(printerName);
}

// A file that is removed when the last one holding it lets go (on the print system's thread too:
// no Qt there).
struct JobFile {
    explicit JobFile(QByteArray file)
        : path(std::move(file))
    {
    }
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;
    ~JobFile() { ::unlink(path.constData()); }
    const QByteArray path;
};

// What became of a job on the print system's thread.
struct JobAnswer {
    enum Outcome { Sent, NotKnown, NotAccepting, NoPaper, IntoBorder, Failed };
    Outcome outcome = Failed;
    bool stopped = false;
    QMarginsF border;
};

// Hands the job's file to the destination whose paper `media` is; the job's number, 0 when it did
// not get there. With the destination and what it supports already asked, as cupsPrintFile2 would
// ask them again: on a slow network each question counts.
int sendFile(cups_dest_t* dest, cups_dinfo_t* info, const char* media, const JobFile& file)
{
    const int fd = ::open(file.path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    cups_option_t* options = nullptr;
    int count = cupsAddOption("media", media, 0, &options);
    count = cupsAddOption("sides", "one-sided", count, &options);
    int id = 0;
    const ipp_status_t created = cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest, info, &id, "", count, options);
    cupsFreeOptions(count, options);
    bool sent = created <= IPP_STATUS_OK_EVENTS_COMPLETE && id > 0
                && cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, id, "", CUPS_FORMAT_PDF, 0, nullptr, 1)
                       == HTTP_STATUS_CONTINUE;
    if (sent) {
        char buffer[65536];
        ssize_t read = 0;
        while (sent && (read = ::read(fd, buffer, sizeof(buffer))) > 0)
            sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, buffer, std::size_t(read)) == HTTP_STATUS_CONTINUE;
        sent = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info) <= IPP_STATUS_OK_EVENTS_COMPLETE && sent && read == 0;
    }
    ::close(fd);
    if (!sent && id > 0)
        cupsCancelJob2(CUPS_HTTP_DEFAULT, dest->name, id, 0);
    return sent ? id : 0;
}

// Asks the queue and hands the file over: a queue that does not accept jobs drops a job without a
// word, so it is asked first, for the instance too; never another paper than the pages were
// composed on, and never pages reaching into the printer's border.
JobAnswer handOver(const Destination& destination, const QSizeF& paper, const std::optional<QRectF>& inked,
                   const JobFile& file, PrintSystemCall& call)
{
    JobAnswer answer;
    const NamedDest dest(destination);
    if (!dest.get()) {
        answer.outcome = JobAnswer::NotKnown; // the scheduler does not know it: a job there goes nowhere
        return answer;
    }
    const QueueState state = queueState(*dest.get());
    if (state == QueueState::NotAccepting) {
        answer.outcome = JobAnswer::NotAccepting;
        return answer;
    }
    const DestInfo info(dest.get());
    const std::optional<cups_size_t> media = info.get() ? mediaFor(dest.get(), info.get(), paper) : std::nullopt;
    if (!media) {
        answer.outcome = JobAnswer::NoPaper;
        return answer;
    }
    answer.border = paperOf(*media).margins;
    if (!keepsOffBorder(inked, paper, answer.border)) {
        answer.outcome = JobAnswer::IntoBorder;
        return answer;
    }
    if (!call.commit())
        return answer; // given up: nothing sent
    const int id = sendFile(dest.get(), info.get(), media->media, file);
    // Given up while it was handed over: the job that got there is taken back.
    if (id > 0 && call.givenUp())
        cupsCancelJob2(CUPS_HTTP_DEFAULT, destination.queue.constData(), id, 0);
    answer.outcome = id > 0 ? JobAnswer::Sent : JobAnswer::Failed;
    answer.stopped = state == QueueState::Stopped;
    return answer;
}

// The user's text for what became of a job (empty: sent, nothing to say).
QString toldOf(const JobAnswer& answer, const QString& printerName, const QSizeF& paper)
{
    switch (answer.outcome) {
    case JobAnswer::Sent:
        // A stopped printer keeps the job until it is started again: the user is to know it waits.
        return answer.stopped ? waitsStopped(printerName) : QString();
    case JobAnswer::NotAccepting: return notAccepting(printerName);
    case JobAnswer::NoPaper: return noPaper(printerName, paper);
    case JobAnswer::IntoBorder: return intoBorder(printerName, answer.border);
    case JobAnswer::NotKnown:
    case JobAnswer::Failed: break;
    }
    return cannotPrint(printerName);
}

} // namespace

PrinterChoice printerChoice()
{
    PrinterChoice choice;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cups_dest_t* shown = count > 0 ? &dests[0] : nullptr;
    for (int i = 0; i < count; ++i) {
        choice.names << nameOf(dests[i]);
        if (dests[i].is_default && !shown->is_default)
            shown = &dests[i];
    }
    if (shown) {
        choice.shown = nameOf(*shown);
        choice.paper = defaultPaperOf(shown);
    }
    cupsFreeDests(count, dests);
    return choice;
}

PrinterPaper printerPaper(const QString& printerName)
{
    const NamedDest dest(destinationOf(printerName));
    return dest.get() ? defaultPaperOf(dest.get()) : PrinterPaper();
}

QMarginsF printerMargins(const QString& printerName, const QSizeF& paper)
{
    const NamedDest dest(destinationOf(printerName));
    if (!dest.get())
        return {};
    const DestInfo info(dest.get());
    const std::optional<cups_size_t> media = info.get() ? mediaFor(dest.get(), info.get(), paper) : std::nullopt;
    return media ? paperOf(*media).margins : QMarginsF();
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
    else if (const QMarginsF border = minimumMarginsMm(printer);
             !keepsOffBorder(inkedPages(canvas), canvas.paperSize(), border))
        reason = intoBorder(printer.printerName(), border);
    else if (!renderDocument(printer, canvas))
        reason = cannotPrint(printer.printerName());
    if (error)
        *error = reason;
    return reason.isEmpty();
}

std::shared_ptr<PrintSystemCall> printDocument(const PageCanvas& canvas, const QString& printerName, QObject* context,
                                               std::function<void(bool sent, const QString& text)> done)
{
    // The job is written here, by a writer that does not talk to the print system; the print
    // system gets the file, as a printer's own engine would hand it over.
    QTemporaryFile temporary(QDir::tempPath() + QStringLiteral("/vantiko-druck-XXXXXX"));
    temporary.setAutoRemove(false);
    bool written = temporary.open();
    const auto file = std::make_shared<JobFile>(written ? QFile::encodeName(temporary.fileName()) : QByteArray());
    temporary.close();
    if (written) {
        QPdfWriter writer(temporary.fileName());
        writer.setCreator(QStringLiteral("Vantiko"));
        written = renderDocument(writer, canvas);
    }
    if (!written) {
        // Told in the event loop, as every answer is.
        QTimer::singleShot(0, context, [done, printerName] { done(false, cannotPrint(printerName)); });
        return std::make_shared<PrintSystemCall>();
    }
    const QSizeF paper = canvas.paperSize();
    auto asked = std::make_shared<std::weak_ptr<PrintSystemCall>>();
    auto job = askPrintSystem(
        context,
        [destination = destinationOf(printerName), paper, inked = inkedPages(canvas), file](PrintSystemCall& call) {
            return handOver(destination, paper, inked, *file, call);
        },
        [done, printerName, paper](const std::optional<JobAnswer>& answer) {
            const JobAnswer got = answer.value_or(JobAnswer());
            done(got.outcome == JobAnswer::Sent, toldOf(got, printerName, paper));
        },
        [asked, done, printerName] {
            // Not answered in time: given up, so that what has not begun never is.
            const std::shared_ptr<PrintSystemCall> given = asked->lock();
            const bool handedOver = given && given->giveUp();
            done(false, handedOver ? noAnswerWhileSent(printerName) : noAnswer());
        });
    *asked = job;
    return job;
}

} // namespace platform
