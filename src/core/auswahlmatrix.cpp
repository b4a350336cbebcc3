/*
 * Loads one selection matrix into shared lists and uses it to work out article numbers for the
 * current light band. A head, found by name, owns columns, each tied to a characteristic. Each
 * column owns cells per matrix row, and the head owns result values per row. The readers build
 * these lists in the order head, columns, cells, values, and skip the work when the same matrix is
 * already loaded. Whole rows can be marked unused and marked usable again on a reload. Separately,
 * the characteristic list is loaded for lookups from name to key. The determination maps the
 * band's values onto the matrix columns and lets the database find the matching rows, whose values
 * go into VArtNrArr.
 */
#include "core/auswahlmatrix.h"

#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/lichtband.h"
#include "platform/dialogs.h"
#include "platform/query.h"

#include <string>
#include <unordered_map>
#include <vector>

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace {

// A number column and its text: Null counts as 0.
void readNumber(const Recordset& rs, const QString& name, int& value, QString& text)
{
    core::fieldKey(rs, name, value, text, core::KeyText::Always);
}

// Clears a record's data; its links stay.
template <typename T> void clearKeepingLinks(T& rec)
{
    // Assigning T{} resets every member, including the list links. Saving and restoring Vor and
    // Nach keeps the record in its place in the list.
    T* vor = rec.Vor;
    T* nach = rec.Nach;
    rec = T{};
    rec.Vor = vor;
    rec.Nach = nach;
}

void clearCells(TAuswahlMatrixSpaltenSet& column)
{
    // Used by the destructor and before a column's cells are read again.
    core::matrixCells(column).clear();
}

// "000000012000000": the count left-filled to 9 digits, then six zeros.
QString countText(int count)
{
    // Example: a count of 12 gives "000000012000000".
    return PadChL(QString::number(count), u'0', 9) + QStringLiteral("000000");
}

// Lamp and wattage of the part the matrix belongs to.
void partValues(const TProjektLichtbandSet& b, const QString& WFunction, QString& lmp, QString& watt)
{
    // The functions "RV" and "RE" take the reference part's values, the same as the reference
    // table's own function text.
    if (WFunction == b.VRefTabStr || WFunction == QLatin1String("RV") || WFunction == QLatin1String("RE")) {
        lmp = b.VRefWatLMP;
        watt = b.VRefWatWatt;
    } else if (WFunction == b.VIRefTabStr) {
        lmp = b.VIRefWatLMP;
        watt = b.VIRefWatWatt;
    } else if (WFunction == b.VRastTabStr) {
        lmp = b.VRastWatLMP;
        watt = b.VRastWatWatt;
    } else {
        lmp = b.VWatLMP;
        watt = b.VWatWatt;
    }
    lmp = core::trimRightBlanks(lmp);
    watt = core::trimRightBlanks(watt);
}

// Aliases a, b, ... z, then z27, z28, ... so that any number of columns gives valid SQL.
QString aliasName(int n)
{
    // Examples: 0 gives "a", 25 gives "z", and 26 gives "z27". No alias repeats.
    return n < 26 ? QString(QChar(u'a' + n)) : QStringLiteral("z%1").arg(n + 1);
}

// The rows of the matrix that match a value of every contributing column: per column, in
// turn, its key and, where `shape` has a '1', the key of its characteristic; last the head.
QString matrixRowsSql(const std::string& shape)
{
    QString tables;
    QString conditions;
    for (size_t n = 0; n < shape.size(); ++n) {
        const QString alias = aliasName(int(n));
        tables += n == 0 ? QLatin1StringView("FROM TAuswahlMatrixSpaltenWert ")
                         : QLatin1StringView(", TAuswahlMatrixSpaltenWert ");
        tables += alias;
        conditions += n == 0 ? QLatin1StringView("WHERE (") : QLatin1StringView("AND (");
        conditions += alias;
        conditions += QLatin1StringView(".AMSID=?) AND (");
        conditions += alias;
        // Each alias is tied to the row number of alias a, so all the cells that match belong to
        // one matrix row. For alias a itself this condition is always true.
        conditions += QLatin1StringView(".AMSWAktKZ=-1) AND (a.AMSWZNr=");
        conditions += alias;
        conditions += QLatin1StringView(".AMSWZNr) ");
        // Parameter order per column: its AMSID, then its AID only where shape has '1'. This order
        // must match how the caller fills params.
        if (shape[n] == '1') {
            conditions += QLatin1StringView("AND (");
            conditions += alias;
            conditions += QLatin1StringView(".AID=?) ");
        }
    }
    // The inner select finds the matching row numbers. The join then takes the head's value rows
    // with those numbers, and the head key is the last parameter. Example: shape "10" gives
    // aliases a and b with parameters column1, AID1, column2, head.
    return QLatin1StringView("SELECT w.AMWWert FROM (SELECT a.AMSWZNr, a.AMSWID ") + tables + u' ' + conditions
           + QLatin1StringView(") m INNER JOIN TAuswahlMatrixWert w ON w.AMKID = ? AND w.AMWZNr = m.AMSWZNr "
                               "ORDER BY m.AMSWZNr, m.AMSWID, w.AMWID");
}

} // namespace

