#pragma once
// Datrano's merge: copies the rows users keep from a source file into a target file of the
// same schema, matching rows by their natural keys and translating every key into the
// target's own.
//
// The two files are passed in explicitly; no step reaches any other connection. Every step
// returns False only when a table it writes cannot be opened in the target; the run stops
// there. Any other failure (a source query, a rejected write) throws platform::DbError.
#include "platform/database.h"
#include "platform/row_numbering.h"
#include "transfer/target.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace transfer {

// Thrown inside a step when a table it writes cannot be opened in the target.
struct TableMissing {
    QString table;
};

class Transfer {
public:
    Transfer(platform::Database& source, platform::Database& target);

    // The nine steps in the order of the run.
    bool Uebertrage_Benutzer();
    bool Uebertrage_Kundentypen();
    bool Uebertrage_Kommunikationsarten();
    bool Uebertrage_Kunden();
    bool Uebertrage_Firmen();
    bool Uebertrage_EKPreise();
    bool Uebertrage_Projekte();
    bool Uebertrage_Definitionsarten();
    bool Uebertrage_Definitionen();
    // Called by the projects step for every new project, and by the bands for every new band.
    // A band's lines may wait for the engine's copy until the project's bands are written:
    // Uebertrage_Lichtbaender() writes them before it returns.
    void Uebertrage_Lichtbaender(std::int64_t srcPID, std::int64_t newPID);
    void Uebertrage_Lichtbandstuecklisten(std::int64_t srcPLBID, std::int64_t newPLBID);

    // The source is attached to the target's connection under `alias` (read only): the lines
    // of a new band are then copied by one statement, unless one of the band's lines holds a
    // row number the statement cannot match exactly (one that is no whole number).
    void copyLinesFrom(const QString& alias);
    bool linesCopiedInEngine() const { return linesCopiedInEngine_; }

    // Runs the steps in order and stops at the first that returns False. Returns the name of
    // that step, or an empty text when every step ran. Once a signal has asked the program to
    // end (platform/end_signals.h), no further step begins.
    QString Uebertrage_Daten();
    // The step running now (or the last one that ran); empty before the first has begun.
    const QString& currentStep() const { return currentStep_; }

    // The communication-group copy: the new owner row's KomID for the source group number.
    Stored copyGroup(const Stored& sourceKomID);
    // The user-name mapping: the target's BenutzerNr of the name, Null when there is none.
    Stored mapUser(const Stored& name);

private:
    // A column of a simple step: copied as stored, or a user column mapped by name.
    struct Column {
        QString name;
        enum class From { Copy, ErfBenutzer, AendBenutzer } from = From::Copy;
    };

    // The change stamps of a source row (prefix and ErfDatum ... AktKZ), users mapped by name.
    void appendStamps(StoredList& values, const Query& src, const QString& prefix);
    // The same with the stamp columns' positions found once for a statement (stampsAt()).
    using StampsAt = std::array<int, 7>;
    static StampsAt stampsAt(const Query& src, const QString& prefix);
    void appendStamps(StoredList& values, const Query& src, const StampsAt& at);
    void appendStamps(StoredRows& values, const Query& src, const StampsAt& at);
    static std::vector<Column> stampedColumns(const QString& prefix, const QStringList& own);
    // Runs a step's source query (bound to `params`) and, when it has rows, opens the step's
    // target table. Without a table to write, `result` tells what the step returns.
    std::optional<TargetTable> openStep(Query& source, const QString& table, bool& result, const StoredList& params = {});

