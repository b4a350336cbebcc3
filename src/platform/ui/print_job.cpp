/*
 * Writes the pages as PDF into memory on the calling thread, then hands a question to the print
 * system's thread. That question checks the named queue in a fixed order before anything reaches
 * it: is it known, is it accepting jobs, does the user's paper setting match, does it have this
 * paper, and do its margins clear the inked area. Only then is the document handed over. The
 * HandOver that comes back is turned by toldOf into a PrintOutcome, with its text in the program's
 * language, in the context's event loop. A patience callback covers a print system that does not
 * answer: it gives the call up and tells the user whether the job may already have gone.
 */
#include "platform/ui/print_job.h"

#include "platform/language.h"
#include "platform/page_render.h"
#include "platform/paper.h"
#include "platform/ui/cups_destinations.h"
#include "platform/ui/print_system.h"

#include <QBuffer>
#include <QIODevice>
#include <QLocale>
#include <QObject>
#include <QPdfWriter>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

QString noPaper(const QString& printerName, const QSizeF& paper)
{
    return inProgramLanguage(QStringLiteral("Der Drucker \"%1\" hat kein Papier im Format %2; es wurde nichts gedruckt."),
                             QStringLiteral("The printer \"%1\" has no paper of the size %2; nothing was printed."))
        .arg(printerName, paperName(paper));
}

QString paperSetOtherwise(const QString& printerName, const QSizeF& set, const QSizeF& paper)
{
    return inProgramLanguage(QStringLiteral("Der Drucker \"%1\" ist auf Papier im Format %2 eingestellt, die Seiten sind "
                                            "aber auf %3 gesetzt; es wurde nichts gedruckt."),
                             QStringLiteral("The printer \"%1\" is set to paper of the size %2, but the pages are composed "
                                            "on %3; nothing was printed."))
        .arg(printerName, paperName(set), paperName(paper));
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

QString reachedBeforeCancel(const QString& printerName)
{
    return inProgramLanguage(QStringLiteral("Der Auftrag hatte den Drucker \"%1\" schon erreicht, als er abgebrochen wurde: "
                                            "er wird gedruckt."),
                             QStringLiteral("The job had already reached the printer \"%1\" when it was cancelled: it is "
                                            "printed."))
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
    // Only the widest of the four margins is named. With margins 3, 5, 3 and 12 mm the text says
    // 12.0, written in the locale's format (12,0 in a German locale).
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

// What the user is told of a job handed over.
PrintOutcome toldOf(const HandOver& handed, const QString& printerName, const QSizeF& paper)
{
    switch (handed.outcome) {
    case HandOver::Sent: {
        // A stopped printer keeps the job until it is started again: the user is to know it waits.
        QStringList notes;
        // Both notes can apply at once, the cancel note first, joined by a single space; with
        // neither, the text is empty and the outcome is a silent Sent.
        if (handed.afterStop)
            notes << reachedBeforeCancel(printerName);
        if (handed.halted)
            notes << waitsStopped(printerName);
        return {PrintOutcome::Sent, notes.join(u' ')};
    }
    // A stop before the whole job had gone is told as Cancelled with no text, as PrintOutcome's
    // Cancelled requires.
    case HandOver::Stopped: return {PrintOutcome::Cancelled, {}};
    case HandOver::NotKnown: return {PrintOutcome::NotSent, noAnswerWhileSent(printerName)};
    case HandOver::NotAccepting: return {PrintOutcome::NotSent, notAccepting(printerName)};
    case HandOver::NoPaper: return {PrintOutcome::NotSent, noPaper(printerName, paper)};
    case HandOver::PaperSetOtherwise: return {PrintOutcome::NotSent, paperSetOtherwise(printerName, handed.setPaper, paper)};
    case HandOver::IntoBorder: return {PrintOutcome::NotSent, intoBorder(printerName, handed.border)};
    // Failed leaves the switch and shares the closing cannotPrint answer. So does a default-built
    // HandOver, whose outcome is Failed.
    case HandOver::Failed: break;
    }
    return {PrintOutcome::NotSent, cannotPrint(printerName)};
}

// The pages as PDF, in memory; empty when they could not be written.
QByteArray pdfOf(const PageCanvas& canvas)
{
    QByteArray document;
    QBuffer buffer(&document);
    // An empty result is how the caller learns the PDF failed; it then reports cannotPrint without
    // asking the print system.
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    bool written = false;
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Vantiko"));
        written = renderDocument(writer, canvas);
    }
    // A render that fails part way drops whatever bytes were already written, so a partial PDF is
    // never handed over.
    return written ? document : QByteArray();
}

} // namespace

