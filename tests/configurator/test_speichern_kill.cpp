// A save of 21 bands x 40 lines killed at any row leaves the file with the old bands, never with
// part of the new ones.
#include "support/fixture.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

struct SaveRun {
    bool crashed = false;
    int exitCode = 0;
    long long written = 0;
};

SaveRun save(const QString& file, int generation, long long killAt)
{
    QProcess p;
    p.start(QStringLiteral(SPEICHERN_KIND), {file, QString::number(generation), QString::number(killAt)});
    EXPECT_TRUE(p.waitForFinished(120000));
    SaveRun r;
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.exitCode = p.exitCode();
    r.written = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toLongLong();
    return r;
}

// The two tables and the key counters; the stamps' date and time texts left out (they tell the
// clock, not the save).
QStringList contents(const QString& file)
{
    auto db = platform::Database::open(file); // rolls back what a dead program left
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
    QStringList out;
    for (const char* table : {"TProjektLichtband", "TProjektLichtbandStuecklisten", "sqlite_sequence"}) {
        platform::Recordset rs =
            db->openRecordset(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QString::fromUtf8(table)));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QString name = rs.fieldName(i);
                if (name.endsWith(QStringLiteral("Datum")) || name.endsWith(QStringLiteral("Zeit")))
                    continue;
                cells << name + QLatin1Char('=') + (rs.field(i).isNull() ? QStringLiteral("<Null>") : rs.field(i).toText());
            }
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

// Kill points spread over every row a complete save writes, first and last included.
std::set<long long> killPoints(long long rows)
{
    std::set<long long> points{1, 2, rows - 1, rows};
    for (int i = 1; i < 16; ++i)
        points.insert(rows * i / 16);
    std::erase_if(points, [&](long long p) { return p < 1 || p > rows; });
    return points;
}

TEST(SpeichernAbgebrochen, TheFileHoldsTheOldBandsWhereverTheSaveDies)
{
    testsupport::TempDataFolder data(false);
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("leer.MDB"));
    const QString first = dir.filePath(QStringLiteral("alt.MDB"));
    const QString second = dir.filePath(QStringLiteral("neu.MDB"));
    ASSERT_TRUE(QFile::copy(data.dbPath(), empty));
    ASSERT_TRUE(QFile::copy(data.dbPath(), first));

    // The two complete saves: the first inserts everything, the second changes, adds and
    // deletes rows.
    const SaveRun firstSave = save(first, 1, 0);
    ASSERT_FALSE(firstSave.crashed);
    ASSERT_EQ(firstSave.exitCode, 0);
    ASSERT_TRUE(QFile::copy(first, second));
    const SaveRun secondSave = save(second, 2, 0);
    ASSERT_EQ(secondSave.exitCode, 0);
    const QStringList none = contents(empty);
    const QStringList old = contents(first);
    const QStringList renewed = contents(second);
    {
        auto db = platform::Database::open(first);
        ASSERT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband")).toInteger(), 21);
        ASSERT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtbandStuecklisten")).toInteger(), 21 * 35);
    }
    ASSERT_NE(renewed, old);
    // Every row once: 21 bands and their 35 lines in use; then per band the band row, 28 lines
    // changed, 7 given up and 4 taken up.
    ASSERT_EQ(firstSave.written, 21 + 21 * 35);
    ASSERT_EQ(secondSave.written, 21 * (1 + 28 + 7 + 4));

    const struct {
        const char* name;
        const QString& start;
        int generation;
        long long rows;
        const QStringList& before;
    } scenarios[] = {
        {"first save", empty, 1, firstSave.written, none},
        {"second save", first, 2, secondSave.written, old},
    };
    for (const auto& s : scenarios) {
        for (const long long point : killPoints(s.rows)) {
            SCOPED_TRACE(std::string(s.name) + ", killed at row " + std::to_string(point));
            const QString work = dir.filePath(QStringLiteral("arbeit.MDB"));
            QFile::remove(work);
            QFile::remove(work + QStringLiteral("-journal"));
            ASSERT_TRUE(QFile::copy(s.start, work));
            const SaveRun r = save(work, s.generation, point);
            EXPECT_TRUE(r.crashed);
            EXPECT_EQ(contents(work), s.before);
        }
    }
}

} // namespace
