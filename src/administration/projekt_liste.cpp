/*
 * Reads the project list into plain rows by walking the mask's grid layout cells from first to
 * last along NachGIS, putting each record column into the grid column that the cell's WPosNr
 * names. Boolean columns become the mask's active or inactive text. The key column is found by
 * walking the X chain of the same layout for the entry headed "P.ID.". deactivateProject and
 * readProjectForPrint turn a key text into a number only after core::isKeyText accepts it.
 * readProjectRow maps a TProjekt row onto TProjektSet, and ProjectRecordUse decides how the date
 * and the keys become text.
 */
#include "administration/projekt_liste.h"

#include "administration/frame.h"
#include "administration/project_edits.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/grid.h"
#include "platform/dialogs.h"
#include "platform/locale.h"

#include <cmath>

using platform::Recordset;
using platform::Value;

namespace administration {

ProjectListRows Lese_TProjekt(platform::Database& db, TMaskSet* mask)
{
    ProjectListRows out;
    // The placeholders stay when the mask has no "Aktiv" or "Inaktiv" field in the current
    // language, so boolean cells still show something.
    QString aktiv = QStringLiteral("? ? ? ? ?");
    QString inaktiv = aktiv;
    TMaskFeldInhaltSet* content = nullptr;
    if (mask && Get_MaskFeldInhaltSetByBez(QStringLiteral("Aktiv"), liLanguageID, mask, &content))
        aktiv = content->WFeldData;
    if (mask && Get_MaskFeldInhaltSetByBez(QStringLiteral("Inaktiv"), liLanguageID, mask, &content))
        inaktiv = content->WFeldData;

    TGridSet* grid = nullptr;
    TGridInhaltSet* first = nullptr;
    TGridInhaltSet* last = nullptr;
    // Without a mask or layout the message is shown and `filled` stays false, so the caller can
    // tell this apart from an empty list.
    if (!mask || !Get_GridSetAddrByGName(mask, QStringLiteral("StringGrid1"), grid, first, last)) {
        platform::dialogs().message(kErrorTitle, kMissingGridMessage);
        return out;
    }
    Recordset rs = openShown(db, QStringLiteral("ATProjekt"));
    if (!rs.isOpen())
        return out;
    out.filled = true;
    // The count starts at MaxEntryX + 1 and grows to cover any cell placed further right. For
    // example, MaxEntryX 4 and a cell at position 6 give 7 columns, so every row vector below can
    // be indexed by every WPosNr.
    out.colCount = grid->MaxEntryX + 1;
    // Every cell the layout places, as far as the grid has columns for it.
    for (TGridInhaltSet* cell = first; cell; cell = cell->NachGIS) {
        if (cell->WPosNr >= out.colCount)
            out.colCount = cell->WPosNr + 1;
        if (cell == last)
            break;
    }
    // When RMoveFirst finds no first row, the result is filled but has no rows.
    if (!RMoveFirst(rs))
        return out;
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<QString> row(std::size_t(out.colCount));
        for (TGridInhaltSet* cell = first; cell; cell = cell->NachGIS) {
            const TMaskFeldSet* f = cell->RefMFS;
            // A cell is filled only when its mask field names a table, a column and a type, has a
            // position of 0 or more, and the record set has that column; every other cell stays an
            // empty string.
            if (f && !f->WMFDBTabelle.isEmpty() && !f->WMFDBFeldName.isEmpty() && !f->WMFDBFeldTyp.isEmpty()
                && cell->WPosNr >= 0 && rs.hasField(f->WMFDBFeldName)) {
                const Value v = rs.field(f->WMFDBFeldName);
                const QString type = f->WMFDBFeldTyp.toUpper();
                // A Null value leaves the cell empty whatever its type.
                if (!v.isNull()) {
                    // Types A, D, N and Z show the value's text. For B, a number of 0 shows the
                    // inactive text, and any other number shows the active one. A value with no
                    // numeric reading also counts as active through value_or(1). Any other type
                    // leaves the cell empty.
                    if (type == u"A" || type == u"D" || type == u"N" || type == u"Z")
                        row[std::size_t(cell->WPosNr)] = v.toText();
                    else if (type == u"B")
                        row[std::size_t(cell->WPosNr)] = v.toDouble().value_or(1) == 0 ? inaktiv : aktiv;
                }
            }
            if (cell == last)
                break;
        }
        out.rows.push_back(std::move(row));
    }
    return out;
}

