/*
 * Builds two temporary databases of the schema and the helpers that turn their tables into
 * comparable text. MergeTest adds the band tables to both in its constructor, before a test body
 * fills them through s() and t(); run() then transfers from the source into the target. rows,
 * snapshot and withRunTimesAlike turn tables into string lists that can be compared line by line,
 * and count gives single figures. Dialogs the transfer raises go to a scripted set that is
 * installed for the fixture's lifetime.
 */
#pragma once
// Two small files of the schema for the merge: a source holding user data and a target like a
// fresh installation, with the same reference rows under different keys.
#include "support/fixture.h"
#include "transfer/transfer.h"

#include "platform/dialogs.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <gtest/gtest.h>

namespace mergetest {

// The band tables and the protection classes, for a schema that does not hold them yet.
inline void ensureBandTables(platform::Database& db)
{
    // IF NOT EXISTS makes the script harmless on a schema that already has the tables. The indexes
    // cover the lookups by project and line number, and by band and row number.
    db.executeScript(QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TSchutzarten (SAID INTEGER PRIMARY KEY AUTOINCREMENT, SABez TEXT COLLATE NOCASE_DE,
    SAAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE TABLE IF NOT EXISTS TProjektLichtband (
    PLBID INTEGER PRIMARY KEY AUTOINCREMENT, PID INTEGER, PLBNr INTEGER, PLBLBSerie TEXT COLLATE NOCASE_DE,
    PLBLBSerieKurz TEXT COLLATE NOCASE_DE, ArtNr TEXT COLLATE NOCASE_DE, KDIDStr TEXT COLLATE NOCASE_DE, AFVariantNr INTEGER,
    PLBAnzFelder INTEGER, PLBAufbauStr TEXT COLLATE NOCASE_DE, PLBAufbauKurzBezStr TEXT COLLATE NOCASE_DE,
    PLBAufbauKurzStr TEXT COLLATE NOCASE_DE, PLBSAIDStr TEXT COLLATE NOCASE_DE, PLBSABez TEXT COLLATE NOCASE_DE,
    PLBSAKurzStr TEXT COLLATE NOCASE_DE, PLBSALIDStr TEXT COLLATE NOCASE_DE, PLBSALTIDStr TEXT COLLATE NOCASE_DE,
    PLBSALTBez TEXT COLLATE NOCASE_DE, PLBWatIDStr TEXT COLLATE NOCASE_DE, PLBWatBez TEXT COLLATE NOCASE_DE,
    PLBWatLMP TEXT COLLATE NOCASE_DE, PLBWatWatt TEXT COLLATE NOCASE_DE, PLBWatKurzStr TEXT COLLATE NOCASE_DE,
    PLBVGIDStr TEXT COLLATE NOCASE_DE, PLBVGStr TEXT COLLATE NOCASE_DE, PLBLBReiheStr TEXT COLLATE NOCASE_DE,
    PLBFarbTragID INTEGER, PLBFarbTragBez TEXT COLLATE NOCASE_DE, PLBFarbTragKurzBez TEXT COLLATE NOCASE_DE,
    PLBVDBez TEXT COLLATE NOCASE_DE, PLBVDKurzBez TEXT COLLATE NOCASE_DE, PLBVDKurzBez2 TEXT COLLATE NOCASE_DE,
    PLBAufhAFIDStr TEXT COLLATE NOCASE_DE, PLBAufhKDIDStr TEXT COLLATE NOCASE_DE, PLBAufhArtIDStr TEXT COLLATE NOCASE_DE,
    PLBAufhAFVariantNrStr TEXT COLLATE NOCASE_DE, PLBAufhBez TEXT COLLATE NOCASE_DE, PLBRefStr TEXT COLLATE NOCASE_DE,
    PLBRefFarbID INTEGER, PLBRefFarbBez TEXT COLLATE NOCASE_DE, PLBRefFarbKurzBez TEXT COLLATE NOCASE_DE,
    PLBIRefStr TEXT COLLATE NOCASE_DE, PLBIRefFarbID INTEGER, PLBIRefFarbBez TEXT COLLATE NOCASE_DE,
    PLBIRefFarbKurzBez TEXT COLLATE NOCASE_DE, PLBRastStr TEXT COLLATE NOCASE_DE, PLBRastFarbID INTEGER,
    PLBRastFarbBez TEXT COLLATE NOCASE_DE, PLBRastFarbKurzBez TEXT COLLATE NOCASE_DE, PLBEnddeckelFarbBez TEXT COLLATE NOCASE_DE,
    PLBEnddeckelFarbKurzBez TEXT COLLATE NOCASE_DE, PLBBlindEhtStr TEXT COLLATE NOCASE_DE, PLBBlindEhtMitReflektor INTEGER,
    PLBNESTStr TEXT COLLATE NOCASE_DE, PLBNESTArtID INTEGER, PLBNESTArtLaenge INTEGER, PLBLBStr TEXT COLLATE NOCASE_DE,
    PLBAbschlag INTEGER, PLBPAID INTEGER, PLBRabatt CURRENCY, PLBPWID INTEGER, PLBAnzLB INTEGER, PLBMaxLBLaenge REAL,
    PLBMaxLBEinheiten INTEGER, PLBMeldungMaxLBEinheiten INTEGER, PLBEinheiten INTEGER, PLBBlindeinheiten INTEGER,
    PLBErfDatum TEXT COLLATE NOCASE_DE, PLBErfZeit TEXT COLLATE NOCASE_DE, PLBErfUser INTEGER, PLBAendDatum TEXT COLLATE NOCASE_DE,
    PLBAendZeit TEXT COLLATE NOCASE_DE, PLBAendUser INTEGER, PLBAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE INDEX IF NOT EXISTS TProjektLichtband_PID ON TProjektLichtband (PID, PLBNr);
CREATE TABLE IF NOT EXISTS TProjektLichtbandStuecklisten (
    PLBSLID INTEGER PRIMARY KEY AUTOINCREMENT, PLBID INTEGER, PLBSLZeilenNr INTEGER, PLBSLSonder INTEGER,
    PLBSLSLTBez TEXT COLLATE NOCASE_DE, PLBSLArtID INTEGER, PLBSLArtNr TEXT COLLATE NOCASE_DE, PLBSLArtName1 TEXT COLLATE NOCASE_DE,
    PLBSLAFID INTEGER, PLBSLKDID INTEGER, PLBSLAFVariantNr INTEGER, PLBSLAFNr TEXT COLLATE NOCASE_DE,
    PLBSLAFName1 TEXT COLLATE NOCASE_DE, PLBSLFunktion1 TEXT COLLATE NOCASE_DE, PLBSLFunktionsTyp1 INTEGER,
    PLBSLFunktion2 TEXT COLLATE NOCASE_DE, PLBSLFunktionsTyp2 INTEGER, PLBSLFormelErgebnis TEXT COLLATE NOCASE_DE,
    PLBSLMengeEinzeln REAL, PLBSLMengejeLichtband REAL, PLBSLMengePosition REAL, PLBSLMengePositionErmittelt REAL,
    PLBLPPAID INTEGER, PLBSLListenPreis CURRENCY, PLBSLVKPreis CURRENCY, PLBSLErfDatum TEXT COLLATE NOCASE_DE,
    PLBSLErfZeit TEXT COLLATE NOCASE_DE, PLBSLErfUser INTEGER, PLBSLAendDatum TEXT COLLATE NOCASE_DE,
    PLBSLAendZeit TEXT COLLATE NOCASE_DE, PLBSLAendUser INTEGER, PLBSLAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE INDEX IF NOT EXISTS TProjektLichtbandStuecklisten_PLBID ON TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr);
)"));
}

// Every row of a table as text (key columns included), in key order; or the rows of a
// SELECT given in parentheses.
inline QStringList rows(platform::Database& db, const QString& table)
{
    QStringList out;
    // A parenthesised argument loses its first and last character, so "(SELECT a FROM b ORDER BY
    // a)" runs as written; in that form the caller supplies any ORDER BY. A bare name is read in
    // rowid order.
    auto rs = db.openRecordset(table.startsWith(u'(') ? table.mid(1, table.size() - 2)
                                                      : QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const platform::Value v = rs.field(i);
            // Null becomes "<null>", so a row (1, Null, '') reads "1|<null>|", which differs from
            // a row with two empty texts.
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toText());
        }
        out << cells.join(u'|');
    }
    return out;
}

inline int count(platform::Database& db, const QString& table, const QString& where = QStringLiteral("1"))
{
    // The where text is pasted in as SQL; the default "1" counts every row. When the result is not
    // an integer the count is -1, so a failed count cannot read as 0.
    return int(db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)).toInteger().value_or(-1));
}

