#include "core/base/benutzer.h"

#include "core/base/database.h"
#include "core/base/record_fields.h"

using platform::Recordset;
using platform::Value;

void Init_BRZSItem(TBenutzerRechteTabelleSet* WActBRZS) { core::RightsList::initItem(WActBRZS); }
bool Crt_BRZSItem(bool AddAtLast) { return core::userRights().create(AddAtLast); }
void Del_BRZSItem(TBenutzerRechteTabelleSet* WActBRZS) { core::userRights().remove(WActBRZS); }
void Init_BenutzerRechteTabelleSet() { core::userRights().init(); }

bool Read_BenutzerByBenutzerNrStr(const QString& rsBEID, TBenutzerSet& set)
{
    Init_BenutzerSet(set);
    const QString number = rsBEID.trimmed();
    if (!core::isKeyText(number))
        return false;
    // Named columns: the password column stays in the table.
    Recordset rs = core::openSilent(
        QStringLiteral("SELECT BenutzerNr, Benutzer, BenutzerBeschreib, AdrNr, BBemerk FROM TBenutzer "
                       "WHERE (BenutzerNr=?) AND (BAktKZ=-1)"),
        {Value(number.toLongLong())});
    try {
        if (RMoveFirst(rs)) {
            const auto id = core::positiveNumber(rs.field(QStringLiteral("BenutzerNr")));
            const Value name = rs.field(QStringLiteral("Benutzer"));
            const Value description = rs.field(QStringLiteral("BenutzerBeschreib"));
            if (id && !name.isNull() && !description.isNull()) {
                set.rliBEID = *id;
                set.rsBEID = QString::number(*id);
                set.rsBEKennung = core::cutText(name, 30);
                set.rsBEName = core::cutText(description, 255);
                if (const auto address = core::positiveNumber(rs.field(QStringLiteral("AdrNr")))) {
                    set.rliBEADRID = *address;
                    set.rsBEADRID = QString::number(*address);
                }
                set.rasBEBemerkung = rs.field(QStringLiteral("BBemerk")).toText();
            }
        }
    } catch (const platform::DbError&) {
        Init_BenutzerSet(set);
    }
    if (set.rliBEID <= 0)
        return false;
    // The rights always belong to the current user, whichever record was read here.
    Read_BenutzerRechteZuordnungSet();
    return true;
}

void Read_BenutzerRechteZuordnungSet()
{
    core::userRights().clear();
    const QString number = BenutzerSet.rsBEID.trimmed();
    if (!core::isKeyText(number))
        return;
    Recordset rs = core::openSilent(QStringLiteral("SELECT * FROM ATBenutzerRechteZuordnung WHERE BenutzerNr=?"),
                                    {Value(number.toLongLong())});
    try {
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            const auto brzid = core::positiveNumber(rs.field(QStringLiteral("BRZID")));
            const auto beid = core::positiveNumber(rs.field(QStringLiteral("BenutzerNr")));
            const auto brid = core::positiveNumber(rs.field(QStringLiteral("BRID")));
            const Value name = rs.field(QStringLiteral("Benutzer"));
            const Value title = rs.field(QStringLiteral("BRTitel"));
            const Value choice = rs.field(QStringLiteral("BRZAuswahl"));
            if (!brzid || !beid || !brid || name.isNull() || title.isNull() || choice.isNull())
                continue;
            if (!Crt_BRZSItem(true))
                return;
            TBenutzerRechteTabelleSet& r = *ActBRZS;
            r.rliBRZID = *brzid;
            r.rsBRZID = QString::number(*brzid);
            r.rliBEID = *beid;
            r.rsBEID = QString::number(*beid);
            r.rsBEKennung = core::cutText(name, 30);
            r.rsBEName = core::cutText(rs.field(QStringLiteral("BenutzerBeschreib")), 255);
            r.rliBRID = *brid;
            r.rsBRID = QString::number(*brid);
            r.rsBRTitel = core::cutText(title, 100);
            r.rsBRZAuswahl = core::cutText(choice, 255);
        }
    } catch (const platform::DbError&) {
        // Silent: what was read stays.
    }
}
