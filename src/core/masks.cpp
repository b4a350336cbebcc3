#include "core/masks.h"

#include "core/definitionen.h"
#include "core/unit098_global.h"
#include "core/unit098_projekt.h"

using platform::Recordset;
using platform::Value;

// The mask list is built with the masks unit; until then no mask is found and every form
// keeps the captions of its design.
void Init_MaskSet() { ActMS = nullptr; }
void Read_Masken_Area(const QString&) {}
void Read_Masken(bool) {}
bool Get_MaskSetByBez(const QString&) { return false; }
bool Get_MaskFeldInhaltSetByBez(const QString&, int, TMaskSet*, TMaskFeldInhaltSet** Inhalt)
{
    if (Inhalt)
        *Inhalt = nullptr;
    return false;
}

namespace {

// Both language lookups search the active rows of TSprachen; a failing open counts as not found.
bool findLanguage(const QString& criterion, const Value& value, Recordset& rs)
{
    rs = core::openSilent(QStringLiteral("TSprachen"));
    try {
        return RFindFirst(rs, criterion + QStringLiteral(" and SPAktKZ = -1"), {value});
    } catch (const platform::DbError&) {
        return false;
    }
}

} // namespace

bool Get_SpracheIDStr(const QString& psSPBez, QString& psSPID)
{
    psSPID.clear();
    if (psSPBez.isEmpty())
        return false;
    Recordset rs;
    if (!findLanguage(QStringLiteral("SPBez = ?"), Value(psSPBez), rs))
        return false;
    psSPID = rs.field(QStringLiteral("SPID")).toText().trimmed();
    return true;
}

bool Get_SpracheNameByISPID(int WSPID, QString& WSPBez)
{
    WSPBez.clear();
    if (WSPID < 1)
        return false;
    Recordset rs;
    if (!findLanguage(QStringLiteral("SPID = ?"), Value(WSPID), rs))
        return false;
    WSPBez = rs.field(QStringLiteral("SPBez")).toText();
    return true;
}

void Erm_Sprache()
{
    sLanguageTitel.clear();
    sLanguageID.clear();
    liLanguageID = 0;
    QString value;
    if (!Get_Definition(QStringLiteral("Sprache"), 1, value))
        return;
    sLanguageID = value.trimmed();
    bool ok = false;
    const int id = sLanguageID.toInt(&ok);
    liLanguageID = ok ? id : 0;
    Get_SpracheNameByISPID(liLanguageID, sLanguageTitel);
}