// Destroying a column takes its cells with it.
TAuswahlMatrixSpaltenSet::~TAuswahlMatrixSpaltenSet()
{
    clearCells(*this);
}

const QString& TArtNrArr::operator[](int n) const
{
    static const QString empty;
    // The index starts at 1. An index of 0 or past the end gives an empty text instead of failing.
    return n >= 1 && n <= values_.size() ? values_.at(n - 1) : empty;
}

// ---------------------------------------------------------------------------------------------
// Lists

void Init_AMSItem(TAuswahlMatrixSpaltenSet& WAMS)
{
    // Assigning through the TAuswahlMatrixSpaltenDaten base resets only that base's fields.
    // Members outside that base stay as they are.
    static_cast<TAuswahlMatrixSpaltenDaten&>(WAMS) = TAuswahlMatrixSpaltenDaten{};
}
bool Crt_AMSItem(bool AddAtLast)
{
    return core::matrixColumns().create(AddAtLast);
}
void Del_AMSItem(TAuswahlMatrixSpaltenSet* WAMS)
{
    core::matrixColumns().remove(WAMS);
}

void Init_AMSWSItem(TAuswahlMatrixSpaltenWertSet& WAMSWS)
{
    clearKeepingLinks(WAMSWS);
}
bool Crt_AMSWSItem(TAuswahlMatrixSpaltenSet* WAMS, bool AddAtLast)
{
    // A null column gives false and creates nothing.
    return WAMS && core::matrixCells(*WAMS).create(AddAtLast);
}
void Del_AMSWSItem(TAuswahlMatrixSpaltenSet* WAMS, TAuswahlMatrixSpaltenWertSet* WAMSWS)
{
    if (WAMS)
        core::matrixCells(*WAMS).remove(WAMSWS);
}

void Init_AMWSItem(TAuswahlMatrixWertSet& WAMWS)
{
    clearKeepingLinks(WAMWS);
}
bool Crt_AMWSItem(bool AddAtLast)
{
    return core::matrixValues().create(AddAtLast);
}
void Del_AMWSItem(TAuswahlMatrixWertSet* WAMWS)
{
    core::matrixValues().remove(WAMWS);
}

void Init_ASItem(TAuspraegungSet& WAS)
{
    clearKeepingLinks(WAS);
}
bool Crt_ASItem(bool AddAtLast)
{
    return core::characteristicValues().create(AddAtLast);
}
void Del_ASItem(TAuspraegungSet* WAS)
{
    core::characteristicValues().remove(WAS);
}

void Init_AuswahlMatrixSpaltenSet()
{
    core::matrixColumns().init();
}

