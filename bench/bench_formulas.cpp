// One evaluation of a 40-line formula (nested IF areas with AN/OR chains, runs of DO lines,
// band variables, registers and literals) over a fixture band, found by name behind 30 other
// formulas. Goal: under 20 microseconds.
#include "formulas/formula_fixture.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
