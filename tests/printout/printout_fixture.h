#pragma once
// The demo data folder opened as the program's database, with settings, masks and language
// loaded, project 1 as the open project, the band tables where the schema does not have them
// yet, and rows for bands and lines.
#include "core/definitionen.h"
#include "core/lichtband.h"
#include "core/masks.h"
#include "core/page_measure.h"
#include "core/projekt_records.h"
#include "core/startup.h"
#include "core/unit098_global.h"
#include "core/unit098_projekt.h"
#include "platform/dialogs.h"
#include "printout/lichtbaender.h"
#include "printout/printout.h"
#include "support/fake_metrics.h"
#include "support/fixture.h"
#include "support/mask_rows.h"

#include <gtest/gtest.h>

namespace testsupport {

// The columns the printout reads; created only where the schema lacks the tables.
inline const char* kBandTables = R"SQL(
CREATE TABLE IF NOT EXISTS TProjektLichtband (
  PLBID INTEGER PRIMARY KEY AUTOINCREMENT, PID INTEGER, PLBNr INTEGER,
  PLBLBSerie TEXT COLLATE NOCASE_DE, PLBLBSerieKurz TEXT COLLATE NOCASE_DE, ArtNr TEXT COLLATE NOCASE_DE,
  KDIDStr TEXT COLLATE NOCASE_DE, AFVariantNr INTEGER, PLBAnzFelder INTEGER,
  PLBAufbauStr TEXT COLLATE NOCASE_DE, PLBAufbauKurzBezStr TEXT COLLATE NOCASE_DE, PLBAufbauKurzStr TEXT COLLATE NOCASE_DE,
  PLBSAIDStr TEXT COLLATE NOCASE_DE, PLBSABez TEXT COLLATE NOCASE_DE, PLBSAKurzStr TEXT COLLATE NOCASE_DE,
  PLBSALIDStr TEXT COLLATE NOCASE_DE, PLBSALTIDStr TEXT COLLATE NOCASE_DE, PLBSALTBez TEXT COLLATE NOCASE_DE,
  PLBWatIDStr TEXT COLLATE NOCASE_DE, PLBWatBez TEXT COLLATE NOCASE_DE, PLBWatLMP TEXT COLLATE NOCASE_DE,
  PLBWatWatt TEXT COLLATE NOCASE_DE, PLBWatKurzStr TEXT COLLATE NOCASE_DE, PLBVGIDStr TEXT COLLATE NOCASE_DE,
  PLBVGStr TEXT COLLATE NOCASE_DE, PLBLBReiheStr TEXT COLLATE NOCASE_DE, PLBFarbTragID INTEGER,
  PLBFarbTragBez TEXT COLLATE NOCASE_DE, PLBFarbTragKurzBez TEXT COLLATE NOCASE_DE, PLBVDBez TEXT COLLATE NOCASE_DE,
  PLBVDKurzBez TEXT COLLATE NOCASE_DE, PLBAufhAFIDStr TEXT COLLATE NOCASE_DE, PLBAufhKDIDStr TEXT COLLATE NOCASE_DE,
  PLBAufhArtIDStr TEXT COLLATE NOCASE_DE, PLBAufhAFVariantNrStr TEXT COLLATE NOCASE_DE, PLBAufhBez TEXT COLLATE NOCASE_DE,
  PLBRefStr TEXT COLLATE NOCASE_DE, PLBRefFarbID INTEGER, PLBRefFarbBez TEXT COLLATE NOCASE_DE,
  PLBRefFarbKurzBez TEXT COLLATE NOCASE_DE, PLBIRefStr TEXT COLLATE NOCASE_DE, PLBIRefFarbID INTEGER,
  PLBIRefFarbBez TEXT COLLATE NOCASE_DE, PLBIRefFarbKurzBez TEXT COLLATE NOCASE_DE, PLBRastStr TEXT COLLATE NOCASE_DE,
  PLBRastFarbID INTEGER, PLBRastFarbBez TEXT COLLATE NOCASE_DE, PLBRastFarbKurzBez TEXT COLLATE NOCASE_DE,
  PLBBlindEhtStr TEXT COLLATE NOCASE_DE, PLBBlindEhtMitReflektor INTEGER, PLBNESTStr TEXT COLLATE NOCASE_DE,
  PLBNESTArtID INTEGER, PLBLBStr TEXT COLLATE NOCASE_DE, PLBAbschlag INTEGER, PLBPAID INTEGER, PLBRabatt CURRENCY,
  PLBPWID INTEGER, PLBAnzLB INTEGER, PLBMaxLBLaenge REAL, PLBMaxLBEinheiten INTEGER, PLBMeldungMaxLBEinheiten INTEGER,
  PLBEinheiten INTEGER, PLBBlindeinheiten INTEGER, PLBAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE TABLE IF NOT EXISTS TProjektLichtbandStuecklisten (
  PLBSLID INTEGER PRIMARY KEY AUTOINCREMENT, PLBID INTEGER, PLBSLSonder INTEGER, PLBSLSLTBez TEXT COLLATE NOCASE_DE,
  PLBSLZeilenNr INTEGER, PLBSLArtID INTEGER, PLBSLArtNr TEXT COLLATE NOCASE_DE, PLBSLArtName1 TEXT COLLATE NOCASE_DE,
  PLBSLAFID INTEGER, PLBSLKDID INTEGER, PLBSLAFVariantNr INTEGER, PLBSLAFNr TEXT COLLATE NOCASE_DE,
  PLBSLAFName1 TEXT COLLATE NOCASE_DE, PLBSLFunktion1 TEXT COLLATE NOCASE_DE, PLBSLFunktionsTyp1 INTEGER,
  PLBSLFunktion2 TEXT COLLATE NOCASE_DE, PLBSLFunktionsTyp2 INTEGER, PLBSLFormelErgebnis TEXT COLLATE NOCASE_DE,
  PLBSLMengeEinzeln REAL, PLBSLMengejeLichtband REAL, PLBSLMengePosition REAL, PLBSLMengePositionErmittelt REAL,
  PLBLPPAID INTEGER, PLBSLListenPreis CURRENCY, PLBSLVKPreis CURRENCY, PLBSLAktKZ INTEGER NOT NULL DEFAULT -1);
CREATE TABLE IF NOT EXISTS TSchutzarten (
  SAID INTEGER PRIMARY KEY AUTOINCREMENT, SABez TEXT COLLATE NOCASE_DE, SAAktKZ INTEGER NOT NULL DEFAULT -1);
)SQL";

class PrintoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DBK = data.db();
        DatenPfad = data.path();
        KDIDStr_Halvex = QStringLiteral("1");
        KDID_Halvex = 1;
        liLanguageID = 1;
        DBK->executeScript(QString::fromUtf8(kBandTables));
        // Two set articles: 4 with a customer article of the maker, 6 without one.
        data.exec(QStringLiteral("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, ArtName2, ArtLaenge, ArtAktKZ) VALUES"
                                 " (4, '1500-158-GT-RIR', 'VOMAR 1500 GT', 'Lichtband VOMAR 1500 1x58 GT', 1500, -1),"
                                 " (6, '1500-158-NL-000', 'VOMAR 1500 NL', 'Lichtband VOMAR 1500 1x58 NL', 1500, -1)"));
        data.exec(QStringLiteral("INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName2, AFAktKZ) VALUES"
                                 " (104, 4, 1, 0, 'K-1500-GT', 'Kundenlichtband GT', -1)"));
        Read_DefinitionSet();
        Read_Masken_Area(printout::kMaskName);
        openProject(1);
    }
    void TearDown() override
    {
        printout::freeBands();
        Set_GmPreview(nullptr);
        clearMasks();
        while (FirstDS)
            Del_DSItem(FirstDS);
        DBK.reset();
        DatenPfad.clear();
        KDIDStr_Halvex.clear();
        KDID_Halvex = 0;
    }

    // VProjekt as the print selection fills it.
    void openProject(int pid)
    {
        platform::Recordset rs = DBK->openRecordset(QStringLiteral("SELECT * FROM TProjekt WHERE PID = ?"), {pid});
        Init_TProjekt(VProjekt);
        VProjekt.VPID = pid;
        VProjekt.VPIDStr = QString::number(pid);
        auto t = [&rs](const char* c) { return rs.field(QString::fromLatin1(c)).toText(); };
        VProjekt.VPNr = t("PNr");
        VProjekt.VPName1 = t("PName1");
        VProjekt.VPName2 = t("PName2");
        VProjekt.VPName3 = t("PName3");
        VProjekt.VPBearbeiter = t("PBearbeiter");
        VProjekt.VPStrasse = t("PStrasse");
        VProjekt.VPPLZ = t("PPLZ");
        VProjekt.VPPostfach = t("PPostfach");
        VProjekt.VPPFPLZ = t("PPFPLZ");
        VProjekt.VPLand = t("PLand");
        VProjekt.VPOrt = t("POrt");
        VProjekt.VKDIDStr = t("KDID");
    }

    // A setting's in-memory value; nullopt removes the title from the list.
    void setSetting(const QString& title, std::optional<QString> value)
    {
        TDefinitionSet d;
        if (!Get_DefinitionSetWertByBez(title, d))
            FAIL() << "no setting " << title.toStdString();
        if (value)
            ActDS->WDWert = *value;
        else
            Del_DSItem(ActDS);
    }

    // A band of project 1; returns its key.
    int addBand(int nr, const QString& artNr, const QString& extraColumns = QString(), const QString& extraValues = QString())
    {
        data.exec(QStringLiteral("INSERT INTO TProjektLichtband (PID, PLBNr, ArtNr, PLBPWID, PLBAktKZ%1) VALUES (1, ?, ?, 1, -1%2)")
                      .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns,
                           extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues),
                  {nr, artNr});
        return int(DBK->scalar(QStringLiteral("SELECT MAX(PLBID) FROM TProjektLichtband")).toInteger().value_or(0));
    }
    void addLine(int plbid, int row, const QString& name, double qty, double determined, double price, bool active = true)
    {
        data.exec(QStringLiteral("INSERT INTO TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr, PLBSLArtNr, PLBSLArtName1,"
                                 " PLBSLMengePosition, PLBSLMengePositionErmittelt, PLBSLVKPreis, PLBSLAktKZ)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {plbid, row, QStringLiteral("A-%1").arg(row), name, qty, determined, price, active ? -1 : 0});
    }

    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
};

} // namespace testsupport