    // The first row's first column of a key lookup on the target, Null when there is no row.
    // A lookup that fails is reported with its code and counts as not found.
    Stored lookup(const QString& sql, const StoredList& params);
    // "SELECT <select> FROM <from> WHERE <where> ORDER BY <order> LIMIT 1"; an empty
    // condition counts as not found.
    Stored lookup(const QString& select, const QString& from, const Criterion& where, const QString& order);
    StoredList lookupRow(platform::Database& c, const QString& sql, const StoredList& params, int columns);
    // The first row of a query on the source (Nulls when there is none); a failure is the
    // step's failure.
    StoredList sourceRow(const QString& sql, const StoredList& params, int columns);
    Stored cachedLookup(const QString& sql, const StoredList& params);
    StoredList cachedLookupRow(const QString& sql, const StoredList& params, int columns);
    // What a line's keys decide: its article by number (ArtID, ArtNr, ArtName1), its customer
    // article by the source's AFID and KDID (AFID, KDID, AFVariantNr, AFNr, AFName1; Nulls when
    // there is none), its price type and a user by their source keys.
    StoredList lineArticle(const Stored& artNr);
    const StoredList& lineCustomerArticle(const Stored& afid, const Stored& kdid);
    Stored linePriceType(const Stored& paid);
    Stored lineUser(const Stored& number);
    // The lines of a new band queued for the copy inside the target's engine; false when the
    // band's lines are for the row-by-row copy. The queued bands' lines are written by
    // copyQueuedLines(), band after band in the order the bands were written.
    bool queueLinesInSql(std::int64_t srcPLBID, std::int64_t newPLBID);
    void copyQueuedLines();
    // Works out once what every line key of the source decides, into a table the copy joins.
    bool prepareLinesInSql();
    // The answers of the line key with this number, written beside it for the copy.
    void answerLineKey(std::int64_t number);
    // A customer's or company's columns (`copied`, read under the alias a.) as the source holds
    // them, its communication group copied and its stamps.
    void appendParty(StoredList& values, const Query& src, const QStringList& copied, const QString& stampPrefix);
    // The five suspension columns of a band, through the source's customer article.
    StoredList mapSuspension(const Stored& afid, const Stored& kdid, const Stored& artid, const Stored& variant);
    // The target's key of the source company with this key text, by its key columns.
    Stored mapCompany(const Stored& sourceValue);
    // The target's key of a source customer, through its key columns and its type's name.
    Stored mapCustomer(const Stored& sourceKDID);
    // Answers that two keys of the source row decide, when both are whole numbers or Null:
    // worked out by `work` once for each pair. The answer is valid until the next call.
    using KeyedAnswers = std::map<std::array<std::int64_t, 4>, StoredList>;
    template <class Work>
    const StoredList& byKeys(KeyedAnswers& answers, const Stored& first, const Stored& second, Work&& work);
    // Every kept answer forgotten: a name that was missing may be there now.
    void forgetAnswers();
    bool copyByName(const QString& sourceSql, const QString& table, const QString& keyColumn,
                    const std::vector<Column>& columns);
    std::int64_t nextGroupNumber();

