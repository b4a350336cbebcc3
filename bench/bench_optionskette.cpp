// One option choice as the user waits for it: a click on a stage of the chain and the walk to
// the next stage that waits, on the demo catalogue with every catalogue table ten times as
// large (nine copies of its rows under new keys and changed texts, linked to the same
// articles, series and types, so that lists grow as a larger catalogue's would). Measured
// clicks: the ballast (walk to the gear tray), the end-cap colour (reflector lists, blind
// units with their matrix and article lookups) and the blind unit (the band's article looked
// up, its whole bill of materials built and priced, the power-feed part with its article,
// price and line). The floor beside them: the one read of the gear-tray list with the raw
// SQLite API.
#include "configurator/konfigurator.h"
#include "core/auswahlmatrix.h"
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/lbname.h"
#include "core/masks.h"
#include "core/meldungen.h"
#include "core/projekt_records.h"
#include "core/stueckliste_definition.h"
#include "datafolder.h"
#include "formulas/formeln.h"
#include "platform/database.h"
#include "platform/dialogs.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>

using namespace platform;

namespace {

// The catalogue tables the chain reads, copied nine times.
const char* const kScaled[] = {"TLeuchtenserie",
                               "TLeuchtenserieKombPos",
                               "TVorschaltgeraet",
                               "TAusprNichtErlaubt",
                               "TArtikel",
                               "TArtikelFremd",
                               "TLichtbandFelder",
                               "TSchutzartenListenTitel",
                               "TSchutzartenListen",
                               "TDatenDefinitionTypen",
                               "TDatenDefinition",
                               "TDatenDefinitionText",
                               "TTextTypen",
                               "TText",
                               "TAuswahlMatrixKopf",
                               "TAuswahlMatrixSpalten",
                               "TAuswahlMatrixSpaltenWert",
                               "TAuswahlMatrixWert",
                               "TAuspraegung",
                               "TPreis",
                               "TStueckliste",
                               "TFarben"};

// Copies every row of the table: the key column new, each text with " #n" appended.
void scale(Database& db, const QString& table)
{
    QStringList columns, values;
    for (Recordset info = db.openRecordset(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
         !info.eof(); info.moveNext()) {
        const QString name = info.field(QStringLiteral("name")).toText();
        const bool key = info.field(QStringLiteral("pk")).toInteger().value_or(0) == 1;
        const bool text = info.field(QStringLiteral("type")).toText().startsWith(QStringLiteral("TEXT"));
        columns << name;
        values << (key ? QStringLiteral("NULL") : text ? QStringLiteral("%1 || ' #' || ?").arg(name) : name);
    }
    const int texts = int(values.filter(QStringLiteral(" || ")).size());
    const qint64 last = db.scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(table)).toInteger().value_or(0);
    try {
        for (int n = 2; n <= 10; ++n) {
            Params params = Params(std::size_t(texts), Value(qint64(n)));
            params.push_back(Value(last));
            db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE rowid <= ?")
                           .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))),
                       params);
        }
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s not scaled: %s\n", qPrintable(table), qPrintable(e.messageText()));
    }
}

struct Fixture {
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    std::unique_ptr<ScopedDialogs> scoped;
    std::unique_ptr<configurator::Konfigurator> k;
    QString gearTraySql;
};

Fixture& fixture()
{
    static Fixture shared = [] {
        Fixture f;
        datatool::buildDataFolder(f.dir.path(), true);
        DBK = Database::open(f.dir.filePath(QStringLiteral("Didirezu.MDB")));
        {
            Transaction tx(*DBK);
            for (const char* table : kScaled)
                scale(*DBK, QString::fromUtf8(table));
            tx.commit();
        }
        f.scoped = std::make_unique<ScopedDialogs>(f.dialogs);
        liLanguageID = 1;
        sLanguageID = QStringLiteral("1");
        KDID_Halvex = 1;
        KDIDStr_Halvex = QStringLiteral("1");
        core::setMessageWindowFactory([](std::shared_ptr<core::MessageWindow> w) { w->closed(); });
        Init_LBName();
        Read_Masken(false);
        Read_Grid();
        Read_DefinitionSet();
        Read_Auspraegung();
        Read_StuecklistenDefinitionSet();
        Init_Unit100();
        Init_TProjekt(VProjekt);
        VProjekt.VPID = 3;
        VProjekt.VPIDStr = QStringLiteral("3");
        f.k = std::make_unique<configurator::Konfigurator>(*DBK);
        f.k->CreateParams();
        f.k->FormCreate();
        f.k->FormActivate();
        return f;
    }();
    return shared;
}

int indexOf(const configurator::OptionList& l, const QString& text)
{
    for (int i = 0; i < l.count(); ++i)
        if (l.shown(i) == text)
            return i;
    return -1;
}

// The user's click on a list item.
void choose(configurator::Konfigurator& k, configurator::OptionList& list, const QString& text)
{
    k.clickListItem(list.control, indexOf(list, text));
}

