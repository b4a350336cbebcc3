/*
 * Main window of the program. The constructor builds the picture label, status bar and menu, then
 * FormCreate starts the core units, loads the settings and database, starts the upper units and
 * reads the captions from the mask "Hauptmenü". Each activation is queued through a zero-time
 * timer to FormActivate, which loads the picture once, fits the window to the screen's work area
 * and starts the first-activation loading. Menu clicks open forms or start sibling programs
 * through Meldung, and closing runs the exit routines once and quits the application.
 */
#include "core/ui/form001.h"

#include "core/base/benutzer.h"
#include "core/base/globals.h"
#include "core/base/utility_unit.h"
#include "core/base/waiting.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/navigation.h"
#include "core/startup.h"
#include "core/ui/event_handler.h"
#include "core/ui/form_window.h"
#include "core/ui/main_window_layout.h"
#include "core/ui/mask_form.h"
#include "core/ui/navigation_ui.h"
#include "platform/jpeg.h"
#include "platform/paths.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

namespace {

const QString kLoadingMessage = QStringLiteral("Meldung \"Daten werden zur Zeit geladen\"");

} // namespace

TForm001::TForm001(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form001"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(13);
    setFont(f);

    auto* client = new QWidget(this);
    setCentralWidget(client);
    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->move(5, 5);
    Image1->setScaledContents(false);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    // Three status panels, at least 70, 70 and 50 pixels wide.
    for (int width : {70, 70, 50}) {
        auto* panel = new QLabel(StatusBar1);
        panel->setMinimumWidth(width);
        StatusBar1->addWidget(panel);
    }
    setStatusBar(StatusBar1);
    buildMenu();
    // The fit runs after the activation, never inside it: it moves the window, and the loading
    // it starts lets the event loop run.
    activation_ = new core::ui::FormActivation(this, [this](core::ui::Activation) { queueActivate(); });
    // FormCreate runs inside the constructor: when it throws because the database cannot be
    // opened, the constructor throws too and no window exists.
    FormCreate();
}

TForm001::~TForm001()
{
    // Form001 is cleared only when it still points at this window.
    if (Form001 == this)
        Form001 = nullptr;
}

void TForm001::buildMenu()
{
    // The items carry no captions of their own: all of them come from the mask "Hauptmenü".
    QMenuBar* bar = menuBar();
    auto item = [this](QMenu* menu, const char* name, void (TForm001::*handler)()) {
        QAction* a = menu->addAction(QString());
        a->setObjectName(QLatin1String(name));
        // An item without a handler, Hilfe2, gets no connection; every other handler runs through
        // handled, so what it throws is shown instead of leaving the slot.
        if (handler)
            connect(a, &QAction::triggered, this, core::ui::handled([this, handler] { (this->*handler)(); }));
        return a;
    };
    Projekte1 = bar->addMenu(QString());
    Projekte1->setObjectName(QStringLiteral("Projekte1"));
    Projekte_verwalten1 = item(Projekte1, "Projekte_verwalten1", &TForm001::Projekte_verwalten1Click);

    Ausgabe1 = bar->addMenu(QString());
    Ausgabe1->setObjectName(QStringLiteral("Ausgabe1"));
    Projekt_drucken1 = item(Ausgabe1, "Projekt_drucken1", &TForm001::Projekt_drucken1Click);
    Tarifex_drucken1 = item(Ausgabe1, "Tarifex_drucken1", &TForm001::Tarifex_drucken1Click);

    Optionen1 = bar->addMenu(QString());
    Optionen1->setObjectName(QStringLiteral("Optionen1"));
    Kopfzeile1 = item(Optionen1, "Kopfzeile1", &TForm001::Kopfzeile1Click);
    UmgebungsOptionen1 = item(Optionen1, "UmgebungsOptionen1", &TForm001::UmgebungsOptionen1Click);
    Optionen1->addSeparator();
    Eingabe_EinkaufsPreise1 = item(Optionen1, "Eingabe_EinkaufsPreise1", &TForm001::Eingabe_EinkaufsPreise1Click);
    Optionen1->addSeparator();
    Datenbank_aktualisieren1 = item(Optionen1, "Datenbank_aktualisieren1", &TForm001::Datenbank_aktualisieren1Click);

    Hilfe1 = bar->addMenu(QString());
    Hilfe1->setObjectName(QStringLiteral("Hilfe1"));
    Hilfe2 = item(Hilfe1, "Hilfe2", nullptr);
    Hilfe1->addSeparator();
    Info1 = item(Hilfe1, "Info1", &TForm001::Info1Click);

    Ende1 = bar->addAction(QString());
    Ende1->setObjectName(QStringLiteral("Ende1"));
    connect(Ende1, &QAction::triggered, this, core::ui::handled([this] { Ende1Click(); }));
}

