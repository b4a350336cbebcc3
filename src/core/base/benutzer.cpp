/*
 * Reads one active user from TBenutzer into a TBenutzerSet, then fills the shared rights list
 * (ActBRZS, FirstBRZS, LastBRZS) from ATBenutzerRechteZuordnung. The item functions and
 * Init_BenutzerRechteTabelleSet only forward to core::userRights(), which wraps those three
 * pointers. The overloads without a connection use core::programConnection(). The rights are keyed
 * by the global BenutzerSet, so they match the record just read only when BenutzerSet holds that
 * user.
 */
#include "core/base/benutzer.h"

#include "core/base/database.h"
#include "core/base/record_fields.h"

using platform::Recordset;
using platform::Value;

void Init_BRZSItem(TBenutzerRechteTabelleSet* WActBRZS)
{
    core::RightsList::initItem(WActBRZS);
}
bool Crt_BRZSItem(bool AddAtLast)
{
    return core::userRights().create(AddAtLast);
}
void Del_BRZSItem(TBenutzerRechteTabelleSet* WActBRZS)
{
    core::userRights().remove(WActBRZS);
}
void Init_BenutzerRechteTabelleSet()
{
    core::userRights().init();
}

bool Read_BenutzerByBenutzerNrStr(core::Connection db, const QString& rsBEID, TBenutzerSet& set)
{
    Init_BenutzerSet(set);
    const QString number = rsBEID.trimmed();
    // Text that is not a whole-number key returns false before any query, leaving `set` cleared.
    if (!core::isKeyText(number))
        return false;
    // Named columns: the password column stays in the table.
    Recordset rs =
        core::openSilent(db,
                         QStringLiteral("SELECT BenutzerNr, Benutzer, BenutzerBeschreib, AdrNr, BBemerk FROM TBenutzer "
                                        "WHERE (BenutzerNr=?) AND (BAktKZ=-1)"),
                         {Value(number.toLongLong())});
    try {
        if (RMoveFirst(rs)) {
            const auto id = core::positiveNumber(rs.field(QStringLiteral("BenutzerNr")));
            const Value name = rs.field(QStringLiteral("Benutzer"));
            const Value description = rs.field(QStringLiteral("BenutzerBeschreib"));
            // A row whose number is not positive, or whose name or description is Null, fills
            // nothing, so rliBEID stays 0 and the call returns false.
            if (id && !name.isNull() && !description.isNull()) {
                set.rliBEID = *id;
                set.rsBEID = QString::number(*id);
                set.rsBEKennung = core::cutText(name, 30);
                set.rsBEName = core::cutText(description, 255);
                // An AdrNr that is Null or not positive keeps rliBEADRID at 0 and rsBEADRID empty.
                if (const auto address = core::positiveNumber(rs.field(QStringLiteral("AdrNr")))) {
                    set.rliBEADRID = *address;
                    set.rsBEADRID = QString::number(*address);
                }
                set.rasBEBemerkung = rs.field(QStringLiteral("BBemerk")).toText();
            }
        }
    } catch (const platform::DbError&) {
        // Clearing again drops any fields already copied before the database error, so a half-read
        // user never counts as found.
        Init_BenutzerSet(set);
    }
    if (set.rliBEID <= 0)
        return false;
    // The rights always belong to the current user, whichever record was read here.
    Read_BenutzerRechteZuordnungSet(db);
    return true;
}

bool Read_BenutzerByBenutzerNrStr(const QString& rsBEID, TBenutzerSet& set)
{
    return Read_BenutzerByBenutzerNrStr(core::programConnection(), rsBEID, set);
}

void Read_BenutzerRechteZuordnungSet(core::Connection db)
{
    // The list is emptied first, so an invalid BenutzerSet number or a failed query leaves no
    // rights at all rather than those of an earlier user.
    core::userRights().clear();
    const QString number = BenutzerSet.rsBEID.trimmed();
    if (!core::isKeyText(number))
        return;
    struct Row {
        int brzid, beid, brid;
        Value name, description, title, choice;
    };
    Recordset rs = core::openSilent(db, QStringLiteral("SELECT * FROM ATBenutzerRechteZuordnung WHERE BenutzerNr=?"),
                                    {Value(number.toLongLong())});
    core::loadRows(
        rs,
        [](const Recordset& r) -> std::optional<Row> {
            const auto brzid = core::positiveNumber(r.field(QStringLiteral("BRZID")));
            const auto beid = core::positiveNumber(r.field(QStringLiteral("BenutzerNr")));
            const auto brid = core::positiveNumber(r.field(QStringLiteral("BRID")));
            Row row{0,
                    0,
                    0,
                    r.field(QStringLiteral("Benutzer")),
                    r.field(QStringLiteral("BenutzerBeschreib")),
                    r.field(QStringLiteral("BRTitel")),
                    r.field(QStringLiteral("BRZAuswahl"))};
            // A row is skipped when any of its three keys is not positive or its name, title or
            // choice is Null; a Null description is still accepted.
            if (!brzid || !beid || !brid || row.name.isNull() || row.title.isNull() || row.choice.isNull())
                return std::nullopt;
            row.brzid = *brzid;
            row.beid = *beid;
            row.brid = *brid;
            return row;
        },
        [](const Row& row) {
            // The new item is appended at the end and then filled through ActBRZS; false is
            // returned when no item could be created.
            if (!Crt_BRZSItem(true))
                return false;
            TBenutzerRechteTabelleSet& r = *ActBRZS;
            r.rliBRZID = row.brzid;
            r.rsBRZID = QString::number(row.brzid);
            r.rliBEID = row.beid;
            r.rsBEID = QString::number(row.beid);
            r.rsBEKennung = core::cutText(row.name, 30);
            r.rsBEName = core::cutText(row.description, 255);
            r.rliBRID = row.brid;
            r.rsBRID = QString::number(row.brid);
            r.rsBRTitel = core::cutText(row.title, 100);
            r.rsBRZAuswahl = core::cutText(row.choice, 255);
            return true;
        });
}

void Read_BenutzerRechteZuordnungSet()
{
    Read_BenutzerRechteZuordnungSet(core::programConnection());
}
