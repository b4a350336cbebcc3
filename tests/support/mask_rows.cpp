/*
 * Writes single rows into the mask tables through parameterised inserts, and empties the in-memory
 * mask list so that a test starts without masks left over from an earlier one.
 */
#include "support/mask_rows.h"
#include "core/base/globals.h"
#include "core/mask_records.h"

using platform::Value;

namespace testsupport {

void addMask(platform::Database& db, int maskId, const QString& name, bool active)
{
    // The flag is stored as -1 for true and 0 for false, the same -1 that the field and content
    // inserts always write for their own flags.
    db.execute(QStringLiteral("INSERT INTO TMasken (MaskID, MaskBez, MaskAktKZ) VALUES (?, ?, ?)"),
               {Value(maskId), Value(name), Value(active ? -1 : 0)});
}

void addField(platform::Database& db, int mfid, int maskId, const QString& nr, const QString& name)
{
    // Only a null QString binds Value(), so QString() writes Null, while an empty QString("") is
    // not null and writes empty text.
    db.execute(QStringLiteral("INSERT INTO TMaskenFelder (MFID, MaskID, MFNr, MFBez, MFAktKZ) VALUES (?, ?, ?, ?, -1)"),
               {Value(mfid), Value(maskId), nr.isNull() ? Value() : Value(nr), name.isNull() ? Value() : Value(name)});
}

void addContent(platform::Database& db, const ContentRow& r)
{
    // The bind list follows the column list one to one; mfid and active are plain ints and are
    // wrapped, while the other members are Values already and bind as they stand, Null included.
    db.execute(QStringLiteral("INSERT INTO TMaskenFeldInhalt (MFID, SPID, MIFeldData, MIFeldGroesse, MIFeldFontCharset, "
                              "MIFeldFontColor, MIFeldFontHeight, MIFeldFontName, MIFeldFontPitch, MIFeldFontSize, "
                              "MIFeldFontStyle, MIAktKZ) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {Value(r.mfid), r.spid, r.data, r.width, r.charset, r.color, r.height, r.fontName, r.pitch, r.size, r.style,
                Value(r.active)});
}

void clearMasks()
{
    // Deletes from the head until the head is null, so the loop ends only once every item has been
    // taken out.
    while (FirstMS)
        Del_MSItem(FirstMS);
    // The cursor and the flag are reset after the list is empty, so no pointer set before the loop
    // survives it.
    ActMS = nullptr;
    PGM_End = false;
}

} // namespace testsupport
