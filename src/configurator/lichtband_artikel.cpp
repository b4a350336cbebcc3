// The band's own article, the pictures of its options, the automatic blind unit and the unit
// counts.
#include "configurator/optionslisten.h"

#include "core/band_columns.h"
#include "core/bild.h"

using platform::Recordset;
using platform::Value;

namespace configurator {

using namespace lists;

namespace {

// The article block as one value, so that a lookup writes all of it or nothing.
struct ArticleBlock {
    int ArtID = 0;
    QString ArtNr;
    int ArtLaenge = 0, ArtBreite = 0, ArtHoehe = 0;
    QString ArtEANNr;
    std::optional<bool> ArtKBEE; // a Null keeps the band's flag
    bool ArtAktKZ = false;
    QString KDIDStr;
    int AFID = 0;
    int AFVariantNr = 0;
    QString AFNr, AFEANNr;
    QString SALTIDStr, SALTBez, SALIDStr;
};

int whole(const Recordset& rs, const char* column)
{
    return int(rs.field(QString::fromUtf8(column)).toInteger().value_or(0));
}

// A key column as its text; a Null reads as 0.
QString keyText(const Recordset& rs, const char* column)
{
    return QString::number(whole(rs, column));
}

// The article block of a row of the structure lookup (article, customer article, protection list).
ArticleBlock articleBlockOf(const Recordset& rs)
{
    ArticleBlock a;
    a.ArtID = whole(rs, "ArtID");
    a.ArtNr = text(rs, "ArtNr").left(core::bandTextCapacity(&TProjektLichtbandSet::VArtNr));
    a.ArtLaenge = whole(rs, "ArtLaenge");
    a.ArtBreite = whole(rs, "ArtBreite");
    a.ArtHoehe = whole(rs, "ArtHoehe");
    a.ArtEANNr = text(rs, "ArtEANNr").left(core::bandTextCapacity(&TProjektLichtbandSet::VArtEANNr));
    if (!isNull(rs, "ArtKBEE"))
        a.ArtKBEE = whole(rs, "ArtKBEE") == -1;
    a.ArtAktKZ = whole(rs, "ArtAktKZ") == -1;
    a.KDIDStr = keyText(rs, "KDID");
    a.AFID = whole(rs, "AFID");
    a.AFVariantNr = whole(rs, "AFVariantNr");
    a.AFNr = text(rs, "AFNr").left(core::bandTextCapacity(&TProjektLichtbandSet::VAFNr));
    a.AFEANNr = text(rs, "AFEANNr").left(core::bandTextCapacity(&TProjektLichtbandSet::VAFEANNr));
    a.SALTIDStr = keyText(rs, "SALTID");
    a.SALTBez = text(rs, "SALTBez").left(core::bandTextCapacity(&TProjektLichtbandSet::VSALTBez));
    a.SALIDStr = keyText(rs, "SALID");
    return a;
}

void writeArticle(TProjektLichtbandSet& b, const ArticleBlock& a)
{
    assign(b, b.VArtID, a.ArtID);
    b.VArtIDStr = QString::number(a.ArtID);
    assign(b, b.VArtNr, a.ArtNr);
    assign(b, b.VArtLaenge, a.ArtLaenge);
    assign(b, b.VArtBreite, a.ArtBreite);
    assign(b, b.VArtHoehe, a.ArtHoehe);
    assign(b, b.VArtEANNr, a.ArtEANNr);
    if (a.ArtKBEE)
        assign(b, b.VArtKBEE, *a.ArtKBEE);
    assign(b, b.VArtAktKZ, a.ArtAktKZ);
    assign(b, b.VKDIDStr, a.KDIDStr);
    assign(b, b.VAFID, a.AFID);
    b.VAFIDStr = QString::number(a.AFID);
    assign(b, b.VAFVariantNr, a.AFVariantNr);
    b.VAFVariantNrStr = QString::number(a.AFVariantNr);
    assign(b, b.VAFNr, a.AFNr);
    assign(b, b.VAFEANNr, a.AFEANNr);
    assign(b, b.VSALTIDStr, a.SALTIDStr);
    assign(b, b.VSALTBez, a.SALTBez);
    assign(b, b.VSALIDStr, a.SALIDStr);
}

// The article block with the customer key, the band marked when one of them was set.
void clearArticle(TProjektLichtbandSet& b)
{
    assign(b, b.VKDIDStr, QString());
    if (core::clearBandArticle(b))
        b.VModified = true;
}

} // namespace

void Konfigurator::recomputeQuantities()
{
    Set_PLBSLItem({.quantities = true});
    Update_Tabelle(false);
}

void Konfigurator::Ermittle_Lichtbanddaten(bool& WHandle)
{
    if (!ActPLB)
        return;
    TProjektLichtbandSet& b = *ActPLB;

    // The structure text under which the band's article is known; compared as it is stored.
    const QString structure = (b.VLBReiheStr + QLatin1Char('+') + core::trimBlanks(b.VRefStr) + QLatin1Char('+')
                               + core::trimBlanks(b.VIRefStr) + QLatin1Char('+') + core::trimBlanks(b.VRastStr))
                                  .left(core::bandTextCapacity(&TProjektLichtbandSet::VLBStr));
    if (assign(b, b.VLBStr, structure))
        WLBChanged = true;

    if (KDIDStr_Halvex.isEmpty() || b.VLBStr.isEmpty()) {
        clearArticle(b);
        return;
    }

    if (!WLBChanged) {
        if (WHandle) {
            Set_PLBSLItem({.quantities = true});
            WHandle = false;
        }
        Update_Tabelle(false);
        return;
    }

    const auto type = key(VMerkDaten.VLichtbandTypIDStr);
    const auto maker = key(KDIDStr_Halvex);
    const auto protection = key(b.VSAIDStr);
    const auto wattage = key(b.VWatIDStr);
    const auto ballast = key(b.VVGIDStr);
    std::optional<ArticleBlock> found;
    if (type && maker && protection && wattage && ballast) {
        try {
            Recordset rs = db_.openRecordset(
                QStringLiteral("SELECT a.*, b.ArtNr, b.SALTID, b.ArtLaenge, b.ArtBreite, b.ArtHoehe, b.ArtEANNr, b.ArtKBEE, "
                               "b.ArtAktKZ, f.SALTBez, f.SALID "
                               "FROM TArtikelFremd a, TArtikel b, TSchutzartenListen e, TSchutzartenListenTitel f "
                               "WHERE (a.ArtID = b.ArtID) AND (e.SALID = f.SALID) AND (b.SALTID = f.SALTID) "
                               "AND (b.TypID=?) AND (a.KDID=?) AND (a.AFName2=?) AND (e.SAID=?) AND (b.WatID=?) AND (b.VGID=?) "
                               "AND (a.AFAktKZ=-1) AND (b.ArtAktKZ=-1) AND (e.SALAktKZ=-1) AND (f.SALTAktKZ=-1)"),
                {*type, *maker, Value(b.VLBStr), *protection, *wattage, *ballast});
            if (!rs.eof())
                found = articleBlockOf(rs);
        } catch (const platform::DbError& e) {
            core::showDbError(e);
            return;
        }
    }

    if (!found) {
        // No article is no error: the band has none until its choices change; its lines stay.
        clearArticle(b);
        WLBChanged = false;
        return;
    }
    writeArticle(b, *found);
    Set_PLBSLItem({.rebuild = true});
    Update_Tabelle(false);
    WLBChanged = false;
}

void Konfigurator::Verarb_Bilder(const QString& WDaten, int WImage)
{
    if (WImage < 1 || WImage > 3)
        return;
    const QString option = Grossbuchstaben(core::trimRightBlanks(WDaten));
    QString name;
    if (option.isEmpty() || option == Grossbuchstaben(VMerkDaten.DKein)) {
        name = QStringLiteral("KEIN");
    } else {
        const QString blank = QStringLiteral(" ");
        QString first = Get_bis_Zeichen(option, blank, 1);
        const QString last = Get_ab_Zeichen_von_hinten(option, blank, 1);
        // A last word of letters only names a variant of the picture ("MATT WEISS" -> MATT_WEISS).
        if (!last.isEmpty() && Check_String(last, false, false, false, false, false, false))
            first += QLatin1Char('_') + last;
        name = core::trimRightBlanks(chain.ComboBox1.text) + blank + first;
    }
    chain.pictureNames[WImage - 1] = name;
    // A picture file that does not load leaves the image empty and the chain goes on. The user
    // is told once which file it is: the walk shows a picture again at every step.
    if (const auto failure = core::loadPicture(db_, name, QString(), chain.images[WImage - 1])) {
        if (toldPictures_.insert(failure->file).second)
            core::tellPictureFailure(*failure);
    }
}

bool Konfigurator::Ermittle_Blindeinheit_automatisch()
{
    OptionList& list = chain.BlindeinheitListBox;
    if (list.count() < 2 || !ActPLB)
        return false;
    const auto name = [&](int i) { return core::trimBlanks(displayPart(list.items[std::size_t(i)])); };
    const auto reflector = [&](int i) { return core::trimBlanks(keyPart(list.items[std::size_t(i)])); };

    if (list.selected() && isRealBlindUnit(list, list.itemIndex))
        return true;
    int found = -1;
    for (int i = 0; i < list.count() && found < 0; ++i) {
        if (name(i) == VMerkDaten.DDefaultBlindeinheit)
            found = i;
    }
    if (found < 0)
        found = firstRealBlindUnit(list);
    if (found < 0)
        return false;

    list.itemIndex = found;
    TProjektLichtbandSet& b = *ActPLB;
    const QString unit = firstWord(name(found));
    if (store(b, b.VBlindEhtStr, unit))
        WLBChanged = true;
    assign(b, b.VBlindEht_mit_Reflektor, reflector(found) == QStringLiteral("mit"));
    Handle_ListBox(QStringLiteral("Lichtbanddefinition"), true);
    Set_PLBSLItem({.rebuild = true, .lineType = QStringLiteral("Blindeinheiten"), .quantities = true});
    Update_Tabelle(false);
    return true;
}

bool Konfigurator::Aendere_Blindeinheiten(int WDaten)
{
    if (!ActPLB || core::trimRightBlanks(ActPLB->VBlindEhtStr).isEmpty() || !chain.BlindeinheitenEdit.enabled)
        return false;
    TProjektLichtbandSet& b = *ActPLB;
    assign(b, b.VBlindeinheiten, std::max(WDaten, 0));
    chain.BlindeinheitenEdit.text = QString::number(b.VBlindeinheiten);
    return true;
}

bool Konfigurator::Aendere_Einheiten(int piDaten)
{
    if (!ActPLB || !chain.AnzEinheitenEdit.enabled)
        return false;
    TProjektLichtbandSet& b = *ActPLB;
    // With a maximum length the blind units fill the rail, so a band of another series may hold none.
    const bool prux = isPruxSeries(VMerkDaten.VLeuchtenserieBez);
    const int least = (prux || b.VMaxLBLaenge <= 0) ? leastUnits(prux) : 0;
    assign(b, b.VEinheiten, std::max(piDaten, least));
    chain.AnzEinheitenEdit.text = QString::number(b.VEinheiten);
    return true;
}

} // namespace configurator
