// The step template, the lookups shared by the steps, and the first five steps: users,
// customer types, communication kinds, customers and companies with their groups.
#include "transfer/transfer.h"

#include "transfer/steps.h"

#include "core/party_columns.h"
#include "core/project_columns.h"
#include "platform/dialogs.h"

#include <iterator>

namespace transfer {

// Both databases are held by reference, so the source and the target must outlive this object;
// nothing is opened or closed here.
Transfer::Transfer(platform::Database& source, platform::Database& target)
    : DBQuelle(source)
    , DBZiel(target)
{
}

// ---------------------------------------------------------------------------------------------
// Lookups

namespace {

// The first row of a query (Nulls when there is none), its values kept.
StoredList firstRow(platform::Database& c, const QString& sql, const StoredList& params, int columns)
{
    // The row is sized up front so that a query without rows still returns `columns` entries;
    // callers index [0] without checking the length.
    StoredList row(static_cast<size_t>(columns));
    Query q = c.query(sql);
    q.run(params);
    if (q.next())
        for (int i = 0; i < columns; ++i)
            row[size_t(i)] = q.value(i).verbatim();
    q.finish();
    return row;
}

} // namespace

StoredList Transfer::lookupRow(platform::Database& c, const QString& sql, const StoredList& params, int columns)
{
    // Only platform::DbError is caught, and only for lookups that go through here. sourceRow()
    // calls firstRow() directly, so a failing source query escapes to the step.
    try {
        return firstRow(c, sql, params, columns);
    } catch (const platform::DbError& e) {
        // The error-code message; the lookup counts as not found.
        platform::dialogs().message(QString(), QString::number(e.code()));
        // A failed lookup returns the same shape as a miss, so callers cannot tell the two apart.
        return StoredList(size_t(columns));
    }
}

StoredList Transfer::sourceRow(const QString& sql, const StoredList& params, int columns)
{
    return firstRow(DBQuelle, sql, params, columns);
}

Stored Transfer::lookup(const QString& sql, const StoredList& params)
{
    // A width of 1 makes [0] the single selected column; an absent row gives Null.
    return lookupRow(DBZiel, sql, params, 1)[0];
}

Stored Transfer::lookup(const QString& select, const QString& from, const Criterion& where, const QString& order)
{
    // An empty criterion would leave nothing after WHERE, so it is answered as not found without
    // touching the database.
    if (where.empty())
        return Stored();
    // For example, select "a.KDID" and order "a.KDID" give "SELECT a.KDID FROM <from> WHERE
    // <where.sql()> ORDER BY a.KDID LIMIT 1", bound to the criterion's own parameters.
    return lookup(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1").arg(select, from, where.sql(), order),
                  where.params());
}

StoredList Transfer::cachedLookupRow(const QString& sql, const StoredList& params, int columns)
{
    // Keyed by the statement, then by its parameters: the statement's text is neither copied
    // nor built into the key for every row.
    QString key;
    // Every parameter is preceded by QChar(0), so {"ab"} and {"a","b"} give different keys. A Null
    // parameter is written as QChar(1); the parameters "7" and Null give NUL, "7", NUL, U+0001.
    for (const Stored& p : params) {
        key += QChar(0);
        if (p.isNull())
            key += QChar(1);
        else
            key += p.text();
    }
    // operator[] creates the statement's inner map the first time the statement is asked.
    auto& answers = lookupCache_[sql];
    auto it = answers.find(key);
    if (it != answers.end())
        return it->second;
    // Misses are cached like hits, and so are lookups that failed with an error (lookupRow returns
    // Nulls). Neither is asked again until forgetAnswers() clears the cache.
    StoredList v = lookupRow(DBZiel, sql, params, columns);
    // The key is moved because it is not needed afterwards; v is kept in the cache and also
    // returned.
    answers.emplace(std::move(key), v);
    return v;
}

Stored Transfer::cachedLookup(const QString& sql, const StoredList& params)
{
    return cachedLookupRow(sql, params, 1)[0];
}

// The answers share lookupCache_ under the entry "customer", keyed by the source key's text. A
// Null source key maps to Null without a query.
Stored Transfer::mapCustomer(const Stored& sourceKDID)
{
    if (sourceKDID.isNull())
        return Stored();
    auto& customers = lookupCache_[QStringLiteral("customer")];
    const QString cacheKey = sourceKDID.text();
    if (auto it = customers.find(cacheKey); it != customers.end())
        return it->second[0];
    Stored key;
    Query src =
        DBQuelle.query(QStringLiteral("SELECT c.*, d.KDTypBez FROM TKunden c left join TKundenTypen d ON c.KDTyp=d.KDTypID "
                                      "WHERE c.KDID = ?"));
    // The source row carries the customer's own columns and its type's name, read without an alias
    // prefix.
    src.run({sourceKDID.decoded()});
    if (src.next()) {
        // The source's customer key columns are compared with the target's columns under "a.", and
        // the type's name is added. A customer therefore matches only a target customer of a type
        // with the same name.
        Criterion c = partyCriterion(src, customerKeyColumns(), QString(), QStringLiteral("a."));
        c.text(QStringLiteral("b.KDTypBez"), src[QStringLiteral("KDTypBez")]);
        // When several target customers match, the lowest KDID wins.
        key = lookup(QStringLiteral("a.KDID"), QStringLiteral("TKunden a INNER JOIN TKundenTypen b ON a.KDTyp=b.KDTypID"), c,
                     QStringLiteral("a.KDID"));
    }
    src.finish();
    // A Null result is stored too, so an unmatched customer is not queried again until
    // forgetAnswers() runs.
    customers.emplace(cacheKey, StoredList{key});
    return key;
}

// Users are resolved in two tiers: first the two most recently asked names, then cachedLookup()
// for everything else.
Stored Transfer::mapUser(const Stored& name)
{
    if (name.isNull())
        return Stored();
    if (const StoredList* known = users_.find(name))
        return (*known)[0];
    const Stored key =
        cachedLookup(QStringLiteral("SELECT a.BenutzerNr FROM TBenutzer a WHERE a.Benutzer = ? ORDER BY a.BenutzerNr LIMIT 1"),
                     {name});
    // add() overwrites the older of the two slots, so consecutive rows that alternate between two
    // names stay in the fast tier.
    users_.add(name, {key});
    return key;
}

// copyByName() calls this after it inserts rows. A name that was cached as missing may now exist
// in the target, so every cached answer, including the variant of the last band, must be asked
// again.
void Transfer::forgetAnswers()
{
    lookupCache_.clear();
    customerArticles_.clear();
    priceTypes_.clear();
    lineUsers_.clear();
    // Assigning {} empties both slots and resets the slot counter.
    users_ = {};
    articles_ = {};
    variantKnown_ = false;
}

// ---------------------------------------------------------------------------------------------
// Communication groups

// One above the highest group number any party or communication row holds, so that a copied
// group never takes a number a party of the target already points at.
std::int64_t Transfer::nextGroupNumber()
{
    // Starting at 0 means a target with no KomID in any of these tables gives group number 1.
    std::int64_t highest = 0;
    // A table the target lacks is skipped rather than treated as an error.
    for (const char* table : {"TKommunikation", "TKunden", "TFirma", "TProjekt", "TBenutzer"}) {
        if (!TargetTable::open(DBZiel, QLatin1String(table)))
            continue;
        Query q = DBZiel.query(QStringLiteral("SELECT max(a.KomID) AS MAX_KomID FROM %1 a").arg(QLatin1String(table)));
        q.run();
        if (q.next())
            highest = std::max(highest, q.value(0).integer().value_or(0));
        q.finish();
    }
    return highest + 1;
}

// The group is translated as follows. Null stays Null. A key that is not a number, or a group
// without rows, gives 0. Otherwise every row of the source group is inserted under one new number,
// in source rowid order.
Stored Transfer::copyGroup(const Stored& sourceKomID)
{
    if (sourceKomID.isNull())
        return Stored();
    const auto number = sourceKomID.number();
    if (!number)
        return Stored(0);
    Query src = DBQuelle.query(QStringLiteral(
        "SELECT a.*, b.KomArt, c.Benutzer as ErfBenutzer, d.Benutzer as AendBenutzer FROM ((TKommunikation a "
        "left join TKommunikationsarten b ON a.KomNrArt=b.KomArtID) left join TBenutzer c ON a.KomErfUser=c.BenutzerNr) "
        "left join TBenutzer d ON a.KomAendUser=d.BenutzerNr WHERE a.KomID = ? ORDER BY a.rowid"));
    src.run({Stored(*number)});
    if (!src.next())
        return Stored(0);
    // The target table is opened only once the group has rows, so a missing TKommunikation fails
    // only the parties that actually carry a group.
    auto table = TargetTable::open(DBZiel, QStringLiteral("TKommunikation"));
    if (!table) {
        src.finish();
        // The query is finished before the throw. Uebertrage_Kunden() and Uebertrage_Firmen()
        // catch TableMissing and return false.
        throw TableMissing{QStringLiteral("TKommunikation")};
    }
    // The number is fixed before the loop so that every row of the group shares it. Because each
    // call rescans the tables after earlier inserts, two groups copied one after the other get
    // different numbers.
    const std::int64_t group = nextGroupNumber();
    // The static column list is built once, and its order (KomID, KomLfdnr, KomNrArt, KomNr,
    // KomBem, then the seven stamps) must match the values built for v.
    static const QStringList columns =
        names({"KomID", "KomLfdnr", "KomNrArt", "KomNr", "KomBem"}) + stampColumns(QStringLiteral("Kom"));
    do {
        const Stored kind = src[QStringLiteral("KomArt")];
        // The communication kind travels by its name, not by its number, and the lowest matching
        // KomArtID is used. A name the target lacks leaves KomNrArt Null.
        const Stored kindKey =
            kind.isNull()
                ? Stored()
                : cachedLookup(QStringLiteral(
                                   "SELECT a.KomArtID FROM TKommunikationsarten a WHERE a.KomArt = ? ORDER BY a.KomArtID LIMIT 1"),
                               {kind.decoded()});
        StoredList v = {Stored(group), src[QStringLiteral("a.KomLfdnr")], kindKey, src[QStringLiteral("a.KomNr")],
                        src[QStringLiteral("a.KomBem")]};
        appendStamps(v, src, QStringLiteral("Kom"));
        table->insert(columns, v);
    } while (src.next());
    return Stored(group);
}

// ---------------------------------------------------------------------------------------------
// Users, customer types, communication kinds (and definition titles)

Transfer::StampsAt Transfer::stampsAt(const Query& src, const QString& prefix)
{
    static const QStringList own = names({"ErfDatum", "ErfZeit", "AendDatum", "AendZeit", "AktKZ"});
    static const QStringList users = names({"ErfBenutzer", "AendBenutzer"});
    // The stamp columns belong to the main table and are found under "a." (for example
    // "a.KomErfDatum"). The user names come from the joined columns aliased ErfBenutzer and
    // AendBenutzer, which carry no prefix.
    const std::vector<int>& at = src.columns(QStringLiteral("a.") + prefix, own);
    const std::vector<int>& user = src.columns(QString(), users);
    // The positions are returned in stamp order: ErfDatum, ErfZeit, ErfUser, AendDatum, AendZeit,
    // AendUser, AktKZ. Slots 2 and 5 point at the joined names instead of the source's user
    // numbers.
    return {at[0], at[1], user[0], at[2], at[3], user[1], at[4]};
}

void Transfer::appendStamps(StoredList& values, const Query& src, const StampsAt& at)
{
    values.push_back(src.value(at[0]));
    values.push_back(src.value(at[1]));
    // A user number of the source means nothing in the target, so the name is translated with
    // mapUser(). A name the target lacks becomes Null.
    values.push_back(mapUser(src.value(at[2])));
    values.push_back(src.value(at[3]));
    values.push_back(src.value(at[4]));
    values.push_back(mapUser(src.value(at[5])));
    values.push_back(src.value(at[6]));
}

void Transfer::appendStamps(StoredRows& values, const Query& src, const StampsAt& at)
{
    // The values are pushed in the same order as the StoredList overload, but appended to a
    // StoredRows buffer.
    values.add(src, at[0]);
    values.add(src, at[1]);
    values.add(mapUser(src.value(at[2])));
    values.add(src, at[3]);
    values.add(src, at[4]);
    values.add(mapUser(src.value(at[5])));
    values.add(src, at[6]);
}

void Transfer::appendStamps(StoredList& values, const Query& src, const QString& prefix)
{
    // This overload looks the positions up on every call; loops over many rows can call stampsAt()
    // once and use the StampsAt overload instead.
    appendStamps(values, src, stampsAt(src, prefix));
}

// openStep() reports three outcomes. nullopt with result true means the source has no rows and the
// step succeeds. nullopt with result false means the target table is missing. Otherwise the source
// is left on its first row, which is why callers loop with do/while.
std::optional<TargetTable> Transfer::openStep(Query& source, const QString& table, bool& result, const StoredList& params)
{
    result = true;
    source.run(params);
    if (!source.next())
        return std::nullopt; // nothing to copy; the target table is not needed
    auto target = TargetTable::open(DBZiel, table);
    if (!target) {
        // The source is finished only on failure; on success the caller keeps reading from the
        // first row.
        source.finish();
        result = false;
    }
    return target;
}

bool Transfer::copyByName(const QString& sourceSql, const QString& tableName, const QString& keyColumn,
                          const std::vector<Column>& columns)
{
    Query src = DBQuelle.query(sourceSql);
    bool result = true;
    auto table = openStep(src, tableName, result);
    if (!table)
        return result;
    QStringList names;
    for (const Column& c : columns)
        names << c.name;
    // Only a successful insert sets this flag, so a run that adds nothing keeps its caches.
    bool usersChanged = false; // or any other name a later lookup may ask for
    do {
        const Stored key = src[QStringLiteral("a.") + keyColumn];
        if (!key.usable())
            continue;
        // A row whose key text already exists in the target is skipped, so running the step again
        // adds nothing.
        if (table->find(Criterion().text(keyColumn, key)))
            continue;
        StoredList values;
        values.reserve(columns.size());
        for (const Column& c : columns) {
            // The values are built in the order of columns, so they line up with names for the
            // insert.
            switch (c.from) {
            case Column::From::Copy: values.push_back(src[QStringLiteral("a.") + c.name]); break;
            case Column::From::ErfBenutzer: values.push_back(mapUser(src[QStringLiteral("ErfBenutzer")])); break;
            case Column::From::AendBenutzer: values.push_back(mapUser(src[QStringLiteral("AendBenutzer")])); break;
            }
        }
        table->insert(names, values);
        usersChanged = true;
    } while (src.next());
    // The caches are dropped once after the loop rather than after every insert.
    if (usersChanged)
        forgetAnswers();
    return true;
}

// Every column uses Column::From::Copy, so BErfUser, BAendUser and KomID are written exactly as
// the source holds them; users are matched only by the name Benutzer.
bool Transfer::Uebertrage_Benutzer()
{
    std::vector<Column> columns;
    for (const char* c : {"Benutzer", "Kennwort", "BenutzerBeschreib", "AdrNr", "BBemerk", "KomID", "BErfDatum", "BErfZeit",
                          "BErfUser", "BAendDatum", "BAendZeit", "BAendUser", "BAktKZ"})
        columns.push_back({QLatin1String(c)});
    return copyByName(QStringLiteral("SELECT a.* FROM TBenutzer a ORDER BY a.rowid"), QStringLiteral("TBenutzer"),
                      QStringLiteral("Benutzer"), columns);
}

// The columns of a table with change stamps: its own columns, then the stamps with the two
// users mapped by name, then the active flag.
std::vector<Transfer::Column> Transfer::stampedColumns(const QString& prefix, const QStringList& own)
{
    // For example, prefix "KDTyp" with own {KDTypBez, KDTypBem} gives nine columns: the two own
    // columns, then KDTypErfDatum, KDTypErfZeit, KDTypErfUser (mapped from ErfBenutzer),
    // KDTypAendDatum, KDTypAendZeit, KDTypAendUser (mapped from AendBenutzer) and KDTypAktKZ.
    std::vector<Column> columns;
    for (const QString& c : own)
        columns.push_back({c});
    columns.push_back({prefix + QStringLiteral("ErfDatum")});
    columns.push_back({prefix + QStringLiteral("ErfZeit")});
    columns.push_back({prefix + QStringLiteral("ErfUser"), Column::From::ErfBenutzer});
    columns.push_back({prefix + QStringLiteral("AendDatum")});
    columns.push_back({prefix + QStringLiteral("AendZeit")});
    columns.push_back({prefix + QStringLiteral("AendUser"), Column::From::AendBenutzer});
    columns.push_back({prefix + QStringLiteral("AktKZ")});
    return columns;
}

bool Transfer::Uebertrage_Kundentypen()
{
    // The two user joins are aliased ErfBenutzer and AendBenutzer because those are the names the
    // From::ErfBenutzer and From::AendBenutzer columns read.
    return copyByName(QStringLiteral("SELECT a.*, b.Benutzer as ErfBenutzer, c.Benutzer as AendBenutzer FROM (TKundenTypen a "
                                     "left join TBenutzer b ON a.KDTypErfUser=b.BenutzerNr) left join TBenutzer c ON "
                                     "a.KDTypAendUser=c.BenutzerNr ORDER BY a.rowid"),
                      QStringLiteral("TKundenTypen"), QStringLiteral("KDTypBez"),
                      stampedColumns(QStringLiteral("KDTyp"), {QStringLiteral("KDTypBez"), QStringLiteral("KDTypBem")}));
}

bool Transfer::Uebertrage_Kommunikationsarten()
{
    return copyByName(QStringLiteral(
                          "SELECT a.*, b.Benutzer as ErfBenutzer, c.Benutzer as AendBenutzer FROM (TKommunikationsarten a "
                          "left join TBenutzer b ON a.KomArtErfUser=b.BenutzerNr) left join TBenutzer c ON "
                          "a.KomArtAendUser=c.BenutzerNr ORDER BY a.rowid"),
                      QStringLiteral("TKommunikationsarten"), QStringLiteral("KomArt"),
                      stampedColumns(QStringLiteral("KomArt"), {QStringLiteral("KomArt")}));
}

bool Transfer::Uebertrage_Definitionsarten()
{
    // Unlike the other steps, the source rows are read by title and then by DAID, not by rowid.
    return copyByName(QStringLiteral("SELECT a.*, h.Benutzer as ErfBenutzer, i.Benutzer as AendBenutzer FROM (TDefinitionsArt a "
                                     "left join TBenutzer h ON a.DAErfUser=h.BenutzerNr) left join TBenutzer i ON "
                                     "a.DAAendUser=i.BenutzerNr ORDER BY a.DATitel, a.DAID"),
                      QStringLiteral("TDefinitionsArt"), QStringLiteral("DATitel"),
                      stampedColumns(QStringLiteral("DA"), {QStringLiteral("DATitel")}));
}

// ---------------------------------------------------------------------------------------------
// Customers and companies

namespace {

// The names of a party's columns by its column table: all of them, or only its key.
template <typename Record, std::size_t N>
QStringList partyColumnNames(const core::PartyColumn<Record> (&table)[N], bool keyOnly)
{
    // With keyOnly set, only the columns flagged as key are kept; otherwise every column of the
    // table is kept, in table order.
    QStringList r;
    for (const core::PartyColumn<Record>& c : table)
        if (c.key || !keyOnly)
            r << QLatin1String(c.name);
    return r;
}

} // namespace

const QStringList& customerKeyColumns()
{
    // The list is built on the first call and the same list is returned from then on.
    static const QStringList c = partyColumnNames(core::kCustomerColumns, true);
    return c;
}

const QStringList& companyKeyColumns()
{
    static const QStringList c = partyColumnNames(core::kCompanyColumns, true);
    return c;
}

const QStringList& projectTextColumns()
{
    static const QStringList c = partyColumnNames(core::kProjectColumns, false);
    return c;
}

QStringList customerArticleKeyColumns(const QString& prefix)
{
    QStringList r;
    // For example, prefix "b." gives b.AFNr, b.AFName1, b.AFName2, b.AFName3 and b.AFEANNr.
    for (const char* c : {"AFNr", "AFName1", "AFName2", "AFName3", "AFEANNr"})
        r << prefix + QLatin1String(c);
    return r;
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList r;
    for (const char* n : list)
        r << QLatin1String(n);
    return r;
}

QStringList stampColumns(const QString& prefix)
{
    static constexpr const char* kStamps[] = {"ErfDatum", "ErfZeit",  "ErfUser", "AendDatum",
                                              "AendZeit", "AendUser", "AktKZ"};
    // The assertion ties these seven names to stamp::Count, which appendParty() uses for its
    // reserve and which matches the seven slots of StampsAt.
    static_assert(std::size(kStamps) == stamp::Count);
    QStringList r;
    for (const char* c : kStamps)
        r << prefix + QLatin1String(c);
    return r;
}

Stored keyTextOf(const Stored& key)
{
    // Only a numeric key gives a text; any other key, including Null, gives Null.
    if (auto n = key.number())
        return Stored(keyText(*n));
    return Stored();
}

Criterion partyCriterion(const Query& row, const QStringList& keyColumns, const QString& rowPrefix,
                         const QString& targetPrefix, Criterion c)
{
    // The criterion is taken by value, so a caller can pass conditions it has already set (as
    // Uebertrage_Kunden() does with KDTyp) and get them extended. With rowPrefix "a." and no
    // target prefix, each key column K becomes the condition K = row["a.K"].
    for (const QString& col : keyColumns)
        c.text(targetPrefix + col, row[rowPrefix + col]);
    return c;
}

void Transfer::appendParty(StoredList& values, const Query& src, const QStringList& copied, const QString& stampPrefix)
{
    // The reserve covers the copied columns, the group and the seven stamps on top of whatever
    // values already holds, such as the type that Uebertrage_Kunden() puts first.
    values.reserve(values.size() + size_t(copied.size()) + 1 + stamp::Count);
    for (const QString& col : copied)
        values.push_back(src[QStringLiteral("a.") + col]);
    // Groups are not cached, so two source parties that share a KomID each get their own new group
    // in the target.
    values.push_back(copyGroup(src[QStringLiteral("a.KomID")]));
    appendStamps(values, src, stampPrefix);
}

bool Transfer::Uebertrage_Kunden()
{
    Query src = DBQuelle.query(QStringLiteral(
        "SELECT a.*, b.KDTypBez, c.Benutzer as ErfBenutzer, d.Benutzer as AendBenutzer FROM ((TKunden a left join "
        "TKundenTypen b ON a.KDTyp=b.KDTypID) left join TBenutzer c ON a.KDErfUser=c.BenutzerNr) left join TBenutzer d "
        "ON a.KDAendUser=d.BenutzerNr ORDER BY a.rowid"));
    bool result = true;
    auto table = openStep(src, QStringLiteral("TKunden"), result);
    if (!table)
        return result;
    // The type by its name, the columns of the table as they are stored, the group copied.
    static const QStringList copied = partyColumnNames(core::kCustomerColumns, false);
    // The column order (KDTyp, the party columns, KomID, the stamps) must match v as it is built
    // from type and appendParty().
    static const QStringList columns = QStringList{QStringLiteral("KDTyp")} + copied + QStringList{QStringLiteral("KomID")}
                                       + stampColumns(QStringLiteral("KD"));
    try {
        do {
            // Customers without a type in the source are not copied at all.
            if (src[QStringLiteral("a.KDTyp")].isNull())
                continue;
            const Stored typeName = src[QStringLiteral("KDTypBez")];
            // The type is translated by its name to the lowest matching KDTypID, without the
            // cache.
            const Stored type =
                typeName.isNull()
                    ? Stored()
                    : lookup(QStringLiteral(
                                 "SELECT a.KDTypID FROM TKundenTypen a WHERE a.KDTypBez = ? ORDER BY a.KDTypID LIMIT 1"),
                             {typeName.decoded()});
            // A type the target lacks matches the customers without a type, so a rerun finds
            // the customer it added before.
            Criterion c;
            if (type.isNull())
                c.isNull(QStringLiteral("KDTyp"));
            else
                c.number(QStringLiteral("KDTyp"), type);
            c = partyCriterion(src, customerKeyColumns(), QStringLiteral("a."), QString(), c);
            // A customer already in the target under the same type and key columns is left alone.
            if (table->find(c))
                continue;
            StoredList v{type};
            appendParty(v, src, copied, QStringLiteral("KD"));
            table->insert(columns, v);
        } while (src.next());
    } catch (const TableMissing&) {
        src.finish();
        return false;
    }
    return true;
}

bool Transfer::Uebertrage_Firmen()
{
    // Only the maker's sales row is left out; a company without a second name line travels.
    Query src = DBQuelle.query(QStringLiteral(
        "SELECT a.*, c.Benutzer as ErfBenutzer, d.Benutzer as AendBenutzer FROM (TFirma a left join TBenutzer c ON "
        "a.FErfUser=c.BenutzerNr) left join TBenutzer d ON a.FAendUser=d.BenutzerNr WHERE a.FName2 IS NULL OR "
        "trim(a.FName2) <> 'Vertrieb, Lu.Marvosk' COLLATE NOCASE_DE ORDER BY a.rowid"));
    bool result = true;
    auto table = openStep(src, QStringLiteral("TFirma"), result);
    if (!table)
        return result;
    // The columns of the table as they are stored, the group copied.
    static const QStringList copied = partyColumnNames(core::kCompanyColumns, false);
    // The order here (party columns, KomID, stamps) is the order in which appendParty() builds v.
    static const QStringList columns = copied + QStringList{QStringLiteral("KomID")} + stampColumns(QStringLiteral("F"));
    try {
        do {
            const Criterion c = partyCriterion(src, companyKeyColumns(), QStringLiteral("a."), QString());
            // A row whose criterion comes out empty is skipped, so it is never compared with an
            // empty condition.
            if (c.empty() || table->find(c))
                continue;
            StoredList v;
            appendParty(v, src, copied, QStringLiteral("F"));
            table->insert(columns, v);
        } while (src.next());
    } catch (const TableMissing&) {
        src.finish();
        return false;
    }
    return true;
}

} // namespace transfer
