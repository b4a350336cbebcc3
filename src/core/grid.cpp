/*
 * Builds the in-memory grid layouts of every mask from the rows of ATGridInhalt and answers
 * lookups on them. Read_Grid empties the layouts of all masks, then reads the table in one pass,
 * grouping consecutive rows by mask name and, within a mask, by GID. Each change of GID starts a
 * new layout, and each row becomes a cell linked into the column chain (direction X) or the row
 * chain (any other direction) with a running position. The counts of columns and rows go into a
 * layout when the next one starts and at the end. The lookups find a layout by name through the
 * mask's cursor ActGS and hand back its chain heads; Suche_EintragItem does a binary search over
 * one sorted column of an item model.
 */
#include "core/grid.h"

#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/mask_records.h"
#include "core/masks.h"

#include <QAbstractItemModel>

using platform::RowValue;
using platform::Stored;
using platform::Value;

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

// Only counts above 0 are stored: a dropped layout at the end of a mask's rows must not
// clear the counts of the layout before it.
void storeCounts(TGridSet* layout, int x, int y)
{
    // A null layout means the mask has no layout yet.
    if (!layout || (x <= 0 && y <= 0))
        return;
    layout->MaxEntryX = x;
    layout->MaxEntryXStr = QString::number(x);
    layout->MaxEntryY = y;
    layout->MaxEntryYStr = QString::number(y);
}

// Column indexes of ATGridInhalt are looked up once by name, so each row is read by position.
struct CellColumns {
    explicit CellColumns(const core::SteppedRows& rows)
        : maskName(rows.column(QStringLiteral("MaskBez")))
        , gid(rows.column(QStringLiteral("GID")))
        , gname(rows.column(QStringLiteral("GName")))
        , direction(rows.column(QStringLiteral("GIRichtung")))
        , giid(rows.column(QStringLiteral("GIID")))
        , lfdNr(rows.column(QStringLiteral("GILfdNr")))
        , mfid(rows.column(QStringLiteral("MFID")))
        , line(rows.column(QStringLiteral("SLLfdNr")))
        , editable(rows.column(QStringLiteral("GIEditierbar")))
        , alignment(rows.column(QStringLiteral("GIAusrichtung")))
        , notBelow(rows.column(QStringLiteral("GIWert_nicht_unterschreiten")))
        , noDecimals(rows.column(QStringLiteral("GIWert_ohne_Nachkomma")))
        , check(rows.column(QStringLiteral("GIPruefe_Wert")))
        , rules(rows.column(QStringLiteral("GIShow_rules")))
        , position(rows.column(QStringLiteral("GIPositionErmittelt_setzen")))
        , minimum(rows.column(QStringLiteral("GIMinWertErmittelt")))
    {
    }
    int maskName, gid, gname, direction, giid, lfdNr, mfid, line, editable, alignment, notBelow, noDecimals, check, rules,
        position, minimum;
    // Texts most rows repeat.
    core::RepeatedValue<QString> maskNames;
    core::RepeatedValue<QString> gids;
    core::RepeatedValue<std::optional<QString>> directions;
    core::RepeatedValue<QString> alignments;
    core::SharedTexts texts;
};

