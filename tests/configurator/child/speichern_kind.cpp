// Saves the large project in the generation given and, when asked, dies by SIGKILL at the n-th
// row it writes (inserted, changed or deleted), without any chance to clean up. Prints the
// number of rows written when it lives to the end. For the save's kill test.
//
//   konfigurator_speichern_kind <data file> <generation> <kill at row, 0 for never>
#include "../grosses_projekt.h"
#include "configurator/konfigurator.h"
#include "core/base/benutzer.h"

#include <QCoreApplication>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

long long killAt = 0;
long long written = 0;

void rowWritten(sqlite3_context* context, int, sqlite3_value**)
{
    if (++written == killAt)
        std::raise(SIGKILL);
    sqlite3_result_null(context);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4)
        return 2;
    const int generation = std::atoi(argv[2]);
    killAt = std::atoll(argv[3]);
    auto db = platform::Database::open(QString::fromLocal8Bit(argv[1]));
    BenutzerSet.rliBEID = 1;
    sqlite3_create_function(db->handle(), "row_written", 0, SQLITE_UTF8, nullptr, rowWritten, nullptr, nullptr);
    QString triggers;
    for (const char* table : {"TProjektLichtband", "TProjektLichtbandStuecklisten"}) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            triggers +=
                QStringLiteral("CREATE TEMP TRIGGER \"w_%1_%2\" AFTER %2 ON main.%1 BEGIN SELECT row_written(); END;\n")
                    .arg(QString::fromUtf8(table), QString::fromUtf8(event));
        }
    }
    db->executeScript(triggers);
    testsupport::buildGrossesProjekt(*db, 7, generation);
    written = 0;
    configurator::Konfigurator k(*db);
    const bool ok = k.saveBands();
    deleteAllBands();
    std::printf("%lld\n", written);
    return ok ? 0 : 1;
}
