// vantiko-mkdata <folder>: builds a demo data folder (Didirezu.MDB with demo rows, start picture).
#include "datafolder.h"

#include "platform/database.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    // The tool never shows a window; drawing the start picture's text only needs fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is picked when the application object is built, so the variable has to
    // be set before this line. It is only set when empty, so a caller can still choose another
    // platform.
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    // Exactly one argument is accepted. An empty one, or one starting with '-' (so a "--help" is
    // not taken as a folder name), prints the usage and ends with exit code 2.
    if (args.size() != 2 || args.at(1).isEmpty() || args.at(1).startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "usage: vantiko-mkdata <folder>\n"
                             "Builds a demo data folder: <folder>/Didirezu.MDB and <folder>/BMP/Vantiko.jpg.\n"
                             "An existing Didirezu.MDB is never overwritten.\n");
        return 2;
    }
    const QString folder = args.at(1);
    try {
        datatool::buildDataFolder(folder, true);
    } catch (const platform::DbError& e) {
        std::fprintf(stderr, "vantiko-mkdata: database error %d: %s\n", e.code(), e.what());
        if (!e.sql().isEmpty())
            std::fprintf(stderr, "  in: %s\n", e.sql().left(400).toLocal8Bit().constData());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vantiko-mkdata: %s\n", e.what());
        return 1;
    }
    std::printf("Data folder built: %s\n", folder.toLocal8Bit().constData());
    return 0;
}