HandOver handOver(const QString& printerName, const QSizeF& paper, const std::optional<QRectF>& inked,
                  const QByteArray& document, PrintSystemCall& call)
{
    // The outcome starts as Failed, so an early return for a printer the scheduler does not know
    // becomes cannotPrint in toldOf.
    HandOver handed;
    // The stop check comes after the destination is set up, so a call stopped meanwhile hands
    // nothing over.
    PrintDestination destination(printerName, call);
    if (call.stopped()) {
        handed.outcome = HandOver::Stopped;
        return handed;
    }
    // A printer the scheduler does not know gets nothing: a job there goes nowhere.
    if (!destination.known())
        return handed;
    // A queue that does not accept jobs drops one without a word: it is asked first, for an
    // instance too.
    if (!destination.accepting()) {
        handed.outcome = HandOver::NotAccepting;
        return handed;
    }
    // Never another paper than the pages were composed on, and never one the user's settings do
    // not name where they name one.
    if (const std::optional<QSizeF> set = destination.paperSetByUser(); set && !samePaper(*set, paper)) {
        handed.outcome = HandOver::PaperSetOtherwise;
        // setPaper is filled only in this case, for paperSetOtherwise's message.
        handed.setPaper = *set;
        return handed;
    }
    // No value here means the printer has not this paper; when there is one, its margins are the
    // border checked next.
    const std::optional<PrinterPaper> printers = destination.paper(paper);
    if (!printers) {
        handed.outcome = HandOver::NoPaper;
        return handed;
    }
    // Never pages reaching into the printer's border.
    if (!keepsOffBorder(inked, paper, printers->margins)) {
        handed.outcome = HandOver::IntoBorder;
        handed.border = printers->margins;
        return handed;
    }
    // This is the only step that passes the document on; every check above returns before anything
    // reaches the queue.
    switch (destination.hand(document, paper, call)) {
    case PrintDestination::Handed::Whole:
        handed.outcome = HandOver::Sent;
        handed.halted = destination.halted();
        // stopped() true after a whole hand-over means the stop came too late to keep the job
        // back; toldOf adds reachedBeforeCancel for it.
        handed.afterStop = call.stopped();
        break;
    case PrintDestination::Handed::Stopped: handed.outcome = HandOver::Stopped; break;
    case PrintDestination::Handed::NotKnown: handed.outcome = HandOver::NotKnown; break;
    case PrintDestination::Handed::Failed: handed.outcome = HandOver::Failed; break;
    }
    return handed;
}

std::shared_ptr<PrintSystemCall> printDocument(const PageCanvas& canvas, const QString& printerName, QObject* context,
                                               std::function<void(const PrintOutcome&)> done)
{
    const QByteArray document = pdfOf(canvas);
    if (document.isEmpty()) {
        // Told in the event loop, as every answer is.
        QTimer::singleShot(0, context, [done, printerName] { done({PrintOutcome::NotSent, cannotPrint(printerName)}); });
        // A fresh call is returned so that the caller always has something to stop or give up; no
        // question is attached to it.
        return std::make_shared<PrintSystemCall>();
    }
    const QSizeF paper = canvas.paperSize();
    // A weak pointer does not keep the call alive; when nothing else holds it, lock() yields
    // nothing and the patience callback reports plain noAnswer.
    auto asked = std::make_shared<std::weak_ptr<PrintSystemCall>>();
    auto job = askPrintSystem(
        context,
        [printerName, paper, inked = inkedArea(canvas), document](PrintSystemCall& call) {
            return handOver(printerName, paper, inked, document, call);
        },
        [done, printerName, paper](const std::optional<HandOver>& handed) {
            // A question that threw arrives as nullopt and becomes a default HandOver (Failed),
            // which is reported as cannotPrint.
            done(toldOf(handed.value_or(HandOver()), printerName, paper));
        },
        [asked, done, printerName] {
            // Not answered in time: given up, so that what has not gone whole never reaches the
            // printer. A job the user cancelled meanwhile is told of as cancelled where nothing of
            // it can reach the printer.
            const std::shared_ptr<PrintSystemCall> given = asked->lock();
            // Read before giveUp(), since giving up makes stopped() true for every call.
            const bool cancelled = given && given->stopped();
            // True when the call had committed, meaning the hand-over was under way and the job
            // may reach the printer.
            const bool handedOver = given && given->giveUp();
            // Cancelled, not committed: Cancelled with no text. Committed: noAnswerWhileSent.
            // Neither: noAnswer.
            if (cancelled && !handedOver)
                done({PrintOutcome::Cancelled, {}});
            else
                done({PrintOutcome::NotSent, handedOver ? noAnswerWhileSent(printerName) : noAnswer()});
        });
    *asked = job;
    return job;
}

} // namespace platform
