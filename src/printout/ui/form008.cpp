#include "printout/ui/form008.h"
#include "core/base/database.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/navigation.h"
#include "core/page_measure.h"
#include "core/ui/event_handler.h"
#include "core/ui/form_window.h"
#include "core/ui/mask_form.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/page_render.h"
#include "platform/paper.h"
#include "platform/ui/cups_destinations.h"
#include "platform/ui/page_preview.h"
#include "platform/ui/print_job.h"
#include "platform/ui/print_system.h"
#include "printout/lichtbaender.h"
#include "printout/printout.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QPalette>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kOwnFormNr = 8;

} // namespace

QString TForm008::pdfEntry()
{
    return maskFieldText(printout::kMaskName, QStringLiteral("PDF-Datei"), QStringLiteral("PDF-Datei …"));
}

QString TForm008::askingEntry()
{
    return platform::inProgramLanguage(QStringLiteral("Das Drucksystem wird gefragt …"),
                                       QStringLiteral("Asking the print system …"));
}

TForm008::TForm008(QWidget* owner, std::shared_ptr<const platform::TextMetrics> metrics)
    : QWidget(owner, Qt::Window | Qt::Dialog)
{
    core::ui::freeOnClose(this);
    setWindowTitle(QStringLiteral("Stücklistenausgabe"));
    // As designed; lower on a screen that has no room for it, the page and the thumbnails
    // shortened (they scroll).
    setMinimumSize(960, 360);
    setMaximumSize(960, 711);
    resize(960, 711);

    canvas_ = new platform::PageCanvas(std::move(metrics), this);

    printers_ = new QComboBox(this);
    printers_->setGeometry(8, 8, 281, 28);
    QFont comboFont;
    comboFont.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    comboFont.setPixelSize(15);
    comboFont.setBold(true);
    printers_->setFont(comboFont);
    // The printers come when the print system answers, which a print server on a slow network
    // takes its time for: until then the list says so, and the PDF file is there.
    printers_->addItem(askingEntry());
    if (auto* entries = qobject_cast<QStandardItemModel*>(printers_->model()))
        entries->item(0)->setEnabled(false);
    printers_->addItem(pdfEntry());
    // The paper is the one of the printer shown first; the document is recomposed when the
    // printers come with another paper, and when it was refused for that paper and another
    // printer (or the PDF file) is chosen.
    usePaper({});
    connect(printers_, &QComboBox::currentIndexChanged, this, core::ui::handled([this] { printerChosen(); }));

    auto makeButton = [this](const QString& name, const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(left, 7, 100, 33);
        return b;
    };
    button02_ = makeButton(QStringLiteral("Button02"), QStringLiteral("Dr"), 327);
    button80_ = makeButton(QStringLiteral("Button80"), QStringLiteral("Hm"), 427);
    button81_ = makeButton(QStringLiteral("Button81"), QStringLiteral("z"), 527);
    connect(button02_, &QPushButton::clicked, this, core::ui::handled([this] { Button02Click(); }));
    connect(button80_, &QPushButton::clicked, this, core::ui::handled([this] { Button80Click(); }));
    connect(button81_, &QPushButton::clicked, this, core::ui::handled([this] { Button81Click(); }));
    updatePrintButton();

    preview_ = new platform::PagePreview(this);
    preview_->setGeometry(92, 45, 862, 660);
    preview_->setMinimumZoom(38);
    preview_->setZoom(55);
    preview_->setGutter(14);
    preview_->setCanvas(canvas_);
    navigator_ = new platform::PageNavigator(preview_, this);
    navigator_->setGeometry(678, 6, 276, 35);
    thumbnails_ = new platform::PageThumbnails(preview_, this);
    thumbnails_->setGeometry(6, 45, 81, 660);

    // Window parameters: the canvas to measure on, then mask and caption.
    Set_GmPreview(canvas_);
    MaskReadOK = false;
    if (Set_Hauptmaske()) {
        MaskReadOK = true;
        core::applyWindowCaption(this);
    }
    // The document is composed after the first show; an activation only marks the form active.
    activation_ = new core::ui::FormActivation(this, [this](core::ui::Activation) {
        if (!closed_)
            core::formActivated();
    });
    askPrinters();
}

