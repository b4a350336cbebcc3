/*
 * Reads and writes program settings in two ways. Directly in the database, a title is looked up
 * among the active rows of TDefinitionsArt, and its DAID together with the sequence number selects
 * the active value row of TDefinition. Separately, Read_DefinitionSet fills an in-memory list,
 * reached through ActDS, FirstDS and LastDS, from ATDefinition. Get_DefinitionSetWertByBez and
 * definitionValue search only that list, so they find nothing before it is read, and
 * Write_Definition does not change it.
 */
#include "core/base/definitionen.h"

#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"

using platform::Recordset;
using platform::Value;

namespace {

// Finds the value row of an active title and hands it to `use`. No, silently, for an empty
// title, a sequence number below 1, a missing row or a database error.
template <typename Use> bool withValueRow(core::Connection db, const QString& title, int n, Use use)
{
    if (title.isEmpty() || n < 1)
        return false;
    try {
        Recordset titles = core::openSilent(db, QStringLiteral("TDefinitionsArt"));
        if (!RFindFirst(titles, QStringLiteral("DATitel = ? and DAAktKZ = -1"), {Value(title)}))
            return false;
        const auto key = titles.field(QStringLiteral("DAID")).toInteger();
        // A Null DAID ends the search.
        if (!key)
            return false;
        Recordset values = core::openSilent(db, QStringLiteral("TDefinition"));
        if (!RFindFirst(values, QStringLiteral("DTitel = ? and DTitelLfdNr = ? and DAktKZ = -1"), {Value(*key), Value(n)}))
            return false;
        use(values);
        return true;
    } catch (const platform::DbError&) {
        return false;
    }
}

} // namespace

bool Get_Definition(core::Connection db, const QString& WDATitel, int WDTitelLfdNr, QString& WDWert)
{
    // Cleared first, so a failed read leaves the caller an empty value.
    WDWert.clear();
    return withValueRow(db, WDATitel, WDTitelLfdNr,
                        [&](Recordset& values) { WDWert = values.field(QStringLiteral("DWert")).toText(); });
}

bool Get_Definition(const QString& WDATitel, int WDTitelLfdNr, QString& WDWert)
{
    return Get_Definition(core::programConnection(), WDATitel, WDTitelLfdNr, WDWert);
}

bool Write_Definition(core::Connection db, const QString& WDATitel, int WDTitelLfdNr, const QString& WDWert)
{
    return withValueRow(db, WDATitel, WDTitelLfdNr, [&](Recordset& values) {
        values.edit();
        values.setField(QStringLiteral("DWert"), Value(WDWert));
        values.update();
    });
}

bool Write_Definition(const QString& WDATitel, int WDTitelLfdNr, const QString& WDWert)
{
    return Write_Definition(core::programConnection(), WDATitel, WDTitelLfdNr, WDWert);
}

void Init_DSItem(TDefinitionSet* WActDS)
{
    core::DefinitionList::initItem(WActDS);
}
bool Crt_DSItem(bool AddAtLast)
{
    return core::definitions().create(AddAtLast);
}
void Del_DSItem(TDefinitionSet* WActDS)
{
    core::definitions().remove(WActDS);
}
void Init_DefinitionSet()
{
    core::definitions().init();
}

void Read_DefinitionSet(core::Connection db)
{
    // The old list is emptied before the rows are read, so a read that finds no rows leaves the
    // list empty.
    core::definitions().clear();
    struct Row {
        int did, daid, lfdNr;
        QString title, value;
    };
    Recordset rs = core::openSilent(db, QStringLiteral("ATDefinition"));
    core::loadRows(
        rs,
        [](const Recordset& r) -> std::optional<Row> {
            // A row is dropped when any of the three numbers is not given by positiveNumber, when
            // the sequence number exceeds 32767, or when the title or value is Null; the value is
            // cut to 255 characters.
            const auto did = core::positiveNumber(r.field(QStringLiteral("DID")));
            const auto daid = core::positiveNumber(r.field(QStringLiteral("DAID")));
            const auto lfdNr = core::positiveNumber(r.field(QStringLiteral("DTitelLfdNr")));
            const Value title = r.field(QStringLiteral("DATitel"));
            const Value value = r.field(QStringLiteral("DWert"));
            // The sequence number is a 16-bit field.
            if (!did || !daid || !lfdNr || *lfdNr > 32767 || title.isNull() || value.isNull())
                return std::nullopt;
            return Row{*did, *daid, *lfdNr, title.toText(), core::cutText(value, 255)};
        },
        [](const Row& row) {
            if (!Crt_DSItem(true))
                return false;
            TDefinitionSet& ds = *ActDS;
            ds.WDID = row.did;
            ds.WDIDStr = QString::number(row.did);
            ds.WDAID = row.daid;
            ds.WDAIDStr = QString::number(row.daid);
            // Stored upper-cased and cut to 50 characters, so a lookup title longer than 50
            // characters never matches a loaded row.
            ds.WDATitel = Grossbuchstaben(row.title).left(50);
            ds.WDTitelLfdNr = qint16(row.lfdNr);
            ds.WDTitelLfdNrStr = QString::number(row.lfdNr);
            ds.WDWert = row.value;
            return true;
        });
}

void Read_DefinitionSet()
{
    Read_DefinitionSet(core::programConnection());
}

bool Get_DefinitionSetWertByBez(const QString& WDATitel, TDefinitionSet& Daten)
{
    Init_DSItem(&Daten);
    // With an empty title or an empty list, the cursor is put back on the first item only when it
    // had none, and Daten stays as Init_DSItem reset it.
    if (WDATitel.isEmpty() || !FirstDS) {
        if (!ActDS)
            ActDS = FirstDS;
        return false;
    }
    // Upper-cased to match the titles as stored.
    const QString title = Grossbuchstaben(WDATitel);
    if (!core::findFromCursor(core::definitions(), [&](const TDefinitionSet& ds) { return ds.WDATitel == title; }))
        return false;
    Daten = *ActDS;
    // A copy, not a member of the list.
    Daten.NachDS = Daten.VorDS = nullptr;
    return true;
}

std::optional<QString> definitionValue(const QString& WDATitel)
{
    TDefinitionSet found;
    if (!Get_DefinitionSetWertByBez(WDATitel, found))
        return std::nullopt;
    // An empty stored value still gives an engaged optional, which tells it apart from a missing
    // title.
    return found.WDWert;
}