// Fills a new cell from its row; false when the cell has to be dropped.
bool fillCell(TMaskSet& mask, TGridInhaltSet& cell, const core::SteppedRows& rows, CellColumns& at)
{
    // Both key numbers must be positive; a null, zero or negative GIID or GILfdNr drops the cell.
    const RowValue& giid = rows.stored(at.giid);
    const RowValue& lfdNr = rows.stored(at.lfdNr);
    const auto giidNumber = core::positiveNumber(giid);
    const auto lfdNrNumber = core::positiveNumber(lfdNr);
    if (!giidNumber || !lfdNrNumber)
        return false;
    cell.WGIID = *giidNumber;
    cell.WGILfdNr = *lfdNrNumber;

    const RowValue& mfid = rows.stored(at.mfid);
    const auto mfidNumber = core::intNumber(mfid);
    // The lookup leaves the field found in mask.ActMFS, which the next line keeps; an MFID that
    // names no field of this mask drops the cell.
    if (!mfidNumber || !Get_MaskFeldSetByMFID(*mfidNumber, &mask))
        return false;
    cell.RefMFS = mask.ActMFS;

    const RowValue& line = rows.stored(at.line);
    // A missing or non-positive line number leaves WSLLfdNr and its text as the new cell had them.
    if (const auto n = core::positiveNumber(line)) {
        cell.WSLLfdNr = *n;
        cell.WSLLfdNrStr = at.texts(core::keyText(line.value()));
    }
    cell.WEditierbar = rows.value(at.editable).isYes();
    // An alignment whose trimmed text is empty becomes L; otherwise only its first character is
    // kept.
    cell.WAusrichtung = at.alignments.read(rows.stored(at.alignment), [&](const Value& v) {
        const QString alignment = Grossbuchstaben(v.toText()).trimmed();
        return at.texts(alignment.isEmpty() ? QStringLiteral("L") : alignment.left(1));
    });
    cell.WWert_nicht_unterschreiten = rows.value(at.notBelow).isYes();
    cell.WWert_ohne_Nachkomma = rows.value(at.noDecimals).isYes();
    cell.WPruefe_Wert = rows.value(at.check).isYes();
    // Only the low eight bits of GIShow_rules are kept and a missing value gives 0; for example
    // 257 becomes 1.
    cell.WShow_rules = quint8(core::wholeNumber(rows.stored(at.rules)).value_or(0) & 0xFF);
    const auto position = core::intNumber(rows.stored(at.position));
    // Missing values and values below -2 become -1; -2, -1, 0 and above are kept as stored.
    cell.WPositionErmittelt_setzen = (!position || *position < -2) ? -1 : *position;
    const auto minimum = core::intNumber(rows.stored(at.minimum));
    // Missing and negative minimums become 0.
    cell.WMinWert_PositionErmittelt = (!minimum || *minimum < 0) ? 0 : *minimum;
    return true;
}

} // namespace

// Rows are grouped only where they follow each other, so a GID that comes back after a different
// GID of the same mask starts a new layout rather than joining the earlier one.
void Read_Grid(core::Connection db)
{
    for (TMaskSet& m : core::masks()) {
        // Every mask is emptied first, also when the connection is closed, so a failed reload
        // leaves no stale layouts.
        while (m.FirstGS)
            Del_GSItem(&m, m.FirstGS);
        m.ActGS = nullptr;
    }
    if (!db.isOpen())
        return;

    TMaskSet* mask = nullptr;
    QString maskName; // of the current mask, or of the rows being skipped
    bool skipping = false; // the rows of a mask that is not in memory
    int x = 0;
    int y = 0;
    try {
        // A DbError in the query or while stepping ends the load; the layouts read so far stay,
        // and the counts of the last one are still stored after the catch.
        core::SteppedRows rows(*db, QStringLiteral("SELECT * FROM ATGridInhalt"));
        CellColumns at(rows);
        while (rows.next()) {
            const RowValue& nameStored = rows.stored(at.maskName);
            // Rows without a mask name are skipped without ending the current mask group.
            if (nameStored.isNull())
                continue;
            const QString& name = at.maskNames.read(nameStored, [](const Value& v) { return v.toText(); });
            // A group starts on the first named row and on every change of name; the counts
            // gathered so far go to the layout being left.
            if ((!mask && !skipping) || name != maskName) {
                if (mask)
                    storeCounts(mask->ActGS, x, y);
                x = y = 0;
                maskName = name;
                // A mask that is not in memory loses its own rows only, not the later layouts.
                skipping = !Get_MaskSetByBez(name);
                // The mask lookup leaves the mask found in ActMS.
                mask = skipping ? nullptr : ActMS;
            }
            if (skipping)
                continue;

            const RowValue& gid = rows.stored(at.gid);
            if (gid.isNull())
                continue;
            const QString& gidText = at.gids.read(gid, [](const Value& v) { return core::keyText(v); });
            // The current layout is the last one made for this mask, so only a GID different from
            // the previous row's starts another.
            if (!mask->ActGS || mask->ActGS->WGIDStr != gidText) {
                storeCounts(mask->ActGS, x, y);
                x = y = 0;
                // When no layout can be made the row is skipped; the counts were already reset.
                if (!Crt_GSItem(mask, true))
                    continue;
                const auto gidNumber = core::positiveNumber(gid);
                const Value gname = rows.value(at.gname);
                // A layout needs a positive GID and a name; otherwise it is removed again and this
                // row is skipped.
                if (!gidNumber || gname.isNull()) {
                    Del_GSItem(mask, mask->ActGS);
                    continue;
                }
                mask->ActGS->WGID = *gidNumber;
                mask->ActGS->WGIDStr = gidText;
                // The name is cut to 50 characters.
                mask->ActGS->WGName = at.texts(core::cutText(gname, 50));
            }
            TGridSet& layout = *mask->ActGS;
            if (!Crt_GISItem(&layout, true))
                continue;
            TGridInhaltSet* cell = layout.ActGIS;
            const std::optional<QString>& direction = at.directions.read(rows.stored(at.direction), [](const Value& v) {
                return v.isNull() ? std::nullopt : std::optional(v.toText());
            });
            // A null direction gives a cell in neither chain, marked ? with position -1.
            if (!direction) {
                cell->WRichtung = QStringLiteral("?");
                cell->WPosNr = -1;
            } else if (const QString& d = *direction; d == u"X") {
                cell->WRichtung = d;
                cell->WPosNr = ++x;
                core::gridColumns(layout).link(cell);
            } else {
                cell->WRichtung = at.texts(d.left(1));
                cell->WPosNr = ++y;
                core::gridRows(layout).link(cell);
            }
            // A dropped cell keeps the position it advanced, so the cells after it keep theirs.
            if (!fillCell(*mask, *cell, rows, at)) {
                Del_GISItem(&layout, cell);
                continue;
            }
            // A later cell for the same field takes the field over.
            cell->RefMFS->RefGIS = cell;
        }
    } catch (const platform::DbError&) {
        // Silent, as every failure of this load.
    }
    // Stores the counts of the last layout read; mask is null when no row was used or the last
    // rows belonged to a mask not in memory.
    if (mask)
        storeCounts(mask->ActGS, x, y);
}