void Init_AuswahlMatrixKopfSet()
{
    // The same base assignment resets the head's data fields, and the head's value list is
    // initialised with it.
    static_cast<TAuswahlMatrixKopfDaten&>(AMKS) = TAuswahlMatrixKopfDaten{};
    core::matrixValues().init();
}

void Init_AuspraegungSet()
{
    core::characteristicValues().init();
}

void Init_VArtNrArr()
{
    VArtNrArr.clear();
    VArtNrAnz = 0;
}

void Init_VArtNrArrItem()
{
    Init_VArtNrArr();
}

void deleteAllMatrixColumns()
{
    core::matrixColumns().clear();
}

// Values go first, then the head, then the columns with their cells, which leaves nothing of the
// old matrix.
void Del_AuswahlMatrix()
{
    core::matrixValues().clear();
    Init_AuswahlMatrixKopfSet();
    deleteAllMatrixColumns();
}

void deleteAllCharacteristics()
{
    core::characteristicValues().clear();
}

// ---------------------------------------------------------------------------------------------
// Loading and marking

void Read_TAuswahlMatrixKopf(core::Connection db, const QString& WDaten)
{
    // The value list and the head are cleared before the query. A name that is not found therefore
    // leaves an empty head with an empty WAMKIDStr, and the other readers test for that.
    const QString name = core::trimRightBlanks(WDaten);
    core::matrixValues().clear();
    Init_AuswahlMatrixKopfSet();
    Recordset rs =
        core::openShown(db,
                        QStringLiteral("SELECT * FROM TAuswahlMatrixKopf WHERE AMKBez = ? AND AMKAktKZ = -1 ORDER BY AMKID"),
                        Params{Value(name)});
    if (!RMoveFirst(rs))
        return;
    using core::fieldTextTrimmed;
    readNumber(rs, QStringLiteral("AMKID"), AMKS.WAMKID, AMKS.WAMKIDStr);
    AMKS.WAMKBez = fieldTextTrimmed(rs, QStringLiteral("AMKBez"));
    readNumber(rs, QStringLiteral("AMKTyp"), AMKS.WAMKTyp, AMKS.WAMKTypStr);
    AMKS.WAMKTxt = fieldTextTrimmed(rs, QStringLiteral("AMKTxt"), 60);
    AMKS.WAMKKurzB = fieldTextTrimmed(rs, QStringLiteral("AMKKurzB"), 30);
    AMKS.WAMKGrp = fieldTextTrimmed(rs, QStringLiteral("AMKGrp"), 20);
    AMKS.WAMKGME = fieldTextTrimmed(rs, QStringLiteral("AMKGME"), 10);
    AMKS.WAMKSp = core::fieldInt(rs, QStringLiteral("AMKSP"));
    AMKS.WAMKAnzZeil = core::fieldInt(rs, QStringLiteral("AMKAnzZeil"));
}

void Read_TAuswahlMatrixKopf(const QString& WDaten)
{
    Read_TAuswahlMatrixKopf(core::programConnection(), WDaten);
}

