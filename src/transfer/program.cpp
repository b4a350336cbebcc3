// Datrano's entry: the command line, opening both files, one run, the report on stderr once both
// files are closed.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/program_start.h"
#include "platform/data_file_lock.h"
#include "platform/dialogs.h"
#include "platform/end_signals.h"
#include "platform/paths.h"
#include "transfer/transfer.h"

#include <memory>
#include <optional>

namespace transfer {

Arguments parseArguments(const QStringList& argv)
{
    Arguments a;
    for (qsizetype i = 1; i < argv.size(); ++i) {
        const QString& arg = argv[i];
        const qsizetype sep = arg.indexOf(QLatin1String("=="));
        if (sep < 0)
            continue;
        const QString name = arg.left(sep); // not trimmed, letter case counts
        const QString value = arg.mid(sep + 2);
        if (name == QLatin1String("SourceFile"))
            a.sourceFile = value;
        else if (name == QLatin1String("TargetFile"))
            a.targetFile = value;
    }
    return a;
}

namespace {

struct Step {
    const char* name;
    bool (Transfer::*run)();
};
constexpr Step kSteps[] = {{"Uebertrage_Benutzer", &Transfer::Uebertrage_Benutzer},
                           {"Uebertrage_Kundentypen", &Transfer::Uebertrage_Kundentypen},
                           {"Uebertrage_Kommunikationsarten", &Transfer::Uebertrage_Kommunikationsarten},
                           {"Uebertrage_Kunden", &Transfer::Uebertrage_Kunden},
                           {"Uebertrage_Firmen", &Transfer::Uebertrage_Firmen},
                           {"Uebertrage_EKPreise", &Transfer::Uebertrage_EKPreise},
                           {"Uebertrage_Projekte", &Transfer::Uebertrage_Projekte},
                           {"Uebertrage_Definitionsarten", &Transfer::Uebertrage_Definitionsarten},
                           {"Uebertrage_Definitionen", &Transfer::Uebertrage_Definitionen}};

} // namespace

QString Transfer::Uebertrage_Daten()
{
    for (const Step& s : kSteps) {
        // Asked to end: the step that was running has gone to its end, no further step begins,
        // and the run is rolled back. The current step stays the one that ran.
        if (platform::endSignal() != 0)
            return QString();
        currentStep_ = QLatin1String(s.name);
        if (!(this->*s.run)())
            return currentStep_;
    }
    return QString();
}

namespace {

// The source attached read-only to the target's connection for one run, and detached again
// however the run ends. Its name goes in as a URI with every byte but the plain ones escaped,
// bound as a parameter. A source that cannot be attached leaves the run to the row-by-row copy.
class AttachedSource {
public:
    AttachedSource(platform::Database& target, const QString& sourcePath)
        : target_(target)
    {
        if (sourcePath.isEmpty())
            return;
        // Letters, digits, "-._~" and the folder separators stay; every other byte is escaped.
        const QByteArray uri =
            "file:" + platform::nativeFileName(sourcePath).toPercentEncoding(QByteArrayLiteral("/")) + "?mode=ro";
        try {
            target_.execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(alias()), {platform::Value(QString::fromUtf8(uri))});
            attached_ = true;
            // A name without its database is looked up in the attached files too: a table the
            // target lacks would be the source's. Only while every name the source holds is
            // the target's own may it stay attached.
            if (target_
                    .scalar(QStringLiteral(
                                "SELECT count(*) FROM %1.sqlite_master s WHERE s.type IN ('table', 'view') AND lower(s.name) "
                                "NOT IN (SELECT lower(t.name) FROM main.sqlite_master t UNION SELECT lower(t.name) FROM "
                                "temp.sqlite_master t)")
                                .arg(alias()))
                    .toInteger()
                    .value_or(1)
                != 0)
                detach();
        } catch (const platform::DbError&) {
            detach();
        }
    }
    ~AttachedSource() { detach(); }
    AttachedSource(const AttachedSource&) = delete;
    AttachedSource& operator=(const AttachedSource&) = delete;
    bool attached() const { return attached_; }
    static QString alias() { return QStringLiteral("merge_source"); }

private:
    void detach()
    {
        if (!attached_)
            return;
        attached_ = false;
        // The lines' tables go with it (after a failed run they are gone already).
        for (const QString& sql :
             {QStringLiteral("DROP TABLE IF EXISTS temp.MergeLineKeys"),
              QStringLiteral("DROP TABLE IF EXISTS temp.MergeBands"), QStringLiteral("DETACH DATABASE %1").arg(alias())}) {
            try {
                target_.execute(sql);
            } catch (const platform::DbError&) {
            }
        }
    }
    platform::Database& target_;
    bool attached_ = false;
};

} // namespace

RunResult runTransfer(platform::Database& source, platform::Database& target, LineCopy lines)
{
    RunResult r;
    Transfer t(source, target);
    // Attached before the transaction begins and detached after it has ended.
    std::optional<AttachedSource> attached;
    if (lines == LineCopy::InEngine) {
        attached.emplace(target, source.path());
        if (attached->attached())
            t.copyLinesFrom(AttachedSource::alias());
    }
    try {
        // The run keeps the connection's own page cache: the new rows are appended in key order,
        // so few pages are hot at a time, and a larger cache only costs fresh memory.
        // The whole run lands or none of it; the write lock is taken at once, so a program
        // writing the target at the same time is refused before anything is read.
        platform::Transaction tx(target);
        r.stoppedAt = t.Uebertrage_Daten();
        // A signal that came before the commit leaves the target as it was, however far the
        // steps got.
        if (const int signal = platform::endSignal()) {
            r.stoppedAt.clear();
            r.failedStep = t.currentStep(); // empty when the signal came before the first step
            r.endSignal = signal;
            return r;
        }
        r.complete = r.stoppedAt.isEmpty();
        tx.commit();
        r.linesInEngine = t.linesCopiedInEngine();
    } catch (const platform::DbError& e) {
        r.complete = false;
        r.code = e.code();
        r.error = e.messageText();
        r.failedStep = t.currentStep();
    }
    return r;
}

