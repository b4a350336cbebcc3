// The lists of the first five stages: series, wiring, protection class, wattage and ballast.
#include "configurator/optionslisten.h"

#include "core/datendefinition.h"

using platform::Recordset;
using platform::Value;

namespace configurator {

using namespace lists;

namespace {

// The "type-sequence" of a data-definition entry: one entry, whatever the language of its text.
QString entryKey(const Recordset& rs)
{
    return text(rs, "DDTypID") + QLatin1Char('-') + text(rs, "DDLfdNr");
}

// An entry of a data definition: its text, then its short code and "type-sequence".
QString definitionItem(const Recordset& rs, bool trimDisplay)
{
    const QString display = trimDisplay ? core::trimRightBlanks(text(rs, "TXTBez")) : text(rs, "TXTBez");
    return listItem(display, core::trimRightBlanks(text(rs, "DDKurzBez")) + QLatin1Char('|') + entryKey(rs));
}

// Whether the entry is the one the band chose. The band keeps the entry's "type-sequence" beside
// its text, and the text is that of the language it was chosen in: the entry is found by the
// former, so that a band opens with its choices in every language. A band without it is found by
// its text.
bool isChosenEntry(const Recordset& rs, const QString& chosenKey, bool sameText)
{
    const QString key = core::trimBlanks(chosenKey);
    return key.isEmpty() ? sameText : entryKey(rs) == key;
}

const QString kByText = QStringLiteral("TXTBez, DDKurzBez, DDTypID, DDLfdNr, TXTID");

Recordset definitionRows(core::Connection db, const QString& type, const QString& order)
{
    const auto language = key(sLanguageID);
    if (!language)
        return {};
    return core::openShown(db,
                           QStringLiteral("SELECT * FROM ATDatenDefinitionen WHERE (DDTypBez=?) AND (SPID=?) ORDER BY ")
                               + order,
                           {Value(type), *language});
}

} // namespace

void Konfigurator::Lese_Leuchtenserien()
{
    OptionList& box = chain.ComboBox1;
    box.clear();
    box.text.clear();
    const int bandSeries = ActPLB ? ActPLB->VLSID : 0;
    Recordset rs = open(QStringLiteral("SELECT * FROM TLeuchtenserie WHERE (LSAktKZ=-1) ORDER BY LSBez, LSID"));
    eachRow(rs, [&](const Recordset& row) {
        const QString name = text(row, "LSBez");
        const int index = box.add(name);
        const int lsid = core::fieldInt(row, QStringLiteral("LSID"));
        if (!ActPLB || lsid != bandSeries)
            return;
        box.text = name;
        box.itemIndex = index;
        VMerkDaten.VLeuchtenserieID = lsid;
        VMerkDaten.VLeuchtenserieIDStr = QString::number(lsid);
        VMerkDaten.VLeuchtenserieBez = core::trimRightBlanks(name).left(50);
        VMerkDaten.VLeuchtenserieKurzBez = core::fieldTextTrimmed(row, QStringLiteral("LSKurzBez"), 20);
        const int gid = core::fieldInt(row, QStringLiteral("GID"));
        VMerkDaten.VGID = gid;
        if (gid > 0) {
            VMerkDaten.VGIDStr = QString::number(gid);
            Recordset grid = open(QStringLiteral("SELECT * FROM TGrid WHERE (GID=?) AND (GAktKZ=-1)"), {Value(gid)});
            VMerkDaten.VGName = RMoveFirst(grid) ? core::fieldTextTrimmed(grid, QStringLiteral("GName"), 50) : QString();
        } else {
            VMerkDaten.VGID = 0;
            VMerkDaten.VGIDStr.clear();
            VMerkDaten.VGName.clear();
        }
    });
}

void Konfigurator::Lese_Verdrahtung()
{
    OptionList& list = startList(QStringLiteral("VerdrahtungListBox"), true);
    if (!ActPLB)
        return;
    const TProjektLichtbandSet& b = *ActPLB;
    Recordset rs = definitionRows(db_, core::ddTypVerdrahtung(b.VLBSerieKurz), kByText);
    eachRow(rs, [&](const Recordset& row) {
        const QString item = definitionItem(row, true);
        const int index = list.add(item);
        // Without the key, the text is compared as the choice stores it (cut to 30 characters, then
        // trimmed): a stored wiring is found again, also when a blank stands at character 30.
        if (VChkItemSelected && isChosenEntry(row, b.VVDKurzBez, wiringText(item) == b.VVDBez)) {
            list.itemIndex = index;
            VItemSelected = true;
        }
    });
}

void Konfigurator::Lese_Schutzarten()
{
    OptionList& list = startList(QStringLiteral("SchutzartListBox"), false);
    if (!ActPLB)
        return;
    const TProjektLichtbandSet& b = *ActPLB;
    Recordset rs = definitionRows(db_, core::ddTypSchutzarten(b.VLBSerieKurz, b.VVDKurzBez), kByText);
    eachRow(rs, [&](const Recordset& row) {
        const int index = list.add(definitionItem(row, false));
        if (VChkItemSelected && b.VSAIDStr == core::trimRightBlanks(text(row, "DDKurzBez"))
            && isChosenEntry(row, b.VSAKurzStr, b.VSABez == core::trimRightBlanks(text(row, "TXTBez")))) {
            list.itemIndex = index;
            VItemSelected = true;
        }
    });
}

void Konfigurator::Lese_Wattage()
{
    OptionList& list = startList(QStringLiteral("WattageListBox"), false);
    if (!ActPLB || ActPLB->VSAIDStr.isEmpty())
        return;
    const TProjektLichtbandSet& b = *ActPLB;
    // This series lists its wattages in the order of the entries, as stored (exact name).
    const QString order = b.VLBSerieKurz == QStringLiteral("T26") ? QStringLiteral("DDTypID, DDLfdNr, TXTID") : kByText;
    Recordset rs = definitionRows(db_, core::ddTypWattage(b.VLBSerieKurz, b.VVDKurzBez, b.VSAKurzStr), order);
    eachRow(rs, [&](const Recordset& row) {
        const int index = list.add(definitionItem(row, false));
        if (VChkItemSelected && isChosenEntry(row, b.VWatKurzStr, core::trimRightBlanks(text(row, "TXTBez")) == b.VWatBez)) {
            list.itemIndex = index;
            VItemSelected = true;
        }
    });
}

void Konfigurator::Lese_Vorschaltgeraet()
{
    OptionList& list = startList(QStringLiteral("VorschaltgeraetListBox"), false);
    if (!ActPLB || ActPLB->VSAIDStr.isEmpty() || ActPLB->VWatIDStr.isEmpty())
        return;
    const TProjektLichtbandSet& b = *ActPLB;
    const auto series = key(VMerkDaten.VLeuchtenserieIDStr);
    const auto protection = key(b.VSAIDStr);
    const auto type = key(VMerkDaten.VLichtbandTypIDStr);
    const auto wattage = key(b.VWatIDStr);
    if (!series || !protection || !type || !wattage)
        return;
    // Ballasts of the series' light-band articles with the band's wattage and protection class,
    // less those a forbidden combination excludes for the band's wiring.
    Recordset rs =
        open(QStringLiteral("SELECT v.VGID, v.VGBez, v.VGAuspraegBez FROM TVorschaltgeraet v WHERE (v.VGAktKZ=-1) AND EXISTS ("
                            "SELECT 1 FROM TArtikel a INNER JOIN TLeuchtenserieKombPos kp ON (kp.LSKKID = a.LSKKID) "
                            "INNER JOIN TSchutzartenListenTitel lt ON (lt.SALTID = a.SALTID) "
                            "INNER JOIN TSchutzartenListen l ON (l.SALID = lt.SALID) "
                            "WHERE (a.TypID=?) AND (a.ArtAktKZ=-1) AND (a.WatID=?) AND (a.VGID = v.VGID) AND (kp.LSID=?) "
                            "AND (kp.LSKPAktKZ=-1) AND (lt.SALTAktKZ=-1) AND (l.SALAktKZ=-1) AND (l.SAID=?)) "
                            "AND NOT EXISTS (SELECT 1 FROM TAusprNichtErlaubt n WHERE (n.ANEAktKZ=-1) AND (n.ANEMB2 IS NULL) "
                            "AND n.ANEMB1 IN (SELECT MID FROM TMerkmal WHERE (MBez='VERDR') AND (MAktKZ=-1)) "
                            "AND (trim(n.ANEAB1) COLLATE NOCASE_DE = ?) "
                            "AND n.ANEME1 IN (SELECT MID FROM TMerkmal WHERE (MBez='VORG') AND (MAktKZ=-1)) "
                            "AND (trim(n.ANEAE1) COLLATE NOCASE_DE = trim(v.VGBez))) "
                            "ORDER BY v.VGBez, v.VGID, v.VGAuspraegBez"),
             {*type, *wattage, *series, *protection, Value(b.VVDBez)});
    eachRow(rs, [&](const Recordset& row) {
        const int index = list.add(listItem(text(row, "VGBez"), text(row, "VGID") + QLatin1Char('|')
                                                                    + core::trimRightBlanks(text(row, "VGAuspraegBez"))));
        if (VChkItemSelected && core::trimRightBlanks(text(row, "VGBez")) == b.VVGStr) {
            list.itemIndex = index;
            VItemSelected = true;
        }
    });
}

} // namespace configurator
