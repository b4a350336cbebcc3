#pragma once
// The printout form: the composed project in a preview with page navigator and thumbnails, the
// printer list (with a PDF file beside the printers), print, back to the main window and back
// to the print selection.
#include "core/ui/form_activation.h"
#include "platform/page_canvas.h"
#include "printout/printout.h"

#include <QMarginsF>
#include <QSizeF>
#include <QWidget>
#include <memory>

class QComboBox;
class QProgressDialog;
class QPushButton;

namespace platform {
struct PrintOutcome;
struct PrinterChoice;
struct PrinterPaper;
class PrintSystemCall;
class PagePreview;
class PageNavigator;
class PageThumbnails;
} // namespace platform

class TForm008 : public QWidget {
    Q_OBJECT
public:
    explicit TForm008(QWidget* owner = nullptr,
                      std::shared_ptr<const platform::TextMetrics> metrics = platform::referenceTextMetrics());
    ~TForm008() override;

    // The entry of the printer list that writes a PDF file.
    static QString pdfEntry();
    // The entry that stands for the printers while the print system is asked for them.
    static QString askingEntry();

    platform::PageCanvas& canvas() { return *canvas_; }
    platform::PagePreview* preview() const { return preview_; }
    QComboBox* printers() const { return printers_; }
    QPushButton* button(const QString& name) const; // "Button02", "Button80", "Button81"
    int compositions() const { return compositions_; }
    // Whether the print system's answer has listed the printers (none, where it has none).
    bool printersListed() const { return printersListed_; }
    // Whether a job is being handed to the print system (Print shows it and can cancel it), until
    // its outcome is known, a cancelled one's too.
    bool printing() const { return job_ != nullptr; }
    // The window that shows the job under way; none while there is none.
    QProgressDialog* printingWindow() const { return progress_; }

    bool Set_Hauptmaske();
    void Init_Button();
    // The document, composed once per form; later activations only mark the form active.
    void FormActivate();
    void Button02Click();
    void Button80Click();
    void Button81Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void compose();
    // The paper the next composition sets the pages on.
    void usePaper(const platform::PrinterPaper& paper);
    // Whether the pages stand on `paper` with its margins already.
    bool composedOn(const platform::PrinterPaper& paper) const;
    // The printers, asked of the print system; listed when it answers, however late.
    void askPrinters();
    void printersAnswered(const platform::PrinterChoice& choice);
    void printersSilent();
    // The paper and the smallest margins of the printer chosen (A4 and none for the PDF file),
    // asked of the print system; the pages composed on it when it answers.
    void takePaperOfChosenPrinter();
    void paperAnswered(const QString& printer, const platform::PrinterPaper& paper);
    void paperSilent(const QString& printer);
    // Composes the document on the paper usePaper() took, drawn once, and shows what the
    // composition noted.
    void composeOnPaper();
    void printerChosen();
    // Print is there for the PDF file and for a printer whose paper is known; not while a job is
    // under way.
    void updatePrintButton();
    bool printPdf();
    void printOn(const QString& printer);
    void printed(const platform::PrintOutcome& outcome);
    void cancelPrinting();
    void endPrinting();

    platform::PageCanvas* canvas_ = nullptr;
    platform::PagePreview* preview_ = nullptr;
    platform::PageNavigator* navigator_ = nullptr;
    platform::PageThumbnails* thumbnails_ = nullptr;
    QComboBox* printers_ = nullptr;
    QPushButton* button02_ = nullptr;
    QPushButton* button80_ = nullptr;
    QPushButton* button81_ = nullptr;
    bool MaskReadOK = false;
    bool composeScheduled_ = false;
    int compositions_ = 0;
    // Why the document was not composed; nothing is printed then.
    printout::Notice refusal_;
    // The refusal was for the paper of the printer chosen: another one may take the quote.
    bool paperRefused_ = false;
    // The paper of the printer chosen and its smallest margins (A4 and none for the PDF file).
    QSizeF paper_{210, 297};
    QMarginsF printerMargins_;
    // What the print system did not answer, told with the next composition.
    printout::Notice unanswered_;
    bool printersListed_ = false;
    // An entry of the list was chosen (not by the form itself): a late answer leaves it chosen.
    bool entryChosen_ = false;
    // The printer whose paper is asked; Print waits for the answer.
    QString paperAskedFor_;
    std::shared_ptr<platform::PrintSystemCall> job_;
    QProgressDialog* progress_ = nullptr;
    bool closed_ = false;
    core::ui::FormActivation* activation_ = nullptr;
};

namespace printout::ui {
// Registers the printout as form 8 of the navigation, owned by the main window.
void registerPrintoutForm(QWidget* mainWindow);
} // namespace printout::ui
