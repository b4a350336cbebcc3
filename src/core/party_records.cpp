/*
 * Loads the default company into VFirma and the current project's customer into VKunde. Each
 * reader resets its record first, so a missing row leaves the record initialised. The address
 * block is copied through the column tables of party_columns.h. The party's recordset is then
 * closed, and a second query reads the communication group and fills in telephone, fax and e-mail.
 * The overloads without a connection use the program connection.
 */
#include "core/party_records.h"

#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/party_columns.h"
#include "core/projekt_records.h"

#include <cstddef>

using platform::Recordset;
using platform::Value;

namespace {

struct CommunicationNumbers {
    QString telefon, fax, eMail;
};

// The group's telephone, fax and e-mail entries; of several of one kind the one with the
// highest sequence number wins. "Internet" and other kinds are never read.
CommunicationNumbers readCommunication(core::Connection db, int komID)
{
    CommunicationNumbers out;
    Recordset rs = core::openShown(db,
                                   QStringLiteral("SELECT a.*, b.KomArt FROM TKommunikation a, TKommunikationsarten b "
                                                  "WHERE (a.KomNrArt=b.KomArtID) AND (a.KomID=?) AND (a.KomAktKZ=-1) "
                                                  "AND (b.KomArtAktKZ=-1) AND (b.KomArt IN ('Telefon', 'Fax', 'e-Mail')) "
                                                  "ORDER BY a.KomLfdnr"),
                                   {Value(komID)});
    if (!RMoveFirst(rs))
        return out;
    // Rows arrive in ascending KomLfdnr and each one overwrites its kind, so the highest one
    // stays. The kind is compared without regard to case.
    for (; !rs.eof(); rs.moveNext()) {
        const QString art = GetFieldData(rs, QStringLiteral("KomArt"));
        const QString nr = core::fieldText(rs, QStringLiteral("KomNr"), 255);
        if (art.compare(QLatin1String("Telefon"), Qt::CaseInsensitive) == 0)
            out.telefon = nr;
        else if (art.compare(QLatin1String("Fax"), Qt::CaseInsensitive) == 0)
            out.fax = nr;
        else if (art.compare(QLatin1String("e-Mail"), Qt::CaseInsensitive) == 0)
            out.eMail = nr;
    }
    return out;
}

// The address block company and customer share, each column cut to its capacity.
template <typename Record, std::size_t N>
void readAddress(const Recordset& rs, Record& record, const core::PartyColumn<Record> (&columns)[N], const char* prefix)
{
    // The static_asserts in party_columns.h guarantee that every lookup here finds a column with a
    // field, so the member pointer is never null.
    for (const core::AddressColumn* part : core::kAddressBlock) {
        const core::PartyColumn<Record>& c = core::addressColumn(columns, prefix, *part);
        record.*c.field = core::fieldText(rs, QLatin1String(c.name), part->capacity);
    }
}

// The communication group (Null gives 0) and its telephone, fax and e-mail.
template <typename Record> void readCommunicationInto(core::Connection db, Record& record, Recordset& rs)
{
    record.VKomID = core::fieldInt(rs, QStringLiteral("KomID"));
    record.VKomIDStr = QString::number(record.VKomID);
    // The party's recordset is closed before the second query, so every field of the party must be
    // read before this call; both readers call it last.
    rs.close();
    const CommunicationNumbers numbers = readCommunication(db, record.VKomID);
    record.VTelefon = numbers.telefon;
    record.VFax = numbers.fax;
    record.VeMail = numbers.eMail;
}

// "Default Firma" as stored; a value that is not a whole number names no company.
int defaultFirmaID(core::Connection db)
{
    Recordset rs = core::openShown(db,
                                   QStringLiteral("SELECT a.DWert FROM TDefinition a, TDefinitionsArt b "
                                                  "WHERE (a.DTitel=b.DAID) AND (b.DATitel=?) AND (b.DAAktKZ=-1) "
                                                  "AND (a.DTitelLfdNr=1) AND (a.DAktKZ=-1)"),
                                   {Value(QStringLiteral("Default Firma"))});
    if (!RMoveFirst(rs))
        return 0;
    bool ok = false;
    // Blanks are trimmed first: " 3 " gives 3, while "3a" or an empty value gives 0.
    const int id = core::trimBlanks(GetFieldData(rs, QStringLiteral("DWert"))).toInt(&ok);
    return ok ? id : 0;
}

} // namespace

void Read_Firma(core::Connection db)
{
    Init_TFirmaSet(VFirma);
    const int fid = defaultFirmaID(db);
    // Without a valid default, the query looks for FID 0.
    Recordset rs = core::openShown(db, QStringLiteral("SELECT * FROM TFirma WHERE (FID=?) AND (FAktKZ=-1)"), {Value(fid)});
    if (!RMoveFirst(rs))
        return;
    readAddress(rs, VFirma, core::kCompanyColumns, core::kCompanyPrefix);
    readCommunicationInto(db, VFirma, rs);
}

void Read_Firma()
{
    Read_Firma(core::programConnection());
}

void Read_Kunde(core::Connection db)
{
    Init_TKundeSet(VKunde);
    const QString kdid = core::trimRightBlanks(VProjekt.VKDIDStr);
    // An empty, "0" or non-key customer number means no customer: VKunde stays initialised and no
    // query runs.
    if (kdid.isEmpty() || kdid == QLatin1String("0") || !core::isKeyText(kdid))
        return;
    Recordset rs = core::openShown(db, QStringLiteral("SELECT * FROM TKunden WHERE (KDID=?) AND (KDAktKZ=-1)"),
                                   {Value(kdid.toLongLong())});
    if (!RMoveFirst(rs))
        return;
    // KDTyp and KDNr (cut to 30 characters) are read here and KDBem uncut; the address block comes
    // from the shared column table.
    VKunde.VKDTyp = core::fieldInt(rs, QStringLiteral("KDTyp"));
    VKunde.VKDTypStr = QString::number(VKunde.VKDTyp);
    TKundeSet& k = VKunde;
    k.VKDNr = core::fieldText(rs, QStringLiteral("KDNr"), 30);
    readAddress(rs, k, core::kCustomerColumns, core::kCustomerPrefix);
    k.VKDBem = core::fieldText(rs, QStringLiteral("KDBem"));
    readCommunicationInto(db, k, rs);
}

void Read_Kunde()
{
    Read_Kunde(core::programConnection());
}