void Read_TAuswahlMatrixSpalten(core::Connection db, const QString& WDaten)
{
    const QString name = core::trimRightBlanks(WDaten);
    // A different matrix name reads the head again and drops the old columns. With the same name
    // and columns already loaded, nothing is read again.
    if (name != AMKS.WAMKBez) {
        Read_TAuswahlMatrixKopf(db, name);
        deleteAllMatrixColumns();
    } else if (FirstAMS) {
        return;
    }
    // With no head found, the matrix has no columns to read.
    if (AMKS.WAMKIDStr.isEmpty())
        return;
    Recordset rs = core::openShown(db,
                                   QStringLiteral("SELECT a.*, b.MBez, b.MTyp FROM TAuswahlMatrixSpalten a, TMerkmal b "
                                                  "WHERE a.MID = b.MID AND a.AMKID = ? AND a.AMSAktKZ = -1 AND b.MAktKZ = -1 "
                                                  "ORDER BY a.AMSNr, a.AMSID"),
                                   Params{Value(AMKS.WAMKID)});
    if (!RMoveFirst(rs))
        return;
    for (; !rs.eof(); rs.moveNext()) {
        // If an item cannot be created, reading stops; the columns read so far stay.
        if (!Crt_AMSItem(true))
            return;
        // The item just created is reached through ActAMS.
        TAuswahlMatrixSpaltenSet& c = *ActAMS;
        readNumber(rs, QStringLiteral("AMSID"), c.WAMSID, c.WAMSIDStr);
        readNumber(rs, QStringLiteral("AMSNr"), c.WAMSNr, c.WAMSNrStr);
        readNumber(rs, QStringLiteral("AMSTyp"), c.WAMSTyp, c.WAMSTypStr);
        readNumber(rs, QStringLiteral("MID"), c.WMID, c.WMIDStr);
        readNumber(rs, QStringLiteral("MTyp"), c.WMTyp, c.WMTypStr);
        c.WMBez = core::fieldTextTrimmed(rs, QStringLiteral("MBez"), 10);
    }
}

void Read_TAuswahlMatrixSpalten(const QString& WDaten)
{
    Read_TAuswahlMatrixSpalten(core::programConnection(), WDaten);
}

void Read_TAuswahlMatrixWert(core::Connection db)
{
    if (AMKS.WAMKIDStr.isEmpty())
        return;
    // The old values are dropped only once a head is known to exist.
    core::matrixValues().clear();
    Recordset rs = core::openShown(db,
                                   QStringLiteral("SELECT * FROM TAuswahlMatrixWert WHERE AMKID = ? AND AMWAktKZ = -1 "
                                                  "ORDER BY AMWZNr, AMWID"),
                                   Params{Value(AMKS.WAMKID)});
    if (!RMoveFirst(rs))
        return;
    for (; !rs.eof(); rs.moveNext()) {
        if (!Crt_AMWSItem(true))
            return;
        TAuswahlMatrixWertSet& w = *AMKS.ActAMWS;
        // Every value starts out usable; Deaktiviere_Zeile clears the flag row by row.
        w.Used = true;
        readNumber(rs, QStringLiteral("AMWID"), w.WAMWID, w.WAMWIDStr);
        readNumber(rs, QStringLiteral("AMKID"), w.WAMKID, w.WAMKIDStr);
        readNumber(rs, QStringLiteral("AMWZNr"), w.WAMWZNr, w.WAMWZNrStr);
        w.WAMWWert = core::fieldTextTrimmed(rs, QStringLiteral("AMWWert"), 50);
    }
}

void Read_TAuswahlMatrixWert()
{
    Read_TAuswahlMatrixWert(core::programConnection());
}

