// Fuzzing the formulas: the rows of the formula tables changed at random (numbers beyond every
// field, texts in number columns, unknown verbs and operators, areas that never close) are read
// and run over random bands. Every round ends in a result: nothing thrown out of the reader or
// the evaluator, whole numbers in the registers, no call slower than the bound.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/lichtband.h"
#include "formulas/formeln.h"
#include "fuzz/fuzz_support.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <vector>

using platform::Currency;
using platform::Value;

namespace {

const QStringList kOperands = {"LBL",     "ABL",     "LGT",    "RLL",      "ANGTA",
                               "LVT",     "BLEHT",   "LBAB",   "AOREF",    "MOREF",
                               "ERG1",    "ERG99",   "ERG100", "ERG0",     "erg 3",
                               "4000000", "1000000", "",       " 12 ",     "-5",
                               "J",       "N",       "1e308",  "-1e308",   "9999999999999999999",
                               ".",       "-.",      "1e-999", "0.000001", "922337203685477"};
const QStringList kFormulaWords = {"ERG", "IF", "DO", "EL", "EN", "AN", "OR", "MOVE",      "LBL",   "9",
                                   "0",   ".",  "e",  "E+", "-",  "+",  " ",  "999999999", "ANGTA", "\t"};

// A band of random sizes and texts, with power-feed lines of any quantity.
void randomBand(fuzz::Source& in, TProjektLichtbandSet& b)
{
    core::lines(b).clear();
    b.VEinheiten = int(in.integer());
    b.VBlindeinheiten = int(in.integer());
    b.VArtLaenge = int(in.integer());
    b.VMaxLBLaenge = in.real();
    b.VMaxLBEinheiten = int(in.integer());
    b.VBlindEhtStr = in.chance(30) ? QStringLiteral("kein") : in.text(60);
    b.VBlindEht_mit_Reflektor = in.chance(50);
    b.VAufbauKurzBezStr = in.text(10);
    b.VLBSerie = in.chance(40) ? in.mutated(QStringLiteral("VOMAR 1500"), kFormulaWords) : in.text(50);
    b.VLBSerieKurz = in.chance(50) ? QStringLiteral("prux ") : in.text(20);
    b.VArtKBEE = in.chance(30);
    for (int i = in.below(4); i > 0; --i) {
        if (!core::lines(b).create(true))
            break;
        b.ActPLBSL->VSLFunktion1 = in.chance(60) ? QStringLiteral("KWNE3") : in.text(8);
        b.ActPLBSL->VUsed = in.chance(70);
        b.ActPLBSL->VMengejeLichtband = in.real();
    }
}

// Every register holds a whole number.
void expectWholeRegisters(const QString& input)
{
    for (int nr = 1; nr <= TErgebnis::Anzahl; ++nr)
        EXPECT_EQ(Ergebnis[nr].raw() % Currency::Scale, 0) << "ERG" << nr << " after " << fuzz::shown(input);
}

class FuzzFormulas : public ::testing::Test {
protected:
    void SetUp() override
    {
        DBK = data.db();
        sLanguageID = QStringLiteral("1");
        VMerkDaten.DKein = QStringLiteral("kein");
        ActPLB = &band;
    }
    void TearDown() override
    {
        ActPLB = nullptr;
        core::lines(band).clear();
        VMerkDaten = TMerkDatenSet();
        sLanguageID.clear();
        Init_FormelSet();
        Init_Ergebnis();
        DBK.reset();
    }

    // Runs every formula of the list over a fresh random band.
    void runAll(fuzz::Source& in, const QString& input)
    {
        QStringList names;
        for (const TFormelSet* fs = FirstFS; fs; fs = fs->NachFS)
            names << fs->VFKBez;
        for (const QString& name : names) {
            randomBand(in, band);
            fuzz::timed(input, [&] { Verarbeite_Formel(name, QString()); });
        }
        expectWholeRegisters(input);
    }

    testsupport::TempDataFolder data{true};
    TProjektLichtbandSet band;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs dialogsGuard{dialogs};
};

// The rows of one table as the demo data hold them, changed a little each round.
struct Table {
    QString name;
    QStringList columns;
    std::vector<std::vector<Value>> rows;

    Table(platform::Database& db, QString table, QStringList cols)
        : name(std::move(table))
        , columns(std::move(cols))
    {
        platform::Recordset rs = db.openRecordset(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(u','), name));
        for (; !rs.eof(); rs.moveNext()) {
            std::vector<Value> row;
            for (int c = 0; c < columns.size(); ++c)
                row.push_back(rs.field(c));
            rows.push_back(std::move(row));
        }
    }

    static Value randomValue(fuzz::Source& in)
    {
        switch (in.below(7)) {
        case 0: return Value();
        case 1: return Value(qint64(in.integer()));
        case 2: return Value(in.real()); // NaN goes in as Null
        case 3: return Value(in.mutated(in.pick(kOperands), kFormulaWords));
        case 4: return Value(in.text(60, QStringLiteral("ERG.+-eE")));
        default: return Value(in.between(-1, 9)); // a key or type that may exist
        }
    }

    // Writes the rows again, each column changed with the given chance, and a few new rows made
    // from changed copies. A row the database refuses (a text as a key) is left out.
    void write(fuzz::Source& in, platform::Database& db, int percent)
    {
        db.execute(QStringLiteral("DELETE FROM ") + name);
        QStringList marks;
        for (int c = 0; c < columns.size(); ++c)
            marks << QStringLiteral("?");
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(name, columns.join(u','), marks.join(u','));
        const int extra = in.below(4);
        for (int r = 0; r < int(rows.size()) + extra; ++r) {
            const bool copy = r >= int(rows.size());
            std::vector<Value> row = rows[size_t(copy ? in.below(int(rows.size())) : r)];
            for (Value& v : row)
                if (in.chance(copy ? 50 : percent))
                    v = randomValue(in);
            try {
                db.execute(insert, row);
            } catch (const platform::DbError&) {
            }
        }
    }
};

