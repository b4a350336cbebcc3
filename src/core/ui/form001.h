#pragma once
// The main window: menu, start picture, status bar. Owner of every other form.
#include "core/ui/form_activation.h"

#include <QImage>
#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;

class TForm001 : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up sequence; throws platform::DbError when the database cannot be opened.
    explicit TForm001(QWidget* parent = nullptr);
    ~TForm001() override;

    QLabel* Image1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QMenu* Projekte1 = nullptr;
    QAction* Projekte_verwalten1 = nullptr;
    QMenu* Ausgabe1 = nullptr;
    QAction* Projekt_drucken1 = nullptr;
    QAction* Tarifex_drucken1 = nullptr;
    QMenu* Optionen1 = nullptr;
    QAction* Kopfzeile1 = nullptr;
    QAction* UmgebungsOptionen1 = nullptr;
    QAction* Eingabe_EinkaufsPreise1 = nullptr;
    QAction* Datenbank_aktualisieren1 = nullptr;
    QMenu* Hilfe1 = nullptr;
    QAction* Hilfe2 = nullptr;
    QAction* Info1 = nullptr;
    QAction* Ende1 = nullptr;

    // The form's event handlers; public so that tests can drive them.
    void FormActivate();
    void FormResize();
    void Projekte_verwalten1Click();
    void Projekt_drucken1Click();
    void Tarifex_drucken1Click();
    void Kopfzeile1Click();
    void UmgebungsOptionen1Click();
    void Eingabe_EinkaufsPreise1Click();
    void Datenbank_aktualisieren1Click();
    void Info1Click();
    void Ende1Click();

    const QImage& startPicture() const { return vJPEG; }
    // Runs the shutdown steps without quitting the application (tests).
    void closeForTest() { FormClose(); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void queueActivate();
    // The fitted place in the work area, frame included, and the picture in it.
    void placeWindow();
    void buildMenu();
    void setCaptions();
    void openForm(int formNumber);
    void startSibling(const QString& path, const QString& param);
    int menuHeight() const;

    QImage vJPEG; // the start picture, read once
    bool activating_ = false;
    bool closed_ = false;
    core::ui::FormActivation* activation_ = nullptr;
};

// The main window of the running program.
inline TForm001* Form001 = nullptr;