// Example A up to the wattage: the ballast list waits.
void upToBallast(configurator::Konfigurator& k)
{
    ActPLB->VWndPos = 0;
    VChkItemSelected = false;
    k.Verarb_Listbox(true);
    choose(k, k.chain.VerdrahtungListBox, QStringLiteral("5x1,5"));
    choose(k, k.chain.SchutzartListBox, QStringLiteral("IP20"));
    choose(k, k.chain.WattageListBox, QStringLiteral("1x58W"));
}

void BM_ChooseBallast(benchmark::State& state)
{
    auto& k = *fixture().k;
    upToBallast(k);
    const int evg = indexOf(k.chain.VorschaltgeraetListBox, QStringLiteral("EVG"));
    for (auto _ : state)
        k.clickListItem(QStringLiteral("VorschaltgeraetListBox"), evg);
    if (ActPLB->VWndPos != 6)
        state.SkipWithError("the walk did not stop at the gear tray");
    state.counters["items"] = k.chain.GeraetetraegerListBox.count();
}
BENCHMARK(BM_ChooseBallast)->Unit(benchmark::kMillisecond);

void upToEndCap(configurator::Konfigurator& k)
{
    upToBallast(k);
    choose(k, k.chain.VorschaltgeraetListBox, QStringLiteral("EVG"));
    choose(k, k.chain.GeraetetraegerListBox, QStringLiteral("1x58 GT"));
    choose(k, k.chain.FarbeTragschieneListBox, QStringLiteral("silber"));
    choose(k, k.chain.AufhaengerListBox, QStringLiteral("Seilpendel 1,5 m"));
}

void BM_ChooseEndCap(benchmark::State& state)
{
    auto& k = *fixture().k;
    upToEndCap(k);
    const int silber = indexOf(k.chain.EnddeckelFarbListBox, QStringLiteral("silber"));
    for (auto _ : state) {
        k.WBlindEhtLesen = true;
        k.clickListItem(QStringLiteral("EnddeckelFarbListBox"), silber);
    }
    if (ActPLB->VWndPos != 14)
        state.SkipWithError("the walk did not stop at the blind unit");
    state.counters["blind units"] = k.chain.BlindeinheitListBox.count();
}
BENCHMARK(BM_ChooseEndCap)->Unit(benchmark::kMillisecond);

void BM_ChooseBlindUnit(benchmark::State& state)
{
    auto& k = *fixture().k;
    upToEndCap(k);
    choose(k, k.chain.EnddeckelFarbListBox, QStringLiteral("silber"));
    choose(k, k.chain.ReflektorListBox, QStringLiteral("VLR1 SI 1x58"));
    choose(k, k.chain.IReflektorListbox, QStringLiteral("IR1 SI"));
    choose(k, k.chain.RasterListBox, QStringLiteral("RA1 WEISS"));
    const int kein = indexOf(k.chain.BlindeinheitListBox, QStringLiteral("kein"));
    for (auto _ : state) {
        // Each click changes the blind unit, so the article is looked up and the lines built.
        ActPLB->VBlindEhtStr.clear();
        ActPLB->VNESTStr.clear();
        ActPLB->VNESTArrNr = 0;
        ActPLB->VWndPos = 14;
        k.clickListItem(QStringLiteral("BlindeinheitListBox"), kein);
    }
    if (ActPLB->VWndPos != 16 || ActPLB->VNESTArtLaenge != 50 || ActPLB->VArtNr != QStringLiteral("1500-158-GT-RIR"))
        state.SkipWithError("the walk did not reach the band definition with the article and the power-feed part");
    state.counters["total"] = double(ActPLB->VGesamtSumme.format(2).remove(u'.').replace(u',', u'.').toDouble());
}
BENCHMARK(BM_ChooseBlindUnit)->Unit(benchmark::kMillisecond);

// Floor: the gear-tray rows of the same band, prepared, bound and stepped with the raw API.
void BM_FloorGearTrayRead(benchmark::State& state)
{
    fixture();
    sqlite3* db = DBK->handle();
    const QByteArray sql =
        "SELECT f.Feld1 FROM TLichtbandFelder f WHERE (f.FeldAktKZ=-1) AND f.ArtID IN ("
        "SELECT a.ArtID FROM TArtikel a INNER JOIN TLeuchtenserieKombPos kp ON (kp.LSKKID = a.LSKKID) "
        "INNER JOIN TSchutzartenListenTitel lt ON (lt.SALTID = a.SALTID) "
        "INNER JOIN TSchutzartenListen l ON (l.SALID = lt.SALID) "
        "WHERE (a.TypID=1) AND (a.ArtAktKZ=-1) AND (kp.LSID=1) AND (kp.LSKPAktKZ=-1) AND (a.WatID=1) "
        "AND (a.VGID=1) AND (lt.SALTAktKZ=-1) AND (l.SALAktKZ=-1) AND (l.SAID=1)) GROUP BY f.Feld1 ORDER BY f.Feld1";
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &st, nullptr);
        rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(st, 0));
            ++rows;
        }
        sqlite3_finalize(st);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_FloorGearTrayRead)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Mask fonts and colours need the GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
