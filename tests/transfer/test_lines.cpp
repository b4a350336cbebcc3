// The lines of new bands copied inside the target's engine against the same lines copied one
// by one: the same rows, value for value and type for type, whatever the lines hold.
#include "pair.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace mergetest;

namespace {

// Lines that test the copy's rules, in bands of the pair's first project: row numbers twice, a
// first line without one, numbers that are no whole numbers or too large for a double, article
// numbers in another letter case, blank or missing, customer articles (one whose key differs
// from its customer's), price types and users that map, are missing or are 0, Null beside empty
// texts, lines out of key order, inactive
// lines.
const char* kAwkwardLines = R"(
INSERT INTO TProjektLichtband (PLBID, PID, PLBNr, ArtNr, KDIDStr, AFVariantNr, PLBErfUser, PLBAktKZ) VALUES
    (70, 40, 5, 'LB-100', '1', 0, 1, -1), (71, 40, 6, 'LB-100', '1', 0, 1, -1), (72, 40, 7, 'LB-100', '1', 0, 1, -1),
    (73, 40, 8, 'LB-100', '1', 0, 1, -1), (74, 40, 9, 'LB-100', '1', 0, 1, -1);
INSERT INTO TProjektLichtbandStuecklisten (PLBSLID, PLBID, PLBSLZeilenNr, PLBSLSonder, PLBSLSLTBez, PLBSLArtNr, PLBSLAFID,
    PLBSLKDID, PLBSLAFVariantNr, PLBSLFunktion1, PLBSLMengeEinzeln, PLBLPPAID, PLBSLVKPreis, PLBSLErfDatum, PLBSLErfUser,
    PLBSLAendUser, PLBSLAktKZ) VALUES
    (209, 70, 5, 1, 'Z', 'EVG-1', 2, 2, 0, NULL, 1, 2, 1.5, '2024-01-02', 7, NULL, -1),
    (208, 70, 5, 0, 'inaktiv', 'AH-1', 0, 0, 0, NULL, 1, NULL, 1, NULL, 1, NULL, 0),
    (207, 70, 4, NULL, '', NULL, 0, 0, 0, '', 2, 7, 3, '', 99, 7, -1),
    (206, 70, 3, NULL, NULL, '', NULL, 0, 0, NULL, 3, 99, NULL, NULL, NULL, 99, -1),
    (205, 70, 2, 0, ' ', '   ', 5, 9, 1, 'x', 4, NULL, 4.25, NULL, 1, 1, -1),
    (204, 70, NULL, 0, 'ohne Nummer, zweite', 'AH-1', 0, 0, 0, NULL, 5, 2, 5, NULL, 1, NULL, -1),
    (203, 70, 1, 0, 'eins, zweite', 'LB-100', 1, 1, 0, NULL, 6, 7, 6, NULL, 7, 7, -1),
    (202, 70, 1, 0, 'eins', 'evg-1', 1, 1, 0, NULL, 7, 2, 7, NULL, 1, NULL, -1),
    (201, 70, NULL, 1, 'ohne Nummer', 'EVG-1', 0, 0, 0, NULL, 8, 2, 8, NULL, 1, NULL, -1),
    (210, 71, 2.4, 0, 'zwei komma vier', 'EVG-1', 0, 0, 0, NULL, 1, 2, 1, NULL, 1, NULL, -1),
    (211, 71, 2.6, 0, 'zwei komma sechs', 'EVG-1', 0, 0, 0, NULL, 1, 2, 1, NULL, 1, NULL, -1),
    (212, 71, 3, 0, 'drei', 'EVG-1', 0, 0, 0, NULL, 1, 2, 1, NULL, 1, NULL, -1),
    (213, 71, 2, 0, 'zwei', 'EVG-1', 0, 0, 0, NULL, 1, 2, 1, NULL, 1, NULL, -1),
    (220, 72, 9007199254740993, 0, 'groß', 'EVG-1', 0, 0, 0, NULL, 1, 2, 1, NULL, 1, NULL, -1),
    (221, 72, 9007199254740992, 0, 'groß, gleich als double', 'EVG-1', 0, 0, 0, NULL, 1, 2, 1, NULL, 1, NULL, -1),
    (222, 72, 'x1', 0, 'Text', 'EVG-1', 0, 0, 0, NULL, 1, 2, 1, NULL, 1, NULL, -1),
    (230, 73, 1, 0, 'gefunden', 'LB-100', 1, 1, 0, NULL, 1.125, 7, 99.99, '2024-03-04', 7, 7, -1),
    (231, 73, 2, 0, 'fehlt', 'FEHLT', 5, 9, NULL, NULL, 2, 99, 0, NULL, 99, NULL, -1),
    (232, 73, 3, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, -1),
    (233, 73, 4, 0, 'Kunde 0', 'AH-1', 2, 0, 0, NULL, 1, 2, 1, NULL, 1, NULL, -1),
    (234, 73, 5, 0, 'klein', 'evg-1', 0, 0, 0, NULL, 8, 2, 8, NULL, 1, NULL, -1),
    (235, 73, 6, 0, 'Kunde 1, Artikel 2', 'AH-1', 2, 1, 0, NULL, 1, 2, 1, NULL, 1, NULL, -1),
    (240, 74, 1, 0, 'inaktiv', 'EVG-1', 0, 0, 0, NULL, 1, 2, 1, NULL, 1, NULL, 0);
)";

