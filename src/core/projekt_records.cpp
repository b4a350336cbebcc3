#include "core/projekt_records.h"

#include "core/unit098_global.h"
#include "core/unit098_projekt.h"

using platform::Recordset;
using platform::Value;

namespace {

QString text(const Recordset& rs, const QString& column, int capacity = -1)
{
    const QString value = GetFieldData(rs, column);
    return capacity < 0 ? value : value.left(capacity);
}

int number(const Recordset& rs, const QString& column)
{
    const auto v = rs.field(column).toInteger();
    return v ? int(*v) : 0;
}

struct CommunicationNumbers {
    QString telefon, fax, eMail;
};

// The group's telephone, fax and e-mail entries; of several of one kind the one with the
// highest sequence number wins. "Internet" and other kinds are never read.
CommunicationNumbers readCommunication(int komID)
{
    CommunicationNumbers out;
    Recordset rs = core::openShown(
        QStringLiteral("SELECT a.*, b.KomArt FROM TKommunikation a, TKommunikationsarten b "
                       "WHERE (a.KomNrArt=b.KomArtID) AND (a.KomID=?) AND (a.KomAktKZ=-1) "
                       "AND (b.KomArtAktKZ=-1) AND (b.KomArt IN ('Telefon', 'Fax', 'e-Mail')) "
                       "ORDER BY a.KomLfdnr"),
        {Value(komID)});
    if (!RMoveFirst(rs))
        return out;
    for (; !rs.eof(); rs.moveNext()) {
        const QString art = GetFieldData(rs, QStringLiteral("KomArt"));
        const QString nr = text(rs, QStringLiteral("KomNr"), 255);
        if (art.compare(QLatin1String("Telefon"), Qt::CaseInsensitive) == 0)
            out.telefon = nr;
        else if (art.compare(QLatin1String("Fax"), Qt::CaseInsensitive) == 0)
            out.fax = nr;
        else if (art.compare(QLatin1String("e-Mail"), Qt::CaseInsensitive) == 0)
            out.eMail = nr;
    }
    return out;
}

template <typename Record>
void readCommunicationInto(Record& record)
{
    const CommunicationNumbers numbers = readCommunication(record.VKomID);
    record.VTelefon = numbers.telefon;
    record.VFax = numbers.fax;
    record.VeMail = numbers.eMail;
}

// "Default Firma" as stored; a value that is not a whole number names no company.
int defaultFirmaID()
{
    Recordset rs = core::openShown(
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

void Init_TProjekt(TProjektSet& WProjekt) { WProjekt = TProjektSet{}; }
void Init_TKundeSet(TKundeSet& WDaten) { WDaten = TKundeSet{}; }
void Init_TFirmaSet(TFirmaSet& WDaten) { WDaten = TFirmaSet{}; }
void Init_TVorgabeSet(TVorgabeSet& WDaten) { WDaten = TVorgabeSet{}; }
void Init_TSeite(TSeiteSet& WDaten) { WDaten = TSeiteSet{}; }

void Read_Firma()
{
    Init_TFirmaSet(VFirma);
    const int fid = defaultFirmaID();
    Recordset rs = core::openShown(QStringLiteral("SELECT * FROM TFirma WHERE (FID=?) AND (FAktKZ=-1)"),
                                   {Value(fid)});
    if (!RMoveFirst(rs))
        return;
    VFirma.VFName1 = text(rs, QStringLiteral("FName1"), 60);
    VFirma.VFName2 = text(rs, QStringLiteral("FName2"), 60);
    VFirma.VFName3 = text(rs, QStringLiteral("FName3"), 60);
    VFirma.VFName4 = text(rs, QStringLiteral("FName4"), 60);
    VFirma.VFStrasse = text(rs, QStringLiteral("FStrasse"), 60);
    VFirma.VFPLZ = text(rs, QStringLiteral("FPLZ"), 20);
    VFirma.VFPostfach = text(rs, QStringLiteral("FPostfach"), 60);
    VFirma.VFPFPLZ = text(rs, QStringLiteral("FPFPLZ"), 20);
    VFirma.VFLand = text(rs, QStringLiteral("FLand"), 30);
    VFirma.VFOrt = text(rs, QStringLiteral("FOrt"), 60);
    VFirma.VKomID = number(rs, QStringLiteral("KomID"));
    VFirma.VKomIDStr = QString::number(VFirma.VKomID);
    rs.close();
    readCommunicationInto(VFirma);
}

void Read_Kunde()
{
    Init_TKundeSet(VKunde);
    const QString kdid = core::trimRightBlanks(VProjekt.VKDIDStr);
    if (kdid.isEmpty() || kdid == QLatin1String("0") || !core::isKeyText(kdid))
        return;
    Recordset rs = core::openShown(QStringLiteral("SELECT * FROM TKunden WHERE (KDID=?) AND (KDAktKZ=-1)"),
                                   {Value(kdid.toLongLong())});
    if (!RMoveFirst(rs))
        return;
    VKunde.VKDTyp = number(rs, QStringLiteral("KDTyp"));
    VKunde.VKDTypStr = QString::number(VKunde.VKDTyp);
    VKunde.VKDNr = text(rs, QStringLiteral("KDNr"), 30);
    VKunde.VKDName1 = text(rs, QStringLiteral("KDName1"), 60);
    VKunde.VKDName2 = text(rs, QStringLiteral("KDName2"), 60);
    VKunde.VKDName3 = text(rs, QStringLiteral("KDName3"), 60);
    VKunde.VKDName4 = text(rs, QStringLiteral("KDName4"), 60);
    VKunde.VKDStrasse = text(rs, QStringLiteral("KDStrasse"), 60);
    VKunde.VKDPLZ = text(rs, QStringLiteral("KDPLZ"), 20);
    VKunde.VKDPostfach = text(rs, QStringLiteral("KDPostfach"), 60);
    VKunde.VKDPFPLZ = text(rs, QStringLiteral("KDPFPLZ"), 20);
    VKunde.VKDLand = text(rs, QStringLiteral("KDLand"), 30);
    VKunde.VKDOrt = text(rs, QStringLiteral("KDOrt"), 60);
    VKunde.VKDBem = text(rs, QStringLiteral("KDBem"));
    VKunde.VKomID = number(rs, QStringLiteral("KomID"));
    VKunde.VKomIDStr = QString::number(VKunde.VKomID);
    rs.close();
    readCommunicationInto(VKunde);
}