void Read_TAuswahlMatrixSpaltenWert(core::Connection db, const QString& WDaten, bool Zuruecksetzen)
{
    const QString name = core::trimRightBlanks(WDaten);
    // For a new name, the columns and head are read fresh and the cells are loaded below. For the
    // same name, Zuruecksetzen first marks every cell and value usable again; if cells are already
    // there, the function stops at that point.
    if (name != AMKS.WAMKBez) {
        Read_TAuswahlMatrixSpalten(db, name);
    } else {
        if (Zuruecksetzen) {
            for (auto& column : core::matrixColumns())
                for (auto& cell : core::matrixCells(column))
                    cell.Used = true;
            for (auto& value : core::matrixValues())
                value.Used = true;
        }
        if (FirstAMS && FirstAMS->FirstAMSWS)
            return;
    }
    for (auto& column : core::matrixColumns()) {
        // A column without a key has no cells to find.
        if (column.WAMSIDStr.isEmpty())
            continue;
        // A column read again starts empty, so that its cells are not there twice.
        clearCells(column);
        Recordset rs =
            core::openShown(db,
                            QStringLiteral("SELECT a.*, b.ABez, b.AGrp, b.ATxt, b.AKurzB, b.ASonder "
                                           "FROM TAuswahlMatrixSpaltenWert a, TAuspraegung b "
                                           "WHERE a.AID = b.AID AND a.AMSID = ? AND a.AMSWAktKZ = -1 AND b.AAktKZ = -1 "
                                           "ORDER BY a.AMSWZNr, a.AMSWID"),
                            Params{Value(column.WAMSID)});
        if (!RMoveFirst(rs))
            continue;
        for (; !rs.eof(); rs.moveNext()) {
            // If a cell cannot be created, only this column stops; the next column is still read.
            if (!Crt_AMSWSItem(&column, true))
                break;
            TAuswahlMatrixSpaltenWertSet& z = *column.ActAMSWS;
            z.Used = true;
            readNumber(rs, QStringLiteral("AMSWID"), z.WAMSWID, z.WAMSWIDStr);
            readNumber(rs, QStringLiteral("AMSWZNr"), z.WAMSWZNr, z.WAMSWZNrStr);
            readNumber(rs, QStringLiteral("AMSID"), z.WAMSID, z.WAMSIDStr);
            readNumber(rs, QStringLiteral("AID"), z.WAID, z.WAIDStr);
            z.WAMSWDatum = core::fieldInt(rs, QStringLiteral("AMSWDatum"));
            z.WABez = core::fieldTextTrimmed(rs, QStringLiteral("ABez"), 20);
            z.WAGrp = core::trimBlanks(core::fieldText(rs, QStringLiteral("AGrp"))).left(20);
            z.WATxt = core::fieldTextTrimmed(rs, QStringLiteral("ATxt"), 60);
            z.WAKurzB = core::fieldTextTrimmed(rs, QStringLiteral("AKurzB"), 30);
            z.WASonder = core::fieldYes(rs, QStringLiteral("ASonder"));
        }
    }
    // The value rows are always read after the cells, and they replace any values read before.
    Read_TAuswahlMatrixWert(db);
}

void Read_TAuswahlMatrixSpaltenWert(const QString& WDaten, bool Zuruecksetzen)
{
    Read_TAuswahlMatrixSpaltenWert(core::programConnection(), WDaten, Zuruecksetzen);
}

// Marks one matrix row unused across every column's cells and the values. A later
// Read_TAuswahlMatrixSpaltenWert with Zuruecksetzen undoes this.
void Deaktiviere_Zeile(int ZeilenNr)
{
    for (auto& column : core::matrixColumns())
        for (auto& cell : core::matrixCells(column))
            if (cell.WAMSWZNr == ZeilenNr)
                cell.Used = false;
    for (auto& value : core::matrixValues())
        if (value.WAMWZNr == ZeilenNr)
            value.Used = false;
}

// ---------------------------------------------------------------------------------------------
// Characteristic values

void Read_Auspraegung(core::Connection db)
{
    Recordset rs = core::openSilent(db, QStringLiteral("SELECT * FROM TAuspraegung WHERE AAktKZ = -1 ORDER BY AID"));
    // The callback gives false when no item can be created, and true for each row it stores.
    core::loadRows(rs, [](const Recordset& row) {
        if (!Crt_ASItem(true))
            return false;
        TAuspraegungSet& a = *ActAS;
        readNumber(row, QStringLiteral("AID"), a.VAID, a.VAIDStr);
        a.VABez = core::fieldTextTrimmed(row, QStringLiteral("ABez"));
        a.VATxt = core::fieldTextTrimmed(row, QStringLiteral("ATxt"), 60);
        a.VASonder = core::fieldYes(row, QStringLiteral("ASonder"));
        return true;
    });
}

void Read_Auspraegung()
{
    Read_Auspraegung(core::programConnection());
}

QString Lese_AIDStrByBez(const QString& WDaten)
{
    const QString text = core::trimRightBlanks(WDaten);
    if (text.isEmpty())
        return QString();
    // The search moves the shared cursor ActAS. It is left on the match, or null when nothing
    // matches.
    for (ActAS = FirstAS; ActAS; ActAS = ActAS->Nach)
        if (ActAS->VABez == text)
            return ActAS->VAIDStr;
    return QString();
}

