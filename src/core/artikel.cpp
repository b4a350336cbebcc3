/*
 * Reads one active catalogue article into the shared record VArtikel, found either by its key or
 * by its number. Each public reader first resets the record and finds the article row with its own
 * query, then hands the row to readArticle. readArticle fills in the article's own columns. Unless
 * only short information is asked for, it also fills the names behind the foreign keys, the weight
 * and the unit. Last it reads the customer-article row. The overloads without a connection pass on
 * the program's connection. Each validity date is stored with two text forms, and those texts are
 * kept in a per-thread cache keyed by day and date format.
 */
#include "core/artikel.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "platform/locale.h"

#include <QHash>

#include <functional>
#include <optional>

using platform::Params;
using platform::Recordset;
using platform::Value;

namespace {

// A row that gives no start of validity uses this date, and kEndDate when it gives no end.
// Init_TArtikel gives a fresh record the same two bounds.
const QDateTime kZeroDate(QDate(1899, 12, 30), QTime(0, 0));
const QDateTime kEndDate(QDate(9999, 12, 31), QTime(0, 0));

// Every article read writes both validity dates in two text forms; the dates repeat (the zero
// and end dates above all), and formatting through the locale costs more than the row's read, so
// each date's texts are kept for the format they were made in.
void setValidity(const QDateTime& value, QDateTime& date, QString& ymd, QString& dmy)
{
    struct Texts {
        QString ymd, dmy;
    };
    // The cache is per thread, so each thread has its own and no locking is needed. It is keyed by
    // Julian day, so the time of day never changes which texts a date gets.
    thread_local QString madeIn;
    thread_local QHash<qint64, Texts> made;
    const QString format = platform::shortDateFormat();
    // A changed locale date format would make every kept text wrong, so the cache is emptied then.
    // It is also emptied once it holds more than 1024 days, which keeps its size bounded.
    if (format != madeIn || made.size() > 1024) {
        made.clear();
        madeIn = format;
    }
    const QDate day = value.date();
    auto it = made.constFind(day.toJulianDay());
    if (it == made.cend())
        it = made.insert(day.toJulianDay(), Texts{day.toString(QStringLiteral("yyyyMMdd")), day.toString(format).left(10)});
    // The stored date keeps its time of day; only the two texts are made from the day alone.
    date = value;
    ymd = it->ymd;
    dmy = it->dmy;
}

// A validity column: a date value, or a text in the local date form; anything else (Null
// included) counts as not given.
std::optional<QDateTime> validityOf(const Value& v)
{
    // A date value is converted from its serial day count.
    if (const auto* d = v.date())
        return platform::fromSerialDate(d->days);
    if (const auto* t = v.text()) {
        // A text that does not parse as a local date counts as not given; it is never tried as a
        // number.
        if (const auto serial = platform::parseSerialDate(*t))
            return platform::fromSerialDate(*serial);
        return std::nullopt;
    }
    // Any other value that reads as a number is taken as a serial day count.
    if (const auto n = v.toDouble())
        return platform::fromSerialDate(*n);
    return std::nullopt;
}

void readForeignKeys(core::Connection db, const Recordset& art, TArtikelSet& a)
{
    using core::fieldText;

    // The pattern for each group: the key and its text twin are read from the article row. Then
    // lookUpActive is given the key, the table, the key column and the active-flag column, and its
    // callback fills the names from the row it finds.
    core::fieldKey(art, QStringLiteral("SALTID"), a.VSALTID, a.VSALTIDStr);
    core::lookUpActive(db, a.VSALTID, "TSchutzartenListenTitel", "SALTID", "SALTAktKZ", [&](const Recordset& rs) {
        a.VSALTBez = fieldText(rs, QStringLiteral("SALTBez"), 50);
        // SALID comes from the protection-class title row, not from the article row.
        core::fieldKey(rs, QStringLiteral("SALID"), a.VSALID, a.VSALIDStr);
    });

    core::fieldKey(art, QStringLiteral("WatID"), a.VWatID, a.VWatIDStr);
    core::lookUpActive(db, a.VWatID, "TWattage", "WatID", "WatAktKZ", [&](const Recordset& rs) {
        a.VWatBez = fieldText(rs, QStringLiteral("WatBez"), 50);
        a.VWatLMP = fieldText(rs, QStringLiteral("WatLMP"), 10);
        a.VWatWatt = fieldText(rs, QStringLiteral("WatWatt"), 10);
    });

    core::fieldKey(art, QStringLiteral("VGID"), a.VVGID, a.VVGIDStr);
    core::lookUpActive(db, a.VVGID, "TVorschaltgeraet", "VGID", "VGAktKZ", [&](const Recordset& rs) {
        a.VVGArtNrBez = fieldText(rs, QStringLiteral("VGArtNrBez"), 30);
        a.VVGBez = fieldText(rs, QStringLiteral("VGBez"), 50);
        a.VVGAuspraegBez = core::fieldTextTrimmed(rs, QStringLiteral("VGAuspraegBez"), 30);
    });

    core::fieldKey(art, QStringLiteral("TypID"), a.VTypID, a.VTypIDStr);
    core::lookUpActive(db, a.VTypID, "TArtikelArten", "TypID", "TypAktKZ", [&](const Recordset& rs) {
        a.VTypNr = fieldText(rs, QStringLiteral("TypNr"), 30);
        a.VTypName1 = fieldText(rs, QStringLiteral("TypName1"), 50);
    });

    core::fieldKey(art, QStringLiteral("LSKKID"), a.VLSKKID, a.VLSKKIDStr);
    core::lookUpActive(db, a.VLSKKID, "TLeuchtenserieKombKopf", "LSKKID", "LSKKAktKZ", [&](const Recordset& rs) {
        a.VLSKKBez = fieldText(rs, QStringLiteral("LSKKBez"), 50);
        a.VLSKKKurzBez = fieldText(rs, QStringLiteral("LSKKKurzBez"), 20);
    });

    core::fieldKey(art, QStringLiteral("LMID"), a.VLMID, a.VLMIDStr);
    core::lookUpActive(db, a.VLMID, "TLeuchtmittel", "LMID", "LMAktKZ",
                       [&](const Recordset& rs) { a.VLMBez = fieldText(rs, QStringLiteral("LMBez"), 50); });

    core::fieldKey(art, QStringLiteral("FarbID"), a.VFarbID, a.VFarbIDStr);
    core::lookUpActive(db, a.VFarbID, "TFarben", "FarbID", "FarbAktKZ", [&](const Recordset& rs) {
        a.VFarbName1 = fieldText(rs, QStringLiteral("FarbName1"), 50);
        a.VFarbName2 = fieldText(rs, QStringLiteral("FarbName2"), 50);
    });

    core::fieldKey(art, QStringLiteral("BildID"), a.VBildID, a.VBildIDStr);
    core::lookUpActive(db, a.VBildID, "TBilder", "BildID", "BildAktKZ", [&](const Recordset& rs) {
        a.VBildBez = fieldText(rs, QStringLiteral("BildBez"), 50);
        a.VBildName = fieldText(rs, QStringLiteral("BildName"), 255);
        // BAID is read from the picture row, and the TBildart lookup below depends on it. The
        // picture lookup must therefore stay before the picture-kind lookup.
        core::fieldKey(rs, QStringLiteral("BAID"), a.VBAID, a.VBAIDStr);
    });
    core::lookUpActive(db, a.VBAID, "TBildart", "BAID", "BAAktKZ", [&](const Recordset& rs) {
        a.VBABez = fieldText(rs, QStringLiteral("BABez"), 50);
        a.VBAFileExt = fieldText(rs, QStringLiteral("BAFileExt"), 10);
        a.VBADataCode = fieldText(rs, QStringLiteral("BADataCode"), 50);
    });
}

// a.VArtID must already be set, since both queries match on it.
void readCustomerArticle(core::Connection db, TArtikelSet& a, int WAFID, int WAFVariantNr)
{
    Recordset rs;
    // A non-zero WAFID picks the customer-article row by its own key. With 0 the row is found
    // through the program-wide customer key text instead.
    if (WAFID != 0) {
        rs = core::openShown(db,
                             QStringLiteral("SELECT * FROM TArtikelFremd WHERE AFID = ? AND ArtID = ? "
                                            "AND AFVariantNr = ? AND AFAktKZ = -1 ORDER BY AFID"),
                             Params{Value(WAFID), Value(a.VArtID), Value(WAFVariantNr)});
    } else {
        // If that customer key text is not a key, there is no customer article to read, and the
        // customer fields keep their reset values.
        if (!core::isKeyText(KDIDStr_Halvex))
            return;
        rs = core::openShown(db,
                             QStringLiteral("SELECT * FROM TArtikelFremd WHERE KDID = ? AND ArtID = ? "
                                            "AND AFVariantNr = ? AND AFAktKZ = -1 ORDER BY AFID"),
                             Params{Value(KDIDStr_Halvex.trimmed().toLongLong()), Value(a.VArtID), Value(WAFVariantNr)});
    }
    // Only the first row, the one with the lowest AFID, is used. If no row is found, the customer
    // fields stay empty.
    if (!RMoveFirst(rs))
        return;
    using core::fieldText;
    core::fieldKey(rs, QStringLiteral("AFID"), a.VAFID, a.VAFIDStr);
    core::fieldKey(rs, QStringLiteral("AFVariantNr"), a.VAFVariantNr, a.VAFVariantNrStr);
    a.VAFNr = fieldText(rs, QStringLiteral("AFNr"), 50);
    a.VAFName1 = fieldText(rs, QStringLiteral("AFName1"), 70);
    a.VAFName2 = fieldText(rs, QStringLiteral("AFName2"), 70);
    a.VAFName3 = fieldText(rs, QStringLiteral("AFName3"), 70);
    a.VAFEANNr = fieldText(rs, QStringLiteral("AFEANNr"), 13);
}

// Steps 3 to 11 of both readers, on the article row found.
void readArticle(core::Connection db, const Recordset& art, int WAFID, int WAFVariantNr, bool Kurzinformation)
{
    using core::fieldText;
    // This is always the shared record, which both public readers have just reset before calling.
    TArtikelSet& a = VArtikel;

    // ArtID is read first because readCustomerArticle, at the end of this function, matches on it.
    core::fieldKey(art, QStringLiteral("ArtID"), a.VArtID, a.VArtIDStr);
    a.VArtNr = fieldText(art, QStringLiteral("ArtNr"), 30);
    a.VArtName1 = fieldText(art, QStringLiteral("ArtName1"), 70);
    a.VArtName2 = fieldText(art, QStringLiteral("ArtName2"), 70);
    a.VArtName3 = fieldText(art, QStringLiteral("ArtName3"), 70);

    // A short read skips every name lookup, the weight and the unit; those fields stay as
    // Init_TArtikel left them.
    if (!Kurzinformation)
        readForeignKeys(db, art, a);

    core::fieldKey(art, QStringLiteral("ArtLaenge"), a.VArtLaenge, a.VArtLaengeStr);
    core::fieldKey(art, QStringLiteral("ArtBreite"), a.VArtBreite, a.VArtBreiteStr);
    core::fieldKey(art, QStringLiteral("ArtHoehe"), a.VArtHoehe, a.VArtHoeheStr);

    if (!Kurzinformation) {
        a.VArtGew = art.field(QStringLiteral("ArtGew")).toDouble().value_or(0.0);
        // A weight of 0 gives an empty text, the same as the key twins. Any other weight is
        // formatted in the locale form and cut to 19 characters.
        a.VArtGewStr = a.VArtGew == 0 ? QString() : platform::formatNumber(a.VArtGew).left(19);
        core::fieldKey(art, QStringLiteral("ArtMngEhtID"), a.VArtMngEhtID, a.VArtMngEhtIDStr);
        core::lookUpActive(db, a.VArtMngEhtID, "TMNGEHT", "MNGEHTID", "MAktKZ",
                           [&](const Recordset& rs) { a.VMNGEHT = fieldText(rs, QStringLiteral("MNGEHT"), 30); });
    }

    a.VArtEANNr = fieldText(art, QStringLiteral("ArtEANNr"), 13);
    a.VArtStatus = fieldText(art, QStringLiteral("ArtStatus"), 2);

    // A missing or unreadable start counts as the earliest date and a missing end as the latest,
    // so the article has no bound on that side.
    setValidity(validityOf(art.field(QStringLiteral("ArtGueltigAb"))).value_or(kZeroDate), a.VArtGueltigAb,
                a.VArtGueltigAbStrYMD, a.VArtGueltigAbStrDMY);
    setValidity(validityOf(art.field(QStringLiteral("ArtGueltigBis"))).value_or(kEndDate), a.VArtGueltigBis,
                a.VArtGueltigBisStrYMD, a.VArtGueltigBisStrDMY);

    a.VArtAnzeigen = core::fieldYes(art, QStringLiteral("ArtAnzeigen"));
    a.VArtKBEE = core::fieldYes(art, QStringLiteral("ArtKBEE"));
    a.VArtAktKZ = core::fieldYes(art, QStringLiteral("ArtAktKZ"));

    readCustomerArticle(db, a, WAFID, WAFVariantNr);
}

} // namespace