TForm008::~TForm008()
{
    Set_GmPreview(nullptr);
}

QPushButton* TForm008::button(const QString& name) const
{
    return findChild<QPushButton*>(name);
}

bool TForm008::Set_Hauptmaske()
{
    return ::Set_Hauptmaske(printout::kMaskName);
}

void TForm008::Init_Button()
{
    if (!MaskReadOK)
        return;
    Get_MaskSetByBez(printout::kMaskName);
    int left = 327;
    for (QPushButton* b : {button02_, button80_, button81_}) {
        const TMaskFeldInhaltSet* content = core::maskContent(b->objectName());
        if (content) {
            core::applyMaskField(b, b->objectName());
            b->move(left, b->y());
            left += core::scaledWidth(this, content->WFeldGroesse);
        } else {
            left += 100;
        }
    }
    // Print waits for the print system at times: disabled, it looks so, whatever the mask's colour.
    QPalette palette = button02_->palette();
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     QApplication::palette(button02_).color(QPalette::Disabled, QPalette::ButtonText));
    button02_->setPalette(palette);
}

void TForm008::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!preview_ || !thumbnails_)
        return;
    const int pages = height() - 51;
    preview_->resize(preview_->width(), pages);
    thumbnails_->resize(thumbnails_->width(), pages);
}

void TForm008::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        activation_->activateNow();
    if (composeScheduled_)
        return;
    composeScheduled_ = true;
    // After the first show, outside the show itself, and only once.
    QTimer::singleShot(0, this, core::ui::handled([this] { compose(); }));
}

void TForm008::FormActivate()
{
    core::formActivated();
    if (compositions_ > 0)
        return;
    compose();
}

void TForm008::compose()
{
    if (compositions_ > 0 || closed_)
        return;
    ++compositions_;
    core::formActivated();
    core::ui::centreOnWorkArea(this);
    Init_Button();
    composeOnPaper();
}

void TForm008::usePaper(const platform::PrinterPaper& paper)
{
    paper_ = paper.paper;
    printerMargins_ = paper.margins;
}

bool TForm008::composedOn(const platform::PrinterPaper& paper) const
{
    return paper_ == paper.paper && printerMargins_ == paper.margins;
}

void TForm008::askPrinters()
{
    platform::askPrintSystem(
        this, [](platform::PrintSystemCall& call) { return platform::printerChoice(&call); },
        [this](const std::optional<platform::PrinterChoice>& choice) {
            // A print system that could not be asked has no printer to offer.
            core::ui::runHandler([&] { printersAnswered(choice.value_or(platform::PrinterChoice())); });
        },
        core::ui::handled([this] { printersSilent(); }));
}

void TForm008::printersAnswered(const platform::PrinterChoice& choice)
{
    {
        const QSignalBlocker quiet(printers_);
        if (!printersListed_)
            printers_->removeItem(0); // the entry that stood for them
        printers_->insertItems(0, choice.names);
        if (!entryChosen_)
            printers_->setCurrentIndex(std::max(int(choice.names.indexOf(choice.shown)), 0));
    }
    printersListed_ = true;
    updatePrintButton();
    if (entryChosen_ || choice.names.isEmpty() || composedOn(choice.paper))
        return;
    usePaper(choice.paper);
    if (compositions_ > 0 && !closed_)
        composeOnPaper();
}

void TForm008::printersSilent()
{
    // The pages can go into a PDF file meanwhile; the printers are listed when they come.
    if (!entryChosen_) {
        const QSignalBlocker quiet(printers_);
        printers_->setCurrentIndex(printers_->count() - 1); // the PDF file
    }
    updatePrintButton();
    platform::dialogs().message(
        printout::noticeTitle(),
        platform::inProgramLanguage(QStringLiteral("Das Drucksystem antwortet nicht: es ist kein Drucker aufgeführt. Die Seiten "
                                                   "können als PDF-Datei gespeichert werden."),
                                    QStringLiteral("The print system does not answer: no printer is listed. The pages can be "
                                                   "saved as a PDF file.")));
}