// The tables the merge writes.
inline const QStringList& mergedTables()
{
    // The order here sets the order of the sections in snapshot.
    static const QStringList t = {QStringLiteral("TBenutzer"),
                                  QStringLiteral("TKundenTypen"),
                                  QStringLiteral("TKommunikationsarten"),
                                  QStringLiteral("TKunden"),
                                  QStringLiteral("TFirma"),
                                  QStringLiteral("TKommunikation"),
                                  QStringLiteral("TPreis"),
                                  QStringLiteral("TProjekt"),
                                  QStringLiteral("TProjektLichtband"),
                                  QStringLiteral("TProjektLichtbandStuecklisten"),
                                  QStringLiteral("TDefinitionsArt"),
                                  QStringLiteral("TDefinition")};
    return t;
}

// The merge stamps the definitions it writes with the clock (the default company's on every
// run): two runs that straddle a second stamp different times and still wrote the same. Times of day between `from` and `to`
// read alike.
inline QStringList withRunTimesAlike(QStringList rows, QTime from, QTime to)
{
    // The word boundaries keep the pattern from matching digits that run on longer, as in
    // "123:45:67".
    static const QRegularExpression time(QStringLiteral("\\b\\d\\d:\\d\\d:\\d\\d\\b"));
    // A window that crosses midnight has from later than to. For example, from 23:59:58 and to
    // 00:00:01 matches 00:00:00, since it is at or before to, but does not match 12:00:00.
    const auto duringRuns = [&](QTime t) { return from <= to ? from <= t && t <= to : from <= t || t <= to; };
    for (QString& row : rows) {
        QString out;
        qsizetype at = 0;
        for (auto it = time.globalMatch(row); it.hasNext();) {
            const auto m = it.next();
            const QTime t = QTime::fromString(m.captured(), QStringLiteral("HH:mm:ss"));
            // Copies the text between matches unchanged, then puts either the marker or the
            // original time in place of each match.
            out += QStringView(row).mid(at, m.capturedStart() - at);
            // A match that is no valid time, such as 25:00:00, fails fromString and stays as
            // written. For example, "x|10:00:05|y" with a window from 10:00:04 to 10:00:06 becomes
            // "x|<run>|y".
            out += t.isValid() && duringRuns(t) ? QStringLiteral("<run>") : m.captured();
            at = m.capturedEnd();
        }
        // The text after the last match is added here, and a row without any match comes through
        // unchanged.
        out += QStringView(row).mid(at);
        row = out;
    }
    return rows;
}

// The content of every merged table.
inline QStringList snapshot(platform::Database& db)
{
    QStringList all;
    for (const QString& t : mergedTables())
        all << QStringLiteral("== ") + t << rows(db, t);
    return all;
}

// A source and a target of the schema, empty but for what a test adds; messages are caught.
class MergeTest : public ::testing::Test {
protected:
    MergeTest()
    {
        // The members are constructed before this body runs, so both databases exist when the
        // tables are added.
        ensureBandTables(*source.db());
        ensureBandTables(*target.db());
    }
    platform::Database& src() { return *source.db(); }
    platform::Database& tgt() { return *target.db(); }
    // s and t run plain SQL with no parameters on the source and on the target.
    void s(const QString& sql) { src().execute(sql); }
    void t(const QString& sql) { tgt().execute(sql); }
    transfer::RunResult run() { return transfer::runTransfer(src(), tgt()); }

    testsupport::TempDataFolder source{false};
    testsupport::TempDataFolder target{false};
    platform::ScriptedDialogs shown;
    // installed is declared after shown, so it refers to a live object and is destroyed first,
    // which removes the dialogs before their script goes.
    platform::ScopedDialogs installed{shown};
};

} // namespace mergetest
