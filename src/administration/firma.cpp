/*
 * Reads, checks, saves and deletes the own company that the setting "Default Firma" names, with
 * VFIDStr and VFKomIDStr as the current company and group keys shared by every step. Lese_Firma
 * fills the edits and the VFirma snapshot that companyChanged compares against. Speichere_Firma
 * and deleteCompany write the rows, the entries and the stored default in one transaction, and
 * update the in-memory default only after the commit. Maker rows stay out of the form, the edit
 * and the delete.
 */
#include "administration/firma.h"

#include "administration/einstellung.h"
#include "administration/frame.h"
#include "administration/party_form.h"
#include "administration/projekt_liste.h"
#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/fonts.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/numbers.h"
#include "core/base/record_fields.h"
#include "core/base/registry.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/maker.h"
#include "core/projekt_records.h"
#include "core/startup.h"
#include "platform/dialogs.h"

#include <array>

using platform::Recordset;
using platform::Value;

namespace administration {

namespace {

// One table of the shown texts serves reading, snapshot, comparison and saving, so these agree on
// the columns.
constexpr std::span<const CompanyText> companyTexts = kCompanyTexts;

// The maker's row by the prefix patterns the delete and the reset use.
QString makerPatterns()
{
    return core::makerRowCondition(QLatin1String(core::kCompanyPrefix));
}

// The stored default follows `fid`; the in-memory value only once the caller's work landed.
TDefinitionSet* storeDefault(platform::Database& db, const QString& fid)
{
    // A missing setting, or a setting whose row is gone, gives null; the caller then leaves memory
    // unchanged while its other work still commits.
    TDefinitionSet* entry = settingEntry(kDefaultCompany);
    if (entry && !storeSetting(db, *entry, fid))
        return nullptr;
    return entry;
}

} // namespace

void Init_Form004(CompanyEdits& edits)
{
    edits = CompanyEdits{};
    // Clearing both keys makes the next save add a new company instead of editing one.
    VFIDStr.clear();
    VFKomIDStr.clear();
}

bool isMakerCompany(const Value& name1, const Value& ort)
{
    // Both texts must be non-null and contain the maker's name and town as case-sensitive
    // substrings; a Null or other letter case gives false.
    return !name1.isNull() && !ort.isNull() && name1.toText().contains(kMakerName) && ort.toText().contains(kMakerTown);
}

CompanyRead Lese_Firma(platform::Database& db, CompanyEdits& edits, const KomArten& kinds)
{
    TDefinitionSet found;
    VFIDStr = Get_DefinitionSetWertByBez(kDefaultCompany, found) ? found.WDWert.trimmed() : QString();
    CompanyRead result = CompanyRead::Read;
    if (VFIDStr.isEmpty()) {
        Init_Form004(edits);
        result = CompanyRead::Empty;
    } else {
        // A default that is no whole number leaves rs unopened and takes the not-found branch
        // below.
        Recordset rs;
        // The key comes from the database (and through a merge from a foreign file): only a
        // whole number reaches the query.
        if (core::isKeyText(VFIDStr)) {
            rs = openShown(db, QStringLiteral("SELECT * FROM TFirma WHERE (FID=?) AND (FAktKZ=-1)"),
                           {Value(core::keyNumber(VFIDStr))});
            if (!rs.isOpen()) {
                Init_Form004(edits);
                result = CompanyRead::Failed;
            }
        }
        if (result == CompanyRead::Failed) {
        } else if (!RMoveFirst(rs)) {
            Init_Form004(edits);
            platform::dialogs().message(kFailureTitle, kCompanyNotFound);
            result = CompanyRead::NotFound;
        } else if (isMakerCompany(rs.field(QStringLiteral("FName1")), rs.field(QStringLiteral("FOrt")))) {
            Init_Form004(edits);
            result = CompanyRead::Maker;
        } else {
            edits = CompanyEdits{};
            readPartyTexts(rs, edits, companyTexts);
            const Value komID = rs.field(QStringLiteral("KomID"));
            VFKomIDStr = komID.isNull() ? QString() : komID.toText();
            rs.close();
            edits.kom = readEntries(db, VFKomIDStr, kinds);
        }
    }
    // Taken on every path, an empty form included, so companyChanged later compares against
    // exactly what the form shows.
    takeSnapshot(edits);
    return result;
}

void takeSnapshot(const CompanyEdits& edits)
{
    Init_TFirmaSet(VFirma);
    snapshotParty(edits, VFKomIDStr.trimmed(), VFirma, companyTexts);
}

bool companyChanged(const CompanyEdits& edits)
{
    return partyTextsChanged(edits, VFirma, companyTexts) || partyEntriesChanged(edits, VFirma);
}

CompanySave Speichere_Firma(platform::Database& db, const CompanyEdits& edits, const KomArten& kinds, TMaskSet* mask)
{
    // A name of blanks only counts as missing; this check returns before any transaction is
    // opened.
    if (core::trimRightBlanks(edits.name1).isEmpty()) {
        showMaskNotice(QStringLiteral("Feld-Eingabe \"Name\""), mask);
        return CompanySave::MissingName;
    }
    // Together with held.keep() after the commit, a save that fails or throws leaves both keys as
    // they were.
    HeldValues held(VFIDStr, VFKomIDStr);
    platform::Transaction transaction(db);
    // Only a whole-number key can name a row; anything else adds a company.
    const bool keyed = core::isKeyText(VFIDStr);
    // Without a whole-number key the query binds Null; FID=NULL matches no row, so the open
    // recordset only serves addNew.
    Recordset rs = openShown(db, QStringLiteral("SELECT * FROM TFirma WHERE (FID=?) AND (FAktKZ=-1)"),
                             {keyed ? Value(core::keyNumber(VFIDStr)) : Value()});
    if (!rs.isOpen())
        return CompanySave::Failed;
    QString fid;
    // A key that names the maker's row or no active row also ends in a new row, so the maker's row
    // is never edited.
    if (keyed && RMoveFirst(rs) && !isMakerCompany(rs.field(QStringLiteral("FName1")), rs.field(QStringLiteral("FOrt")))) {
        rs.edit();
        for (const char* cleared : {"FName3", "FName4", "FBem"})
            rs.setField(QLatin1String(cleared), Value());
        updatePartyTexts(rs, edits, companyTexts, QStringLiteral("F"));
    } else {
        rs.addNew();
        rs.setField(QStringLiteral("FNr"), Value());
        setPartyTexts(rs, edits, companyTexts);
        for (const char* cleared : {"FName3", "FName4", "FBem"})
            rs.setField(QLatin1String(cleared), Value());
        core::stampNewRow(rs, QStringLiteral("F"));
        // A new company starts a group of its own.
        VFKomIDStr.clear();
    }
    fid = rs.field(QStringLiteral("FID")).toText();
    rs.update();
    rs.close();
    VFIDStr = fid;
    saveEntries(db, companyParty(), VFIDStr, VFKomIDStr, kinds, edits.kom);
    TDefinitionSet* entry = storeDefault(db, VFIDStr);
    transaction.commit();
    held.keep();
    if (entry)
        rememberSetting(*entry, VFIDStr);
    return CompanySave::Saved;
}

void deleteCompany(platform::Database& db, CompanyEdits& edits)
{
    platform::Transaction transaction(db);
    // A key that is no whole number deletes nothing, yet the default is still reset and the form
    // emptied.
    if (core::isKeyText(VFIDStr)) {
        // The maker condition in the query keeps the maker's row out of the delete even when
        // VFIDStr names it.
        Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM TFirma WHERE (NOT (%1)) AND (FID=?) AND (FAktKZ=-1)")
                                            .arg(makerPatterns()),
                                        {Value(core::keyNumber(VFIDStr))});
        if (RMoveFirst(rs)) {
            const Value komID = rs.field(QStringLiteral("KomID"));
            // Only the active entries go; inactive ones of the group stay.
            if (!komID.isNull())
                db.execute(QStringLiteral("DELETE FROM TKommunikation WHERE (KomID=?) AND (KomAktKZ=-1)"), {komID});
            rs.remove();
        }
    }
    TDefinitionSet* entry = nullptr;
    QString makerFid;
    Recordset maker = db.openRecordset(QStringLiteral("SELECT * FROM TFirma WHERE (%1) AND (FAktKZ=-1)").arg(makerPatterns()));
    // Only the first maker row read becomes the default; with none, the stored and in-memory
    // defaults stay as they were.
    if (RMoveFirst(maker)) {
        makerFid = maker.field(QStringLiteral("FID")).toText();
        entry = storeDefault(db, makerFid);
    }
    maker.close();
    transaction.commit();
    // The form empties only once the delete landed.
    Init_Form004(edits);
    Init_TFirmaSet(VFirma);
    if (entry)
        rememberSetting(*entry, makerFid);
}

} // namespace administration
