#include "core/base/definitionen.h"

#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"

using platform::Recordset;
using platform::Value;

namespace {

// Finds the value row of an active title and hands it to `use`. No, silently, for an empty
// title, a sequence number below 1, a missing row or a database error.
template <typename Use>
bool withValueRow(const QString& title, int n, Use use)
{
    if (title.isEmpty() || n < 1)
        return false;
    try {
        Recordset titles = core::openSilent(QStringLiteral("TDefinitionsArt"));
        if (!RFindFirst(titles, QStringLiteral("DATitel = ? and DAAktKZ = -1"), {Value(title)}))
            return false;
        const auto key = titles.field(QStringLiteral("DAID")).toInteger();
        if (!key)
            return false;
        Recordset values = core::openSilent(QStringLiteral("TDefinition"));
        if (!RFindFirst(values, QStringLiteral("DTitel = ? and DTitelLfdNr = ? and DAktKZ = -1"),
                        {Value(*key), Value(n)}))
            return false;
        use(values);
        return true;
    } catch (const platform::DbError&) {
        return false;
    }
}

} // namespace

bool Get_Definition(const QString& WDATitel, int WDTitelLfdNr, QString& WDWert)
{
    WDWert.clear();
    return withValueRow(WDATitel, WDTitelLfdNr,
                        [&](Recordset& values) { WDWert = values.field(QStringLiteral("DWert")).toText(); });
}

bool Write_Definition(const QString& WDATitel, int WDTitelLfdNr, const QString& WDWert)
{
    return withValueRow(WDATitel, WDTitelLfdNr, [&](Recordset& values) {
        values.edit();
        values.setField(QStringLiteral("DWert"), Value(WDWert));
        values.update();
    });
}

void Init_DSItem(TDefinitionSet* WActDS) { core::DefinitionList::initItem(WActDS); }
bool Crt_DSItem(bool AddAtLast) { return core::definitions().create(AddAtLast); }
void Del_DSItem(TDefinitionSet* WActDS) { core::definitions().remove(WActDS); }
void Init_DefinitionSet() { core::definitions().init(); }

void Read_DefinitionSet()
{
    core::definitions().clear();
    Recordset rs = core::openSilent(QStringLiteral("ATDefinition"));
    try {
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const auto did = core::positiveNumber(rs.field(QStringLiteral("DID")));
            const auto daid = core::positiveNumber(rs.field(QStringLiteral("DAID")));
            const auto lfdNr = core::positiveNumber(rs.field(QStringLiteral("DTitelLfdNr")));
            const Value title = rs.field(QStringLiteral("DATitel"));
            const Value value = rs.field(QStringLiteral("DWert"));
            // The sequence number is a 16-bit field.
            if (!did || !daid || !lfdNr || *lfdNr > 32767 || title.isNull() || value.isNull())
                continue;
            if (!Crt_DSItem(true))
                return;
            TDefinitionSet& ds = *ActDS;
            ds.WDID = *did;
            ds.WDIDStr = QString::number(*did);
            ds.WDAID = *daid;
            ds.WDAIDStr = QString::number(*daid);
            ds.WDATitel = Grossbuchstaben(title.toText()).left(50);
            ds.WDTitelLfdNr = qint16(*lfdNr);
            ds.WDTitelLfdNrStr = QString::number(*lfdNr);
            ds.WDWert = core::cutText(value, 255);
        }
    } catch (const platform::DbError&) {
        // A failing read keeps what was read so far, silently.
    }
}

bool Get_DefinitionSetWertByBez(const QString& WDATitel, TDefinitionSet& Daten)
{
    Init_DSItem(&Daten);
    if (WDATitel.isEmpty() || !FirstDS) {
        if (!ActDS)
            ActDS = FirstDS;
        return false;
    }
    const QString title = Grossbuchstaben(WDATitel);
    if (!core::findFromCursor(core::definitions(), [&](const TDefinitionSet& ds) { return ds.WDATitel == title; }))
        return false;
    Daten = *ActDS;
    // A copy, not a member of the list.
    Daten.NachDS = Daten.VorDS = nullptr;
    return true;
}