// Loads through the program's own connection.
void Read_Grid()
{
    Read_Grid(core::programConnection());
}

// ---------------------------------------------------------------------------------------------
// Lookups

namespace {

// The search leaves the mask's ActGS on the match, where the callers read it; an empty name never
// matches.
bool findLayout(TMaskSet* mask, const QString& name)
{
    if (!mask || !mask->FirstGS || name.isEmpty())
        return false;
    return core::findFromCursor(core::grids(*mask), [&](const TGridSet& g) { return g.WGName == name; });
}

} // namespace

bool Get_GridSetAddrByGName(TMaskSet* WActMS, const QString& WGName, TGridSet*& WActGS, TGridInhaltSet*& WFirstGIS,
                            TGridInhaltSet*& WLastGIS)
{
    // The X and Y chain heads are fetched and then dropped.
    TGridInhaltSet *firstX, *lastX, *firstY, *lastY;
    return Get_GridSetAddrXYByGName(WActMS, WGName, WActGS, WFirstGIS, WLastGIS, firstX, lastX, firstY, lastY);
}

bool Get_GridSetAddrXYByGName(TMaskSet* WActMS, const QString& WGName, TGridSet*& WActGS, TGridInhaltSet*& WFirstGIS,
                              TGridInhaltSet*& WLastGIS, TGridInhaltSet*& WFirstGISX, TGridInhaltSet*& WLastGISX,
                              TGridInhaltSet*& WFirstGISY, TGridInhaltSet*& WLastGISY)
{
    // All outputs are cleared before the search, so a failed lookup never leaves old pointers.
    WActGS = nullptr;
    WFirstGIS = WLastGIS = WFirstGISX = WLastGISX = WFirstGISY = WLastGISY = nullptr;
    if (!findLayout(WActMS, WGName))
        return false;
    WActGS = WActMS->ActGS;
    WFirstGIS = WActGS->FirstGIS;
    WLastGIS = WActGS->LastGIS;
    WFirstGISX = WActGS->FirstGISX;
    WLastGISX = WActGS->LastGISX;
    WFirstGISY = WActGS->FirstGISY;
    WLastGISY = WActGS->LastGISY;
    return true;
}

bool Get_GridSetAddrXYBySLLfdNr(TMaskSet* WActMS, const QString& WGName, int WSLLfdNr, TGridSet*& WActGS,
                                TGridInhaltSet*& WActGIS, TGridInhaltSet*& WFirstGIS, TGridInhaltSet*& WLastGIS,
                                TGridInhaltSet*& WFirstGISX, TGridInhaltSet*& WLastGISX, TGridInhaltSet*& WFirstGISY,
                                TGridInhaltSet*& WLastGISY)
{
    // Cleared first, so it is null on every false return; the layout outputs are filled whenever
    // the name matched.
    WActGIS = nullptr;
    if (!Get_GridSetAddrXYByGName(WActMS, WGName, WActGS, WFirstGIS, WLastGIS, WFirstGISX, WLastGISX, WFirstGISY, WLastGISY))
        return false;
    // Cells without a line carry 0, so 0 never matches.
    if (WSLLfdNr < 1)
        return false;
    // Walks the whole chain from the first cell and takes the first cell with that line number.
    for (TGridInhaltSet* c = WFirstGIS; c; c = c->NachGIS) {
        if (c->WSLLfdNr == WSLLfdNr) {
            WActGIS = c;
            return true;
        }
    }
    return false;
}

