// The lists of stages 6 to 13: gear-tray row, rail colour, suspension, end-cap colour and the
// three reflector lists.
#include "configurator/optionslisten.h"

#include "core/auswahlmatrix.h"
#include "core/datendefinition.h"

using platform::Recordset;
using platform::Value;

namespace configurator {

using namespace lists;

QString gearTrayText(const QString& Feld1, const QString& bandWord)
{
    QString t = core::trimBlanks(Feld1);
    if (!bandWord.isEmpty() && t.contains(bandWord))
        t = core::trimBlanks(Get_ab_Zeichen(t, QStringLiteral(" "), 1));
    t.remove(QLatin1Char('/'));
    QString head;
    QString tail = t;
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        head = t.left(blank);
        tail = core::trimBlanks(t.mid(blank + 1));
    }
    return core::trimBlanks(head + QLatin1Char(' ') + Loesche_alle_Zahlen(tail));
}

void Konfigurator::Lese_Geraetetraeger()
{
    OptionList& list = startList(QStringLiteral("GeraetetraegerListBox"), false);
    if (!ActPLB || ActPLB->VSAIDStr.isEmpty() || ActPLB->VWatIDStr.isEmpty() || ActPLB->VVGIDStr.isEmpty())
        return;
    const TProjektLichtbandSet& b = *ActPLB;
    const auto type = key(VMerkDaten.VLichtbandTypIDStr);
    const auto series = key(VMerkDaten.VLeuchtenserieIDStr);
    const auto wattage = key(b.VWatIDStr);
    const auto ballast = key(b.VVGIDStr);
    const auto protection = key(b.VSAIDStr);
    if (!type || !series || !wattage || !ballast || !protection)
        return;
    Recordset rs =
        open(QStringLiteral("SELECT f.Feld1 FROM TLichtbandFelder f WHERE (f.FeldAktKZ=-1) AND f.ArtID IN ("
                            "SELECT a.ArtID FROM TArtikel a INNER JOIN TLeuchtenserieKombPos kp ON (kp.LSKKID = a.LSKKID) "
                            "INNER JOIN TSchutzartenListenTitel lt ON (lt.SALTID = a.SALTID) "
                            "INNER JOIN TSchutzartenListen l ON (l.SALID = lt.SALID) "
                            "WHERE (a.TypID=?) AND (a.ArtAktKZ=-1) AND (kp.LSID=?) AND (kp.LSKPAktKZ=-1) AND (a.WatID=?) "
                            "AND (a.VGID=?) AND (lt.SALTAktKZ=-1) AND (l.SALAktKZ=-1) AND (l.SAID=?)) "
                            "GROUP BY f.Feld1 ORDER BY f.Feld1"),
             {*type, *series, *wattage, *ballast, *protection});
    eachRow(rs, [&](const Recordset& row) {
        const QString feld1 = core::trimBlanks(text(row, "Feld1"));
        const int index = list.add(listItem(gearTrayText(feld1, VMerkDaten.DLichtband), feld1));
        if (VChkItemSelected && feld1 == b.VLBReiheStr) {
            list.itemIndex = index;
            VItemSelected = true;
        }
    });
}

