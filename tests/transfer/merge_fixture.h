#pragma once
// Two small files of the schema for the merge: a source holding user data and a target like a
// fresh installation, with the same reference rows under different keys.
#include "support/fixture.h"
#include "transfer/transfer.h"

#include "platform/dialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace mergetest {

// The band tables and the protection classes, for a schema that does not hold them yet.
inline void ensureBandTables(platform::Database& db)
{
    db.executeScript(QStringLiteral(R"(
CREATE TABLE IF NOT EXISTS TSchutzarten (SAID INTEGER PRIMARY KEY AUTOINCREMENT, SABez TEXT COLLATE NOCASE,
    SAAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE TABLE IF NOT EXISTS TProjektLichtband (
    PLBID INTEGER PRIMARY KEY AUTOINCREMENT, PID INTEGER, PLBNr INTEGER, PLBLBSerie TEXT COLLATE NOCASE,
    PLBLBSerieKurz TEXT COLLATE NOCASE, ArtNr TEXT COLLATE NOCASE, KDIDStr TEXT COLLATE NOCASE, AFVariantNr INTEGER,
    PLBAnzFelder INTEGER, PLBAufbauStr TEXT COLLATE NOCASE, PLBAufbauKurzBezStr TEXT COLLATE NOCASE,
    PLBAufbauKurzStr TEXT COLLATE NOCASE, PLBSAIDStr TEXT COLLATE NOCASE, PLBSABez TEXT COLLATE NOCASE,
    PLBSAKurzStr TEXT COLLATE NOCASE, PLBSALIDStr TEXT COLLATE NOCASE, PLBSALTIDStr TEXT COLLATE NOCASE,
    PLBSALTBez TEXT COLLATE NOCASE, PLBWatIDStr TEXT COLLATE NOCASE, PLBWatBez TEXT COLLATE NOCASE,
    PLBWatLMP TEXT COLLATE NOCASE, PLBWatWatt TEXT COLLATE NOCASE, PLBWatKurzStr TEXT COLLATE NOCASE,
    PLBVGIDStr TEXT COLLATE NOCASE, PLBVGStr TEXT COLLATE NOCASE, PLBLBReiheStr TEXT COLLATE NOCASE,
    PLBFarbTragID INTEGER, PLBFarbTragBez TEXT COLLATE NOCASE, PLBFarbTragKurzBez TEXT COLLATE NOCASE,
    PLBVDBez TEXT COLLATE NOCASE, PLBVDKurzBez TEXT COLLATE NOCASE, PLBVDKurzBez2 TEXT COLLATE NOCASE,
    PLBAufhAFIDStr TEXT COLLATE NOCASE, PLBAufhKDIDStr TEXT COLLATE NOCASE, PLBAufhArtIDStr TEXT COLLATE NOCASE,
    PLBAufhAFVariantNrStr TEXT COLLATE NOCASE, PLBAufhBez TEXT COLLATE NOCASE, PLBRefStr TEXT COLLATE NOCASE,
    PLBRefFarbID INTEGER, PLBRefFarbBez TEXT COLLATE NOCASE, PLBRefFarbKurzBez TEXT COLLATE NOCASE,
    PLBIRefStr TEXT COLLATE NOCASE, PLBIRefFarbID INTEGER, PLBIRefFarbBez TEXT COLLATE NOCASE,
    PLBIRefFarbKurzBez TEXT COLLATE NOCASE, PLBRastStr TEXT COLLATE NOCASE, PLBRastFarbID INTEGER,
    PLBRastFarbBez TEXT COLLATE NOCASE, PLBRastFarbKurzBez TEXT COLLATE NOCASE, PLBEnddeckelFarbBez TEXT COLLATE NOCASE,
    PLBEnddeckelFarbKurzBez TEXT COLLATE NOCASE, PLBBlindEhtStr TEXT COLLATE NOCASE, PLBBlindEhtMitReflektor INTEGER,
    PLBNESTStr TEXT COLLATE NOCASE, PLBNESTArtID INTEGER, PLBNESTArtLaenge INTEGER, PLBLBStr TEXT COLLATE NOCASE,
    PLBAbschlag INTEGER, PLBPAID INTEGER, PLBRabatt CURRENCY, PLBPWID INTEGER, PLBAnzLB INTEGER, PLBMaxLBLaenge REAL,
    PLBMaxLBEinheiten INTEGER, PLBMeldungMaxLBEinheiten INTEGER, PLBEinheiten INTEGER, PLBBlindeinheiten INTEGER,
    PLBErfDatum TEXT COLLATE NOCASE, PLBErfZeit TEXT COLLATE NOCASE, PLBErfUser INTEGER, PLBAendDatum TEXT COLLATE NOCASE,
    PLBAendZeit TEXT COLLATE NOCASE, PLBAendUser INTEGER, PLBAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE INDEX IF NOT EXISTS TProjektLichtband_PID ON TProjektLichtband (PID, PLBNr);
CREATE TABLE IF NOT EXISTS TProjektLichtbandStuecklisten (
    PLBSLID INTEGER PRIMARY KEY AUTOINCREMENT, PLBID INTEGER, PLBSLZeilenNr INTEGER, PLBSLSonder INTEGER,
    PLBSLSLTBez TEXT COLLATE NOCASE, PLBSLArtID INTEGER, PLBSLArtNr TEXT COLLATE NOCASE, PLBSLArtName1 TEXT COLLATE NOCASE,
    PLBSLAFID INTEGER, PLBSLKDID INTEGER, PLBSLAFVariantNr INTEGER, PLBSLAFNr TEXT COLLATE NOCASE,
    PLBSLAFName1 TEXT COLLATE NOCASE, PLBSLFunktion1 TEXT COLLATE NOCASE, PLBSLFunktionsTyp1 INTEGER,
    PLBSLFunktion2 TEXT COLLATE NOCASE, PLBSLFunktionsTyp2 INTEGER, PLBSLFormelErgebnis TEXT COLLATE NOCASE,
    PLBSLMengeEinzeln REAL, PLBSLMengejeLichtband REAL, PLBSLMengePosition REAL, PLBSLMengePositionErmittelt REAL,
    PLBLPPAID INTEGER, PLBSLListenPreis CURRENCY, PLBSLVKPreis CURRENCY, PLBSLErfDatum TEXT COLLATE NOCASE,
    PLBSLErfZeit TEXT COLLATE NOCASE, PLBSLErfUser INTEGER, PLBSLAendDatum TEXT COLLATE NOCASE,
    PLBSLAendZeit TEXT COLLATE NOCASE, PLBSLAendUser INTEGER, PLBSLAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE INDEX IF NOT EXISTS TProjektLichtbandStuecklisten_PLBID ON TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr);
)"));
}

// Every row of a table as text (key columns included), in key order; or the rows of a
// SELECT given in parentheses.
inline QStringList rows(platform::Database& db, const QString& table)
{
    QStringList out;
    auto rs = db.openRecordset(table.startsWith(u'(') ? table.mid(1, table.size() - 2)
                                                      : QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const platform::Value v = rs.field(i);
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toText());
        }
        out << cells.join(u'|');
    }
    return out;
}

inline int count(platform::Database& db, const QString& table, const QString& where = QStringLiteral("1"))
{
    return int(db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)).toInteger().value_or(-1));
}

// The tables the merge writes.
inline const QStringList& mergedTables()
{
    static const QStringList t = {QStringLiteral("TBenutzer"),       QStringLiteral("TKundenTypen"),
                                  QStringLiteral("TKommunikationsarten"), QStringLiteral("TKunden"),
                                  QStringLiteral("TFirma"),          QStringLiteral("TKommunikation"),
                                  QStringLiteral("TPreis"),          QStringLiteral("TProjekt"),
                                  QStringLiteral("TProjektLichtband"), QStringLiteral("TProjektLichtbandStuecklisten"),
                                  QStringLiteral("TDefinitionsArt"), QStringLiteral("TDefinition")};
    return t;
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
        ensureBandTables(*source.db());
        ensureBandTables(*target.db());
    }
    platform::Database& src() { return *source.db(); }
    platform::Database& tgt() { return *target.db(); }
    void s(const QString& sql) { src().execute(sql); }
    void t(const QString& sql) { tgt().execute(sql); }
    transfer::RunResult run() { return transfer::runTransfer(src(), tgt()); }

    testsupport::TempDataFolder source{false};
    testsupport::TempDataFolder target{false};
    platform::ScriptedDialogs shown;
    platform::ScopedDialogs installed{shown};
};

} // namespace mergetest
