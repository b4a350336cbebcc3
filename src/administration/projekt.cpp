/*
 * Project form logic for TProjekt. VProjekt is the record of the open project, and VPKomIDStr,
 * VFIDStr and VKDIDStr hold the keys of its group, company and customer. Lese_Projekt fills the
 * edits and VProjekt from the active row, or starts a new project with the configured default
 * company. projectChanged compares the edits with the shown edits and with VProjekt.
 * Speichere_Projekt writes only the columns that differ, or a new row, and then rebuilds VProjekt
 * from what was written. deleteProject deactivates the project in one transaction; unless another
 * active project shares the customer, or it is the maker's own, the customer and its active
 * communication rows are deactivated too.
 */
#include "administration/projekt.h"

#include "administration/frame.h"
#include "administration/kunde.h"
#include "administration/projekt_liste.h"
#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/projekt_records.h"
#include "core/startup.h"
#include "platform/locale.h"

using platform::DbError;
using platform::Recordset;
using platform::SerialDate;
using platform::Value;

namespace administration {

namespace {

double serial(const QDate& date)
{
    // A serial day number, compared with the stored days and VPDatum.days.
    return platform::toSerialDate(date);
}

// A key text as the number the save compares and writes: 0 when empty or not a whole number.
qint64 keyNumber(const QString& text)
{
    // For example, " 42 " gives 42, while "" and "abc" give 0.
    return core::isKeyText(text) ? text.trimmed().toLongLong() : 0;
}

// A stored key against the number: a stored Null differs from every number, 0 included.
bool keyDiffers(const Value& stored, qint64 number)
{
    // For example, stored 5 against 5 gives false, while stored Null against 0 gives true, so a
    // Null key column is written as 0.
    const auto n = stored.toInteger();
    return !n || *n != number;
}

// The resubmission date: the picked date plus the configured days; today when the setting is
// missing.
QDate resubmissionDate(const QDate& datum)
{
    TDefinitionSet setting;
    // When the setting is missing, the fallback is today, not the picked date.
    if (Get_DefinitionSetWertByBez(QStringLiteral("Anzahl Tage bis Wiedervorlage"), setting))
        return Add_DaysByStr(datum, setting.WDWert);
    return QDate::currentDate();
}

void refreshRecord(qint64 pid, const ProjectEdits& edits, const QDate& wvDatum)
{
    VProjekt.VPID = int(pid);
    VProjekt.VPIDStr = QString::number(pid);
    for (const ProjectText& c : kProjectTexts)
        VProjekt.*c.snapshot = (edits.*c.edit).left(c.capacity);
    VProjekt.VPDatum = SerialDate{serial(edits.datum)};
    VProjekt.VPDatumStr = QString::number(qint64(serial(edits.datum)));
    VProjekt.VPWVorDatum = SerialDate{serial(wvDatum)};
    // The remark keeps the edit's CRLF line ends, matching what projectChanged compares with.
    VProjekt.VPBemerk = edits.bemerk;
    // Keys are normalized through keyNumber, so an empty or non-numeric key becomes 0 and its text
    // "0".
    VProjekt.VKomID = int(keyNumber(VPKomIDStr));
    VProjekt.VKomIDStr = QString::number(VProjekt.VKomID);
    VProjekt.VFID = int(keyNumber(VFIDStr));
    VProjekt.VFIDStr = QString::number(VProjekt.VFID);
    VProjekt.VKDID = int(keyNumber(VKDIDStr));
    VProjekt.VKDIDStr = QString::number(VProjekt.VKDID);
}

} // namespace

void Init_Form003(ProjectEdits& edits)
{
    edits = ProjectEdits{};
    // A new project starts with today's date.
    edits.datum = QDate::currentDate();
    VPKomIDStr.clear();
    VFIDStr.clear();
    VKDIDStr.clear();
    VKDKomIDStr.clear();
    // Clears VPIDStr as well, so the next save adds a new row.
    Init_TProjekt(VProjekt);
}

ProjectRead Lese_Projekt(platform::Database& db, ProjectEdits& edits)
{
    if (VProjekt.VPIDStr.trimmed().isEmpty()) {
        Init_Form003(edits);
        TDefinitionSet setting;
        if (Get_DefinitionSetWertByBez(QStringLiteral("Default Firma"), setting))
            VFIDStr = core::trimBlanks(setting.WDWert);
        return ProjectRead::New;
    }
    Recordset rs;
    // A key that is not a whole number leaves rs unopened, so the project counts as not found. No
    // message is shown here.
    if (core::isKeyText(VProjekt.VPIDStr)) {
        rs = openShown(db, QStringLiteral("SELECT * FROM TProjekt WHERE (PID=?) AND (PAktKZ=-1)"),
                       {Value(VProjekt.VPIDStr.trimmed().toLongLong())});
        if (!rs.isOpen())
            return ProjectRead::Failed;
    }
    if (!RMoveFirst(rs)) {
        Init_Form003(edits);
        return ProjectRead::NotFound;
    }
    // VProjekt is reset and filled from the row before the edits are built.
    Init_TProjekt(VProjekt);
    readProjectRow(rs, VProjekt, ProjectRecordUse::Edit);
    edits = ProjectEdits{};
    for (const ProjectText& c : kProjectTexts)
        edits.*c.edit = core::fieldText(rs, QLatin1String(c.column));
    const Value datum = rs.field(QStringLiteral("PDatum"));
    // A row without a date shows today.
    edits.datum = datum.date() ? platform::fromSerialDate(datum.date()->days).date() : QDate::currentDate();
    edits.bemerk = VProjekt.VPBemerk;
    const Value komID = rs.field(QStringLiteral("KomID"));
    VPKomIDStr = komID.isNull() ? QString() : komID.toText();
    const Value fid = rs.field(QStringLiteral("FID"));
    VFIDStr = fid.isNull() ? QString() : fid.toText();
    VKDIDStr = VProjekt.VKDIDStr;
    return ProjectRead::Read;
}

bool projectChanged(const ProjectEdits& edits, const ProjectEdits& shown)
{
    // The texts are compared with the edits as shown; the date, remark and keys are compared with
    // VProjekt.
    for (const ProjectText& c : kProjectTexts)
        if (edits.*c.edit != shown.*c.edit)
            return true;
    if (serial(edits.datum) != VProjekt.VPDatum.days)
        return true;
    if (edits.bemerk != VProjekt.VPBemerk)
        return true;
    // A blank key never counts as a change. VKDIDStr is tested without trimming, so blanks there
    // compare as 0.
    if (!VPKomIDStr.trimmed().isEmpty() && keyNumber(VPKomIDStr) != VProjekt.VKomID)
        return true;
    if (!VFIDStr.trimmed().isEmpty() && keyNumber(VFIDStr) != VProjekt.VFID)
        return true;
    return !VKDIDStr.isEmpty() && keyNumber(VKDIDStr) != VProjekt.VKDID;
}

ProjectSave Speichere_Projekt(platform::Database& db, const ProjectEdits& edits, TMaskSet* mask)
{
    // Bearbeiter is checked before the name, so when both are missing only Bearbeiter is reported.
    if (core::trimRightBlanks(edits.bearbeiter).isEmpty()) {
        showMaskNotice(QStringLiteral("Feld-Eingabe \"Bearbeiter\""), mask);
        return ProjectSave::MissingBearbeiter;
    }
    if (core::trimRightBlanks(edits.name1).isEmpty()) {
        showMaskNotice(QStringLiteral("Feld-Eingabe \"Name\""), mask);
        return ProjectSave::MissingName;
    }
    // Computed once and used by both the edit and the add branch, so it is rewritten whenever it
    // differs.
    const QDate wvDatum = resubmissionDate(edits.datum);

    Recordset rs;
    // Only the open is caught; later errors are thrown, and no transaction wraps this save.
    try {
        rs = db.openRecordset(QStringLiteral("TProjekt"));
    } catch (const DbError& e) {
        core::showDbError(e); // a table that cannot be opened is shown by its code
        return ProjectSave::Failed;
    }
    // A project key that is not a whole number, or one without a row, leads to a new project.
    const bool found = core::isKeyText(VProjekt.VPIDStr)
                       && RFindFirst(rs, QStringLiteral("PID=?"), {Value(VProjekt.VPIDStr.trimmed().toLongLong())});
    qint64 pid = 0;
    if (found) {
        rs.edit();
        bool changed = false;
        // Every written column marks the row changed, so the stamp follows only real changes.
        auto set = [&](const char* column, const Value& value) {
            rs.setField(QLatin1String(column), value);
            changed = true;
        };
        for (const ProjectText& c : kProjectTexts)
            if (core::fieldText(rs, QLatin1String(c.column)) != edits.*c.edit)
                set(c.column, Value::textOrNull(edits.*c.edit));
        for (const auto& [column, date] : {std::pair{"PDatum", edits.datum}, std::pair{"PWVorDatum", wvDatum}}) {
            const Value stored = rs.field(QLatin1String(column));
            // A stored value that is not a date, or a different day, is rewritten.
            if (!stored.date() || stored.date()->days != serial(date))
                set(column, Value(SerialDate{serial(date)}));
        }
        // Compared after conversion, so an unchanged remark is no change.
        const QString bemerk = toStoredLineEnds(edits.bemerk);
        if (core::fieldText(rs, QStringLiteral("PBemerk")) != bemerk)
            set("PBemerk", Value::textOrNull(bemerk));
        // A key text that is not a whole number is written as 0 here, while a new row gets Null.
        // For example, an empty VFIDStr with a stored Null writes 0.
        for (const auto& [column, text] :
             {std::pair{"KomID", &VPKomIDStr}, std::pair{"FID", &VFIDStr}, std::pair{"KDID", &VKDIDStr}}) {
            const qint64 n = keyNumber(*text);
            if (keyDiffers(rs.field(QLatin1String(column)), n))
                set(column, Value(n));
        }
        if (changed)
            core::stampChangedRow(rs, QStringLiteral("P"));
        pid = rs.field(QStringLiteral("PID")).toInteger().value_or(0);
    } else {
        rs.addNew();
        // The new PID is read right after addNew, before the update.
        pid = rs.field(QStringLiteral("PID")).toInteger().value_or(0);
        for (const ProjectText& c : kProjectTexts)
            rs.setField(QLatin1String(c.column), Value::textOrNull(edits.*c.edit));
        rs.setField(QStringLiteral("PDatum"), Value(SerialDate{serial(edits.datum)}));
        rs.setField(QStringLiteral("PWVorDatum"), Value(SerialDate{serial(wvDatum)}));
        rs.setField(QStringLiteral("PBemerk"), Value::textOrNull(toStoredLineEnds(edits.bemerk)));
        // Key texts are written only when they are whole numbers; anything else is no key.
        for (const auto& [column, text] :
             {std::pair{"KomID", &VPKomIDStr}, std::pair{"FID", &VFIDStr}, std::pair{"KDID", &VKDIDStr}})
            rs.setField(QLatin1String(column), core::isKeyText(*text) ? Value(keyNumber(*text)) : Value());
        core::stampNewRow(rs, QStringLiteral("P"));
    }
    rs.update();
    // The record follows only what was stored.
    refreshRecord(pid, edits, wvDatum);
    return ProjectSave::Saved;
}

void deleteProject(platform::Database& db)
{
    // Without a whole-number project key nothing happens.
    if (!core::isKeyText(VProjekt.VPIDStr))
        return;
    const qint64 pid = VProjekt.VPIDStr.trimmed().toLongLong();
    platform::Transaction transaction(db);
    Recordset projects = db.openRecordset(QStringLiteral("TProjekt"));
    // The project is deactivated, not removed; the search ignores an already inactive project.
    if (RFindFirst(projects, QStringLiteral("PID=? and PAktKZ=-1"), {Value(pid)})) {
        projects.edit();
        core::stampChangedRow(projects, QStringLiteral("P"));
        projects.setField(QStringLiteral("PAktKZ"), Value(0));
        projects.update();
    }
    // A customer shared with another active project stays active for that project; the maker's
    // own customer stays active always, or its prices could no longer be found.
    if (core::isKeyText(VProjekt.VKDIDStr) && !isMakerCustomer(VProjekt.VKDIDStr.trimmed().toLongLong())) {
        const qint64 kdid = VProjekt.VKDIDStr.trimmed().toLongLong();
        // The query excludes this project by PID, so the shared test only sees other active
        // projects.
        const bool shared = !db.scalar(QStringLiteral("SELECT 1 FROM TProjekt WHERE KDID=? AND PID<>? AND PAktKZ=-1"),
                                       {Value(kdid), Value(pid)})
                                 .isNull();
        if (!shared) {
            Recordset customers =
                db.openRecordset(QStringLiteral("SELECT * FROM TKunden WHERE (KDID=?) AND (KDAktKZ=-1)"), {Value(kdid)});
            // Only an active customer is deactivated; its group key is read before the edit.
            if (RMoveFirst(customers)) {
                const Value komID = customers.field(QStringLiteral("KomID"));
                customers.edit();
                core::stampChangedRow(customers, QStringLiteral("KD"));
                customers.setField(QStringLiteral("KDAktKZ"), Value(0));
                customers.update();
                if (!komID.isNull()) {
                    Recordset rows =
                        db.openRecordset(QStringLiteral("SELECT * FROM TKommunikation WHERE (KomID=?) AND (KomAktKZ=-1)"),
                                         {komID});
                    // Deactivates every active row of the group; if there are no rows, the loop
                    // does not run.
                    for (bool more = RMoveFirst(rows); more && !rows.eof(); rows.moveNext()) {
                        rows.edit();
                        core::stampChangedRow(rows, QStringLiteral("Kom"));
                        rows.setField(QStringLiteral("KomAktKZ"), Value(0));
                        rows.update();
                    }
                }
            }
        }
    }
    transaction.commit();
}

} // namespace administration
