// Purchase prices: the 'EK' rows of TPreis, with article, customer, currency and price list
// found in the target by their natural keys.
#include "transfer/steps.h"
#include "transfer/transfer.h"

namespace transfer {

// Copies purchase prices missing from the target. Prices the target already has are never updated,
// and a price whose keys cannot all be found is skipped.
bool Transfer::Uebertrage_EKPreise()
{
    // The inner join on TPreisArt keeps only 'EK' prices. The left joins keep prices whose
    // article, customer, currency or price list is missing, and the checks below skip them.
    Query src = DBQuelle.query(QStringLiteral(
        "SELECT a.*, c.*, d.KDTypBez, e.ArtNr, f.PWWaehrungBez, g.PLBez, g.PLJahr, g.PLLfdNr, h.Benutzer as ErfBenutzer, "
        "i.Benutzer as AendBenutzer FROM ((((((TPreis a Inner Join TPreisArt b ON a.PAID=b.PAID) left join (TKunden c left "
        "join TKundenTypen d ON c.KDTyp=d.KDTypID) ON a.KDID=c.KDID) left join TArtikel e ON a.ArtID=e.ArtID) left join "
        "TPreisWaehrung f ON a.PWID=f.PWID) left join TPreislisten g ON a.PLID=g.PLID) left join TBenutzer h ON "
        "a.PRSErfUser=h.BenutzerNr) left join TBenutzer i ON a.PRSAendUser=i.BenutzerNr WHERE b.PABez='EK' ORDER BY a.PRSID"));
    bool result = true;
    auto table = openStep(src, QStringLiteral("TPreis"), result);
    if (!table)
        return result;
    static const QStringList columns =
        names({"ArtID", "KDID", "PAID", "PRSWert", "PWID", "PRSDatum", "PLID", "PRSGueltigAb", "PRSGueltigBis"})
        + stampColumns(QStringLiteral("PRS"));
    do {
        // The first key that cannot be found skips the price.
        const Stored artNr = src[QStringLiteral("ArtNr")];
        if (!artNr.usable())
            continue;
        const Stored article =
            cachedLookup(QStringLiteral("SELECT a.ArtID FROM TArtikel a WHERE a.ArtNr = ? ORDER BY a.ArtID LIMIT 1"),
                         {artNr.decoded()});
        if (article.isNull())
            continue;

        // A price with no customer key columns gives an empty criterion. Its customerKey then
        // stays Null, so it is skipped.
        const Criterion who = partyCriterion(src, customerKeyColumns(), QStringLiteral("c."), QStringLiteral("a."));
        Stored customerKey;
        if (!who.empty()) {
            customerKey = lookup(QStringLiteral("SELECT a.KDID FROM TKunden a, TKundenTypen b WHERE (a.KDTyp=b.KDTypID) and ")
                                     + who.sql() + QStringLiteral(" ORDER BY a.KDID LIMIT 1"),
                                 who.params());
        }
        if (customerKey.isNull())
            continue;

        const Stored currencyName = src[QStringLiteral("PWWaehrungBez")];
        if (!currencyName.usable())
            continue;
        const Stored currency =
            cachedLookup(QStringLiteral("SELECT a.PWID FROM TPreisWaehrung a WHERE a.PWWaehrungBez = ? ORDER BY a.PWID LIMIT 1"),
                         {currencyName.decoded()});
        if (currency.isNull())
            continue;

        // -1 stands for no price list. It is written as the PLID, and it keeps PLID out of the
        // match.
        Stored priceList(-1);
        const Stored plName = src[QStringLiteral("PLBez")];
        const Stored plYear = src[QStringLiteral("PLJahr")];
        const Stored plNumber = src[QStringLiteral("PLLfdNr")];
        // All three parts are needed before a lookup is made. A price list that is named but not
        // found in the target skips the price. A non-numeric year or number is looked up as 0.
        if (plName.usable() && !plYear.isNull() && !plNumber.isNull()) {
            priceList =
                cachedLookup(QStringLiteral("SELECT a.PLID FROM TPreislisten a WHERE (a.PLBez = ?) and (a.PLJahr = ?) "
                                            "and (a.PLLfdNr = ?) ORDER BY a.PLID LIMIT 1"),
                             {plName.decoded(), Stored(plYear.number().value_or(0)), Stored(plNumber.number().value_or(0))});
            if (priceList.isNull())
                continue;
        }

        // The 'EK' type is looked up on each row, but through the cache.
        const Stored priceType =
            cachedLookup(QStringLiteral("SELECT a.PAID FROM TPreisArt a WHERE a.PABez = 'EK' ORDER BY a.PAID LIMIT 1"), {});
        if (priceType.isNull())
            continue;

        Criterion match;
        match.number(QStringLiteral("ArtID"), article)
            .number(QStringLiteral("KDID"), customerKey)
            .number(QStringLiteral("PAID"), priceType)
            .number(QStringLiteral("PWID"), currency);
        // Without a price list, any target price with the same article, customer, type and
        // currency blocks the insert, whatever its PLID.
        if (priceList.integer() != -1)
            match.number(QStringLiteral("PLID"), priceList);
        if (table->find(match))
            continue;
        // The value, date and validity dates are copied as stored, in the order of columns.
        StoredList v = {article,
                        customerKey,
                        priceType,
                        src[QStringLiteral("a.PRSWert")],
                        currency,
                        src[QStringLiteral("a.PRSDatum")],
                        priceList,
                        src[QStringLiteral("a.PRSGueltigAb")],
                        src[QStringLiteral("a.PRSGueltigBis")]};
        appendStamps(v, src, QStringLiteral("PRS"));
        table->insert(columns, v);
    } while (src.next());
    return true;
}

} // namespace transfer
