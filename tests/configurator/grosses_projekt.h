#pragma once
// The largest project the configurator holds: 21 bands of 40 lines each, built in memory in
// one of two states ("generation" 1 and 2 differ in every band, in most lines, and in which
// lines are in use). Bands and lines take the keys of the rows a save left before, so that
// generation 2 saved over generation 1 edits, adds and deletes rows. For the save's kill test
// and its benchmark.
#include "core/lichtband.h"
#include "core/projekt_records.h"
#include "platform/database.h"

#include <QString>

namespace testsupport {

inline constexpr int kGrosseBaender = 21;
inline constexpr int kGrosseZeilen = 40;

// Empties the band list and builds the bands of project `pid` in `generation`.
inline void buildGrossesProjekt(platform::Database& db, int pid, int generation)
{
    deleteAllBands();
    VProjekt.VPID = pid;
    VProjekt.VPIDStr = QString::number(pid);
    const QString g = QString::number(generation);
    for (int nr = 1; nr <= kGrosseBaender; ++nr) {
        Crt_PLBItem(true);
        TProjektLichtbandSet& b = *ActPLB;
        b.VLBNr = nr;
        b.VPLBID = int(db.scalar(QStringLiteral("SELECT PLBID FROM TProjektLichtband WHERE PID=? AND PLBNr=?"), {pid, nr})
                           .toInteger()
                           .value_or(0));
        b.VPLBIDStr = QString::number(b.VPLBID);
        b.VLBSerie = QStringLiteral("VOMAR 1500");
        b.VLBSerieKurz = QStringLiteral("1500");
        b.VArtNr = QStringLiteral("1500-158-GT-RIR/") + g;
        b.VKDIDStr = QStringLiteral("1");
        b.VVDBez = generation == 1 ? QStringLiteral("5x1,5") : QString();
        b.VLBReiheStr = QStringLiteral("Lichtband 1x58 GT ") + g;
        b.VPAID = 5;
        b.VPAIDStr = QStringLiteral("5");
        b.VPWID = 1;
        b.VRabatt = platform::Currency::fromWhole(generation * 10).value_or(platform::Currency());
        b.VAnzLB = generation;
        b.VEinheiten = 2 + nr % 5 + generation;
        b.VMaxLBLaenge = generation == 1 ? 0.0 : 8.0;
        b.VModified = true;
        for (int row = 1; row <= kGrosseZeilen; ++row) {
            Crt_PLBSLItem(&b, true);
            TProjektLichtbandStuecklistenSet& l = *b.ActPLBSL;
            l.VZeilenNr = row;
            l.VPLBSLID = int(db.scalar(QStringLiteral("SELECT PLBSLID FROM TProjektLichtbandStuecklisten "
                                                      "WHERE PLBID=? AND PLBSLZeilenNr=?"),
                                       {b.VPLBID, row})
                                 .toInteger()
                                 .value_or(0));
            l.VPLBSLIDStr = QString::number(l.VPLBSLID);
            // Generation 2 gives up every fifth line and takes up every seventh of those left.
            l.VUsed = generation == 1 ? row % 7 != 0 : row % 5 != 0;
            l.VSLTBez = QStringLiteral("Zeile %1").arg(row);
            l.VArtID = row;
            l.VArtNr = QStringLiteral("ART-%1-%2").arg(row).arg(g);
            l.VArtName1 = QStringLiteral("Artikel %1 der Generation %2").arg(row).arg(g);
            l.VMengeEinzeln = 1;
            l.VMengejeLichtband = row % 3 + generation;
            l.VMengePosition = l.VMengejeLichtband * b.VAnzLB;
            l.VMengePositionErmittelt = l.VMengePosition;
            l.VLPPAID = 5;
            l.VListenpreis = platform::Currency::fromRaw(123456 + row * 100 + generation);
            l.VVKPreis = l.VListenpreis;
        }
    }
    ActPLB = FirstPLB;
}

} // namespace testsupport