namespace {

void report(const QString& text)
{
    platform::dialogs().message(QString(), text);
}

enum class Use { Read, Write };

// Opens a file and makes sure it is a database of this system before any step touches it: an
// empty file would otherwise open as an empty database and be written to. The file written is
// held for the run, so that no running program writes it at the same time. The file only read
// takes no lock of ours: Vantiko may go on working on it, and every read sees a state that a
// save of it has committed in full.
std::shared_ptr<platform::Database> openFile(const QString& path, const char* role, Use use)
{
    try {
        auto db = platform::Database::open(path);
        core::requireSystemDatabase(*db);
        return use == Use::Write ? core::holdingWriteLock(std::move(db)) : db;
    } catch (const platform::DataFileInUse& e) {
        report(e.message());
        return nullptr;
    } catch (const platform::DbError& e) {
        report(QStringLiteral("Die Datenbank \"%1\" (%2) kann nicht geöffnet werden: %3")
                   .arg(path, QLatin1String(role), e.messageText()));
        return nullptr;
    }
}

// The files of one run, closed (and the target's lock removed) when this goes.
struct OpenFiles {
    std::shared_ptr<platform::Database> source;
    std::shared_ptr<platform::Database> target;
};

// The command line checked, both files opened into `files` and the run made; the status.
int merge(const Arguments& args, OpenFiles& files)
{
    if (!args.complete()) {
        platform::dialogs().message(QStringLiteral(" F E H L E R "), QStringLiteral("Als Parameter müssen dem Programm\n"
                                                                                    "das Sourcefile und das Targetfile\n"
                                                                                    "mit den jeweiligen Verzeichnissen\n"
                                                                                    "übergeben werden!"));
        return 2;
    }
    // One file under two names (a symbolic or a hard link, another spelling of the path).
    const auto sourceIdentity = platform::fileIdentity(args.sourceFile);
    if (sourceIdentity && sourceIdentity == platform::fileIdentity(args.targetFile)) {
        report(QStringLiteral("Quelle und Ziel sind dieselbe Datei: \"%1\"").arg(args.sourceFile));
        return 2;
    }
    files.source = openFile(args.sourceFile, "Quelle", Use::Read);
    if (!files.source)
        return 1;
    files.target = openFile(args.targetFile, "Ziel", Use::Write);
    if (!files.target)
        return 1;
    try {
        files.source->execute(QStringLiteral("PRAGMA query_only = 1")); // the source is only read
    } catch (const platform::DbError& e) {
        report(QStringLiteral("%1").arg(e.messageText()));
        return 1;
    }
    return reportRun(runTransfer(*files.source, *files.target));
}

} // namespace

int datranoMain(const QStringList& argv)
{
    core::startBaseUnits();
    const Arguments args = parseArguments(argv);
    sSourceFile = args.sourceFile;
    sTargetFile = args.targetFile;
    // Every message waits until both files are closed and the target's lock is removed: a reader
    // of stderr who does not read holds up the message alone.
    platform::HeldStderrDialogs messages;
    int status = 0;
    int signalsKnown = 0;
    {
        const platform::ScopedDialogs held(messages);
        OpenFiles files;
        status = merge(args, files);
        signalsKnown = platform::endSignalsCaught(); // those the outcome knows of
    }
    // Nothing is left to clean up: a signal that came since the outcome, or one that comes while
    // the message waits to be written, ends the program at once (by that signal, or with 0 after
    // a complete merge).
    platform::endAtOnceOnEndSignals(signalsKnown, status);
    messages.writeHeld();
    return status;
}

int reportRun(const RunResult& r)
{
    if (r.complete)
        return 0;
    if (r.endSignal != 0) {
        const QString when = r.failedStep.isEmpty() ? QStringLiteral("vor Beginn von %1").arg(QLatin1String(kSteps[0].name))
                                                    : QStringLiteral("bei %1").arg(r.failedStep);
        report(QStringLiteral("Übertragung %1 abgebrochen: das Programm wurde mit dem Signal %2 beendet; die "
                              "Zieldatenbank ist unverändert.")
                   .arg(when, QString::number(r.endSignal)));
        return platform::signalStatus(r.endSignal);
    }
    if (!r.stoppedAt.isEmpty()) {
        report(QStringLiteral("Übertragung bei %1 beendet: eine Tabelle der Zieldatenbank kann nicht geöffnet werden; "
                              "die Schritte davor sind übertragen.")
                   .arg(r.stoppedAt));
        return 3;
    }
    report(QStringLiteral("Übertragung bei %1 abgebrochen, die Zieldatenbank ist unverändert. Fehler %2: %3")
               .arg(r.failedStep.isEmpty() ? QStringLiteral("Start") : r.failedStep)
               .arg(r.code)
               .arg(r.error));
    return 1;
}

} // namespace transfer