void Konfigurator::Lese_FarbeTragschiene()
{
    OptionList& list = startList(QStringLiteral("FarbeTragschieneListBox"), true);
    if (!ActPLB)
        return;
    const TProjektLichtbandSet& b = *ActPLB;

    // The matrix is named by a data definition of the series.
    QString matrix;
    if (const auto language = key(sLanguageID)) {
        Recordset rs = open(QStringLiteral("SELECT * FROM ATDatenDefinitionen WHERE (DDTypBez=?) AND (SPID=?) "
                                           "ORDER BY TXTBez, TXTID"),
                            {Value(core::ddTypFarbeTragschiene(b.VLBSerie)), *language});
        if (RMoveFirst(rs))
            matrix = core::trimBlanks(text(rs, "TXTBez"));
    }
    Read_TAuswahlMatrixSpaltenWert(db_, matrix, true);

    // Rows of other series, wattages or lamps are not used (exact comparison).
    const QString watts = b.VWatWatt + QStringLiteral(" W");
    for (auto& column : core::matrixColumns()) {
        for (auto& cell : core::matrixCells(column)) {
            if (!cell.Used)
                continue;
            if ((column.WMBez == QStringLiteral("LBTYP") && cell.WABez != b.VLBSerieKurz)
                || (column.WMBez == QStringLiteral("WATT") && cell.WABez != watts)
                || (column.WMBez == QStringLiteral("LMP") && cell.WABez != b.VWatLMP))
                Deaktiviere_Zeile(cell.WAMSWZNr);
        }
    }
    for (auto& column : core::matrixColumns()) {
        if (column.WMBez != QStringLiteral("FARBT"))
            continue;
        for (auto& cell : core::matrixCells(column)) {
            if (!cell.Used)
                continue;
            const QString item = listItem(cell.WAKurzB, core::trimBlanks(cell.WAMSIDStr) + QLatin1Char('|') + cell.WABez);
            if (list.indexOf(item) >= 0)
                continue;
            const int index = list.add(item);
            // The stored colour is shown whatever the mode.
            if (core::trimRightBlanks(cell.WAKurzB) == b.VFarbTragBez) {
                list.itemIndex = index;
                if (VChkItemSelected)
                    VItemSelected = true;
            }
        }
    }
}

void Konfigurator::Lese_Aufhaenger()
{
    OptionList& list = startList(QStringLiteral("AufhaengerListBox"), true);
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    Recordset rs =
        open(QStringLiteral("SELECT f.AFID, f.KDID, f.ArtID, f.AFVariantNr, f.AFName1, f.AFName2 FROM TArtikelFremd f "
                            "INNER JOIN TArtikel a ON (a.ArtID = f.ArtID) INNER JOIN TArtikelArten t ON (t.TypID = a.TypID) "
                            "INNER JOIN TLeuchtenserieKombPos kp ON (kp.LSKKID = a.LSKKID) "
                            "INNER JOIN TLeuchtenserie s ON (s.LSID = kp.LSID) "
                            "WHERE (f.AFAktKZ=-1) AND (a.ArtAktKZ=-1) AND (t.TypAktKZ=-1) AND (t.TypName1=?) "
                            "AND (kp.LSKPAktKZ=-1) AND (s.LSAktKZ=-1) AND (s.LSBez=?) "
                            "ORDER BY f.AFName2, f.AFID, f.KDID, f.ArtID, f.AFVariantNr"),
             {Value(QStringLiteral("Aufhänger")), Value(b.VLBSerie)});
    int position = 0;
    eachRow(rs, [&](const Recordset& row) {
        if (isNull(row, "AFName1") || text(row, "AFName1").contains(QLatin1Char('|')) || isNull(row, "AFName2"))
            return;
        QString keys = isNull(row, "AFID") ? QString() : text(row, "AFID");
        for (const char* column : {"KDID", "ArtID", "AFVariantNr"})
            if (!isNull(row, column))
                keys += QLatin1Char('|') + text(row, column);
        const QString name = text(row, "AFName2");
        list.add(listItem(name, keys));
        if (core::trimRightBlanks(name) == b.VAufhBez) {
            list.itemIndex = position;
            b.VAufhArrNr = position;
            if (VChkItemSelected)
                VItemSelected = true;
        }
        ++position;
    });
    if (b.VAufhArrNr >= 0 && selectRemembered(list, b.VAufhArrNr)) {
        // The choice third from the top when the list scrolls.
        list.topIndex = list.count() > 5 ? std::max(0, b.VAufhArrNr - 2) : 0;
    }
}

