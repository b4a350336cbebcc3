// A run killed at any moment leaves the target as it was.
#include "pair.h"
#include "platform/data_file_lock.h"
#include "support/program_start.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <iterator>
#include <sys/types.h>

using namespace mergetest;

namespace {

// The merged tables as the kill test compares them: without the change time the merge gives the
// definitions it updates, which is the time of the run, not part of the data merged.
QStringList comparable(platform::Database& db)
{
    QStringList all;
    for (const QString& t : mergedTables()) {
        all << QStringLiteral("== ") + t;
        all << (t == QStringLiteral("TDefinition")
                    ? rows(db, QStringLiteral("(SELECT DID, DTitel, DTitelLfdNr, DWert, DErfDatum, DErfZeit, DErfUser, "
                                              "DAendUser, DAktKZ FROM TDefinition ORDER BY rowid)"))
                    : rows(db, t));
    }
    return all;
}

// Where two snapshots part, for the failure message.
std::string firstDifference(const QStringList& a, const QStringList& b)
{
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            return QStringLiteral("line %1: %2 / %3").arg(i).arg(a[i], b[i]).toStdString();
    }
    return QStringLiteral("%1 lines / %2 lines").arg(a.size()).arg(b.size()).toStdString();
}

class KilledRun : public FilledPair {
protected:
    // Settings files of the test's own for the program: none of the machine's count.
    const testsupport::ScopedSettingsFile settings;

    // Datrano without a display, started on the source and a copy of the target.
    void start(QProcess& p, const QString& targetFile)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(DATRANO_EXE),
                {QStringLiteral("SourceFile==") + source.dbPath(), QStringLiteral("TargetFile==") + targetFile});
    }
    // A copy of the target in `dir` (empty when it cannot be made), for a run that leaves the
    // target as it is.
    QString copyOfTarget(const QTemporaryDir& dir)
    {
        const QString copy = dir.filePath(QStringLiteral("copy.MDB"));
        return QFile::copy(target.dbPath(), copy) ? copy : QString();
    }
    // How long a whole run takes, and what it leaves, on a copy so that the target stays as it is.
    void runWhole(qint64& milliseconds, QStringList& after)
    {
        QTemporaryDir dir;
        const QString copy = copyOfTarget(dir);
        ASSERT_FALSE(copy.isEmpty());
        QProcess p;
        QElapsedTimer timer;
        timer.start();
        start(p, copy);
        ASSERT_TRUE(p.waitForFinished(120000));
        milliseconds = timer.elapsed();
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        after = comparable(*platform::Database::open(copy));
    }

    KilledRun()
    {
        // Enough projects, bands and lines that a run takes a while.
        src().executeScript(QStringLiteral(R"(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)
INSERT INTO TProjekt (PID, PNr, PName1, POrt, PDatum, KomID, PAktKZ) SELECT 1000 + i, 'M' || i, 'Menge', 'Ort', 45000 + i, 5, -1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500)
INSERT INTO TProjektLichtband (PLBID, PID, PLBNr, ArtNr, KDIDStr, AFVariantNr, PLBWatBez, PLBAktKZ)
    SELECT 10000 + i, 1001 + (i - 1) / 5, i, 'LB-100', '1', 0, '1x58W', -1 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000)
INSERT INTO TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr, PLBSLArtNr, PLBSLAFID, PLBSLKDID, PLBSLAFVariantNr, PLBSLAktKZ)
    SELECT 10001 + (i - 1) / 20, i, 'EVG-1', 0, 0, 0, -1 FROM n;
)"));
    }
};

