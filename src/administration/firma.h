#pragma once
// The own-company form without widgets: the company the setting "Default Firma" names, its
// telephone, fax and e-mail, the change check against the snapshot in VFirma, the save (which
// makes the company the default) and the delete (which resets the default to the maker's row).
// The maker's own company row is never shown, changed or deleted here.
#include "administration/address_edits.h"
#include "administration/kommunikation.h"
#include "administration/party_form.h"
#include "core/masks.h"
#include "platform/database.h"

#include <QString>

namespace administration {

struct CompanyEdits : AddressEdits {
    QString name1; // Edit2, FName1
    QString name2; // Edit3
    KomEntries kom; // Edit12 to Edit14
};

inline constexpr EditColumn<CompanyEdits> kCompanyNames[] = {
    {&CompanyEdits::name1, &core::address::Name1},
    {&CompanyEdits::name2, &core::address::Name2},
};
// The texts the form shows, by their columns.
using CompanyText = PartyText<CompanyEdits, TFirmaSet>;
inline constexpr auto kCompanyTexts = partyTexts(core::kCompanyColumns, core::kCompanyPrefix, kCompanyNames);

// Empty edits and no current company.
void Init_Form004(CompanyEdits& edits);

// The maker's row as the reading sees it: both texts present and holding the maker's name and
// town (case-sensitive substrings). The delete and the default's reset use the prefix patterns.
bool isMakerCompany(const platform::Value& name1, const platform::Value& ort);

enum class CompanyRead { Empty, Read, Maker, NotFound, Failed };
// VFIDStr := the in-memory "Default Firma" (empty when missing), then the company is read. The
// maker's row and an empty default give an empty form; a default that names no active company
// (or is no whole number) gives the " F E H L E R " box and an empty form.
CompanyRead Lese_Firma(platform::Database& db, CompanyEdits& edits, const KomArten& kinds);

// VFirma := the snapshot of the edits and the group key.
void takeSnapshot(const CompanyEdits& edits);
bool companyChanged(const CompanyEdits& edits);

using CompanySave = PartySave;
// Saves the company (adding a row when there is no current one), its entries, and makes it the
// default: the stored setting is written with the rest in one transaction and the in-memory
// value follows only after the commit. A missing setting records no default. A save that does
// not land (Failed or thrown) leaves VFIDStr and VFKomIDStr as they were.
CompanySave Speichere_Firma(platform::Database& db, const CompanyEdits& edits, const KomArten& kinds, TMaskSet* mask);

// Deletes the current company (never the maker's row) with its active communication rows,
// clears the edits and the snapshot, and resets the default to the maker's company. A delete
// that fails (thrown) leaves edits, snapshot and keys as they were.
void deleteCompany(platform::Database& db, CompanyEdits& edits);

inline const QString kCompanyNotFound =
    QStringLiteral("Der Datensatz für die Firma mit dieser Nummer wurde nicht gefunden!!!");
inline const QString kDefaultCompany = QStringLiteral("Default Firma");

} // namespace administration