void TForm001::FormCreate()
{
    // Access to this window, the wait dialog and the message windows; the program entry adds
    // the forms the menu opens.
    core::ui::installNavigation(this);
    // The order matters: the core units first, then the settings and database, then the program
    // unit, then the units added with addUnitStart.
    core::startCoreUnits();
    Init_Unit098_Projekt_First(); // throws when the database cannot be opened
    Init_Unit098_PGM();
    core::startUpperUnits();
    vExecAndWaitErrorMSG = kMissingProgramMessage;

    VTarifexPath = core::siblingPath(DatenPfad, QStringLiteral("Tarifex.Exe"));
    VTarifexParam.clear();
    // The two sibling items are enabled only when the program file exists in DatenPfad at start;
    // the check is not repeated later.
    Tarifex_drucken1->setEnabled(Ist_Objekt_vorhanden(VTarifexPath));
    VRefrinoPath = core::siblingPath(DatenPfad, QStringLiteral("Refrino.Exe"));
    VRefrinoParam.clear();
    Datenbank_aktualisieren1->setEnabled(Ist_Objekt_vorhanden(VRefrinoPath));

    Read_BenutzerByBenutzerNrStr(QStringLiteral("1"), BenutzerSet);
    setCaptions();
}

void TForm001::setCaptions()
{
    // Without that mask every menu entry keeps the empty text it was created with.
    if (!Get_MaskSetByBez(QStringLiteral("Hauptmenü")))
        return;
    core::applyWindowCaption(this);
    const std::pair<const char*, QMenu*> menus[] = {{"Projekte", Projekte1},
                                                    {"Ausgabe", Ausgabe1},
                                                    {"Optionen", Optionen1},
                                                    {"Hilfe1", Hilfe1}};
    for (const auto& [field, menu] : menus)
        core::applyMaskText(menu, QString::fromUtf8(field));
    const std::pair<const char*, QAction*> items[] = {
        {"Projekte verwalten", Projekte_verwalten1},
        {"Projekt drucken", Projekt_drucken1},
        {"Tarifex drucken", Tarifex_drucken1},
        {"Kopfzeile", Kopfzeile1},
        {"Umgebungsoptionen", UmgebungsOptionen1},
        {"Eingabe Einkaufspreise", Eingabe_EinkaufsPreise1},
        {"Datenbank aktualisieren", Datenbank_aktualisieren1},
        {"Hilfe2", Hilfe2},
        {"Info", Info1},
        {"Ende", Ende1},
    };
    for (const auto& [field, action] : items)
        core::applyMaskText(action, QString::fromUtf8(field));
}

int TForm001::menuHeight() const
{
    return menuBar()->isVisible() ? menuBar()->height() : 0;
}

void TForm001::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Showing the window activates it: without a window manager (or when the desktop does not
    // give it the focus) no activation event ever arrives.
    if (!event->spontaneous())
        activation_->activateNow();
}

void TForm001::queueActivate()
{
    // Activations that arrive before the timer fires collapse into one. runHandler catches a
    // std::exception from FormActivate, so the flag is cleared in that case too.
    if (activating_)
        return;
    activating_ = true;
    QTimer::singleShot(0, this, [this] {
        core::ui::runHandler([this] { FormActivate(); });
        activating_ = false;
    });
}

void TForm001::FormActivate()
{
    if (closed_)
        return;
    // The picture is loaded once; when the file is not found it stays null and is looked for again
    // on the next activation.
    if (vJPEG.isNull()) {
        const QString file = platform::findFile(platform::joinPath(DatenPfad, QStringLiteral("BMP/Vantiko.jpg")));
        if (!file.isEmpty())
            vJPEG = platform::loadJpeg(file);
    }
    // Again once the window manager has put its frame around the window.
    core::ui::placeWithFrame(this, [this] { placeWindow(); });
    Init_Unit098_Projekt_Second();
}