void TForm008::takePaperOfChosenPrinter()
{
    if (printers_->currentText() == pdfEntry()) {
        usePaper({});
        composeOnPaper();
        return;
    }
    const QString printer = printers_->currentText();
    paperAskedFor_ = printer;
    updatePrintButton();
    platform::askPrintSystem(
        this, [printer](platform::PrintSystemCall& call) { return platform::printerPaper(printer, &call); },
        [this, printer](const std::optional<platform::PrinterPaper>& paper) {
            core::ui::runHandler([&] { paperAnswered(printer, paper.value_or(platform::PrinterPaper())); });
        },
        core::ui::handled([this, printer] { paperSilent(printer); }));
}

void TForm008::paperAnswered(const QString& printer, const platform::PrinterPaper& paper)
{
    const bool awaited = paperAskedFor_ == printer;
    if (awaited)
        paperAskedFor_.clear();
    updatePrintButton();
    // A late answer recomposes only pages it would change.
    if (closed_ || printers_->currentText() != printer || (!awaited && composedOn(paper)))
        return;
    usePaper(paper);
    composeOnPaper();
}

void TForm008::paperSilent(const QString& printer)
{
    if (paperAskedFor_ != printer)
        return;
    paperAskedFor_.clear();
    updatePrintButton();
    if (closed_ || printers_->currentText() != printer)
        return;
    // Not known: the pages are composed as for the PDF file, and the user is told.
    unanswered_ = {printout::noticeTitle(),
                   platform::inProgramLanguage(
                       QStringLiteral("Das Drucksystem antwortet nicht: die Seiten werden auf A4 gesetzt, ohne die "
                                      "Ränder des Druckers \"%1\"."),
                       QStringLiteral("The print system does not answer: the pages are composed on A4, without the "
                                      "margins of the printer \"%1\"."))
                       .arg(printer)};
    usePaper({});
    composeOnPaper();
}

void TForm008::composeOnPaper()
{
    std::vector<printout::Notice> notices;
    refusal_ = {};
    paperRefused_ = false;
    if (DBK) {
        // The paper, the frame and the pages are shown once, as the composition leaves them.
        const platform::PageUpdateGuard bracket(*canvas_);
        canvas_->setPaperSize(paper_);
        printout::Composition composition(*canvas_, *DBK);
        composition.setPrinterMargins(printerMargins_);
        if (!composition.compose()) {
            refusal_ = composition.refusal();
            paperRefused_ = composition.refusedForPaper();
            // Nothing composed: no page of an earlier composition stays to be printed.
            canvas_->clear();
            canvas_->setMarginsVisible(false);
            canvas_->footer().visible = false;
        }
        notices = composition.notices();
    } else {
        notices.push_back({platform::inProgramLanguage(QStringLiteral("Fehler"), QStringLiteral("Error")),
                           platform::inProgramLanguage(QStringLiteral("Keine Datenbank geöffnet."),
                                                       QStringLiteral("No database is open."))});
        refusal_ = notices.back();
    }
    // What the print system did not say comes first: the composition's notices follow from it.
    if (!unanswered_.text.isEmpty())
        notices.insert(notices.begin(), std::exchange(unanswered_, {}));
    preview_->firstPage();
    for (const printout::Notice& n : notices)
        platform::dialogs().message(n.title, n.text);
}

void TForm008::printerChosen()
{
    entryChosen_ = true;
    updatePrintButton();
    // Pages that were composed stay as they are; a quote refused for its paper is composed
    // anew on the paper of the printer (or the PDF file) now chosen.
    if (compositions_ == 0 || closed_ || !paperRefused_)
        return;
    takePaperOfChosenPrinter();
}

void TForm008::updatePrintButton()
{
    const bool asking = !printersListed_ && printers_->currentIndex() == 0;
    button02_->setEnabled(!job_ && !asking && (paperAskedFor_.isEmpty() || printers_->currentText() == pdfEntry()));
}