// ---------------------------------------------------------------------------------------------
// The band's values and the determination

bool Merkmaldaten_zuordnen(const QString& WMerkmalBez, const QString& WFunction, bool Mit_Auspraegung_KEIN,
                           const QString& WFarbL, QString& WAuspraegungBez)
{
    using core::trimRightBlanks;
    WAuspraegungBez.clear();
    const QString code = trimRightBlanks(WMerkmalBez);
    // A blank code or no current band gives false, so the column takes no part.
    if (code.isEmpty() || !ActPLB)
        return false;
    const TProjektLichtbandSet& b = *ActPLB;

    if (code == QLatin1String("LBTYP")) {
        WAuspraegungBez = trimRightBlanks(b.VLBSerieKurz);
    } else if (code == QLatin1String("LMP") || code == QLatin1String("ALGT")) {
        QString lmp, watt;
        partValues(b, WFunction, lmp, watt);
        // A lamp of "?" counts as no characteristic: the column takes part without an AID
        // condition.
        WAuspraegungBez = lmp == QLatin1String("?") ? QString() : lmp;
    } else if (code == QLatin1String("WATT")) {
        QString lmp, watt;
        partValues(b, WFunction, lmp, watt);
        if (!watt.isEmpty())
            watt += QStringLiteral(" W");
        WAuspraegungBez = watt == QLatin1String("?? W") ? QString() : watt;
    } else if (code == QLatin1String("VORG")) {
        WAuspraegungBez = Grossbuchstaben(trimRightBlanks(b.VVGAuspraegBez));
    } else if (code == QLatin1String("FARBT")) {
        WAuspraegungBez = trimRightBlanks(b.VFarbTragKurzBez);
    } else if (code == QLatin1String("FARBL") || code == QLatin1String("FARBA") || code == QLatin1String("FARBD")) {
        // These colour codes take the colour the caller passes in, not a band field.
        WAuspraegungBez = WFarbL;
    } else if (code == QLatin1String("VERDR")) {
        WAuspraegungBez = trimRightBlanks(b.VVDKurzBez2);
    } else if (code == QLatin1String("LBL")) {
        // Example: 12 rail units give "000000012000000".
        WAuspraegungBez = countText(core::railUnits(b));
    } else if (code == QLatin1String("SA")) {
        WAuspraegungBez = core::trimBlanks(b.VSABezTitel);
    } else if (code == QLatin1String("BLEHT") || code == QLatin1String("MOREF")) {
        // Without blind units the column does not take part.
        if (b.VBlindEhtStr.isEmpty())
            return false;
        const QString blind = Grossbuchstaben(trimRightBlanks(b.VBlindEhtStr));
        const QString kein = Grossbuchstaben(trimRightBlanks(VMerkDaten.DKein));
        // The blind units are compared to the "no" text in upper case. When they match, they are
        // used, in upper case, only if Mit_Auspraegung_KEIN is set. Otherwise the trimmed original
        // text is used.
        if (blind == kein) {
            if (!Mit_Auspraegung_KEIN)
                return false;
            WAuspraegungBez = blind;
        } else {
            WAuspraegungBez = trimRightBlanks(b.VBlindEhtStr);
        }
    } else if (code == QLatin1String("AOREF")) {
        WAuspraegungBez = countText(b.VBlindeinheiten);
    } else {
        // An unknown code gives false, so that column does not take part in the determination.
        return false;
    }
    return true;
}

