// Vantiko: the light-band configurator.
#include "administration/ui/install.h"
#include "configurator/ui/form006.h"
#include "core/base/database.h"
#include "core/startup.h"
#include "core/ui/form001.h"
#include "formulas/formeln.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/locale.h"
#include "platform/settings_file.h"
#include "platform/ui/qt_dialogs.h"
#include "printout/ui/form008.h"

#include <QFont>
#include <QScopeGuard>

int main(int argc, char** argv)
{
    platform::Application app(argc, argv);
    // The program's connection, and with it the lock of its file, ends here on every way out,
    // before the application and the program's statics go.
    const auto closeDatabase = qScopeGuard([] { DBK.reset(); });
    QApplication::setApplicationName(QStringLiteral("Vantiko"));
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
    const int rc = app.exec();
    delete Form001;
    Form001 = nullptr;
    return rc;
}