TEST_F(KilledRun, TheTargetIsUnchangedWhereverTheProcessDies)
{
    const QStringList before = comparable(tgt());
    qint64 full = 0;
    QStringList after;
    ASSERT_NO_FATAL_FAILURE(runWhole(full, after));
    ASSERT_NE(after, before);

    // The kill points cover the first half of the measured run, each run on a copy of the target.
    // The same run can be several times as fast on a machine whose load has dropped since the
    // measurement: a run that merged before its kill, with fewer than six kills made, has the run
    // measured again and its kill point taken afresh.
    int killedWhileRunning = 0;
    int measurements = 1;
    for (int step = 0; step < 12; ++step) {
        const qint64 wait = full * step / 24;
        QTemporaryDir dir;
        const QString copy = copyOfTarget(dir);
        ASSERT_FALSE(copy.isEmpty());
        QProcess p;
        start(p, copy);
        ASSERT_TRUE(p.waitForStarted());
        QThread::msleep(static_cast<unsigned long>(wait));
        const bool killed = p.state() == QProcess::Running;
        if (killed)
            p.kill(); // SIGKILL: no chance to clean up
        p.waitForFinished();
        // Opening the file again rolls back what the dead process left. A kill that came after the
        // commit but before the process ended finds the whole merge in place: all or nothing.
        auto db = platform::Database::open(copy);
        const QStringList now = comparable(*db);
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
        if (now == after) {
            if (killedWhileRunning >= 6)
                break; // from here on every run would merge in full
            ASSERT_LT(measurements++, 4) << "merged before its kill after " << wait << " ms, measured again each time";
            ASSERT_NO_FATAL_FAILURE(runWhole(full, after));
            --step;
            continue;
        }
        EXPECT_TRUE(killed) << "ended on its own after " << wait << " ms with the status " << p.exitCode();
        EXPECT_TRUE(now == before) << "killed after " << wait << " ms; against before: " << firstDifference(now, before)
                                   << "; against a whole run: " << firstDifference(now, after);
        killedWhileRunning += killed;
    }
    EXPECT_GE(killedWhileRunning, 6);
}

// Asked to end in the middle of its run (a logout, "systemctl stop", Ctrl+C), Datrano lets the
// step running finish and begins no other, rolls the run back, closes both files, removes the
// target's lock and ends by the signal itself; a signal that comes after the commit finds the
// whole merge in place and the status 0.
TEST_F(KilledRun, ASignalEndsTheRunRolledBackAndLetsGoOfTheTarget)
{
    const QStringList before = comparable(tgt());
    qint64 full = 0;
    QStringList after;
    ASSERT_NO_FATAL_FAILURE(runWhole(full, after));

    struct Case {
        int signal;
        int eighths; // of the whole run's time, when the signal comes
    };
    const Case cases[] = {{SIGTERM, 1}, {SIGINT, 2}, {SIGHUP, 3}};
    // Each run on a copy of the target. A first run that merged in full before its signal met a
    // machine faster than when the run was measured: the run is measured again and the case
    // taken afresh.
    int endedBySignal = 0;
    int measurements = 1;
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case c = cases[i];
        SCOPED_TRACE(c.signal);
        QTemporaryDir dir;
        const QString copy = copyOfTarget(dir);
        ASSERT_FALSE(copy.isEmpty());
        const QString lockFile = platform::dataFileLockPath(copy);
        QProcess p;
        // Caught as the program catches them, whatever the test's runner left them at.
        p.setChildProcessModifier([] {
            for (const int s : {SIGTERM, SIGINT, SIGHUP})
                std::signal(s, SIG_DFL);
        });
        start(p, copy);
        ASSERT_TRUE(p.waitForStarted());
        // Counted from when it holds the target: before, the signal would meet a program that
        // is still loading its libraries.
        QElapsedTimer waited;
        waited.start();
        while (platform::dataFileHolder(copy).process != p.processId() && !p.waitForFinished(1))
            ASSERT_LT(waited.elapsed(), 60000) << "never held the target";
        QThread::msleep(static_cast<unsigned long>(full * c.eighths / 8));
        ::kill(pid_t(p.processId()), c.signal);
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_FALSE(QFile::exists(lockFile));
        auto db = platform::Database::open(copy);
        EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
        const QStringList now = comparable(*db);
        const QString stderrText = QString::fromUtf8(p.readAllStandardError());
        if (p.exitStatus() == QProcess::NormalExit) {
            EXPECT_EQ(p.exitCode(), 0) << stderrText.toStdString();
            EXPECT_TRUE(now == after) << firstDifference(now, after);
            if (endedBySignal > 0)
                break; // later signals would come later still
            ASSERT_LT(measurements++, 4) << "every run had ended before its signal, measured again each time";
            ASSERT_NO_FATAL_FAILURE(runWhole(full, after));
            --i;
            continue;
        }
        // Ended by a signal (QProcess does not say which): after the run was rolled back, for
        // the signal sent.
        ++endedBySignal;
        EXPECT_TRUE(stderrText.contains(QStringLiteral("abgebrochen: das Programm wurde mit dem Signal %1 beendet").arg(c.signal)))
            << stderrText.toStdString();
        EXPECT_TRUE(now == before) << firstDifference(now, before);
    }
    EXPECT_GE(endedBySignal, 1) << "every run had ended before its signal";
}

} // namespace
