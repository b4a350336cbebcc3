// Vantiko: the light-band configurator.
#include "help.h"

#include "administration/ui/install.h"
#include "configurator/ui/form006.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/first_start.h"
#include "core/startup.h"
#include "core/ui/form001.h"
#include "datafolder.h"
#include "formulas/formeln.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/end_signals.h"
#include "platform/locale.h"
#include "platform/settings_file.h"
#include "platform/ui/qt_dialogs.h"
#include "printout/ui/form008.h"

#include <QFont>
#include <QScopeGuard>

#include <cstdlib>
#include <thread>

namespace {

std::thread::id mainThread;

// Qt's X11 platform ends the program with exit() when its display goes (a logout that ends the X
// server first), from inside whatever event handler runs then: a loading that lets events run
// between its rows, a message box. Those frames never return and the forms never go, so what they
// hold of the program's connection would keep it open, and the lock of its file with it.
// Registered first, this runs after every static made during the run has gone (those made before
// main hold no statement): what still holds the connection never runs again, and the file is
// closed regardless, before its lock goes. Not when exit() comes from another thread while the
// main thread may be working with the connection: the lock file then stays, as after a crash.
// Qt's Wayland platform ends the program with _exit() when its compositor goes, past every
// handler: there too the lock file stays, and the next start takes it over.
void closeDatabaseAtExit()
{
    if (DBK && std::this_thread::get_id() == mainThread)
        DBK->closeAtExit();
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto status = answerCommandLine(argc, argv))
        return *status;
    mainThread = std::this_thread::get_id();
    std::atexit(closeDatabaseAtExit);
    // From before the file is locked, SIGTERM, SIGINT and SIGHUP end the program as closing its
    // main window does (status 0), never on the spot; one ignored at the start stays ignored.
    platform::catchEndSignals();
    // A write to the display once its server has gone fails, rather than ending the program there.
    platform::catchBrokenPipes();
    platform::Application app(argc, argv);
    // The program's connection, and with it the lock of its file, ends here on every way out
    // through main, before the application and the program's statics go.
    const auto closeDatabase = qScopeGuard([] { DBK.reset(); });
    QApplication::setApplicationName(QStringLiteral("Vantiko"));
    // The menu entry's name: the desktop finds the windows' entry and icon by it (Wayland's app id).
    QApplication::setDesktopFileName(QStringLiteral(VANTIKO_DESKTOP_ID));
    QApplication::setQuitOnLastWindowClosed(false); // the main window hides while forms are open
    platform::setProgramLocale(platform::readSetting(QStringLiteral("Locale")));
    for (const char* family : {"MS Sans Serif", "Arial"})
        QFont::insertSubstitution(QLatin1String(family), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));

    platform::QtDialogs dialogs;
    platform::ScopedDialogs installed(dialogs);

    // The units above the core start with the main window, after the core's own.
    core::addUnitStart(Init_Unit100);

    platform::watchEndSignals(&app, [](int) {
        // As the exit item does: the loading still to come is skipped. Every event loop ends,
        // a message box's too (answered as by Escape), and a loop begun from here on returns at
        // once; the main window closes once the main loop has ended.
        PGM_End = true;
        QCoreApplication::exit(0);
    });

    // No data folder set, or the one named is not there: the user chooses one or ends here (a
    // signal meanwhile ends the program as it ends it later).
    if (!core::settleDataFolder([](const QString& folder) { datatool::buildDataFolder(folder, true); }))
        return platform::endSignal() != 0 ? 0 : 1;
    try {
        Form001 = new TForm001;
    } catch (const platform::DbError& e) {
        // Nothing has been written: the file's lock comes before the first write.
        core::reportStartFailure(e);
        return 1;
    }
    administration::ui::installForms(Form001);
    configurator::ui::installForm006(Form001);
    printout::ui::registerPrintoutForm(Form001);
    Form001->show();
    // A signal during the start-up (which runs events while it loads) ends the program here.
    const int rc = platform::endSignal() != 0 ? 0 : app.exec();
    // Closed by the user already, or now after a signal: the shutdown steps run once. The forms
    // still open go with the main window, unsaved.
    Form001->close();
    delete Form001;
    Form001 = nullptr;
    return rc;
}
