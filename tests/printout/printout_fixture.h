#pragma once
// The demo data folder opened as the program's database, with settings, masks and language
// loaded, project 1 as the open project, the band tables where the schema does not have them
// yet, and rows for bands and lines.
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/lichtband.h"
#include "core/mask_records.h"
#include "core/masks.h"
#include "core/page_measure.h"
#include "core/projekt_records.h"
#include "platform/dialogs.h"
#include "printout/band_tables.h"
#include "printout/lichtbaender.h"
#include "printout/printout.h"
#include "support/fake_metrics.h"
#include "support/fixture.h"
#include "support/mask_rows.h"

#include <gtest/gtest.h>

namespace testsupport {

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
