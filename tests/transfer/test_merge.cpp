// A whole merge of the fixture pair, its rerun, and runs that fail part-way.
#include "pair.h"

#include <functional>

using namespace mergetest;
using platform::Value;

namespace {

class PairTest : public FilledPair {
protected:
    Value one(const QString& sql) { return tgt().scalar(sql); }
    QString text(const QString& sql) { return one(sql).isNull() ? QStringLiteral("<null>") : one(sql).toText(); }
};

TEST_F(PairTest, EveryExpectedRowArrivesWithTargetKeysAndARerunAddsNothing)
{
    const QTime from = QTime::currentTime().addMSecs(-1000);
    const transfer::RunResult r = run();
    ASSERT_TRUE(r.complete) << r.error.toStdString() << r.stoppedAt.toStdString();
    EXPECT_TRUE(shown.shown.empty());

    // Users: names equal but for letter case and umlauts match; the blank one is left out.
    EXPECT_EQ(count(tgt(), QStringLiteral("TBenutzer")), 4);
    EXPECT_EQ(text(QStringLiteral("SELECT BErfUser FROM TBenutzer WHERE Benutzer = 'Neu'")), QStringLiteral("9")); // as stored
    // Customer type and kind only in the source; users mapped by name, a dangling one gives Null.
    const Value haendler = one(QStringLiteral("SELECT KDTypID FROM TKundenTypen WHERE KDTypBez = 'Händler'"));
    ASSERT_FALSE(haendler.isNull());
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT KDTypErfUser || '/' || ifnull(KDTypAendUser, 'null') FROM TKundenTypen WHERE KDTypBez = 'Händler'")),
              QStringLiteral("501/null"));
    const Value internet = one(QStringLiteral("SELECT KomArtID FROM TKommunikationsarten WHERE KomArt = 'Internet'"));
    ASSERT_FALSE(internet.isNull());

    // Customers: the maker's and "ÄRGER AG" match; the untyped one stays out; an unknown type
    // gives KDTyp Null; groups are numbered above every KomID in use (a party holds 50).
    EXPECT_EQ(count(tgt(), QStringLiteral("TKunden")), 4);
    EXPECT_EQ(text(QStringLiteral("SELECT KDTyp || '/' || KomID || '/' || KDErfUser FROM TKunden WHERE KDNr = 'K1'")),
              QStringLiteral("%1/51/501").arg(haendler.toText()));
    EXPECT_EQ(text(QStringLiteral("SELECT ifnull(KDTyp, 'null') || '/' || KomID FROM TKunden WHERE KDNr = 'K4'")),
              QStringLiteral("null/0"));
    EXPECT_EQ(rows(tgt(),
                   QStringLiteral(
                       "(SELECT KomID, KomLfdnr, KomNrArt, KomNr, KomErfUser, KomAktKZ FROM TKommunikation WHERE KomID = 51)")),
              (QStringList{QStringLiteral("51|1|101|0711 1|501|-1"),
                           QStringLiteral("51|2|%1|www.o-brien.de|101|0").arg(internet.toText())}));

    // Companies: a second name line that is Null travels, the sales row in any spelling not.
    EXPECT_EQ(count(tgt(), QStringLiteral("TFirma")), 2);
    const Value zweite = one(QStringLiteral("SELECT FID FROM TFirma WHERE FNr = 'F2'"));
    EXPECT_EQ(text(QStringLiteral("SELECT KomID FROM TFirma WHERE FNr = 'F2'")), QStringLiteral("52"));

    // Prices: EK only, keys translated, -1 for "no price list"; the target's price of the same
    // article and customer in dollars does not stand for the source's price in euros.
    EXPECT_EQ(rows(tgt(), QStringLiteral("(SELECT ArtID, KDID, PAID, PWID, PLID, PRSWert FROM TPreis)")),
              (QStringList{QStringLiteral("101|101|2|150|-1|7,5"), QStringLiteral("101|101|2|101|-1|12,5"),
                           QStringLiteral("102|101|2|101|101|3,25")}));