int projectKeyColumn(TMaskSet* mask)
{
    TGridSet* grid = nullptr;
    TGridInhaltSet *first = nullptr, *last = nullptr, *firstX = nullptr, *lastX = nullptr, *firstY = nullptr, *lastY = nullptr;
    if (!mask
        || !Get_GridSetAddrXYByGName(mask, QStringLiteral("StringGrid1"), grid, first, last, firstX, lastX, firstY, lastY))
        return 0;
    // Only the X chain (NachGISX) is searched; a negative position is clamped to column 0.
    for (TGridInhaltSet* cell = firstX; cell; cell = cell->NachGISX) {
        if (cell->WRichtung == u"X" && cell->RefMFS && cell->RefMFS->WMFBez == u"P.ID.")
            return std::max(cell->WPosNr, 0);
        if (cell == lastX)
            break;
    }
    return 0;
}

bool deactivateProject(platform::Database& db, const QString& keyText)
{
    if (!core::isKeyText(keyText))
        return false;
    Recordset rs = db.openRecordset(QStringLiteral("TProjekt"));
    // With no row for that PID, false is returned and nothing is written.
    if (!RFindFirst(rs, QStringLiteral("PID=?"), {Value(keyText.trimmed().toLongLong())}))
        return false;
    // The change stamp and the cleared flag go into the same edit and are written by one update.
    rs.edit();
    core::stampChangedRow(rs, QStringLiteral("P"));
    rs.setField(QStringLiteral("PAktKZ"), Value(0));
    rs.update();
    return true;
}

void readProjectRow(const Recordset& rs, TProjektSet& out, ProjectRecordUse use)
{
    out.VPID = core::fieldInt(rs, QStringLiteral("PID"));
    out.VPIDStr = QString::number(out.VPID);
    for (const ProjectText& c : kProjectTexts)
        out.*c.snapshot = core::fieldText(rs, QLatin1String(c.column), c.capacity);
    const Value datum = rs.field(QStringLiteral("PDatum"));
    // A PDatum that is not a date leaves VPDatum and VPDatumStr as they were.
    if (const auto* d = datum.date()) {
        // Flooring drops the time of day: 45000.75 becomes day 45000, and for Edit also the text
        // "45000".
        out.VPDatum = platform::SerialDate{std::floor(d->days)};
        if (use == ProjectRecordUse::Edit)
            out.VPDatumStr = QString::number(qint64(std::floor(d->days)));
    }
    out.VPBemerk = core::fieldText(rs, QStringLiteral("PBemerk"));
    // Print leaves key texts empty for 0; Edit leaves them empty only for Null.
    const core::KeyText how = use == ProjectRecordUse::Print ? core::KeyText::EmptyForZero : core::KeyText::EmptyForNull;
    core::fieldKey(rs, QStringLiteral("KomID"), out.VKomID, out.VKomIDStr, how);
    core::fieldKey(rs, QStringLiteral("FID"), out.VFID, out.VFIDStr, how);
    core::fieldKey(rs, QStringLiteral("KDID"), out.VKDID, out.VKDIDStr, how);
}

bool readProjectForPrint(platform::Database& db, const QString& keyTextIn, TProjektSet& out)
{
    // A copy is needed because Init_TProjekt clears `out`, which may hold the very text passed in.
    const QString keyText = keyTextIn; // may be a field of `out`
    Init_TProjekt(out);
    if (!core::isKeyText(keyText))
        return false;
    // Only active rows (PAktKZ -1) qualify, so a soft-deleted project is not found.
    Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM TProjekt WHERE (PID=?) AND (PAktKZ=-1)"),
                                    {Value(keyText.trimmed().toLongLong())});
    if (!RMoveFirst(rs))
        return false;
    readProjectRow(rs, out, ProjectRecordUse::Print);
    return true;
}

} // namespace administration