// Every row of the merged tables with each value quoted as stored, so that a number and its
// text, or a whole number and a real, do not read alike.
QStringList typedSnapshot(platform::Database& db)
{
    QStringList all;
    for (const QString& table : mergedTables()) {
        QStringList quoted;
        auto info = db.openRecordset(QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table));
        for (; !info.eof(); info.moveNext())
            quoted << QStringLiteral("quote(%1)").arg(platform::quoteIdentifier(info.field(0).toText()));
        all << QStringLiteral("== ") + table
            << rows(db,
                    QStringLiteral("(SELECT %1 FROM %2 ORDER BY rowid)").arg(quoted.join(QStringLiteral(" || '|' || ")), table));
    }
    return all;
}

QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class LineCopyTest : public FilledPair {
protected:
    LineCopyTest() { src().executeScript(QString::fromUtf8(kAwkwardLines)); }
};

TEST_F(LineCopyTest, LinesCopiedInTheEngineAreTheRowsCopiedOneByOne)
{
    // The source lies in a folder whose name a URI would take apart.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("it's 100% a ?test #1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString sourcePath = QDir(folder).filePath(QStringLiteral("Quelle.MDB"));
    const QString inEnginePath = dir.filePath(QStringLiteral("engine.MDB"));
    const QString rowByRowPath = dir.filePath(QStringLiteral("rows.MDB"));
    ASSERT_TRUE(QFile::copy(src().path(), sourcePath));
    ASSERT_TRUE(QFile::copy(tgt().path(), inEnginePath));
    ASSERT_TRUE(QFile::copy(tgt().path(), rowByRowPath));
    const QByteArray sourceBefore = bytesOf(sourcePath);

    auto sourceDb = platform::Database::open(sourcePath);
    auto inEngine = platform::Database::open(inEnginePath);
    auto rowByRow = platform::Database::open(rowByRowPath);
    const QTime from = QTime::currentTime().addMSecs(-1000);
    const transfer::RunResult a = transfer::runTransfer(*sourceDb, *inEngine, transfer::LineCopy::InEngine);
    const transfer::RunResult b = transfer::runTransfer(*sourceDb, *rowByRow, transfer::LineCopy::RowByRow);
    const QTime to = QTime::currentTime().addMSecs(1000);
    ASSERT_TRUE(a.complete) << a.error.toStdString();
    ASSERT_TRUE(b.complete) << b.error.toStdString();
    EXPECT_TRUE(a.linesInEngine);
    EXPECT_FALSE(b.linesInEngine);
    const QStringList copiedRowByRow = typedSnapshot(*rowByRow);
    EXPECT_EQ(withRunTimesAlike(typedSnapshot(*inEngine), from, to), withRunTimesAlike(copiedRowByRow, from, to));
    // The awkward lines did arrive: the engine's copy had them to get right.
    EXPECT_GE(count(*inEngine, QStringLiteral("TProjektLichtbandStuecklisten"), QStringLiteral("PLBSLSLTBez = 'gefunden'")),
              1);
    // A line's customer article is the one of its own two keys: the maker's (1) suspension (2).
    for (platform::Database* db : {inEngine.get(), rowByRow.get()})
        EXPECT_EQ(rows(*db, QStringLiteral("(SELECT PLBSLAFID, PLBSLKDID, PLBSLAFVariantNr, PLBSLAFNr, PLBSLAFName1 FROM "
                                           "TProjektLichtbandStuecklisten WHERE PLBSLSLTBez = 'Kunde 1, Artikel 2')")),
                  QStringList{QStringLiteral("102|101|0|K-AH-1|Aufhänger")})
            << db->path().toStdString();

    // Nothing stays attached or behind, the source is as it was, and a rerun adds nothing.
    EXPECT_EQ(inEngine->scalar(QStringLiteral("SELECT count(*) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"))
                  .toInteger(),
              0);
    EXPECT_EQ(inEngine->scalar(QStringLiteral("SELECT count(*) FROM temp.sqlite_master")).toInteger(), 0);
    EXPECT_EQ(bytesOf(sourcePath), sourceBefore);
    const transfer::RunResult again = transfer::runTransfer(*sourceDb, *inEngine, transfer::LineCopy::InEngine);
    const QTime toAgain = QTime::currentTime().addMSecs(1000); // the rerun stamps its own time
    ASSERT_TRUE(again.complete);
    EXPECT_EQ(withRunTimesAlike(typedSnapshot(*inEngine), from, toAgain), withRunTimesAlike(copiedRowByRow, from, toAgain));
}

} // namespace
