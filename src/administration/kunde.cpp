/*
 * Customer form logic over module state: VKDIDStr holds the customer key, VKDKomIDStr its
 * communication group key, VKunde the snapshot and VProjekt the open project. Lese_Kunde fills the
 * edits and then always takes the snapshot that customerChanged compares against. Speichere_Kunde
 * writes the customer row, the project's link and the communication entries inside one
 * transaction, and HeldValues restores the keys unless the commit was reached. deleteCustomer
 * removes the row and its whole group, unlinks the project, and clears the edits and the snapshot.
 */
#include "administration/kunde.h"

#include "administration/frame.h"
#include "administration/party_form.h"
#include "administration/projekt_liste.h"
#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/record_fields.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/projekt_records.h"
#include "core/startup.h"
#include "platform/dialogs.h"

#include <array>

using platform::DbError;
using platform::Recordset;
using platform::Value;

namespace administration {

namespace {

// The shared templates take a span, so the fixed table is viewed through one.
constexpr std::span<const CustomerText> customerTexts = kCustomerTexts;

// A customer key this form may work on: a whole number other than 0 and not the maker's own.
bool editableKey(const QString& text)
{
    // For example, "0" fails, as does the maker's own key; any other whole number passes.
    return core::isKeyText(text) && core::keyNumber(text) != 0 && !isMakerCustomer(core::keyNumber(text));
}

// The customer of VKDIDStr into `edits`, as Lese_Kunde reads it (without the snapshot).
CustomerRead readCustomer(platform::Database& db, CustomerEdits& edits, const KomArten& kinds)
{
    // A blank key or "0" means a new customer, and no query is run.
    if (VKDIDStr.trimmed().isEmpty() || VKDIDStr.trimmed() == u"0") {
        Init_Form005(edits);
        return CustomerRead::New;
    }
    Recordset rs;
    // For a key this form may not edit, rs stays unopened and the step below treats the customer
    // as not found.
    if (editableKey(VKDIDStr)) {
        rs = openShown(db, QStringLiteral("SELECT * FROM TKunden WHERE (KDID=?) AND (KDAktKZ=-1)"),
                       {Value(core::keyNumber(VKDIDStr))});
        if (!rs.isOpen())
            return CustomerRead::Failed;
    }
    if (!RMoveFirst(rs)) {
        Init_Form005(edits);
        platform::dialogs().message(kFailureTitle, kCustomerNotFound);
        return CustomerRead::NotFound;
    }
    // Reset first, so fields not covered by customerTexts, such as the entries, start empty.
    edits = CustomerEdits{};
    readPartyTexts(rs, edits, customerTexts);
    const Value komID = rs.field(QStringLiteral("KomID"));
    // A Null group key becomes empty, and readEntries then returns empty entries.
    VKDKomIDStr = komID.isNull() ? QString() : komID.toText();
    rs.close();
    edits.kom = readEntries(db, VKDKomIDStr, kinds);
    return CustomerRead::Read;
}

} // namespace

bool isMakerCustomer(qint64 kdid)
{
    // If the configured maker key is not a whole number, no customer counts as the maker's.
    return core::isKeyText(KDIDStr_Halvex) && core::keyNumber(KDIDStr_Halvex) == kdid;
}

void Init_Form005(CustomerEdits& edits)
{
    edits = CustomerEdits{};
    // With both keys cleared, the next save adds a new customer and a new group.
    VKDIDStr.clear();
    VKDKomIDStr.clear();
}

CustomerRead Lese_Kunde(platform::Database& db, CustomerEdits& edits, const KomArten& kinds)
{
    const CustomerRead result = readCustomer(db, edits, kinds);
    // Taken for every outcome, including New, NotFound and Failed, so the change check compares
    // with what the form now shows.
    takeSnapshot(edits);
    return result;
}

void takeSnapshot(const CustomerEdits& edits)
{
    // Reset first, so snapshot fields that snapshotParty does not set hold their initial values.
    Init_TKundeSet(VKunde);
    snapshotParty(edits, VKDKomIDStr, VKunde, customerTexts);
}

bool customerChanged(const CustomerEdits& edits)
{
    if (partyTextsChanged(edits, VKunde, customerTexts))
        return true;
    // A blank group key never counts as a change. For example, "17" against a snapshot VKomID of 0
    // is a change, and a key that is not a whole number compares as 0.
    if (!VKDKomIDStr.trimmed().isEmpty() && (core::isKeyText(VKDKomIDStr) ? core::keyNumber(VKDKomIDStr) : 0) != VKunde.VKomID)
        return true;
    return partyEntriesChanged(edits, VKunde);
}

CustomerSave Speichere_Kunde(platform::Database& db, const CustomerEdits& edits, const KomArten& kinds, TMaskSet* mask)
{
    // A name made only of trailing blanks counts as empty.
    if (core::trimRightBlanks(edits.name1).isEmpty()) {
        showMaskNotice(QStringLiteral("Feld-Eingabe \"Name\""), mask);
        return CustomerSave::MissingName;
    }
    // The type is looked up before the transaction. If none exists, typeKey is Null, and a new
    // customer is stored with a Null KDTyp.
    Recordset types =
        openShown(db, QStringLiteral("SELECT * FROM TKundenTypen WHERE (KDTypBez='Projektkunden') AND (KDTypAktKZ=-1)"));
    if (!types.isOpen())
        return CustomerSave::Failed;
    const Value typeKey = RMoveFirst(types) ? types.field(QStringLiteral("KDTypID")) : Value();
    types.close();

    // Captures the four values here; the Failed returns below and any thrown error restore them.
    HeldValues held(VKDIDStr, VKDKomIDStr, VProjekt.VKDIDStr, VProjekt.VKDID);
    platform::Transaction transaction(db);
    // The maker's own customer, like any key this form may not edit, matches no row here and is
    // saved as a new customer.
    const bool existing = editableKey(VKDIDStr);
    Recordset rs = openShown(db, QStringLiteral("SELECT * FROM TKunden WHERE (KDID=?) AND (KDAktKZ=-1)"),
                             {existing ? Value(core::keyNumber(VKDIDStr)) : Value()});
    if (!rs.isOpen())
        return CustomerSave::Failed;
    // An editable key without an active row also leads to a new row.
    if (existing && RMoveFirst(rs)) {
        rs.edit();
        updatePartyTexts(rs, edits, customerTexts, QStringLiteral("KD"));
    } else {
        rs.addNew();
        // The new key is read right after addNew and is used for the project link and the
        // communication group.
        VKDIDStr = rs.field(QStringLiteral("KDID")).toText();
        rs.setField(QStringLiteral("KDTyp"), typeKey);
        rs.setField(QStringLiteral("KDNr"), Value());
        setPartyTexts(rs, edits, customerTexts);
        rs.setField(QStringLiteral("KDName4"), Value());
        rs.setField(QStringLiteral("KDBem"), Value());
        core::stampNewRow(rs, QStringLiteral("KD"));
        // A new customer starts a group of its own at the communication step.
        VKDKomIDStr.clear();
    }
    rs.update();
    rs.close();

    // The open project points to this customer.
    if (core::isKeyText(VProjekt.VPIDStr)) {
        Recordset project = openShown(db, QStringLiteral("SELECT * FROM TProjekt WHERE (PID=?) AND (PAktKZ=-1)"),
                                      {Value(core::keyNumber(VProjekt.VPIDStr))});
        if (!project.isOpen())
            return CustomerSave::Failed;
        // The keys are compared as text; the project is written and stamped only when its customer
        // differs.
        if (RMoveFirst(project) && GetFieldData(project, QStringLiteral("KDID")) != VKDIDStr.trimmed()) {
            project.edit();
            project.setField(QStringLiteral("KDID"), Value(core::keyNumber(VKDIDStr)));
            core::stampChangedRow(project, QStringLiteral("P"));
            project.update();
            VProjekt.VKDIDStr = VKDIDStr.trimmed();
            VProjekt.VKDID = int(core::keyNumber(VKDIDStr));
        }
    }
    // Runs after the customer row is stored. A new group's key is written into this customer's row
    // with the KD stamp.
    saveEntries(db, customerParty(), VKDIDStr, VKDKomIDStr, kinds, edits.kom);
    transaction.commit();
    // Keep only after the commit, so the restored values never outlive a landed save.
    held.keep();
    return CustomerSave::Saved;
}

void deleteCustomer(platform::Database& db, CustomerEdits& edits)
{
    // Without an editable key nothing is deleted, but the snapshot and the edits are still
    // cleared.
    if (editableKey(VKDIDStr)) {
        const qint64 kdid = core::keyNumber(VKDIDStr);
        platform::Transaction transaction(db);
        Recordset rs = db.openRecordset(QStringLiteral("TKunden"));
        Value komID;
        if (RFindFirst(rs, QStringLiteral("KDID=?"), {Value(kdid)})) {
            const Value k = rs.field(QStringLiteral("KomID"));
            // Only a positive KomID is used; 0 or Null leaves the communication table untouched.
            if (k.toInteger().value_or(0) > 0)
                komID = k;
            // The search has no active filter, so an inactive row with this key is removed too.
            rs.remove();
        }
        rs.close();
        if (!komID.isNull())
            db.execute(QStringLiteral("DELETE FROM TKommunikation WHERE KomID=?"), {komID});
        if (core::isKeyText(VProjekt.VPIDStr)) {
            Recordset project = db.openRecordset(QStringLiteral("TProjekt"));
            // The project is unlinked only while it is active and still points at this customer.
            if (RFindFirst(project, QStringLiteral("PID=? and KDID=? and PAktKZ=-1"),
                           {Value(core::keyNumber(VProjekt.VPIDStr)), Value(kdid)})) {
                project.edit();
                project.setField(QStringLiteral("KDID"), Value());
                core::stampChangedRow(project, QStringLiteral("P"));
                project.update();
            }
        }
        transaction.commit();
    }
    Init_TKundeSet(VKunde);
    Init_Form005(edits);
}

} // namespace administration