bool TForm008::printPdf()
{
    const QString path = platform::dialogs().saveFile(maskFieldText(printout::kMaskName, QStringLiteral("PDF speichern"),
                                                                    QStringLiteral("Als PDF-Datei speichern")),
                                                      QDir::homePath(),
                                                      maskFieldText(printout::kMaskName, QStringLiteral("PDF-Dateien"),
                                                                    QStringLiteral("PDF-Dateien (*.pdf)")));
    if (path.isEmpty())
        return false;
    QString error;
    if (!platform::writePdf(*canvas_, path, &error)) {
        platform::dialogs().message(printout::errorTitle(), error);
        return false;
    }
    return true;
}

void TForm008::Button02Click()
{
    // One job at a time, and none for a printer whose paper is still asked.
    if (!button02_->isEnabled())
        return;
    // Pages that were not composed are not printed, nor written into a file: the user is told why again.
    if (!refusal_.text.isEmpty()) {
        platform::dialogs().message(refusal_.title, refusal_.text);
        return;
    }
    if (printers_->currentText() == pdfEntry()) {
        printPdf();
        return;
    }
    printOn(printers_->currentText());
}

void TForm008::printOn(const QString& printer)
{
    // While the print system takes the job, the form shows that it is under way, and it can be
    // cancelled there.
    progress_ = new QProgressDialog(this);
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setWindowTitle(windowTitle());
    progress_->setLabelText(platform::inProgramLanguage(QStringLiteral("Der Auftrag geht an den Drucker \"%1\" …"),
                                                        QStringLiteral("The job goes to the printer \"%1\" …"))
                                .arg(printer));
    progress_->setCancelButtonText(platform::inProgramLanguage(QStringLiteral("Abbrechen"), QStringLiteral("Cancel")));
    progress_->setRange(0, 0);
    progress_->setMinimumDuration(0);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    // Cancel asks the job to stop; the window goes only when the job's outcome is known.
    QObject::disconnect(progress_, SIGNAL(canceled()), progress_, SLOT(cancel()));
    connect(progress_, &QProgressDialog::canceled, this, core::ui::handled([this] { cancelPrinting(); }));
    job_ = platform::printDocument(*canvas_, printer, this, [this](const platform::PrintOutcome& outcome) {
        core::ui::runHandler([&] { printed(outcome); });
    });
    updatePrintButton();
    progress_->show();
}

void TForm008::printed(const platform::PrintOutcome& outcome)
{
    endPrinting();
    if (outcome.kind == platform::PrintOutcome::NotSent)
        platform::dialogs().message(printout::errorTitle(), outcome.text);
    else if (!outcome.text.isEmpty())
        platform::dialogs().message(printout::noticeTitle(), outcome.text); // sent, but waiting or cancelled too late
}

void TForm008::cancelPrinting()
{
    if (!job_ || !progress_)
        return;
    // The job stops where it can; the window stays, and Print with it, until the print system has
    // told what became of the job.
    job_->stop();
    progress_->setLabelText(platform::inProgramLanguage(QStringLiteral("Der Auftrag wird abgebrochen …"),
                                                        QStringLiteral("The job is being cancelled …")));
    if (auto* cancel = progress_->findChild<QPushButton*>())
        cancel->setEnabled(false);
}

void TForm008::endPrinting()
{
    job_.reset();
    if (progress_) {
        progress_->disconnect(this);
        progress_->hide();
        progress_->deleteLater();
        progress_ = nullptr;
    }
    updatePrintButton();
}

void TForm008::Button80Click()
{
    InitFromMaskUntil(1);
    close();
}

void TForm008::Button81Click()
{
    close();
}

void TForm008::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closed_)
        return;
    closed_ = true;
    core::ui::runHandler(printout::freeBands);
    core::formClosed(kOwnFormNr);
}

namespace printout::ui {

void registerPrintoutForm(QWidget* mainWindow)
{
    const QPointer<QWidget> main(mainWindow);
    core::registerForm(kOwnFormNr, [main]() -> core::FormCloser {
        auto* form = new TForm008(main);
        form->show();
        return [form = QPointer<TForm008>(form)] {
            if (form)
                form->close();
        };
    });
}

} // namespace printout::ui
