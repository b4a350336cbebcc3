#pragma once
// The printout form: the composed project in a preview with page navigator and thumbnails, the
// printer list (with a PDF file beside the printers), print, back to the main window and back
// to the print selection.
#include "core/ui/form_activation.h"
#include "platform/page_canvas.h"
#include "printout/printout.h"

#include <QMarginsF>
#include <QWidget>
#include <memory>

class QComboBox;
class QPushButton;

namespace platform {
struct PrinterPaper;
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

    platform::PageCanvas& canvas() { return *canvas_; }
    platform::PagePreview* preview() const { return preview_; }
    QComboBox* printers() const { return printers_; }
    QPushButton* button(const QString& name) const; // "Button02", "Button80", "Button81"
    int compositions() const { return compositions_; }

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
    void usePaper(const platform::PrinterPaper& paper);
    // The paper and the smallest margins of the printer chosen (A4 and none for the PDF file).
    void takePaperOfChosenPrinter();
    // Composes the document on the canvas's paper and shows what the composition noted.
    void composeOnPaper();
    void printerChosen();
    bool printPdf();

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
    QMarginsF printerMargins_;
    // What the print system did not answer, told with the next composition.
    printout::Notice unanswered_;
    bool closed_ = false;
    core::ui::FormActivation* activation_ = nullptr;
};

namespace printout::ui {
// Registers the printout as form 8 of the navigation, owned by the main window.
void registerPrintoutForm(QWidget* mainWindow);
} // namespace printout::ui
