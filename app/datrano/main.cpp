// Datrano: merges the rows users keep from a source file into a target file.
// No window and no dialog: every message goes to stderr, so it runs without a display.
#include "platform/locale.h"
#include "platform/settings_file.h"
#include "transfer/transfer.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Datrano"));
    platform::setProgramLocale(platform::readSetting(QStringLiteral("Locale")));
    return transfer::datranoMain(QCoreApplication::arguments());
}
