// Definition values: the only step that also changes rows the target has.
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "transfer/steps.h"
#include "transfer/transfer.h"

namespace transfer {

namespace {

// Titles whose definition rows this step neither inserts nor updates. The caller passes the title
// already trimmed and run through Grossbuchstaben, because contains compares the whole string
// exactly.
bool isProtectedTitle(const QString& upper)
{
    static const QStringList titles = {QStringLiteral("VERSION"),
                                       QStringLiteral("MWST"),
                                       QStringLiteral("COPYRIGHT"),
                                       QStringLiteral("MAXIMAL MÖGLICHE PREISART"),
                                       QStringLiteral("PREISLISTE GÜLTIG AB"),
                                       QStringLiteral("LOGO FÜR DRUCKAUSGABEN")};
    return titles.contains(upper);
}

} // namespace

// "Default Firma" names a company by its key. The key of the source's company means nothing
// in the target, so the company is found again by its key columns; Null when it cannot be.
Stored Transfer::mapCompany(const Stored& sourceValue)
{
    // A Null value, or a key text that parseKeyText cannot read, gives Null without querying
    // either database.
    if (sourceValue.isNull())
        return Stored();
    const auto fid = parseKeyText(sourceValue.text());
    if (!fid)
        return Stored();
    Query src = DBQuelle.query(QStringLiteral("SELECT a.* FROM TFirma a WHERE a.FID = ?"));
    src.run({Stored(*fid)});
    Stored key;
    // The target's FID is found from the source company's key columns. If no source company has
    // that FID, the key stays Null.
    if (src.next())
        key = lookup(QStringLiteral("a.FID"), QStringLiteral("TFirma a"),
                     partyCriterion(src, companyKeyColumns(), QStringLiteral("a."), QStringLiteral("a.")),
                     QStringLiteral("a.FID"));
    src.finish();
    return key;
}

// Source rows are read in title-name, sequence and DID order. Missing rows are inserted, and
// existing ones are updated in place. It returns openStep's result when no table comes back,
// otherwise true.
bool Transfer::Uebertrage_Definitionen()
{
    Query src = DBQuelle.query(QStringLiteral(
        "SELECT a.*, b.DATitel, h.Benutzer as ErfBenutzer, i.Benutzer as AendBenutzer FROM ((TDefinition a left join "
        "TDefinitionsArt b ON a.DTitel=b.DAID) left join TBenutzer h ON a.DErfUser=h.BenutzerNr) left join TBenutzer i ON "
        "a.DAendUser=i.BenutzerNr ORDER BY b.DATitel, a.DTitelLfdNr, a.DID"));
    bool result = true;
    auto table = openStep(src, QStringLiteral("TDefinition"), result);
    if (!table)
        return result;
    static const QStringList columns = names({"DTitel", "DTitelLfdNr", "DWert"}) + stampColumns(QStringLiteral("D"));
    static const QStringList stamped = {QStringLiteral("DWert"), QStringLiteral("DAendDatum"), QStringLiteral("DAendZeit"),
                                        QStringLiteral("DAendUser")};
    // The do-while handles the current row before it advances.
    do {
        const Stored title = src[QStringLiteral("DATitel")];
        // A definition whose title key has no TDefinitionsArt row comes back from the left join
        // with a Null title name and is skipped.
        if (title.isNull())
            continue;
        const QString upper = Grossbuchstaben(core::trimBlanks(title.text()));
        const bool defaultCompany = upper == QLatin1String("DEFAULT FIRMA");
        Stored company;
        // The company is mapped to its target key text before the protected-title test.
        if (defaultCompany)
            company = keyTextOf(mapCompany(src[QStringLiteral("a.DWert")]));
        if (isProtectedTitle(upper))
            continue;
        // The title is matched by name in the target, taking the lowest DAID. A name missing there
        // skips the row.
        const Stored titleKey =
            lookup(QStringLiteral("SELECT a.DAID FROM TDefinitionsArt a WHERE a.DATitel = ? ORDER BY a.DAID LIMIT 1"),
                   {title.decoded()});
        if (titleKey.isNull())
            continue;
        Criterion match;
        match.number(QStringLiteral("DTitel"), titleKey);
        const Stored sequence = src[QStringLiteral("a.DTitelLfdNr")];
        // A numeric sequence is rounded to a whole number, with 0 if rounding gives nothing. A
        // non-numeric sequence adds no criterion, so the row matches any target row of that title.
        if (auto n = sequence.number())
            match.number(QStringLiteral("DTitelLfdNr"), Stored(roundWhole(*n).value_or(0)));
        const Stored sourceValue = src[QStringLiteral("a.DWert")];
        const auto existing = table->find(match);
        if (!existing) {
            // A default company that cannot be found in the target is not written.
            if (defaultCompany && company.isNull())
                continue;
            // The sequence and the value go in as the source stores them. For the default company,
            // the mapped key text goes in instead.
            StoredList v = {titleKey, sequence, defaultCompany ? company : sourceValue};
            appendStamps(v, src, QStringLiteral("D"));
            table->insert(columns, v);
            continue;
        }
        Stored newValue;
        bool changed = false;
        if (defaultCompany) {
            // Rewritten on every run when the company is found; the target's value stays otherwise.
            changed = !company.isNull();
            newValue = company;
        } else if (sourceValue.isNull()) {
            // A Null source value always counts as a change, and newValue stays Null, so the
            // target's value is cleared.
            changed = true;
        } else {
            const Stored target =
                lookup(QStringLiteral("SELECT a.DWert FROM TDefinition a WHERE a.rowid = ?"), {Stored(*existing)});
            // Only the text forms are compared. The value that is written is the decoded one.
            changed = target.isNull() || target.text() != sourceValue.text(); // letter case counts
            newValue = sourceValue.decoded();
        }
        if (!changed)
            continue;
        // The change stamps are the current time and the user that the query below names. The
        // source's change stamps are not used. If that user is missing, the user stamp is Null.
        const core::Stamp now = core::stampNow();
        const Stored date(now.date);
        const Stored time(now.time);
        const Stored user =
            lookup(QStringLiteral(
                       "SELECT a.BenutzerNr FROM TBenutzer a WHERE a.Benutzer = 'PELKAN' ORDER BY a.BenutzerNr LIMIT 1"),
                   {});
        // Only the value and its change stamps are rewritten. The title, sequence and creation
        // stamps stay as the target has them.
        table->update(*existing, stamped, {newValue, date, time, user});
    } while (src.next());
    return true;
}

} // namespace transfer
