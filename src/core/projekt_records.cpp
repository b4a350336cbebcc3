#include "core/projekt_records.h"

#include "core/base/database.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"

#include <array>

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

// The address block company and customer share: the columns after their prefix ("F", "KD").
void readAddress(const Recordset& rs, const QString& prefix, const std::array<QString*, 10>& fields)
{
    static const std::array<std::pair<const char*, int>, 10> columns = {{{"Name1", 60},
                                                                         {"Name2", 60},
                                                                         {"Name3", 60},
                                                                         {"Name4", 60},
                                                                         {"Strasse", 60},
                                                                         {"PLZ", 20},
                                                                         {"Postfach", 60},
                                                                         {"PFPLZ", 20},
                                                                         {"Land", 30},
                                                                         {"Ort", 60}}};
    for (std::size_t i = 0; i < columns.size(); ++i)
        *fields[i] = core::fieldText(rs, prefix + QLatin1String(columns[i].first), columns[i].second);
}

// The communication group (Null gives 0) and its telephone, fax and e-mail.
template <typename Record> void readCommunicationInto(core::Connection db, Record& record, Recordset& rs)
{
    record.VKomID = core::fieldInt(rs, QStringLiteral("KomID"));
    record.VKomIDStr = QString::number(record.VKomID);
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
    const int id = core::trimBlanks(GetFieldData(rs, QStringLiteral("DWert"))).toInt(&ok);
    return ok ? id : 0;
}

} // namespace

void Init_TProjekt(TProjektSet& WProjekt)
{
    WProjekt = TProjektSet{};
}
void Init_TKundeSet(TKundeSet& WDaten)
{
    WDaten = TKundeSet{};
}
void Init_TFirmaSet(TFirmaSet& WDaten)
{
    WDaten = TFirmaSet{};
}
void Init_TVorgabeSet(TVorgabeSet& WDaten)
{
    WDaten = TVorgabeSet{};
}
void Init_TSeite(TSeiteSet& WDaten)
{
    WDaten = TSeiteSet{};
}

void Read_Firma(core::Connection db)
{
    Init_TFirmaSet(VFirma);
    const int fid = defaultFirmaID(db);
    Recordset rs = core::openShown(db, QStringLiteral("SELECT * FROM TFirma WHERE (FID=?) AND (FAktKZ=-1)"), {Value(fid)});
    if (!RMoveFirst(rs))
        return;
    TFirmaSet& f = VFirma;
    readAddress(rs, QStringLiteral("F"),
                {&f.VFName1, &f.VFName2, &f.VFName3, &f.VFName4, &f.VFStrasse, &f.VFPLZ, &f.VFPostfach, &f.VFPFPLZ,
                 &f.VFLand, &f.VFOrt});
    readCommunicationInto(db, f, rs);
}

void Read_Firma()
{
    Read_Firma(core::programConnection());
}

void Read_Kunde(core::Connection db)
{
    Init_TKundeSet(VKunde);
    const QString kdid = core::trimRightBlanks(VProjekt.VKDIDStr);
    if (kdid.isEmpty() || kdid == QLatin1String("0") || !core::isKeyText(kdid))
        return;
    Recordset rs = core::openShown(db, QStringLiteral("SELECT * FROM TKunden WHERE (KDID=?) AND (KDAktKZ=-1)"),
                                   {Value(kdid.toLongLong())});
    if (!RMoveFirst(rs))
        return;
    VKunde.VKDTyp = core::fieldInt(rs, QStringLiteral("KDTyp"));
    VKunde.VKDTypStr = QString::number(VKunde.VKDTyp);
    TKundeSet& k = VKunde;
    k.VKDNr = core::fieldText(rs, QStringLiteral("KDNr"), 30);
    readAddress(rs, QStringLiteral("KD"),
                {&k.VKDName1, &k.VKDName2, &k.VKDName3, &k.VKDName4, &k.VKDStrasse, &k.VKDPLZ, &k.VKDPostfach, &k.VKDPFPLZ,
                 &k.VKDLand, &k.VKDOrt});
    k.VKDBem = core::fieldText(rs, QStringLiteral("KDBem"));
    readCommunicationInto(db, k, rs);
}

void Read_Kunde()
{
    Read_Kunde(core::programConnection());
}
