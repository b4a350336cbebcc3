// A line key whose answers cannot be read: the copy inside the engine fails as the row-by-row
// copy does, with the same step, code and text, and leaves the target as it was.
#include "pair.h"

#include <QFile>
#include <QTemporaryDir>

using namespace mergetest;

namespace {

class LineKeyFaultTest : public FilledPair { };

TEST_F(LineKeyFaultTest, AKeyWhoseAnswersCannotBeReadFailsTheRunAsTheRowByRowCopyDoes)
{
    // The name of the price type that only a line asks for cannot be read.
    src().executeScript(QStringLiteral("ALTER TABLE TPreisart RENAME TO TPreisartGespeichert;"
                                       "CREATE VIEW TPreisart AS SELECT PAID, CASE WHEN PAID = 7 THEN "
                                       "abs(-9223372036854775807 - 1) ELSE PABez END AS PABez FROM TPreisartGespeichert;"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString inEnginePath = dir.filePath(QStringLiteral("engine.MDB"));
    const QString rowByRowPath = dir.filePath(QStringLiteral("rows.MDB"));
    ASSERT_TRUE(QFile::copy(tgt().path(), inEnginePath));
    ASSERT_TRUE(QFile::copy(tgt().path(), rowByRowPath));
    auto inEngine = platform::Database::open(inEnginePath);
    auto rowByRow = platform::Database::open(rowByRowPath);
    const QStringList before = snapshot(*inEngine);

    const transfer::RunResult a = transfer::runTransfer(src(), *inEngine, transfer::LineCopy::InEngine);
    const transfer::RunResult b = transfer::runTransfer(src(), *rowByRow, transfer::LineCopy::RowByRow);
    EXPECT_FALSE(b.complete);
    EXPECT_EQ(b.failedStep, QStringLiteral("Uebertrage_Projekte"));
    EXPECT_FALSE(a.complete);
    EXPECT_EQ(a.failedStep, b.failedStep);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(snapshot(*inEngine), before);
    EXPECT_EQ(inEngine->scalar(QStringLiteral("SELECT count(*) FROM temp.sqlite_master")).toInteger(), 0);

    // The numbering function is gone with the run: the next run on the connection numbers
    // its own keys.
    src().executeScript(QStringLiteral("DROP VIEW TPreisart; ALTER TABLE TPreisartGespeichert RENAME TO TPreisart;"));
    const transfer::RunResult again = transfer::runTransfer(src(), *inEngine, transfer::LineCopy::InEngine);
    EXPECT_TRUE(again.complete) << again.error.toStdString();
    EXPECT_TRUE(again.linesInEngine);
}

} // namespace