void Init_TArtikel(TArtikelSet& WArtikel)
{
    // Assigning a fresh TArtikelSet empties every field, including the dates and their texts. The
    // validity bounds and their texts are therefore set again right after.
    WArtikel = TArtikelSet{};
    setValidity(kZeroDate, WArtikel.VArtGueltigAb, WArtikel.VArtGueltigAbStrYMD, WArtikel.VArtGueltigAbStrDMY);
    setValidity(kEndDate, WArtikel.VArtGueltigBis, WArtikel.VArtGueltigBisStrYMD, WArtikel.VArtGueltigBisStrDMY);
}

bool Lese_ArtikelByID(core::Connection db, int WArtikelID, int WAFID, int WAFVariantNr, bool Kurzinformation)
{
    // The reset comes before any check, so every false result leaves VArtikel in its initial
    // state.
    Init_TArtikel(VArtikel);
    // An id of 0 means no article, and no query is made.
    if (WArtikelID == 0)
        return false;
    Recordset rs = core::openShown(db, QStringLiteral("SELECT * FROM TArtikel WHERE ArtID = ? AND ArtAktKZ = -1"),
                                   Params{Value(WArtikelID)});
    if (!RMoveFirst(rs))
        return false;
    readArticle(db, rs, WAFID, WAFVariantNr, Kurzinformation);
    return true;
}

