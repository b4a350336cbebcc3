// Projects, each new project with its light bands, each new band with its bill-of-materials
// lines.
#include "core/band_columns.h"
#include "core/base/strings.h"
#include "transfer/steps.h"
#include "transfer/transfer.h"

#include <array>
#include <span>
#include <vector>

namespace transfer {

namespace {

// A row's columns in the order of the column table: a copied one from the source row as it is
// stored (`copiedAt`: their places there), any other as `mapped` gives it for its transfer. A
// column of the transfer `leftOut` is left out.
template <typename Column, std::size_t N, typename Kind = decltype(Column::transfer)>
void addColumns(StoredRows& rows, std::span<const Column> table, const Query& src, const std::vector<int>& copiedAt,
                const std::array<Stored, N>& mapped, Kind leftOut = Kind::Count)
{
    std::size_t copied = 0;
    for (const Column& c : table) {
        if (c.transfer == Kind::Copy)
            rows.add(src, copiedAt[copied++]);
        else if (c.transfer != leftOut)
            rows.add(mapped[std::size_t(c.transfer)]);
    }
}

} // namespace

bool Transfer::Uebertrage_Projekte()
{
    Query src = DBQuelle.query(QStringLiteral(
        "SELECT a.*, b.*, c.*, d.KDTypBez, g.PLBez, g.PLJahr, g.PLLfdNr, h.Benutzer as ErfBenutzer, i.Benutzer as "
        "AendBenutzer  FROM ((((TProjekt a left join TFirma b ON a.FID=b.FID) left join (TKunden c left join TKundenTypen "
        "d ON c.KDTyp=d.KDTypID) ON a.KDID=c.KDID) left join TPreislisten g ON a.PLID=g.PLID) left join TBenutzer h ON "
        "a.PErfUser=h.BenutzerNr) left join TBenutzer i ON a.PAendUser=i.BenutzerNr  WHERE a.PAktKZ = -1 ORDER BY a.PID"));
    bool result = true;
    auto table = openStep(src, QStringLiteral("TProjekt"), result);
    if (!table)
        return result;
    const QStringList& keyTexts = projectTextColumns();
    static const QStringList copied = keyTexts + names({"PDatum", "PWVorDatum", "PBemerk"});
    static const QStringList columns = copied + names({"KomID", "FID", "KDID", "PLID"}) + stampColumns(QStringLiteral("P"));
    try {
        do {
            Criterion match;
            for (const QString& col : keyTexts)
                match.text(col, src[QStringLiteral("a.") + col]);
            // Dates as their day counts.
            match.number(QStringLiteral("PDatum"), src[QStringLiteral("a.PDatum")]);
            match.number(QStringLiteral("PWVorDatum"), src[QStringLiteral("a.PWVorDatum")]);
            if (match.empty() || table->find(match))
                continue;
            const std::int64_t sourcePID = src[QStringLiteral("a.PID")].integer().value_or(0);

            StoredList v;
            v.reserve(size_t(columns.size()));
            for (const QString& col : copied)
                v.push_back(src[QStringLiteral("a.") + col]);
            v.push_back(copyGroup(src[QStringLiteral("a.KomID")]));
            // The company and the customer by their key columns.
            v.push_back(lookup(QStringLiteral("a.FID"), QStringLiteral("TFirma a"),
                               partyCriterion(src, companyKeyColumns(), QStringLiteral("b."), QStringLiteral("a.")),
                               QStringLiteral("a.FID")));
            const Criterion customer = partyCriterion(src, customerKeyColumns(), QStringLiteral("c."), QStringLiteral("a."));
            const Stored typeName = src[QStringLiteral("KDTypBez")];
            if (customer.empty() || typeName.isNull()) {
                v.push_back(Stored());
            } else {
                StoredList params = customer.params();
                params.push_back(typeName.decoded());
                v.push_back(lookup(QStringLiteral("SELECT a.KDID FROM TKunden a INNER JOIN TKundenTypen b ON a.KDTyp=b.KDTypID "
                                                  "WHERE %1 and (b.KDTypBez = ?) ORDER BY a.KDID LIMIT 1")
                                       .arg(customer.sql()),
                                   params));
            }
            // The price list by its trimmed name, year and running number.
            const Stored plName = src[QStringLiteral("PLBez")];
            const Stored plYear = src[QStringLiteral("PLJahr")];
            const Stored plNumber = src[QStringLiteral("PLLfdNr")];
            if (plName.usable() && !plYear.isNull() && !plNumber.isNull())
                v.push_back(cachedLookup(QStringLiteral("SELECT a.PLID FROM TPreislisten a WHERE (a.PLBez = ?) and (a.PLJahr = ?) "
                                                        "and (a.PLLfdNr = ?) ORDER BY a.PLID LIMIT 1"),
                                         {Stored(core::trimBlanks(plName.text())), Stored(plYear.number().value_or(0)),
                                          Stored(plNumber.number().value_or(0))}));
            else
                v.push_back(Stored());
            appendStamps(v, src, QStringLiteral("P"));
            const std::int64_t newPID = table->insert(columns, v);
            if (sourcePID > 0 && newPID > 0)
                Uebertrage_Lichtbaender(sourcePID, newPID);
        } while (src.next());
    } catch (const TableMissing&) {
        src.finish();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Light bands

void Transfer::Uebertrage_Lichtbaender(std::int64_t srcPID, std::int64_t newPID)
{
    static const QString sql =
        QStringLiteral(
            "SELECT a.*, c.KDID, d.KDTypBez, %1, h.Benutzer AS ErfBenutzer, i.Benutzer AS AendBenutzer  FROM ((((TProjektLichtband "
            "AS a INNER JOIN TArtikel AS b ON a.ArtNr = b.ArtNr) INNER JOIN (TKunden AS c INNER JOIN TKundenTypen AS d ON "
            "c.KDTyp = d.KDTypID) ON int(a.KDIDStr) = c.KDID)  INNER JOIN TArtikelFremd AS e ON (b.ArtID = e.ArtID) AND (c.KDID "
            "= e.KDID) AND (a.AFVariantNr = e.AFVariantNr)) LEFT JOIN TBenutzer AS h ON a.PLBErfUser = h.BenutzerNr) LEFT JOIN "
            "TBenutzer AS i ON a.PLBAendUser = i.BenutzerNr  WHERE (a.PID=?)  and (a.PLBAktKZ = -1) ORDER BY a.PID, a.PLBNr")
            .arg(customerArticleKeyColumns(QStringLiteral("e.")).join(QStringLiteral(", ")));
    Query src = DBQuelle.query(sql);
    bool result = true;
    auto table = openStep(src, QStringLiteral("TProjektLichtband"), result, {Stored(srcPID)});
    if (!table)
        return;
    // The band's columns by the column table: the copied ones read by position, the others
    // through what they stand for in the target. The conductor code is left out for a wiring
    // without one (the table's default stays).
    using core::BandTransfer;
    const auto bands = core::bandColumnTable();
    static const auto columnLists = [bands] {
        const QStringList& all = core::bandColumnNames();
        struct Lists {
            QStringList withCode{QStringLiteral("PID")};
            QStringList withoutCode{QStringLiteral("PID")};
            QStringList copied;
        } l;
        for (std::size_t i = 0; i < bands.size(); ++i) {
            l.withCode << all[qsizetype(i)];
            if (bands[i].transfer != BandTransfer::Conductor)
                l.withoutCode << all[qsizetype(i)];
            if (bands[i].transfer == BandTransfer::Copy)
                l.copied << all[qsizetype(i)];
        }
        l.withCode << stampColumns(QStringLiteral("PLB"));
        l.withoutCode << stampColumns(QStringLiteral("PLB"));
        return l;
    }();

    static const QStringList articleKeys = customerArticleKeyColumns(QString());
    static const QStringList targetArticleKeys = customerArticleKeyColumns(QStringLiteral("a."));
    const QString prefix = QStringLiteral("a.");
    const std::vector<int>& copiedAt = src.columns(prefix, columnLists.copied);
    const std::vector<int>& articleKeysAt = src.columns(QString(), articleKeys);
    const int customerAt = src.column(QStringLiteral("c.KDID"));
    const StampsAt stamps = stampsAt(src, QStringLiteral("PLB"));
    // The source's own columns the mapped values are worked out from, named by the column table.
    const auto sourceColumn = [&](const auto& which) {
        const int at = src.column(prefix + core::bandColumnName(which));
        return [&src, at]() -> const platform::RowValue& { return src.value(at); };
    };
    const int plbidAt = src.column(prefix + QStringLiteral("PLBID"));
    const auto artNrOf = sourceColumn(&TProjektLichtbandSet::VArtNr);
    const auto wiringOf = sourceColumn(&TProjektLichtbandSet::VVDBez);
    const auto protectionNameOf = sourceColumn(BandTransfer::ProtectionName);
    const auto wattageNameOf = sourceColumn(BandTransfer::WattageName);
    const auto ballastNameOf = sourceColumn(BandTransfer::BallastName);
    const auto conductorOf = sourceColumn(BandTransfer::Conductor);
    const auto suspensionArticleOf = sourceColumn(BandTransfer::SuspensionArticle);
    const auto suspensionCustomerOf = sourceColumn(BandTransfer::SuspensionCustomer);
    const auto suspensionArtIDOf = sourceColumn(BandTransfer::SuspensionArtID);
    const auto suspensionVariantOf = sourceColumn(BandTransfer::SuspensionVariant);
    std::array<Stored, std::size_t(BandTransfer::Count)> mapped;
    auto set = [&](BandTransfer t, const Stored& v) { mapped[std::size_t(t)] = v; };

    do {
        const std::int64_t sourcePLBID = src.value(plbidAt).integer().value_or(0);
        // The customer through its key columns and type, the customer article under it.
        const Stored customer = keyTextOf(mapCustomer(src.value(customerAt)));
        set(BandTransfer::Customer, customer);
        // The customer article's variant, which its key texts, the customer and the article
        // number decide: a band that has the same ones as the band before gets the same answer.
        const Stored artNr = artNrOf();
        VariantQuestion& asked = variantAsked_;
        bool sameVariant = variantKnown_ && customer.sameBytes(asked.customer) && artNr.sameBytes(asked.artNr);
        for (std::size_t i = 0; sameVariant && i < articleKeysAt.size(); ++i)
            sameVariant = src.value(articleKeysAt[i]).sameBytes(asked.articleKeys[i]);
        if (!sameVariant) {
            Criterion article;
            asked.articleKeys.resize(articleKeysAt.size());
            for (std::size_t i = 0; i < articleKeysAt.size(); ++i) {
                asked.articleKeys[i] = src.value(articleKeysAt[i]).verbatim();
                article.text(targetArticleKeys[qsizetype(i)], asked.articleKeys[i]);
            }
            if (customer.usable())
                article.number(QStringLiteral("a.KDID"), Stored(parseKeyText(customer.text()).value_or(0)));
            if (artNr.usable())
                article.text(QStringLiteral("b.ArtNr"), Stored(core::trimBlanks(artNr.text())));
            variant_ = article.empty() ? Stored()
                                       : cachedLookup(QStringLiteral("SELECT a.AFVariantNr FROM TArtikelFremd a INNER JOIN "
                                                                     "TArtikel b ON a.ArtID=b.ArtID WHERE %1 ORDER BY a.AFID "
                                                                     "LIMIT 1")
                                                          .arg(article.sql()),
                                                      article.params());
            asked.customer = customer;
            asked.artNr = artNr;
            variantKnown_ = true;
        }
        set(BandTransfer::CustomerVariant, variant_);
        // Protection class, wattage and ballast by their names; a name stays only with its key.
        const Stored saName = protectionNameOf();
        const Stored sa =
            saName.isNull()
                ? Stored()
                : keyTextOf(
                    cachedLookup(QStringLiteral("SELECT a.SAID FROM TSchutzarten a WHERE a.SABez = ? ORDER BY a.SAID LIMIT 1"),
                                 {saName.decoded()}));
        set(BandTransfer::ProtectionKey, sa);
        set(BandTransfer::ProtectionName, sa.isNull() ? Stored() : saName);
        const Stored watName = wattageNameOf();
        const StoredList wat =
            watName.isNull()
                ? StoredList(3)
                : cachedLookupRow(QStringLiteral("SELECT a.WatID, a.WatLMP, a.WatWatt FROM TWattage a WHERE a.WatBez = ? "
                                                 "ORDER BY a.WatID LIMIT 1"),
                                  {watName.decoded()}, 3);
        const Stored watKey = keyTextOf(wat[0]);
        set(BandTransfer::WattageKey, watKey);
        set(BandTransfer::WattageLamps, watKey.isNull() ? Stored() : wat[1]);
        set(BandTransfer::WattageWatts, watKey.isNull() ? Stored() : wat[2]);
        set(BandTransfer::WattageName, watKey.isNull() ? Stored() : watName);
        const Stored vgName = ballastNameOf();
        const Stored vg =
            vgName.isNull()
                ? Stored()
                : keyTextOf(cachedLookup(QStringLiteral(
                                             "SELECT a.VGID FROM TVorschaltgeraet a WHERE a.VGBez = ? ORDER BY a.VGID LIMIT 1"),
                                         {vgName.decoded()}));
        set(BandTransfer::BallastKey, vg);
        set(BandTransfer::BallastName, vg.isNull() ? Stored() : vgName);
        // The conductor code of the standard wirings; any other wiring keeps the table's default.
        bool withConductor = true;
        set(BandTransfer::Conductor, Stored());
        if (!conductorOf().isNull()) {
            const QString wiring = core::trimBlanks(wiringOf().text());
            if (wiringOf().isNull())
                withConductor = false;
            else if (wiring == QLatin1String("5x2,5"))
                set(BandTransfer::Conductor, Stored(QStringLiteral("5")));
            else if (wiring == QLatin1String("5x2,5 + 2x1,5"))
                set(BandTransfer::Conductor, Stored(QStringLiteral("7")));
            else if (wiring == QLatin1String("5x2,5 + 6x1,5"))
                set(BandTransfer::Conductor, Stored(QStringLiteral("11")));
            else
                withConductor = false;
        }
        const StoredList suspension =
            mapSuspension(suspensionArticleOf(), suspensionCustomerOf(), suspensionArtIDOf(), suspensionVariantOf());
        set(BandTransfer::SuspensionArticle, suspension[0]);
        set(BandTransfer::SuspensionCustomer, suspension[1]);
        set(BandTransfer::SuspensionArtID, suspension[2]);
        set(BandTransfer::SuspensionVariant, suspension[3]);
        set(BandTransfer::SuspensionName, suspension[4]);

        // The copied values go from the source row into the written row as they are stored.
        StoredRows& v = bandRow_;
        v.clear();
        v.startRow();
        v.add(Stored(newPID));
        addColumns(v, bands, src, copiedAt, mapped, withConductor ? BandTransfer::Count : BandTransfer::Conductor);
        appendStamps(v, src, stamps);
        const std::int64_t newPLBID = table->insert(withConductor ? columnLists.withCode : columnLists.withoutCode, v);
        if (sourcePLBID > 0 && newPLBID > 0)
            Uebertrage_Lichtbandstuecklisten(sourcePLBID, newPLBID);
    } while (src.next());
    // The project's lines that wait, before anything else is written.
    copyQueuedLines();
}

StoredList Transfer::mapSuspension(const Stored& afid, const Stored& kdid, const Stored& artid, const Stored& variant)
{
    StoredList none(5);
    if (afid.isNull() || kdid.isNull() || artid.isNull() || variant.isNull())
        return none;
    // The customer key text may go on with "|" article "|" variant.
    QString customerText = kdid.text();
    if (const qsizetype bar = customerText.indexOf(u'|'); bar >= 0)
        customerText = core::trimBlanks(customerText.left(bar));
    const auto afKey = parseKeyText(afid.text());
    const auto customerKey = parseKeyText(customerText);
    const auto artKey = parseKeyText(artid.text());
    const auto variantKey = parseKeyText(variant.text());
    if (!afKey || !customerKey || !artKey || !variantKey)
        return none;
    // The customer article's texts, its article's number, its customer's key columns and type.
    static const QStringList textColumns = [] {
        QStringList c = customerArticleKeyColumns(QStringLiteral("a.")) << QStringLiteral("b.ArtNr");
        for (const QString& col : customerKeyColumns())
            c << QStringLiteral("c.") + col;
        return c << QStringLiteral("d.KDTypBez");
    }();
    static const QString join = QStringLiteral("((TArtikelFremd a INNER JOIN TArtikel b ON a.ArtID=b.ArtID) INNER JOIN "
                                               "TKunden c ON a.KDID=c.KDID) INNER JOIN TKundenTypen d ON c.KDTyp=d.KDTypID");
    const StoredList found =
        lookupRow(DBQuelle,
                  QStringLiteral("SELECT %1 FROM %2 WHERE a.AFID = ? AND a.KDID = ? AND a.ArtID = ? AND "
                                 "a.AFVariantNr = ? ORDER BY a.AFID LIMIT 1")
                      .arg(textColumns.join(QStringLiteral(", ")), join),
                  {Stored(*afKey), Stored(*customerKey), Stored(*artKey), Stored(*variantKey)}, int(textColumns.size()));
    Criterion c;
    for (int i = 0; i < textColumns.size(); ++i)
        c.text(textColumns[i], found[size_t(i)]);
    if (c.empty())
        return none;
    const StoredList target =
        lookupRow(DBZiel,
                  QStringLiteral("SELECT a.AFID, a.ArtID, a.AFVariantNr, a.KDID, a.AFName2 FROM %1 WHERE %2 "
                                 "ORDER BY a.AFID LIMIT 1")
                      .arg(join, c.sql()),
                  c.params(), 5);
    if (target[0].isNull())
        return none;
    const Stored af = keyTextOf(target[0]);
    const Stored art = keyTextOf(target[1]);
    const Stored var = keyTextOf(target[2]);
    const Stored cust = keyTextOf(target[3]);
    return {af, Stored(cust.text() + u'|' + art.text() + u'|' + var.text()), art, var, target[4]};
}

// ---------------------------------------------------------------------------------------------
// Bill-of-materials lines

namespace {

// The columns a line is written with, in this order by both copies: its band's key, the column
// table's and the stamps.
const QStringList& lineColumns()
{
    static const QStringList columns =
        QStringList{QStringLiteral("PLBID")} + core::lineColumnNames() + stampColumns(QStringLiteral("PLBSL"));
    return columns;
}

// The line columns copied as the source holds them.
const QStringList& copiedLineColumns()
{
    static const QStringList copied = [] {
        QStringList c;
        const auto table = core::lineColumnTable();
        for (std::size_t i = 0; i < table.size(); ++i)
            if (table[i].transfer == core::LineTransfer::Copy)
                c << core::lineColumnNames()[qsizetype(i)];
        return c;
    }();
    return copied;
}

// The source's columns that decide a line's other columns, named by the column table, and its
// stamps.
struct LineKeys {
    QString rowNumber = core::lineColumnName(&TProjektLichtbandStuecklistenSet::VZeilenNr); // one line of each
    QString artNr = core::lineColumnName(core::LineTransfer::ArtNr);
    QString afid = core::lineColumnName(core::LineTransfer::AFID);
    QString kdid = core::lineColumnName(core::LineTransfer::KDID);
    QString variant = core::lineColumnName(core::LineTransfer::AFVariantNr);
    QString priceType = core::lineColumnName(core::LineTransfer::PriceType);
    QStringList stamps = stampColumns(QStringLiteral("PLBSL"));
    const QString& active() const { return stamps[stamp::AktKZ]; }
    bool isUser(int stampAt) const { return stampAt == stamp::ErfUser || stampAt == stamp::AendUser; }
};

const LineKeys& lineKeys()
{
    static const LineKeys keys;
    return keys;
}

} // namespace

void Transfer::copyLinesFrom(const QString& alias)
{
    sourceAlias_ = alias;
    linesInSql_ = alias.isEmpty() ? LinesInSql::Off : LinesInSql::Unprepared;
    rowByRowBands_.clear();
    repeatingBands_.clear();
    queuedFirst_ = queuedLast_ = 0;
}

bool Transfer::prepareLinesInSql()
{
    // Without the target's table the row-by-row copy decides what happens.
    if (!TargetTable::open(DBZiel, QStringLiteral("TProjektLichtbandStuecklisten")))
        return false;
    const QString lines = platform::quoteIdentifier(sourceAlias_) + QStringLiteral(".TProjektLichtbandStuecklisten");

    // The row numbers of each band, in the order of the source's index: a band with a row
    // number that is no whole number (or too large for a double to hold it exactly) goes
    // row by row; a band with a row number twice (two lines without one count too) is
    // copied with the test for an earlier line of the same number, which the others skip.
    const LineKeys& k = lineKeys();
    Query numbers =
        DBZiel.query(QStringLiteral("SELECT l.PLBID, l.%2 FROM %1 l ORDER BY l.PLBID, l.%2").arg(lines, k.rowNumber));
    numbers.run();
    // The values are looked at where the engine holds them; only the previous row's are kept.
    std::optional<std::int64_t> band;
    std::optional<std::int64_t> previous; // its row number when a whole number
    bool previousNull = false;
    constexpr std::int64_t kExact = std::int64_t(1) << 53;
    while (numbers.next()) {
        const platform::RowValue& b = numbers.value(0);
        if (!b.isInteger())
            continue; // no band's key
        const platform::RowValue& n = numbers.value(1);
        const std::int64_t key = *b.integer();
        const bool sameBand = band == key;
        const std::optional<std::int64_t> whole = n.integer();
        if (!n.isNull() && !(n.isInteger() && *whole >= -kExact && *whole <= kExact))
            rowByRowBands_.insert(key);
        else if (sameBand && previousNull == n.isNull() && previous == whole)
            repeatingBands_.insert(key);
        band = key;
        previous = whole;
        previousNull = n.isNull();
    }
    numbers.finish();

    DBZiel.execute(QStringLiteral("DROP TABLE IF EXISTS temp.MergeLineKeys"));
    DBZiel.execute(QStringLiteral("DROP TABLE IF EXISTS temp.MergeBands"));
    // The keys of the lines as the source holds them, numbered as the copy meets them, and
    // their answers: each key is worked out once, when a line first asks for it, and every
    // line finds its answers by the key's number.
    DBZiel.execute(QStringLiteral("CREATE TEMP TABLE MergeLineKeys (id INTEGER PRIMARY KEY, kArtNr, kAFID, kKDID, kPAID, "
                                  "kErfUser, kAendUser, ArtID, ArtNr, ArtName1, AFID, KDID, AFVariantNr, AFNr, AFName1, "
                                  "PAID, ErfUser, AendUser, Found)"));
    // The new bands whose lines wait to be copied, with their source keys.
    DBZiel.execute(
        QStringLiteral("CREATE TEMP TABLE MergeBands (newPLBID INTEGER PRIMARY KEY, srcPLBID INTEGER, once INTEGER)"));
    lineKeys_.reset();
    lineKeys_.emplace(DBZiel, QStringLiteral("merge_line_key"), 6,
                      QStringLiteral("INSERT INTO temp.MergeLineKeys (id, kArtNr, kAFID, kKDID, kPAID, kErfUser, kAendUser) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      [this](std::int64_t number) { answerLineKey(number); });

    // Of each row number the first line, in row-number order (no number first): the lines
    // the row-by-row copy keeps when its row numbers are whole numbers (of lines without one
    // it keeps the first, as they come first). A customer article that is missing leaves only
    // the keys that are 0.
    QStringList select;
    {
        using core::LineTransfer;
        const auto table = core::lineColumnTable();
        for (std::size_t i = 0; i < table.size(); ++i) {
            switch (table[i].transfer) {
            case LineTransfer::Copy: select << QStringLiteral("l.") + core::lineColumnNames()[qsizetype(i)]; break;
            case LineTransfer::ArtID: select << QStringLiteral("m.ArtID"); break;
            case LineTransfer::ArtNr: select << QStringLiteral("m.ArtNr"); break;
            case LineTransfer::ArtName1: select << QStringLiteral("m.ArtName1"); break;
            case LineTransfer::AFID: select << QStringLiteral("m.AFID"); break;
            case LineTransfer::KDID: select << QStringLiteral("m.KDID"); break;
            case LineTransfer::AFVariantNr:
                select << QStringLiteral("CASE WHEN m.Found THEN m.AFVariantNr WHEN l.%1 = 0 THEN 0 END").arg(k.variant);
                break;
            case LineTransfer::AFNr: select << QStringLiteral("m.AFNr"); break;
            case LineTransfer::AFName1: select << QStringLiteral("m.AFName1"); break;
            case LineTransfer::PriceType: select << QStringLiteral("m.PAID"); break;
            case LineTransfer::Count: break;
            }
        }
    }
    // The stamps; the users as their keys give them.
    for (int i = 0; i < stamp::Count; ++i) {
        if (i == stamp::ErfUser)
            select << QStringLiteral("m.ErfUser");
        else if (i == stamp::AendUser)
            select << QStringLiteral("m.AendUser");
        else
            select << QStringLiteral("l.") + k.stamps[i];
    }
    QStringList target;
    for (const QString& c : lineColumns())
        target << platform::quoteIdentifier(c);
    // The line's keys, in the order merge_line_key numbers them.
    QStringList keys;
    for (const QString& c : {k.artNr, k.afid, k.kdid, k.priceType, k.stamps[stamp::ErfUser], k.stamps[stamp::AendUser]})
        keys << QStringLiteral("l.") + c;
    linesQuery_ = DBZiel.query(
        QStringLiteral("INSERT INTO main.TProjektLichtbandStuecklisten (%1) SELECT b.newPLBID, %2 FROM temp.MergeBands b JOIN "
                       "%3 l ON l.PLBID = b.srcPLBID LEFT JOIN temp.MergeLineKeys m ON m.id = merge_line_key(%4) WHERE "
                       "b.newPLBID BETWEEN ?1 AND ?2 AND l.%5 = -1 AND (b.once OR NOT EXISTS (SELECT 1 FROM %3 e WHERE "
                       "e.PLBID = b.srcPLBID AND e.%6 IS l.%6 AND e.rowid < l.rowid AND e.%5 = -1)) ORDER BY b.newPLBID, "
                       "l.%6, l.rowid")
            .arg(target.join(QStringLiteral(", ")), select.join(QStringLiteral(", ")), lines,
                 keys.join(QStringLiteral(", ")), k.active(), k.rowNumber));
    bandsQuery_ = DBZiel.query(QStringLiteral("INSERT INTO temp.MergeBands VALUES (?, ?, ?)"));
    return true;
}

void Transfer::answerLineKey(std::int64_t number)
{
    Query keys = DBZiel.query(
        QStringLiteral("SELECT kArtNr, kAFID, kKDID, kPAID, kErfUser, kAendUser FROM temp.MergeLineKeys WHERE id = ?"));
    keys.run({Stored(number)});
    keys.next();
    // The answers in the order a line asks for them.
    StoredList row;
    row.reserve(13);
    const StoredList article = lineArticle(keys.value(0));
    row.insert(row.end(), article.begin(), article.end());
    const StoredList customerArticle = lineCustomerArticle(keys.value(1), keys.value(2));
    row.insert(row.end(), customerArticle.begin(), customerArticle.end());
    // Without a customer article a line keeps its own AFID and KDID where they are 0 (its
    // variant number likewise, which the copy decides line by line).
    if (customerArticle[0].isNull())
        for (int i : {1, 2})
            row[size_t(3 + i - 1)] = keys.value(i).integer() == 0 ? Stored(0) : Stored();
    row.push_back(linePriceType(keys.value(3)));
    row.push_back(lineUser(keys.value(4)));
    row.push_back(lineUser(keys.value(5)));
    row.push_back(customerArticle[0].isNull() ? Stored() : Stored(1));
    keys.finish();
    row.push_back(Stored(number));
    Query set = DBZiel.query(QStringLiteral("UPDATE temp.MergeLineKeys SET ArtID = ?, ArtNr = ?, ArtName1 = ?, AFID = ?, "
                                            "KDID = ?, AFVariantNr = ?, AFNr = ?, AFName1 = ?, PAID = ?, ErfUser = ?, "
                                            "AendUser = ?, Found = ? WHERE id = ?"));
    set.exec(row);
    set.finish();
}

bool Transfer::queueLinesInSql(std::int64_t srcPLBID, std::int64_t newPLBID)
{
    if (linesInSql_ == LinesInSql::Unprepared) {
        linesInSql_ = LinesInSql::Off;
        try {
            if (prepareLinesInSql())
                linesInSql_ = LinesInSql::Ready;
        } catch (const platform::DbError&) {
            // The row-by-row copy meets (or never meets) the same fault itself, unless the
            // engine has ended the run's transaction: then nothing more may be written.
            if (!DBZiel.inTransaction())
                throw;
        }
    }
    if (linesInSql_ != LinesInSql::Ready || rowByRowBands_.count(srcPLBID))
        return false;
    bandsQuery_->exec({Stored(newPLBID), Stored(srcPLBID), Stored(repeatingBands_.count(srcPLBID) ? 0 : 1)});
    bandsQuery_->finish();
    if (queuedFirst_ == 0)
        queuedFirst_ = newPLBID;
    queuedLast_ = newPLBID;
    return true;
}

void Transfer::copyQueuedLines()
{
    if (queuedFirst_ == 0)
        return;
    const StoredList range = {Stored(queuedFirst_), Stored(queuedLast_)};
    queuedFirst_ = queuedLast_ = 0;
    try {
        linesQuery_->exec(range);
    } catch (const platform::DbError&) {
        // A key whose answers could not be worked out fails the copy with that key's fault.
        if (const std::exception_ptr keyFailure = lineKeys_->failure())
            std::rethrow_exception(keyFailure);
        throw;
    }
    linesQuery_->finish();
    linesCopiedInEngine_ = true;
}

void Transfer::Uebertrage_Lichtbandstuecklisten(std::int64_t srcPLBID, std::int64_t newPLBID)
{
    if (queueLinesInSql(srcPLBID, newPLBID))
        return;
    // The lines of the bands before come first, as their keys do.
    copyQueuedLines();
    // The source's columns a line reads: those copied as they are, and the keys and stamps that
    // decide the others.
    static const QStringList& copied = copiedLineColumns();
    const LineKeys& k = lineKeys();
    // Only the line's own columns are read. Its customer article, price type and users are
    // decided by its keys: they are read once for each key (as the joins on those keys would
    // give them) instead of being joined to every line.
    static const QString sql = [&k] {
        QStringList select;
        for (const QString& c : copied + QStringList{k.rowNumber, k.artNr, k.afid, k.kdid, k.variant, k.priceType} + k.stamps)
            if (!select.contains(QStringLiteral("a.") + c))
                select << QStringLiteral("a.") + c;
        return QStringLiteral("SELECT %1 FROM TProjektLichtbandStuecklisten a WHERE (a.PLBID=?)  and (a.%2 = -1) "
                              "ORDER BY a.PLBID, a.%3")
            .arg(select.join(QStringLiteral(", ")), k.active(), k.rowNumber);
    }();
    Query src = DBQuelle.query(sql);
    bool result = true;
    auto table = openStep(src, QStringLiteral("TProjektLichtbandStuecklisten"), result, {Stored(srcPLBID)});
    if (!table)
        return;
    const QString a = QStringLiteral("a.");
    const std::vector<int>& copiedAt = src.columns(a, copied);
    const std::vector<int>& stampColumnsAt = src.columns(a, k.stamps);
    const auto sourceColumn = [&](const QString& name) {
        const int at = src.column(a + name);
        return [&src, at]() -> const platform::RowValue& { return src.value(at); };
    };
    const auto rowNumberOf = sourceColumn(k.rowNumber);
    const auto artNrOf = sourceColumn(k.artNr);
    const auto afidOf = sourceColumn(k.afid);
    const auto kdidOf = sourceColumn(k.kdid);
    const auto variantOf = sourceColumn(k.variant);
    const auto priceTypeOf = sourceColumn(k.priceType);
    using core::LineTransfer;
    const auto lineTable = core::lineColumnTable();
    std::array<Stored, std::size_t(LineTransfer::Count)> mapped;
    auto set = [&](LineTransfer t, const Stored& v) { mapped[std::size_t(t)] = v; };

    // The band is new: its key was handed out just now and has never been used, so the lines
    // the target holds under it are exactly the ones written here. Matching against them
    // needs no search of the whole table, and nothing reads them before the band's end: they
    // are written together then.
    std::vector<std::optional<double>> written;
    StoredRows& rows = lineRows_;
    rows.clear();
    do {
        const Stored rowNumber = rowNumberOf();
        if (rowNumber.usable()) {
            const auto n = rowNumber.number() ? roundWhole(*rowNumber.number()) : std::nullopt;
            bool found = false;
            for (const auto& w : written)
                found = found || (w && n && *w == double(*n));
            if (found)
                continue;
        } else if (!written.empty()) {
            continue;
        }

        const StoredList article = lineArticle(artNrOf());
        set(LineTransfer::ArtID, article[0]);
        set(LineTransfer::ArtNr, article[1]);
        set(LineTransfer::ArtName1, article[2]);
        const StoredList& customerArticle = lineCustomerArticle(afidOf(), kdidOf());
        if (customerArticle[0].isNull()) {
            // Without one a line keeps its own keys where they are 0.
            const auto zeroStays = [](const auto& own) { return own.integer() == 0 ? Stored(0) : Stored(); };
            set(LineTransfer::AFID, zeroStays(afidOf()));
            set(LineTransfer::KDID, zeroStays(kdidOf()));
            set(LineTransfer::AFVariantNr, zeroStays(variantOf()));
            set(LineTransfer::AFNr, Stored());
            set(LineTransfer::AFName1, Stored());
        } else {
            set(LineTransfer::AFID, customerArticle[0]);
            set(LineTransfer::KDID, customerArticle[1]);
            set(LineTransfer::AFVariantNr, customerArticle[2]);
            set(LineTransfer::AFNr, customerArticle[3]);
            set(LineTransfer::AFName1, customerArticle[4]);
        }
        set(LineTransfer::PriceType, linePriceType(priceTypeOf()));

        rows.startRow();
        rows.add(Stored(newPLBID));
        addColumns(rows, lineTable, src, copiedAt, mapped);
        for (int i = 0; i < stamp::Count; ++i) {
            if (k.isUser(i))
                rows.add(lineUser(src.value(stampColumnsAt[size_t(i)])));
            else
                rows.add(src, stampColumnsAt[size_t(i)]);
        }
        written.push_back(rowNumber.usable() ? rowNumber.number() : std::nullopt);
    } while (src.next());
    table->insert(lineColumns(), rows);
}

// What a line's keys decide: the same answer for every line with the same keys.

StoredList Transfer::lineArticle(const Stored& artNr)
{
    if (!artNr.usable())
        return StoredList(3);
    if (const StoredList* known = articles_.find(artNr))
        return *known;
    const StoredList article = cachedLookupRow(QStringLiteral("SELECT a.ArtID, a.ArtNr, a.ArtName1 FROM TArtikel a "
                                                              "WHERE a.ArtNr = ? ORDER BY a.ArtID LIMIT 1"),
                                               {artNr}, 3);
    articles_.add(artNr, article);
    return article;
}

const StoredList& Transfer::lineCustomerArticle(const Stored& afid, const Stored& kdid)
{
    // The customer article under the customer the source's customer maps to. The source's
    // customer article is joined by its two keys, so they decide the answer: it is worked
    // out once for each pair of whole numbers.
    static const QStringList targetArticleKeys = customerArticleKeyColumns(QStringLiteral("a."));
    static const QString sourceSql =
        QStringLiteral("SELECT %1, b.KDID FROM TArtikelFremd b WHERE (b.AFID = ?) and (b.KDID = ?)")
            .arg(customerArticleKeyColumns(QStringLiteral("b.")).join(QStringLiteral(", ")));
    auto customerArticleOf = [&] {
        // The key texts, then the customer.
        const StoredList source = sourceRow(sourceSql, {afid, kdid}, int(targetArticleKeys.size()) + 1);
        Criterion c;
        for (int i = 0; i < targetArticleKeys.size(); ++i)
            c.text(targetArticleKeys[i], source[size_t(i)]);
        const Stored& sourceCustomer = source.back();
        bool customerKnown = true;
        if (!sourceCustomer.isNull()) {
            const Stored mapped = mapCustomer(sourceCustomer);
            customerKnown = !mapped.isNull();
            c.number(QStringLiteral("a.KDID"), mapped);
        }
        return (c.empty() || !customerKnown)
                   ? StoredList(5)
                   : cachedLookupRow(QStringLiteral("SELECT a.AFID, a.KDID, a.AFVariantNr, a.AFNr, a.AFName1 FROM "
                                                    "TArtikelFremd a WHERE %1 ORDER BY a.AFID LIMIT 1")
                                         .arg(c.sql()),
                                     c.params(), 5);
    };
    return byKeys(customerArticles_, afid, kdid, customerArticleOf);
}

Stored Transfer::linePriceType(const Stored& paid)
{
    // The price type by its name, which the source's price-type key decides.
    return byKeys(priceTypes_, paid, Stored(), [&] {
        const Stored priceType = sourceRow(QStringLiteral("SELECT g.PABez FROM TPreisart g WHERE g.PAID = ?"), {paid}, 1)[0];
        return StoredList{priceType.isNull() ? Stored()
                                             : cachedLookup(QStringLiteral("SELECT a.PAID FROM TPreisart a WHERE a.PABez = ? "
                                                                           "ORDER BY a.PAID LIMIT 1"),
                                                            {Stored(core::trimBlanks(priceType.text()))})};
    })[0];
}

Stored Transfer::lineUser(const Stored& number)
{
    // The target's key of the user with the source's user number, by the user's name.
    return byKeys(lineUsers_, number, Stored(), [&] {
        return StoredList{
            mapUser(sourceRow(QStringLiteral("SELECT h.Benutzer FROM TBenutzer h WHERE h.BenutzerNr = ?"), {number}, 1)[0])};
    })[0];
}

} // namespace transfer