void TForm001::placeWindow()
{
    if (closed_)
        return;
    // Without any screen, a 1024 by 768 work area is assumed.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The margins and the picture's proportions give the window's outer place, title bar and
    // borders included: the inside is worked out on the work area less the frame.
    const QMargins frame = core::ui::frameMargins(this);
    // Example: a work area of 1920x1040 and frame margins of 8, 31, 8 and 8 give an inside of
    // 1904x1001.
    const QSize inner(work.width() - frame.left() - frame.right(), work.height() - frame.top() - frame.bottom());
    const core::MainWindowLayout layout =
        core::layoutMainWindow(inner, menuHeight(), StatusBar1->sizeHint().height(), vJPEG.size());
    // Placed inside the work area, also where it does not start at the screen's corner: its
    // frame's corner, as every form is placed (see placeWithFrame).
    resize(layout.window.size());
    move(work.topLeft() + layout.window.topLeft());
    Image1->clear();
    if (!layout.drawn.isEmpty()) {
        Image1->setPixmap(QPixmap::fromImage(vJPEG.scaled(layout.drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Image1->setGeometry(layout.image);
    } else {
        // With no picture to draw, the label is shrunk to nothing at its current place.
        Image1->setGeometry(QRect(Image1->pos(), QSize(0, 0)));
    }
}

void TForm001::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm001::FormResize()
{
    if (!Image1)
        return;
    // The picture area leaves 5 pixels at each side and 8 pixels of height. Example: a window of
    // 800x600 with a 20-pixel menu and a 22-pixel status bar gives 790x550, and a fitted 700x550
    // is placed at x=(790-700)/2+5=50, y=5.
    const int aw = width() - 10;
    const int ah = height() - menuHeight() - 8 - StatusBar1->sizeHint().height();
    Image1->clear();
    const QSize p = (aw >= 1 && ah >= 1 && !vJPEG.isNull()) ? core::fitPicture(aw, ah, vJPEG.size()) : QSize();
    if (!vJPEG.isNull() && aw >= 1 && ah >= 1) {
        // A fitted size below one pixel leaves the label cleared at its old place.
        if (p.width() < 1 || p.height() < 1)
            return;
        Image1->setPixmap(QPixmap::fromImage(vJPEG.scaled(p, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        Image1->setGeometry((aw - p.width()) / 2 + 5, (ah - p.height()) / 2 + 5, p.width(), p.height());
    } else {
        Image1->resize(0, 0);
    }
}

void TForm001::openForm(int formNumber)
{
    // Meldung gets the loading routine Unit098_Projekt_Second and 2000; form formNumber is
    // activated only when Meldung returns false.
    if (!Meldung(formNumber, kLoadingMessage, &Unit098_Projekt_Second, 2000))
        Activate_Form(formNumber, 1);
}

void TForm001::startSibling(const QString& path, const QString& param)
{
    // The path and parameter go into the globals before Meldung, and ExecAndWait reads them back
    // from there. Here Meldung gets 100 where openForm passes a form number.
    VExecAndWaitPath = path;
    VExecAndWaitParam = param;
    if (!Meldung(100, kLoadingMessage, &Unit098_Projekt_Second, 2000))
        ExecAndWait(VExecAndWaitPath, VExecAndWaitParam);
}

void TForm001::Projekte_verwalten1Click()
{
    openForm(2);
}
void TForm001::Projekt_drucken1Click()
{
    openForm(7);
}
void TForm001::Kopfzeile1Click()
{
    openForm(4);
}
void TForm001::UmgebungsOptionen1Click()
{
    openForm(9);
}
void TForm001::Eingabe_EinkaufsPreise1Click()
{
    openForm(10);
}
void TForm001::Info1Click()
{
    openForm(11);
}
void TForm001::Tarifex_drucken1Click()
{
    startSibling(VTarifexPath, VTarifexParam);
}
void TForm001::Datenbank_aktualisieren1Click()
{
    startSibling(VRefrinoPath, VRefrinoParam);
}

void TForm001::Ende1Click()
{
    // PGM_End is set before close, so everything that runs during the close already sees the
    // program ending.
    PGM_End = true;
    close();
}

void TForm001::closeEvent(QCloseEvent* event)
{
    // The close is accepted and the application quits even when FormClose throws; its error has
    // been shown by then.
    core::ui::runHandler([this] { FormClose(); });
    event->accept();
    QCoreApplication::quit();
}

void TForm001::FormClose()
{
    // closed_ makes the exit routines run only once and also stops later FormActivate and
    // placeWindow calls. PGM is left before Projekt, the reverse of the order they start in
    // FormCreate.
    if (closed_)
        return;
    closed_ = true;
    PGM_End = true;
    Exit_Unit098_PGM();
    Exit_Unit098_Projekt();
    Exit_Unit098_Global();
}