bool Lese_ArtikelByID(int WArtikelID, int WAFID, int WAFVariantNr, bool Kurzinformation)
{
    return Lese_ArtikelByID(core::programConnection(), WArtikelID, WAFID, WAFVariantNr, Kurzinformation);
}

bool Lese_ArtikelByNr(core::Connection db, const QString& WArtikelNr, int WAFID, int WAFVariantNr, bool Kurzinformation)
{
    Init_TArtikel(VArtikel);
    // Trailing blanks do not count, so a number made only of blanks finds nothing.
    const QString nr = core::trimRightBlanks(WArtikelNr);
    if (nr.isEmpty())
        return false;
    // Of several active rows with the number the lowest key is taken.
    Recordset rs =
        core::openShown(db, QStringLiteral("SELECT * FROM TArtikel WHERE ArtNr = ? AND ArtAktKZ = -1 ORDER BY ArtID"),
                        Params{Value(nr)});
    if (!RMoveFirst(rs))
        return false;
    readArticle(db, rs, WAFID, WAFVariantNr, Kurzinformation);
    return true;
}

bool Lese_ArtikelByNr(const QString& WArtikelNr, int WAFID, int WAFVariantNr, bool Kurzinformation)
{
    return Lese_ArtikelByNr(core::programConnection(), WArtikelNr, WAFID, WAFVariantNr, Kurzinformation);
}
