// test_data_templates <folder>: builds the two data folders the tests copy instead of building
// their own each time: <folder>/demo (with the demo rows) and <folder>/schema (tables only).
// ctest runs it before the first test that needs a data folder, so the copies are always those
// of the current data texts and builder.
#include "datafolder.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2 || args.at(1).isEmpty()) {
        std::fprintf(stderr, "usage: test_data_templates <folder>\n");
        return 2;
    }
    QDir root(args.at(1));
    try {
        // Built beside the old ones and swapped in, so that a test never copies a half-built folder.
        for (const bool withDemoRows : {true, false}) {
            const QString name = withDemoRows ? QStringLiteral("demo") : QStringLiteral("schema");
            QDir fresh(root.filePath(name + QStringLiteral(".new")));
            fresh.removeRecursively();
            datatool::buildDataFolder(fresh.path(), withDemoRows);
            QDir(root.filePath(name)).removeRecursively();
            if (!root.rename(fresh.dirName(), name))
                throw std::runtime_error("cannot move the built folder into place");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "test_data_templates: %s\n", e.what());
        return 1;
    }
    return 0;
}