    // Projects: active ones, the one held already (inactive, other case) is not copied again;
    // the same texts and date with another resubmission date are another project.
    EXPECT_EQ(count(tgt(), QStringLiteral("TProjekt")), 5);
    EXPECT_EQ(rows(tgt(), QStringLiteral("(SELECT PWVorDatum FROM TProjekt WHERE PNr = 'P5' ORDER BY PID)")),
              (QStringList{QStringLiteral("08.05.2024"), QStringLiteral("02.05.2024")}));
    const Value p1 = one(QStringLiteral("SELECT PID FROM TProjekt WHERE PNr = 'P1' AND PDatum = 45321"));
    ASSERT_FALSE(p1.isNull());
    EXPECT_EQ(text(QStringLiteral("SELECT KomID || '/' || FID || '/' || PLID || '/' || PErfUser || '/' || "
                                  "(KDID = (SELECT KDID FROM TKunden WHERE KDNr = 'K1')) FROM TProjekt WHERE PID = %1")
                       .arg(p1.toText())),
              QStringLiteral("53/%1/101/501/1").arg(zweite.toText()));
    EXPECT_EQ(text(QStringLiteral("SELECT ifnull(FID, 'null') || '/' || KDID FROM TProjekt WHERE PDatum = 45322")),
              QStringLiteral("null/600"));

    // Bands of the new project: active ones whose customer key is a number, in band order.
    EXPECT_EQ(rows(tgt(), QStringLiteral(
                              "(SELECT PLBNr, KDIDStr, AFVariantNr, ifnull(PLBSAIDStr, 'null'), ifnull(PLBSABez, 'null'), "
                              "ifnull(PLBWatIDStr, 'null'), ifnull(PLBWatLMP, 'null'), ifnull(PLBWatBez, 'null'), "
                              "ifnull(PLBVGIDStr, 'null'), ifnull(PLBVGStr, 'null'), ifnull(PLBVDKurzBez2, 'null'), "
                              "ifnull(PLBAufhAFIDStr, 'null'), ifnull(PLBAufhKDIDStr, 'null'), ifnull(PLBAufhBez, 'null'), "
                              "PLBErfUser FROM TProjektLichtband WHERE PID = %1 ORDER BY PLBID)")
                              .arg(p1.toText())),
              (QStringList{QStringLiteral("1|101|0|null|null|null|null|null|null|null|null|null|null|null|101"),
                           QStringLiteral("2|101|0|101|ip20|101|T8|1x58W|null|null|7|102|101|102|0|Pendel 1 m|501")}));
    // Lines: duplicates of a row number and further lines without one are left out.
    const Value band2 =
        one(QStringLiteral("SELECT PLBID FROM TProjektLichtband WHERE PID = %1 AND PLBNr = 2").arg(p1.toText()));
    EXPECT_EQ(rows(tgt(), QStringLiteral("(SELECT PLBSLZeilenNr, ifnull(PLBSLArtID, 'null'), ifnull(PLBSLArtName1, 'null'), "
                                         "ifnull(PLBSLAFID, 'null'), ifnull(PLBSLKDID, 'null'), ifnull(PLBSLAFVariantNr, 'null'), "
                                         "ifnull(PLBSLAFNr, 'null'), ifnull(PLBLPPAID, 'null'), PLBSLVKPreis, PLBSLErfUser "
                                         "FROM TProjektLichtbandStuecklisten WHERE PLBID = %1 ORDER BY PLBSLID)")
                              .arg(band2.toText())),
              (QStringList{QStringLiteral("1|103|Vorschaltgerät|0|0|0|null|2|10,25|501"),
                           QStringLiteral("2|101|Lichtband 100|101|101|0|K-LB-100|7|100|101"),
                           QStringLiteral("3|null|null|null|null|null|null|null|1|101")}));
    EXPECT_EQ(count(tgt(), QStringLiteral("TProjektLichtbandStuecklisten")), 4);