void Konfigurator::Lese_EnddeckelFarb()
{
    OptionList& list = startList(QStringLiteral("EnddeckelFarbListBox"), true);
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    SortedTexts sorted;
    // An entry with a key is found by it (the band keeps it as the short name of its colour), so
    // that a band opens with its colour in every language; without keys the texts are compared.
    const QString chosenKey = b.VEnddeckelFarbBez.isEmpty() ? QString() : core::trimBlanks(b.VEnddeckelFarbKurzBez);
    auto take = [&](const QString& item) {
        list.add(item);
        const QString key = core::trimBlanks(keyPart(item));
        if (key.isEmpty() || chosenKey.isEmpty() ? core::trimRightBlanks(item) == b.VEnddeckelFarbBez : key == chosenKey) {
            b.VEnddeckelFarbArrNr = list.count() - 1;
            VItemSelected = true;
        }
    };
    Recordset rs = textRows(db_,
                            QStringLiteral("Lichtband konfigurieren; ") + core::trimBlanks(VMerkDaten.VLeuchtenserieBez)
                                + QStringLiteral("; EnddeckelFarbListBox"),
                            QStringLiteral("x.TXTBez, x.TXTLfdNr"));
    eachRow(rs, [&](const Recordset& row) {
        const QString item = listItem(text(row, "TXTBez"), core::trimRightBlanks(text(row, "TXTUmsetzung")));
        if (yes(row, "TXTSortieren"))
            sorted.add(item);
        else
            take(item);
    });
    for (const QString& item : sorted.texts())
        take(item);
    if (b.VEnddeckelFarbArrNr >= 0)
        selectRemembered(list, b.VEnddeckelFarbArrNr);
}