bool Ermittle_Artikel_aus_AuswahlMatrix(core::Connection db, const QString& Daten, const QString& WFarbL)
{
    // The result list is emptied first, so every false return leaves VArtNrArr empty and VArtNrAnz
    // at 0.
    Init_VArtNrArrItem();
    const QString name = core::trimRightBlanks(Daten);
    if (name.isEmpty())
        return false;
    if (!core::isOpenShown(db))
        return false;

    // The matrix's columns, read to the end before anything else is asked.
    struct Column {
        int key = 0;
        QString characteristic;
    };
    std::vector<Column> columns;
    int headKey = 0;
    try {
        platform::Query q =
            db->query(QStringLiteral("SELECT a.AMSID, a.AMKID, b.MBez FROM TAuswahlMatrixSpalten a, TMerkmal b, "
                                     "TAuswahlMatrixKopf c WHERE a.MID = b.MID AND a.AMKID = c.AMKID AND c.AMKBez = ? "
                                     "AND a.AMSAktKZ = -1 AND b.MAktKZ = -1 AND c.AMKAktKZ = -1 ORDER BY a.AMSNr, a.AMSID"));
        q.run({platform::Stored(name)});
        while (q.next()) {
            // The head key is taken from the first column row.
            if (columns.empty())
                headKey = int(q.value(1).value().toInteger().value_or(0));
            const auto key = q.value(0).value().toInteger();
            // A Null column key becomes 0.
            columns.push_back({key ? int(*key) : 0, core::trimRightBlanks(q.value(2).value().toText())});
        }
    } catch (const platform::DbError& e) {
        core::showDbError(e);
        return false;
    }
    if (columns.empty())
        return false;

    // One value row of the matrix per contributing column; the text of the question depends
    // only on which columns also ask for a characteristic, and is made once per such shape.
    platform::StoredList params;
    std::string shape; // per contributing column: '1' with a characteristic, '0' without
    for (const Column& column : columns) {
        // The matrix name itself is passed as the function, so partValues picks the part whose
        // table text equals that name.
        QString value;
        if (!Merkmaldaten_zuordnen(column.characteristic, Daten, false, WFarbL, value))
            continue;
        params.emplace_back(std::int64_t(column.key));
        char withValue = '0';
        if (!value.isEmpty()) {
            // This finds a key only if Read_Auspraegung has loaded the characteristic list.
            const QString key = Lese_AIDStrByBez(value);
            if (!key.isEmpty()) {
                params.emplace_back(std::int64_t(key.toLongLong()));
                withValue = '1';
            } else {
                // A characteristic name that is not in the list is reported. The column still
                // takes part, but without an AID condition, so shape gets '0'.
                platform::dialogs()
                    .message(core::kMissingCharacteristicTitle,
                             QStringLiteral("Die Ausprägung \"") + value
                                 + QStringLiteral(
                                     "\" konnte nicht gefunden werden!  Bitte setzen Sie sich mit Halvex in Verbindung!"));
            }
        }
        shape += withValue;
    }
    // Without a column that takes part there is nothing to ask.
    if (shape.empty())
        return false;

    // The result values of every matching row, in row order: the caller takes the first.
    params.emplace_back(std::int64_t(headKey));
    // The SQL text is cached per thread and per shape. Example: shape "101" gives three aliases,
    // with the AID condition on a and c.
    thread_local std::unordered_map<std::string, QString> texts;
    QString& sql = texts[shape];
    // An empty entry means this shape has not been built yet.
    if (sql.isEmpty())
        sql = matrixRowsSql(shape);
    try {
        platform::Query rows = db->query(sql);
        rows.run(params);
        while (rows.next())
            VArtNrArr.append(core::trimRightBlanks(rows.value(0).value().toText()).left(50));
    } catch (const platform::DbError& e) {
        core::showDbError(e);
        VArtNrArr.clear(); // a failed read gives nothing, not the rows before the fault
    }
    // The count is taken from the list, which is empty after a failed query.
    VArtNrAnz = VArtNrArr.count();
    return VArtNrAnz > 0;
}

bool Ermittle_Artikel_aus_AuswahlMatrix(const QString& Daten, const QString& WFarbL)
{
    return Ermittle_Artikel_aus_AuswahlMatrix(core::programConnection(), Daten, WFarbL);
}