    // Definitions: protected titles untouched, the default company found by its key columns,
    // a value differing in letter case taken over and stamped with PELKAN.
    EXPECT_EQ(count(tgt(), QStringLiteral("TDefinitionsArt")), 5);
    EXPECT_EQ(text(QStringLiteral("SELECT DWert || '/' || DAendUser FROM TDefinition WHERE DID = 900")),
              QStringLiteral("%1/500").arg(zweite.toText()));
    EXPECT_EQ(text(QStringLiteral("SELECT DWert || '/' || ifnull(DAendUser, 'null') FROM TDefinition WHERE DID = 901")),
              QStringLiteral("16/null"));
    EXPECT_EQ(text(QStringLiteral("SELECT DWert || '/' || DAendUser FROM TDefinition WHERE DID = 902")),
              QStringLiteral("english/500"));
    EXPECT_EQ(text(QStringLiteral(
                  "SELECT DWert FROM TDefinition d JOIN TDefinitionsArt a ON d.DTitel = a.DAID WHERE a.DATitel = 'Nur Quelle'")),
              QStringLiteral("neu"));
    EXPECT_EQ(count(tgt(), QStringLiteral("TDefinition")), 4);

    // A second run changes nothing: no row added, no value written again.
    const QStringList before = snapshot(tgt());
    const transfer::RunResult again = run();
    ASSERT_TRUE(again.complete);
    const QTime to = QTime::currentTime().addMSecs(1000);
    EXPECT_EQ(withRunTimesAlike(snapshot(tgt()), from, to), withRunTimesAlike(before, from, to));
}

TEST_F(PairTest, AStepThatCannotOpenItsTableStopsTheRunAndKeepsTheStepsBefore)
{
    t(QStringLiteral("DROP TABLE TKunden"));
    const transfer::RunResult r = run();
    EXPECT_FALSE(r.complete);
    EXPECT_EQ(r.stoppedAt, QStringLiteral("Uebertrage_Kunden"));
    EXPECT_EQ(count(tgt(), QStringLiteral("TKundenTypen"), QStringLiteral("KDTypBez = 'Händler'")), 1);
    EXPECT_EQ(count(tgt(), QStringLiteral("TKommunikationsarten"), QStringLiteral("KomArt = 'Internet'")), 1);
    EXPECT_EQ(count(tgt(), QStringLiteral("TFirma")), 1);
    EXPECT_EQ(count(tgt(), QStringLiteral("TDefinitionsArt")), 3);
}

// Each failure rolls the whole run back and names its step and the engine's code.
void expectUnchanged(PairTest& pair, platform::Database& target, const std::function<transfer::RunResult()>& run)
{
    const QStringList before = snapshot(target);
    const transfer::RunResult r = run();
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.stoppedAt.isEmpty());
    EXPECT_NE(r.code, 0);
    EXPECT_FALSE(r.failedStep.isEmpty());
    EXPECT_EQ(snapshot(target), before);
    (void)pair;
}

TEST_F(PairTest, ASourceQueryThatFailsLeavesTheTargetAsItWas)
{
    s(QStringLiteral("DROP TABLE TPreislisten"));
    expectUnchanged(*this, tgt(), [&] { return run(); });
}

TEST_F(PairTest, AWriteRejectedAmongTheLinesLeavesTheTargetAsItWas)
{
    t(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TProjektLichtbandStuecklisten WHEN NEW.PLBSLZeilenNr = 3 "
                     "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"));
    expectUnchanged(*this, tgt(), [&] { return run(); });
}

TEST_F(PairTest, ARejectedGroupRowLeavesTheTargetAsItWas)
{
    t(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TKommunikation WHEN NEW.KomLfdnr = 2 "
                     "BEGIN SELECT RAISE(FAIL, 'nein'); END"));
    expectUnchanged(*this, tgt(), [&] { return run(); });
}

} // namespace