TEST_F(FuzzFormulas, ChangedRowsAreReadAndRun)
{
    fuzz::Source in("formula rows");
    platform::Database& db = *DBK;
    db.execute(QStringLiteral("PRAGMA synchronous = OFF")); // a throwaway file: no waiting for the disk
    std::vector<Table> tables;
    tables.emplace_back(db, QStringLiteral("TFormelVerarbeitungstyp"), QStringList{"FVTID", "FVTBez", "FVTAktKZ"});
    tables.emplace_back(db, QStringLiteral("TFormelOperation"), QStringList{"FOID", "FOBez", "FOAktKZ"});
    tables.emplace_back(db, QStringLiteral("TFormelKopf"),
                        QStringList{"FKID", "FKBez", "FKGrp", "FKTxt", "FKKB", "MNGEHTID", "FKAktKZ"});
    tables.emplace_back(db, QStringLiteral("TFormelDefinition"),
                        QStringList{"FKID", "FDSeqNr", "FDText", "FVTID", "FDFeldTyp1", "FDFeld1", "FOID", "FDFeldTyp2",
                                    "FDFeld2", "FDErgFeld", "FDNegErgebnis", "FDRundMult", "FDRundRegel", "FDAktKZ"});
    for (const Table& t : tables)
        ASSERT_FALSE(t.rows.empty()) << t.name.toStdString();

    const int n = fuzz::rounds(600);
    for (int round = 0; round < n; ++round) {
        {
            platform::Transaction tx(db);
            for (Table& t : tables)
                t.write(in, db, t.name.startsWith(QLatin1String("TFormelD")) ? 10 : 5);
            // After a key at the largest number, SQLite gives up the whole write when it needs
            // the next automatic one ("database or disk is full"): the round reads the old rows.
            if (!sqlite3_get_autocommit(db.handle()))
                tx.commit();
        }
        const QString input = QStringLiteral("formula rows, round %1").arg(round);
        fuzz::timed(input, [] { Init_Unit100(); });
        runAll(in, input);
        dialogs.shown.clear();
        if (HasFailure())
            break;
    }
}

// Formula lines put straight into the list: far more rounds than through the tables.
TEST_F(FuzzFormulas, RandomLinesRunOverRandomBands)
{
    fuzz::Source in("formula lines");
    const QStringList verbs = {"IF", "DO", "EL", "EN", "AN", "OR", "IF", "DO", "EN", "", "if", "XX"};
    const QStringList operators = {"=", "<", ">", "+", "-", "*", "/", "MOVE", "", "move", "=="};
    const int n = fuzz::rounds(3000);
    for (int round = 0; round < n; ++round) {
        Init_FormelSet();
        QString input = QStringLiteral("round %1:").arg(round);
        for (int f = in.between(1, 3); f > 0; --f) {
            ASSERT_TRUE(Crt_FSItem(true));
            TFormelSet& fs = *ActFS;
            fs.VFKBez = QStringLiteral("F%1").arg(f);
            // Now and then far deeper than the levels held.
            const int depth = in.chance(3) ? in.between(90, 300) : 0;
            const int count = depth * 2 + in.between(1, 40);
            for (int i = 0; i < count; ++i) {
                ASSERT_TRUE(Crt_FDSItem(&fs, true));
                TFormelDefinitionSet& fd = *fs.ActFDS;
                fd.VFDSeqNr = i;
                fd.VFVTBez = i < depth ? QStringLiteral("IF") : (i >= count - depth ? QStringLiteral("EN") : in.pick(verbs));
                fd.VFDFeldTyp1 = std::uint8_t(in.chance(90) ? in.between(0, 3) : in.below(256));
                fd.VFDFeld1 = in.chance(70) ? in.mutated(in.pick(kOperands), kFormulaWords) : in.text(50);
                fd.VFOBez = in.pick(operators);
                fd.VFDFeldTyp2 = std::uint8_t(in.chance(90) ? in.between(0, 3) : in.below(256));
                fd.VFDFeld2 = in.chance(70) ? in.mutated(in.pick(kOperands), kFormulaWords) : in.text(50);
                fd.VFDErgFeld = in.chance(80) ? QStringLiteral("ERG%1").arg(in.between(0, 100)) : in.text(12);
                fd.VFDNegErgebnis = std::uint8_t(in.chance(90) ? in.between(0, 6) : in.below(256));
                fd.VFDRundRegel = in.pick<QChar>({QChar(), QChar(u' '), QChar(u'+'), QChar(u'-'), QChar(u'x')});
                input += QStringLiteral(" [%1 %2:%3 %4 %5:%6 %7 %8%9]")
                             .arg(fd.VFVTBez)
                             .arg(fd.VFDFeldTyp1)
                             .arg(fd.VFDFeld1, fd.VFOBez)
                             .arg(fd.VFDFeldTyp2)
                             .arg(fd.VFDFeld2, fd.VFDErgFeld)
                             .arg(fd.VFDNegErgebnis)
                             .arg(fd.VFDRundRegel.isNull() ? QChar(u'0') : fd.VFDRundRegel);
            }
        }
        runAll(in, input);
        if (HasFailure())
            break;
    }
}

} // namespace
