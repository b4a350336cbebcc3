#include "administration/information.h"

#include "administration/projekt_liste.h"
#include "core/base/definitionen.h"
#include "core/party_columns.h"

using platform::Recordset;

namespace administration {

InformationTexts Lese_Daten(platform::Database& db)
{
    InformationTexts out;
    Recordset rs =
        openShown(db, QStringLiteral("SELECT a.*, b.KomArt FROM TKommunikation a, TKommunikationsarten b, TFirma c "
                                     "WHERE (a.KomNrArt=b.KomArtID) AND (a.KomID=c.KomID) "
                                     "AND (b.KomArt IN ('Telefon', 'Fax', 'e-Mail', 'Internet')) "
                                     "AND %1 "
                                     "AND (a.KomAktKZ=-1) AND (b.KomArtAktKZ=-1) AND (c.FAktKZ=-1) ORDER BY b.KomArt")
                          .arg(core::makerRowCondition(QStringLiteral("c.") + QLatin1String(core::kCompanyPrefix))));
    // A query that did not open leaves all four numbers missing.
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        // Compared in lower case, so the letter case of the stored kind does not matter.
        const QString kind = rs.field(QStringLiteral("KomArt")).toText().toLower();
        const QString number = rs.field(QStringLiteral("KomNr")).toText();
        // Of several rows of a kind the last one read stays.
        if (kind == u"telefon")
            out.telefon = number;
        else if (kind == u"fax")
            out.fax = number;
        else if (kind == u"e-mail")
            out.email = number;
        else if (kind == u"internet")
            out.internet = number;
    }
    TDefinitionSet copyright;
    // A setting that exists but is empty still gives an empty text, not a missing value.
    if (Get_DefinitionSetWertByBez(QStringLiteral("Copyright"), copyright))
        out.copyright = copyright.WDWert;
    return out;
}

} // namespace administration
