// One evaluation of a 40-line formula (nested IF areas with AN/OR chains, runs of DO lines,
// band variables, registers and literals) over a fixture band, found by name behind 30 other
// formulas; beside it the same with the lines read anew, as on a formula's first run. Beside
// them, the floor: the same formula's decisions and sums written out in C++ over the same band,
// reading the band's values and writing the same registers each round.
#include "fastest_times.h"
#include "formulas/formula_fixture.h"

#include <QStringView>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using formulafixture::Zeile;

const std::vector<Zeile> kFormel = {
    {"IF", 2, "LBL", ">", 1, "4000000", "", 0, 0},
    {"AN", 2, "ABL", ">", 1, "0", "", 0, 0},
    {"OR", 2, "RLL", "=", 1, "J", "", 0, 0},
    {"DO", 2, "LBL", "+", 2, "ABL", "ERG1", 0, 0},
    {"DO", 1, "ERG1", "*", 1, "2000000", "ERG2", 0, 0},
    {"IF", 2, "LGT", ">", 1, "1000000000", "", 0, 0},
    {"OR", 2, "BLEHT", "=", 1, "kein", "", 0, 0},
    {"DO", 2, "LGT", "*", 2, "LBL", "ERG3", 0, 0},
    {"DO", 1, "ERG3", "/", 1, "4500000000", "ERG4", 0, '+'},
    {"EL", 0, "", "", 0, "", "", 0, 0},
    {"DO", 1, "1000000", "MOVE", 0, "", "ERG4", 0, 0},
    {"EN", 0, "", "", 0, "", "", 0, 0},
    {"EL", 0, "", "", 0, "", "", 0, 0},
    {"DO", 2, "ABL", "+", 1, "1000000", "ERG1", 0, 0},
    {"EN", 0, "", "", 0, "", "", 0, 0},
    {"IF", 2, "ANGTA", ">", 1, "0", "", 0, 0},
    {"AN", 2, "MOREF", "=", 1, "NEIN", "", 0, 0},
    {"DO", 2, "ANGTA", "MOVE", 0, "", "ERG5", 0, 0},
    {"EL", 0, "", "", 0, "", "", 0, 0},
    {"IF", 2, "AOREF", ">", 1, "2000000", "", 0, 0},
    {"DO", 2, "AOREF", "-", 1, "1000000", "ERG5", 2, 0},
    {"EL", 0, "", "", 0, "", "", 0, 0},
    {"DO", 1, "0", "MOVE", 0, "", "ERG5", 0, 0},
    {"EN", 0, "", "", 0, "", "", 0, 0},
    {"EN", 0, "", "", 0, "", "", 0, 0},
    {"IF", 2, "LBAB", "=", 1, "AB", "", 0, 0},
    {"OR", 2, "LBAB", "=", 1, "CD", "", 0, 0},
    {"AN", 2, "LBL", "<", 1, "99000000", "", 0, 0},
    {"DO", 1, "ERG1", "+", 1, "ERG2", "ERG6", 0, 0},
    {"DO", 1, "ERG6", "/", 1, "3000000", "ERG7", 0, 'x'},
    {"DO", 1, "ERG7", "*", 1, "1500000", "ERG8", 0, 0},
    {"EN", 0, "", "", 0, "", "", 0, 0},
    {"IF", 1, "ERG8", ">", 1, "ERG1", "", 0, 0},
    {"DO", 1, "ERG8", "-", 1, "ERG1", "ERG9", 3, 0},
    {"EL", 0, "", "", 0, "", "", 0, 0},
    {"DO", 1, "ERG1", "-", 1, "ERG8", "ERG9", 0, 0},
    {"EN", 0, "", "", 0, "", "", 0, 0},
    {"DO", 1, "ERG9", "+", 1, "ERG4", "ERG10", 0, 0},
    {"DO", 1, "ERG10", "*", 1, "500000", "ERG11", 0, 0},
    {"DO", 1, "ERG11", "MOVE", 0, "", "ERG12", 5, 0},
};

// The fixture band with a power-feed line and the structure "AB", so that every area has work.
TProjektLichtbandSet& band()
{
    static TProjektLichtbandSet b;
    formulafixture::fixtureBand(b);
    b.VAufbauKurzBezStr = QStringLiteral("AB");
    if (!b.FirstPLBSL) {
        core::lines(b).create(true);
        b.ActPLBSL->VUsed = true;
        b.ActPLBSL->VSLFunktion1 = QStringLiteral("KWNE3");
        b.ActPLBSL->VMengejeLichtband = 2;
    }
    return b;
}

void setUp()
{
    Init_FormelSet();
    Init_Ergebnis();
    for (int i = 0; i < 30; ++i)
        formulafixture::formel(QStringLiteral("F%1").arg(i, 2, 10, QLatin1Char('0')),
                               {{"DO", 2, "LBL", "MOVE", 0, "", "ERG50"}});
    formulafixture::formel(QStringLiteral("LB40"), kFormel);
    ActPLB = &band();
}