// WRichtung picks the chain to walk; the last cells are not needed because each chain ends at a
// null link. Cells without a field are passed over.
bool Find_GISItem(const QString& WMFBez, const QString& WRichtung, TGridInhaltSet*& WActGIS, TGridInhaltSet* WFirstGIS,
                  TGridInhaltSet* /*WLastGIS*/, TGridInhaltSet* WFirstGISX, TGridInhaltSet* /*WLastGISX*/,
                  TGridInhaltSet* WFirstGISY, TGridInhaltSet* /*WLastGISY*/)
{
    WActGIS = nullptr;
    // next is a member pointer, so one loop walks the all-cells, column or row chain.
    auto search = [&](TGridInhaltSet* first, TGridInhaltSet* TGridInhaltSet::*next) {
        for (TGridInhaltSet* c = first; c; c = c->*next) {
            if (c->RefMFS && c->RefMFS->WMFBez == WMFBez) {
                WActGIS = c;
                return true;
            }
        }
        return false;
    };
    if (WRichtung == u"Y")
        return search(WFirstGISY, &TGridInhaltSet::NachGISY);
    if (WRichtung == u"X")
        return search(WFirstGISX, &TGridInhaltSet::NachGISX);
    return search(WFirstGIS, &TGridInhaltSet::NachGIS);
}

// ---------------------------------------------------------------------------------------------
// Incremental search

namespace {

QString cellText(const QAbstractItemModel& grid, int col, int row)
{
    return grid.index(row, col).data(Qt::DisplayRole).toString();
}

} // namespace

// Returns 0 for a column outside the model or an empty range; otherwise a row between firstRow and
// lastRow.
int Suche_EintragItem(const QAbstractItemModel& WStringGrid, int WCol, const QString& WSuchStr, int WRowStart, int WRowEnd)
{
    // Only data rows are read: the heading row and rows past the end never match.
    const int firstRow = std::max(WRowStart, 1);
    // rowCount() - 1 is the last row index; with only the heading row lastRow is 0, and the search
    // returns 0.
    const int lastRow = std::min(WRowEnd, WStringGrid.rowCount() - 1);
    if (WCol < 0 || WCol >= WStringGrid.columnCount() || firstRow > lastRow)
        return 0;
    int low = firstRow;
    int high = lastRow;
    int middle = 0;
    // Binary search with QString's < on character codes, so the column must be sorted that way. It
    // ends with middle on the last row examined, next to where WSuchStr belongs.
    do {
        middle = (low + high) / 2;
        if (WSuchStr < cellText(WStringGrid, WCol, middle))
            high = middle - 1;
        else
            low = middle + 1;
    } while (high >= low);

    const qsizetype n = WSuchStr.size();
    auto startsWithSearch = [&](int row) {
        return row >= firstRow && row <= lastRow && cellText(WStringGrid, WCol, row).left(n) == WSuchStr;
    };
    // One neighbour is then tried. Example: rows 1 to 3 hold Ab, Ba, Bc and WSuchStr is B; middle
    // 2 gives high 1, middle 1 gives low 2, the loop ends on 1, prefix A sorts below B and row 2
    // starts with B, so 2 is returned.
    if (cellText(WStringGrid, WCol, middle).left(n) < WSuchStr)
        return startsWithSearch(middle + 1) ? middle + 1 : middle;
    return startsWithSearch(middle - 1) ? middle - 1 : middle;
}

bool Suche_Eintrag(const QAbstractItemModel& WStringGrid, const QString& WMaskenName, const QString& WMaskenFeldName,
                   const QString& WSuchStr, int& WRow)
{
    WRow = 0;
    // Both lookups move the cursors: ActMS to the mask and its ActMFS to the field.
    if (!Get_MaskSetByBez(WMaskenName) || !Get_MaskFeldSetByBez(WMaskenFeldName, ActMS))
        return false;
    // RefGIS is the last cell loaded for the field; its WPosNr is used as the model column.
    const TGridInhaltSet* cell = ActMS->ActMFS->RefGIS;
    if (!cell || cell->WPosNr <= 0)
        return false;
    // Searches every data row, from 1 to the last.
    WRow = Suche_EintragItem(WStringGrid, cell->WPosNr, WSuchStr, 1, WStringGrid.rowCount() - 1);
    return WRow > 0;
}