    QString currentStep_;
    platform::Database& DBQuelle;
    platform::Database& DBZiel;
    // Lookups of tables the run never writes (and of users once the users step is over) give
    // the same answer every time; they are kept for the run.
    // Statement text -> parameters -> answer.
    std::unordered_map<QString, std::unordered_map<QString, StoredList>> lookupCache_;
    KeyedAnswers customerArticles_; // of a line, by its source customer article and customer
    KeyedAnswers priceTypes_; // of a line, by its source price type
    KeyedAnswers lineUsers_; // of a line, by its source user number
    StoredList unkeyedAnswer_; // byKeys() for keys that are no whole numbers
    StoredRows lineRows_; // the lines of one band, kept to reuse its memory
    StoredRows bandRow_; // a band's row, kept to reuse its memory
    // The customer article's variant of the last band that asked, and what it asked with.
    struct VariantQuestion {
        StoredList articleKeys; // the customer article's key texts
        Stored customer; // the customer's key text
        Stored artNr; // the article number
    };
    VariantQuestion variantAsked_;
    Stored variant_;
    bool variantKnown_ = false;
    enum class LinesInSql { Off, Unprepared, Ready } linesInSql_ = LinesInSql::Off;
    QString sourceAlias_; // the source as the target's connection names it
    std::unordered_set<std::int64_t> rowByRowBands_; // source bands with a row number that is no whole number
    std::unordered_set<std::int64_t> repeatingBands_; // source bands with a row number twice
    std::optional<Query> linesQuery_; // the copy of the queued bands' lines
    std::optional<Query> bandsQuery_; // a band queued
    std::optional<platform::RowNumbering> lineKeys_; // numbers the line keys the copy meets
    std::int64_t queuedFirst_ = 0; // the new keys of the first and the last queued band; 0: none
    std::int64_t queuedLast_ = 0;
    bool linesCopiedInEngine_ = false;
    // The last questions of a kind and their answers: rows in a row mostly ask the same.
    class RecentAnswers {
    public:
        const StoredList* find(const Stored& question) const
        {
            for (const auto& [asked, answer] : entries_)
                if (!asked.isNull() && asked.sameBytes(question))
                    return &answer;
            return nullptr;
        }
        void add(const Stored& question, StoredList answer)
        {
            next_ = (next_ + 1) % entries_.size();
            entries_[next_] = {question.verbatim(), std::move(answer)};
        }

    private:
        std::array<std::pair<Stored, StoredList>, 2> entries_;
        size_t next_ = 0;
    };
    RecentAnswers users_; // user name -> its key
    RecentAnswers articles_; // article number of a line -> ArtID, ArtNr, ArtName1
};

template <class Work>
const StoredList& Transfer::byKeys(KeyedAnswers& answers, const Stored& first, const Stored& second, Work&& work)
{
    if (!(first.isNull() || first.isInteger()) || !(second.isNull() || second.isInteger())) {
        unkeyedAnswer_ = work();
        return unkeyedAnswer_;
    }
    const std::array<std::int64_t, 4> key = {first.isNull(), first.integer().value_or(0), second.isNull(),
                                             second.integer().value_or(0)};
    const auto it = answers.find(key);
    if (it != answers.end())
        return it->second;
    return answers.emplace(key, work()).first->second;
}

// The command line: "SourceFile==<path>" and "TargetFile==<path>"; the first element is the
// program itself and is not looked at.
struct Arguments {
    QString sourceFile;
    QString targetFile;
    bool complete() const { return !sourceFile.isEmpty() && !targetFile.isEmpty(); }
};
Arguments parseArguments(const QStringList& argv);

// The outcome of a whole run.
struct RunResult {
    bool complete = false; // every step ran
    QString stoppedAt; // the step that returned False
    QString failedStep; // the step that failed with an error, or that ran when the signal came
    int code = 0; // the engine's error code of a failure
    QString error; // its text (never a row value)
    bool linesInEngine = false; // lines of some band were copied inside the target's engine
    int endSignal = 0; // the signal that asked the program to end; the run was rolled back
};

// One run on two open files: one write transaction on the target, committed when the steps
// end normally or one returns False, rolled back on any error and when a signal asked the
// program to end before the commit (platform/end_signals.h: the step running goes on to its
// end, and no other step begins).
// How the lines of the new bands are copied: inside the target's engine where their keys
// allow (the source attached read-only to the target's connection for the run), or each line
// read and written on its own. Both give the same rows.
enum class LineCopy { InEngine, RowByRow };
RunResult runTransfer(platform::Database& source, platform::Database& target, LineCopy lines = LineCopy::InEngine);

// The program: reads the command line, opens both files, runs the merge and reports on
// stderr. Returns the exit status: 0 only for a complete run.
int datranoMain(const QStringList& argv);
// Reports how a run ended, as the program does, and returns the program's exit status: 0 for a
// complete run, 3 when a step stopped it, 128 + the signal's number when a signal did, else 1.
// A signal is named with the step that was running when it came, or as having come before the
// first step began.
int reportRun(const RunResult& r);

} // namespace transfer
