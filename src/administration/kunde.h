#pragma once
// The customer form without widgets: its edits as values, reading the customer of the open
// project, the change check against the snapshot in VKunde, the save (customer row, link to
// the project, communication entries, all in one transaction) and the delete.
#include "administration/address_edits.h"
#include "administration/kommunikation.h"
#include "administration/party_form.h"
#include "core/masks.h"
#include "platform/database.h"

#include <QString>

namespace administration {

struct CustomerEdits : AddressEdits {
    QString name1; // Edit2, KDName1
    QString name2; // Edit3
    QString name3; // Edit4
    KomEntries kom; // Edit12 to Edit14
};

inline constexpr EditColumn<CustomerEdits> kCustomerNames[] = {
    {&CustomerEdits::name1, &core::address::Name1},
    {&CustomerEdits::name2, &core::address::Name2},
    {&CustomerEdits::name3, &core::address::Name3},
};
// The texts the form shows, by their columns.
using CustomerText = PartyText<CustomerEdits, TKundeSet>;
inline constexpr auto kCustomerTexts = partyTexts(core::kCustomerColumns, core::kCustomerPrefix, kCustomerNames);

// Empty edits and no customer key (a new customer).
void Init_Form005(CustomerEdits& edits);

// The maker's own customer, under which the prices are stored: never edited, deleted or
// deactivated by the administration.
bool isMakerCustomer(qint64 kdid);

enum class CustomerRead { New, Read, NotFound, Failed };
// The customer of VKDIDStr (empty or "0": a new customer). A customer that is not found (also
// an inactive one, a key that is no whole number, or the maker's own customer, which is never
// edited here) clears the form and is reported. Then VKunde := the snapshot of the edits.
CustomerRead Lese_Kunde(platform::Database& db, CustomerEdits& edits, const KomArten& kinds);

// VKunde := the snapshot of the edits and the group key.
void takeSnapshot(const CustomerEdits& edits);
bool customerChanged(const CustomerEdits& edits);

using CustomerSave = PartySave;
// Saves the customer; a new one receives the type "Projektkunden". The columns the form does not
// show (KDNr, KDName4, KDBem, KDTyp) of an existing customer stay as they are. Failed: a table
// could not be opened (its code was shown) and nothing was written. A save that does not land
// (Failed or thrown) leaves VKDIDStr, VKDKomIDStr and the open project's customer as they were.
CustomerSave Speichere_Kunde(platform::Database& db, const CustomerEdits& edits, const KomArten& kinds, TMaskSet* mask);

// Deletes the customer with its whole communication group and unlinks the open project when it
// is still linked; clears the edits once that landed (a failed delete, thrown, leaves them and
// the keys as they were). The maker's own customer is never deleted.
void deleteCustomer(platform::Database& db, CustomerEdits& edits);

inline const QString kCustomerNotFound =
    QStringLiteral("Der Datensatz für den Kunden mit dieser Nummer wurde nicht gefunden!!!");
inline const QString kDeleteQuestion = QStringLiteral("Soll der Inhalt wirklich gelöscht werden?");

} // namespace administration
