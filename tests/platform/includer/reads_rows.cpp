// A program of its own built on the platform library, compiled with the other NDEBUG than the
// library's (tests/CMakeLists.txt): it reads rows of every kind through a kept query and names
// each value it reads wrong. Status 0 when every value reads as stored.
#include "platform/database.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int wrong = 0;

void expect(bool right, const char* what)
{
    if (!right) {
        std::fprintf(stderr, "read wrong: %s\n", what);
        ++wrong;
    }
}

} // namespace

int main()
{
    QTemporaryDir dir;
    auto db = platform::Database::create(dir.filePath(QStringLiteral("rows.db")));
    db->executeScript(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nr, Name TEXT, Betrag REAL);"
                                     "INSERT INTO T VALUES (1, 42, 'Ärger', 1.5);"
                                     "INSERT INTO T VALUES (2, NULL, '', NULL);"
                                     "INSERT INTO T VALUES (3, '007', 'drei', -2.25);"));
    platform::Query q = db->query(QStringLiteral("SELECT Nr, Name, Betrag FROM T ORDER BY ID"));
    q.run();
    expect(q.next(), "the first row");
    expect(q.value(0).isInteger() && q.value(0).integer() == 42, "a whole number");
    expect(q.value(1).text() == QStringLiteral("Ärger"), "a text");
    expect(q.value(2).number() == 1.5, "a real");
    expect(q.next(), "the second row");
    expect(q.value(0).isNull() && q.value(2).isNull(), "Null");
    expect(!q.value(1).isNull() && q.value(1).text().isEmpty() && !q.value(1).usable(), "the empty text");
    expect(q.next(), "the third row");
    expect(!q.value(0).isInteger() && q.value(0).text() == QStringLiteral("007") && q.value(0).integer() == 7,
           "a number stored as text");
    expect(q[QStringLiteral("Name")].verbatim().text() == QStringLiteral("drei"), "a text kept verbatim");
    expect(q.value(2).value().real() && *q.value(2).value().real() == -2.25, "a real as a record set hands it out");
    expect(!q.next(), "the end");
    return wrong == 0 ? 0 : 1;
}