namespace {

// Adds the texts of the rows from position 1 on; the stored text's position is remembered.
void addPartTexts(Recordset& rs, const char* column, OptionList& list, const QString& stored, int& arrNr)
{
    eachRow(rs, [&](const Recordset& row) {
        if (isNull(row, column))
            return;
        const QString t = text(row, column);
        if (t.isEmpty())
            return;
        list.add(t);
        if (core::trimRightBlanks(t) == stored) {
            arrNr = list.count() - 1;
            if (VChkItemSelected)
                VItemSelected = true;
        }
    });
}

// The query of a part's texts.
struct PartQuery {
    QString sql;
    platform::Params params;
};

// The reflector's texts need the protection class, wattage and ballast; the later parts' the
// gear-tray row and the reflector.
bool reflectorReadable(const TProjektLichtbandSet& b)
{
    return !b.VSAIDStr.isEmpty() && !b.VWatIDStr.isEmpty() && !b.VVGIDStr.isEmpty();
}
bool laterPartReadable(const TProjektLichtbandSet& b)
{
    return !b.VLBReiheStr.isEmpty() && !b.VRefStr.isEmpty();
}

PartQuery reflectorTexts(const TProjektLichtbandSet& b)
{
    return {QStringLiteral(
                "SELECT Feld2 FROM TLichtbandFelder WHERE (Feld1=?) AND (FeldAktKZ=-1) GROUP BY Feld2 ORDER BY Feld2"),
            {Value(b.VLBReiheStr)}};
}

// Only those with an active article under the band's protection class.
PartQuery innerReflectorTexts(const TProjektLichtbandSet& b)
{
    return {QStringLiteral("SELECT f.Feld3 FROM TLichtbandFelder f WHERE (f.Feld1=?) AND (f.Feld2=?) AND (f.FeldAktKZ=-1) "
                           "AND EXISTS (SELECT 1 FROM TArtikel a INNER JOIN TSchutzartenListenTitel lt ON "
                           "(lt.SALTID = a.SALTID) WHERE (a.ArtID = f.ArtID) AND (a.ArtAktKZ=-1) AND (lt.SALTAktKZ=-1) "
                           "AND (lt.SALTBez=?)) GROUP BY f.Feld3 ORDER BY f.Feld3"),
            {Value(b.VLBReiheStr), Value(b.VRefStr), Value(core::trimRightBlanks(b.VSABez))}};
}

// Under the inner reflector too when there is one.
PartQuery louvreTexts(const TProjektLichtbandSet& b)
{
    const bool withInner = !b.VIRefStr.isEmpty();
    PartQuery q{QStringLiteral("SELECT Feld4 FROM TLichtbandFelder WHERE (Feld1=?) AND (Feld2=?) ")
                    + (withInner ? QStringLiteral("AND (Feld3=?) ") : QString())
                    + QStringLiteral("AND (FeldAktKZ=-1) GROUP BY Feld4 ORDER BY Feld4"),
                {Value(b.VLBReiheStr), Value(b.VRefStr)}};
    if (withInner)
        q.params.push_back(Value(b.VIRefStr));
    return q;
}

// What the reflector, inner-reflector and louvre lists differ in; the rest is one reader.
struct PartList {
    Stage stage;
    const char* name; // its entry in ListBoxName
    const char* column; // the column of TLichtbandFelder with its texts
    int picture; // the image its choice shows
    bool (*readable)(const TProjektLichtbandSet& b); // whether its texts can be read
    PartQuery (*texts)(const TProjektLichtbandSet& b);
    // An empty choice counts as the none word chosen only when the texts are read (the
    // reflector), or always.
    bool noneOnlyWithTexts;
    // A stored choice that has become the none word takes the part out of the band.
    bool dropsStaleChoice;
};

// clang-format off
constexpr PartList kPartLists[] = {
    {.stage = Stage::Reflector, .name = "ReflektorListBox", .column = "Feld2", .picture = 1,
     .readable = reflectorReadable, .texts = reflectorTexts, .noneOnlyWithTexts = true, .dropsStaleChoice = false},
    {.stage = Stage::InnerReflector, .name = "IReflektorListBox", .column = "Feld3", .picture = 2,
     .readable = laterPartReadable, .texts = innerReflectorTexts, .noneOnlyWithTexts = false, .dropsStaleChoice = true},
    {.stage = Stage::Louvre, .name = "RasterListBox", .column = "Feld4", .picture = 3,
     .readable = laterPartReadable, .texts = louvreTexts, .noneOnlyWithTexts = false, .dropsStaleChoice = true},
};
// clang-format on

// Reads the list of a part. The lists of the parts after it get their none word too and lose
// their remembered place with it (they are read again right after).
template <typename Open> void readPartList(Konfigurator& k, const PartList& r, bool AtStart, Open open)
{
    k.startList(QString::fromLatin1(r.name), false);
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;
    const QString& none = VMerkDaten.DKein;
    auto [list, p, arrNr] = partOf(k.chain, b, r.stage);
    const auto eachFromHere = [&](auto step) {
        for (int s = stageValue(r.stage); s <= stageValue(Stage::Louvre); ++s) {
            const Part later = partOf(k.chain, b, Stage(s));
            step(later.list, later.arrNr);
        }
    };
    list.clear();
    eachFromHere([&](OptionList& l, int&) { l.add(none); });
    if (!AtStart)
        eachFromHere([](OptionList&, int& n) { n = 0; });
    const bool readable = r.readable(b);
    if ((readable || !r.noneOnlyWithTexts) && (p.text.isEmpty() || p.text == none) && VChkItemSelected) {
        arrNr = 0;
        VItemSelected = true;
    }
    if (!readable) {
        eachFromHere([](OptionList& l, int& n) { select(l, n); });
    } else {
        const PartQuery q = r.texts(b);
        Recordset rs = open(q.sql, q.params);
        addPartTexts(rs, r.column, list, p.text, arrNr);
    }
    if (const QString* chosen = selectRemembered(list, arrNr)) {
        if (r.dropsStaleChoice && *chosen != p.text && *chosen == none) {
            p.text.clear();
            p.code.clear();
            p.clearColour();
            p.lamps.clear();
            p.watts.clear();
        }
        k.showOptionPicture(*chosen, r.picture);
    }
}

const PartList& partList(Stage stage)
{
    return kPartLists[stageValue(stage) - stageValue(Stage::Reflector)];
}

} // namespace

void Konfigurator::Lese_Reflektor(bool AtStart)
{
    readPartList(*this, partList(Stage::Reflector), AtStart,
                 [this](const QString& sql, const platform::Params& params) { return open(sql, params); });
}

void Konfigurator::Lese_IReflektor(bool AtStart)
{
    readPartList(*this, partList(Stage::InnerReflector), AtStart,
                 [this](const QString& sql, const platform::Params& params) { return open(sql, params); });
}

void Konfigurator::Lese_Raster(bool AtStart)
{
    readPartList(*this, partList(Stage::Louvre), AtStart,
                 [this](const QString& sql, const platform::Params& params) { return open(sql, params); });
}

} // namespace configurator
