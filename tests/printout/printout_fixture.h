/*
 * A gtest fixture for printout tests. SetUp points the program's globals at a temporary data
 * folder, adds the band tables, clears the demo catalogue, inserts two set articles and one
 * customer article, loads settings and masks, and opens project 1. The helpers then add bands and
 * lines to project 1 with plain SQL; saveExamples writes the two worked bands. TearDown frees
 * bands, preview, masks and the settings list before it drops the database.
 */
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
#include "printout_data.h"
#include "support/fake_metrics.h"
#include "support/fixture.h"
#include "support/mask_rows.h"

#include "platform/page_render.h"

#include <QDir>
#include <gtest/gtest.h>

namespace testsupport {

// With VANTIKO_KEEP_PDF=<folder>, writes the pages there as <name>.pdf, to look at them
// (pdftoppm -png).
inline void keepPdfIfAsked(const platform::PageCanvas& canvas, const QString& name)
{
    // An unset or empty variable writes nothing; a failed write only marks the test failed and
    // lets it go on.
    const QString folder = qEnvironmentVariable("VANTIKO_KEEP_PDF");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        EXPECT_TRUE(platform::writePdf(canvas, QDir(folder).filePath(name + QStringLiteral(".pdf"))));
    }
}

class PrintoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // DBK is assigned first because the script, the catalogue clearing and the inserts below
        // all run against it.
        DBK = data.db();
        DatenPfad = data.path();
        KDIDStr_Halvex = QStringLiteral("1");
        KDID_Halvex = 1;
        liLanguageID = 1;
        DBK->executeScript(QString::fromUtf8(kBandTables));
        clearDemoCatalogue(*DBK);
        // Two set articles: 4 with a customer article of the maker, 6 without one.
        data.exec(QStringLiteral("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, ArtName2, ArtLaenge, ArtAktKZ) VALUES"
                                 " (4, '1500-158-GT-RIR', 'VOMAR 1500 GT', 'Lichtband VOMAR 1500 1x58 GT', 1500, -1),"
                                 " (6, '1500-158-NL-000', 'VOMAR 1500 NL', 'Lichtband VOMAR 1500 1x58 NL', 1500, -1)"));
        // The customer article belongs to article 4 and customer 1, the same customer as
        // KDID_Halvex above; article 6 has no such row.
        data.exec(QStringLiteral("INSERT INTO TArtikelFremd (AFID, ArtID, KDID, AFVariantNr, AFNr, AFName2, AFAktKZ) VALUES"
                                 " (104, 4, 1, 0, 'K-1500-GT', 'Kundenlichtband GT', -1)"));
        // Loads the settings list that setSetting looks up and that TearDown empties from FirstDS.
        Read_DefinitionSet();
        Read_Masken_Area(printout::kMaskName);
        openProject(1);
    }
    void TearDown() override
    {
        // Undoes the global state SetUp set, with the database reset last, after everything that
        // may still use it.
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
    void openProject(int pid) { testsupport::openProject(*DBK, pid); }

    // A setting's in-memory value; nullopt removes the title from the list.
    void setSetting(const QString& title, std::optional<QString> value)
    {
        TDefinitionSet d;
        // A successful lookup leaves ActDS on the found entry, which the lines below change or
        // remove. FAIL() returns from this function, so a missing title changes nothing.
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
        // The extra columns and values are spliced in, each with a leading comma. For example,
        // "PLBEinheiten" and "3" give "(PID, PLBNr, ArtNr, PLBPWID, PLBAktKZ, PLBEinheiten) VALUES
        // (1, ?, ?, 1, -1, 3)". Both must list the same number of items; empty strings add
        // nothing.
        data.exec(QStringLiteral(
                      "INSERT INTO TProjektLichtband (PID, PLBNr, ArtNr, PLBPWID, PLBAktKZ%1) VALUES (1, ?, ?, 1, -1%2)")
                      .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns,
                           extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues),
                  {nr, artNr});
        // The key is read back as the largest PLBID, and 0 if there are no rows.
        return int(DBK->scalar(QStringLiteral("SELECT MAX(PLBID) FROM TProjektLichtband")).toInteger().value_or(0));
    }
    void addLine(int plbid, int row, const QString& name, double qty, double determined, double price, bool active = true,
                 const QString& artNr = QString())
    {
        // Active lines store -1 and inactive ones 0. An empty artNr becomes "A-<row>", so row 3
        // gives A-3.
        data.exec(QStringLiteral("INSERT INTO TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr, PLBSLArtNr, PLBSLArtName1,"
                                 " PLBSLMengePosition, PLBSLMengePositionErmittelt, PLBSLVKPreis, PLBSLAktKZ)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {plbid, row, artNr.isEmpty() ? QStringLiteral("A-%1").arg(row) : artNr, name, qty, determined, price,
                   active ? -1 : 0});
    }
    // A band of `count` lines with short descriptions, as the benchmark has them.
    int addBandOfLines(int nr, int count)
    {
        const int b = addBand(nr, QStringLiteral("1500-158-NL-000"), QStringLiteral("PLBEinheiten"), QStringLiteral("3"));
        for (int l = 1; l <= count; ++l)
            addLine(b, l, QStringLiteral("Position %1 des Lichtbands %2").arg(l).arg(nr), l % 5, l % 4, 12.3456 + l);
        return b;
    }

    // The worked examples A and B as the configurator stores them (lines at price level I3).
    void saveExamples()
    {
        // Band A has three units, and each line gets its quantity as both stated and determined
        // quantity.
        const int a = addBand(1, QStringLiteral("1500-158-GT-RIR"),
                              QStringLiteral("KDIDStr, PLBEinheiten, PLBMaxLBEinheiten"), QStringLiteral("'1', 3, 3"));
        struct Line {
            int row;
            const char* artNr;
            const char* name;
            double qty;
            double price;
        };
        const Line linesA[] = {{1, "1500-158-GT-RIR", "VOMAR 1500 1x58W GT Reflektor + Innenreflektor + Raster", 3, 198.415},
                               {2, "TS1500-SI", "Tragschiene 1500 silber", 3, 34.135},
                               {3, "ED-VOMAR", "Enddeckel VOMAR", 2, 6.8},
                               {5, "AH-SP15", "Seilpendel 1,5 m", 4, 14.3},
                               {7, "NE5-M", "Netzeinspeisteil 5-polig Mitte", 1, 19.935}};
        for (const Line& l : linesA)
            addLine(a, l.row, QString::fromUtf8(l.name), l.qty, l.qty, l.price, true, QString::fromUtf8(l.artNr));
        // Band B has two bands of four units with one blind unit. Its lines skip row 4, as band
        // A's skip rows 4 and 6.
        const int b =
            addBand(2, QStringLiteral("1500-158-NL-000"),
                    QStringLiteral("KDIDStr, PLBAnzLB, PLBEinheiten, PLBBlindeinheiten, PLBMaxLBLaenge, PLBMaxLBEinheiten"),
                    QStringLiteral("'1', 2, 4, 1, 8, 5"));
        const Line linesB[] = {{1, "1500-158-NL-000", "VOMAR 1500 1x58W NL", 8, 249.6},
                               {2, "TS1500-WS", "Tragschiene 1500 weiß", 10, 31.92},
                               {3, "ED-VOMAR", "Enddeckel VOMAR", 4, 6.8},
                               {5, "AH-DB", "Deckenbügel", 14, 3.3625},
                               {6, "BLE1500-WS", "Blindeinheit 1500 weiß", 2, 49.3},
                               {7, "NE3-S", "Netzeinspeisteil 3-polig Seite", 2, 21.93}};
        for (const Line& l : linesB)
            addLine(b, l.row, QString::fromUtf8(l.name), l.qty, l.qty, l.price, true, QString::fromUtf8(l.artNr));
    }

    // Members are built in declaration order and destroyed in reverse, so installed exists only
    // while dialogs does.
    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
};

} // namespace testsupport
