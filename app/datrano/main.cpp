// Datrano: merges the rows users keep from a source file into a target file.
// No window and no dialog: every message goes to stderr, so it runs without a display.
#include "help.h"

#include "platform/end_signals.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/settings_file.h"
#include "transfer/transfer.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv)
{
    if (const auto status = answerCommandLine(argc, argv))
        return *status;
    // SIGTERM, SIGINT and SIGHUP end a merge as an error does: rolled back (or, once committed,
    // complete), both files closed and the target's lock removed. A signal ignored at the start
    // (nohup) stays ignored.
    platform::catchEndSignals();
    int status = 0;
    {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Datrano"));
        platform::setProgramLocale(platform::readSetting(QStringLiteral("Locale")));
        // The arguments as bytes: a file name need not be valid UTF-8 (see fileNameFromNative).
        QStringList arguments;
        for (int i = 0; i < argc; ++i)
            arguments << platform::fileNameFromNative(QByteArray(argv[i]));
        status = transfer::datranoMain(arguments);
    }
    // Asked to end by a signal, with its merge not complete, the program ends by that signal
    // itself once all is cleaned up: a shell then knows it was interrupted (a loop running
    // Datrano stops on Ctrl+C) and reports 128 + the signal's number. A complete merge ends
    // with 0.
    if (const int signal = platform::endSignal(); signal != 0 && status != 0)
        platform::endBySignal(signal);
    return status;
}