void BM_Formel40Zeilen(benchmark::State& state)
{
    setUp();
    for (auto _ : state) {
        Verarbeite_Formel(QStringLiteral("LB40"), QStringLiteral("Leuchte"));
        benchmark::DoNotOptimize(Ergebnis[12]);
    }
    state.counters["ERG12"] = Ergebnis[12].toDouble();
}
BENCHMARK(BM_Formel40Zeilen)->Unit(benchmark::kMicrosecond);

// The same evaluation with the formula's lines read anew each time, as on its first run after
// the formulas were read.
void BM_Formel40Zeilen_ErsterLauf(benchmark::State& state)
{
    setUp();
    for (auto _ : state) {
        if (Find_FormelByBez(QStringLiteral("LB40")))
            ActFS->prepared.reset();
        Verarbeite_Formel(QStringLiteral("LB40"), QStringLiteral("Leuchte"));
        benchmark::DoNotOptimize(Ergebnis[12]);
    }
    state.counters["ERG12"] = Ergebnis[12].toDouble();
}
BENCHMARK(BM_Formel40Zeilen_ErsterLauf)->Unit(benchmark::kMicrosecond);

bool sameText(QStringView a, QStringView b, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    return a.trimmed().compare(b.trimmed(), cs) == 0;
}

void store(int nr, double value)
{
    Ergebnis.set(nr, platform::Currency::fromRaw(std::int64_t(value) * platform::Currency::Scale));
}

// The formula above by hand: the band's values read as the evaluator reads them, the
// comparisons, the sums and each line's rounding, in the same order.
void formelVonHand()
{
    const TProjektLichtbandSet& b = *ActPLB;
    const int lbl = b.VMaxLBLaenge > 0 && b.VMaxLBEinheiten > 0 ? b.VMaxLBEinheiten : b.VEinheiten;
    const int abl = b.VBlindeinheiten;
    double erg1 = 0, erg2 = 0, erg4 = 0, erg5 = 0, erg8 = 0, erg9 = 0;
    if (lbl > 4 && (abl > 0 || b.VBlindEht_mit_Reflektor)) {
        store(1, erg1 = std::nearbyint(double(lbl + abl)));
        store(2, erg2 = std::nearbyint(erg1 * 2));
        if (b.VArtLaenge > 1000 || sameText(b.VBlindEhtStr, VMerkDaten.DKein)) {
            const double erg3 = std::nearbyint(double(b.VArtLaenge) * lbl);
            store(3, erg3);
            store(4, erg4 = std::ceil(erg3 / 4500));
        } else {
            store(4, erg4 = 1);
        }
    } else {
        store(1, erg1 = std::nearbyint(abl + 1.0));
    }
    int angta = 0;
    if (sameText(b.VLBSerieKurz, u"PRUX", Qt::CaseInsensitive)) {
        angta = 1;
        for (const TProjektLichtbandStuecklistenSet* sl = b.FirstPLBSL; sl; sl = sl->Nach)
            if (sl->VUsed && sl->VSLFunktion1 == u"KWNE3") {
                angta = sl->VMengejeLichtband > 0 ? int(sl->VMengejeLichtband) : 1;
                break;
            }
    }
    const bool moref = !b.VArtKBEE && sameText(b.VBlindEhtStr, VMerkDaten.DKein, Qt::CaseInsensitive);
    const int aoref = b.VArtKBEE ? lbl : abl;
    if (angta > 0 && moref)
        store(5, erg5 = angta);
    else if (aoref > 2)
        store(5, erg5 = std::max(0.0, aoref - 1.0));
    else
        store(5, erg5 = 0);
    if ((sameText(b.VAufbauKurzBezStr, u"AB") || sameText(b.VAufbauKurzBezStr, u"CD")) && lbl < 99) {
        const double erg6 = std::nearbyint(erg1 + erg2);
        store(6, erg6);
        const double erg7 = std::trunc(erg6 / 3);
        store(7, erg7);
        store(8, erg8 = std::nearbyint(erg7 * 1.5));
    }
    if (erg8 > erg1)
        store(9, erg9 = std::fabs(erg8 - erg1));
    else
        store(9, erg9 = erg1 - erg8);
    const double erg10 = std::nearbyint(erg9 + erg4);
    store(10, erg10);
    const double erg11 = std::nearbyint(erg10 * 0.5);
    store(11, erg11);
    store(12, std::fabs(erg11));
}

void BM_Formel40Zeilen_Floor(benchmark::State& state)
{
    setUp();
    for (auto _ : state) {
        formelVonHand();
        benchmark::DoNotOptimize(Ergebnis[12]);
    }
    state.counters["ERG12"] = Ergebnis[12].toDouble();
}
BENCHMARK(BM_Formel40Zeilen_Floor)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchsupport::FastestTimes reporter([](const benchsupport::FastestTimes& t) {
        t.printRatio("40-line formula", "BM_Formel40Zeilen", "BM_Formel40Zeilen_Floor", "us");
        std::printf("40-line formula, first run: %.3f us\n", t.cpu("BM_Formel40Zeilen_ErsterLauf"));
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
