#pragma once
// What a printout is made of, for tests and benchmarks: a demo data folder as the program's
// database, the open project read as the print selection reads it, and bands of many lines for a
// printout of many pages.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/projekt_records.h"
#include "datafolder.h"
#include "platform/connection.h"
#include "printout/band_tables.h"

#include <QDir>
#include <QString>

namespace testsupport {

// A demo data folder built in `folder` and opened as the program's database: the maker's customer
// 1, the first language, and the band tables where the schema does not have them yet.
inline void openDemoFolder(const QString& folder)
{
    datatool::buildDataFolder(folder, true);
    DBK = platform::Database::open(QDir(folder).filePath(QStringLiteral("Didirezu.MDB")));
    DatenPfad = folder;
    KDIDStr_Halvex = QStringLiteral("1");
    KDID_Halvex = 1;
    liLanguageID = 1;
    DBK->executeScript(QString::fromUtf8(kBandTables));
}

// Project `pid` as the open project (VProjekt), as the print selection fills it.
inline void openProject(platform::Database& db, int pid)
{
    platform::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM TProjekt WHERE PID = ?"), {pid});
    Init_TProjekt(VProjekt);
    VProjekt.VPID = pid;
    VProjekt.VPIDStr = QString::number(pid);
    // Texts cut to the record's capacity, as the print selection reads them.
    auto t = [&rs](const char* c, int capacity = 60) { return rs.field(QString::fromLatin1(c)).toText().left(capacity); };
    VProjekt.VPNr = t("PNr", 30);
    VProjekt.VPName1 = t("PName1");
    VProjekt.VPName2 = t("PName2");
    VProjekt.VPName3 = t("PName3");
    VProjekt.VPBearbeiter = t("PBearbeiter");
    VProjekt.VPStrasse = t("PStrasse");
    VProjekt.VPPLZ = t("PPLZ", 20);
    VProjekt.VPPostfach = t("PPostfach");
    VProjekt.VPPFPLZ = t("PPFPLZ", 20);
    VProjekt.VPLand = t("PLand", 30);
    VProjekt.VPOrt = t("POrt");
    VProjekt.VKDIDStr = t("KDID");
}

// `bands` bands of project `pid` (articles ART-1, ART-2, ...), each of `lines` lines with short
// descriptions and prices, in one transaction.
inline void addBandsOfLines(platform::Database& db, int pid, int bands, int lines)
{
    platform::Transaction t(db);
    for (int b = 1; b <= bands; ++b) {
        db.execute(QStringLiteral("INSERT INTO TProjektLichtband (PID, PLBNr, ArtNr, PLBPWID, PLBEinheiten, PLBAktKZ)"
                                  " VALUES (?, ?, ?, 1, 3, -1)"),
                   {pid, b, QStringLiteral("ART-%1").arg(b)});
        const qint64 plbid = db.scalar(QStringLiteral("SELECT MAX(PLBID) FROM TProjektLichtband")).toInteger().value_or(0);
        for (int l = 1; l <= lines; ++l)
            db.execute(QStringLiteral("INSERT INTO TProjektLichtbandStuecklisten (PLBID, PLBSLZeilenNr, PLBSLArtNr,"
                                      " PLBSLArtName1, PLBSLMengePosition, PLBSLMengePositionErmittelt, PLBSLVKPreis,"
                                      " PLBSLAktKZ) VALUES (?, ?, ?, ?, ?, ?, ?, -1)"),
                       {plbid, l, QStringLiteral("A-%1").arg(l), QStringLiteral("Position %1 des Lichtbands %2").arg(l).arg(b),
                        double(l % 5), double(l % 4), 12.3456 + l});
    }
    t.commit();
}

} // namespace testsupport
