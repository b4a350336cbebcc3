/*
 * Reads and writes a definition value, found by an active title in TDefinitionsArt and a sequence
 * number in TDefinition. findValueRow turns the title into its key, then positions the value table
 * on the matching active row. Both callers check their inputs first and turn database errors into
 * false.
 */
#include "core/definitionen.h"

#include "core/unit098_projekt.h"

using platform::Recordset;
using platform::Value;

namespace {

// The value row of an active title; a closed or empty set when there is none.
bool findValueRow(const QString& title, int n, Recordset& values)
{
    Recordset titles = core::openSilent(QStringLiteral("TDefinitionsArt"));
    if (!RFindFirst(titles, QStringLiteral("DATitel = ? and DAAktKZ = -1"), {Value(title)}))
        return false;
    // A title row without an integer key finds nothing.
    const auto key = titles.field(QStringLiteral("DAID")).toInteger();
    if (!key)
        return false;
    values = core::openSilent(QStringLiteral("TDefinition"));
    // An error in the value search returns false here instead of reaching the caller.
    try {
        return RFindFirst(values, QStringLiteral("DTitel = ? and DTitelLfdNr = ? and DAktKZ = -1"),
                          {Value(*key), Value(n)});
    } catch (const platform::DbError&) {
        return false;
    }
}

} // namespace

bool Get_Definition(const QString& WDATitel, int WDTitelLfdNr, QString& WDWert)
{
    WDWert.clear();
    // An empty title or a sequence number below 1 returns false without touching the database,
    // with WDWert already cleared.
    if (WDATitel.isEmpty() || WDTitelLfdNr < 1)
        return false;
    try {
        Recordset values;
        if (!findValueRow(WDATitel, WDTitelLfdNr, values))
            return false;
        WDWert = values.field(QStringLiteral("DWert")).toText();
        return true;
    } catch (const platform::DbError&) {
        return false;
    }
}

bool Write_Definition(const QString& WDATitel, int WDTitelLfdNr, const QString& WDWert)
{
    if (WDATitel.isEmpty() || WDTitelLfdNr < 1)
        return false;
    try {
        Recordset values;
        if (!findValueRow(WDATitel, WDTitelLfdNr, values))
            return false;
        // Only DWert changes; no change stamps are written.
        values.edit();
        values.setField(QStringLiteral("DWert"), Value(WDWert));
        values.update();
        return true;
    } catch (const platform::DbError&) {
        return false;
    }
}

// The list itself is built with the settings unit; until then nothing is held in memory.
void Init_DefinitionSet() {}
void Read_DefinitionSet() {}
