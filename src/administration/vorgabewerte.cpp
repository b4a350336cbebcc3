/*
 * Maps the environment settings between the definitions store and the form's texts. The table
 * kSettings ties each DefaultSetting to its definition title, its text in DefaultsEdits and its
 * snapshot field in the global VVorgabe, so the change check, the number check and the save are
 * one loop each. readDefaults must run first: it resets and fills VVorgabe, and the other three
 * compare the edited texts with that snapshot. The save turns a language or currency name back
 * into its stored key or code before writing.
 */
#include "administration/vorgabewerte.h"

#include "administration/einstellung.h"
#include "administration/projekt_liste.h"
#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/definitionen.h"
#include "core/base/fonts.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/numbers.h"
#include "core/base/record_fields.h"
#include "core/base/registry.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/projekt_records.h"
#include "platform/locale.h"

#include <algorithm>
#include <cmath>

using platform::Recordset;
using platform::Value;

namespace administration {

namespace {

// One row of the settings table; the member pointers let one loop reach the same setting both in
// the edits and in the snapshot.
struct Setting {
    DefaultSetting which;
    const char* title;
    QString DefaultsEdits::*text;
    QString TVorgabeSet::*snapshot;
};

// Indexed by the enum's value through settingOf, so the rows must stay in the enum's order, one
// row per value.
const Setting kSettings[kDefaultSettingCount] = {
    {DefaultSetting::Logo, "Logo für Druckausgaben", &DefaultsEdits::logo, &TVorgabeSet::VLogo},
    {DefaultSetting::Preisart, "aktuelle Preisart", &DefaultsEdits::preisart, &TVorgabeSet::VPreisart},
    {DefaultSetting::Rabatt, "Rabatt", &DefaultsEdits::rabatt, &TVorgabeSet::VRabatt},
    {DefaultSetting::MWST, "MWST", &DefaultsEdits::mwst, &TVorgabeSet::VMWST},
    {DefaultSetting::RandOben, "Rand oben", &DefaultsEdits::randOben, &TVorgabeSet::VRandOben},
    {DefaultSetting::RandLinks, "Rand links", &DefaultsEdits::randLinks, &TVorgabeSet::VRandLinks},
    {DefaultSetting::RandUnten, "Rand unten", &DefaultsEdits::randUnten, &TVorgabeSet::VRandUnten},
    {DefaultSetting::RandRechts, "Rand rechts", &DefaultsEdits::randRechts, &TVorgabeSet::VRandRechts},
    {DefaultSetting::Sprache, "Sprache", &DefaultsEdits::sprache, &TVorgabeSet::VSprache},
    {DefaultSetting::Waehrung, "Standardwährung", &DefaultsEdits::waehrung, &TVorgabeSet::VStdWaehrung},
};

const Setting& settingOf(DefaultSetting v)
{
    // No range check: v must be one of the enum's values.
    return kSettings[int(v)];
}

// The names of a list query, without trailing blanks; the one whose key column matches `key`
// (compared by `same`) is returned.
template <typename Same>
QString fillList(platform::Database& db, const QString& sql, const platform::Params& params, const QString& nameColumn,
                 const QString& keyColumn, QStringList& list, Same same)
{
    // Rows with a null name add no entry; when several keys match, the last one read wins, and
    // with no match or an empty keyColumn the result is empty.
    QString match;
    Recordset rs = openShown(db, sql, params);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const Value name = rs.field(nameColumn);
        if (name.isNull())
            continue;
        // Trailing blanks are cut from the name only; `same` gets the raw key value.
        list << core::trimRightBlanks(name.toText());
        if (!keyColumn.isEmpty() && same(rs.field(keyColumn)))
            match = list.last();
    }
    return match;
}

// White space around the number is accepted, but no fraction or sign of a decimal: " 12 " gives
// 12, while "12.5" and an empty text give nothing.
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Parsed with the program's locale, so the decimal separator is the locale's; infinity and NaN
// count as no number.
std::optional<double> localeNumber(const QString& text)
{
    bool ok = false;
    const double d = platform::programLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The stored value for a setting's text: the language's key, the currency's code, or the text.
std::optional<QString> storedValue(platform::Database& db, DefaultSetting v, const QString& text)
{
    // Only active rows are searched, by exact name; a name with no row gives nothing, and the save
    // then skips this setting.
    if (v == DefaultSetting::Sprache) {
        const Value key =
            db.scalar(QStringLiteral("SELECT SPID FROM TSprachen WHERE (SPAktKZ=-1) AND (SPBez=?)"), {Value(text)});
        return key.isNull() ? std::nullopt : std::optional<QString>(key.toText());
    }
    if (v == DefaultSetting::Waehrung) {
        const Value code =
            db.scalar(QStringLiteral("SELECT PWWaehrungBanken FROM TPreisWaehrung WHERE (PWAktKZ=-1) AND (PWWaehrungBez=?)"),
                      {Value(text)});
        return code.isNull() ? std::nullopt : std::optional<QString>(code.toText());
    }
    // Every other setting is stored as typed.
    return text;
}

} // namespace

QString settingTitle(DefaultSetting v)
{
    return QString::fromUtf8(settingOf(v).title);
}
QString& textOf(DefaultsEdits& edits, DefaultSetting v)
{
    return edits.*settingOf(v).text;
}
const QString& textOf(const DefaultsEdits& edits, DefaultSetting v)
{
    return edits.*settingOf(v).text;
}

QString vatText(int position)
{
    // The position counts tenths: 160 gives 16.0 and 75 gives 7.5, with the locale's decimal
    // separator.
    return platform::programLocale().toString(position / 10.0, 'f', 1);
}

DefaultsEdits readDefaults(platform::Database& db)
{
    DefaultsEdits e;
    // VVorgabe is reset first; a setting with no definition keeps its DefaultsEdits default and
    // its reset snapshot, and defaultsChanged and checkDefaults skip it.
    Init_TVorgabeSet(VVorgabe);
    if (const auto v = definitionValue(QStringLiteral("Version")))
        e.version = VVorgabe.VVersion = *v;
    if (const auto v = definitionValue(settingTitle(DefaultSetting::Logo)))
        e.logo = VVorgabe.VLogo = *v;

    const auto highest = definitionValue(QStringLiteral("Maximal mögliche Preisart"));
    const auto current = definitionValue(settingTitle(DefaultSetting::Preisart));
    // The price type list is only built when both the current and the highest price type are
    // defined; otherwise list and e.preisart stay empty.
    if (highest && current) {
        VVorgabe.VPreisart = core::trimRightBlanks(*current);
        // PAID 1 is the cap when the highest price type's name matches no active row.
        qint64 limit = 1;
        // A function's result has no collation of its own: the comparison must name it.
        Recordset top =
            openShown(db,
                      QStringLiteral("SELECT PAID FROM TPreisart WHERE (PAAktKZ=-1) AND (TRIM(PABez) COLLATE NOCASE_DE=?) "
                                     "ORDER BY PABez"),
                      {Value(core::trimRightBlanks(*highest).trimmed())});
        // With several rows of that name, the first by PABez sets the cap.
        if (RMoveFirst(top))
            limit = top.field(QStringLiteral("PAID")).toInteger().value_or(1);
        top.close();
        // Only price types up to the cap's PAID are listed; e.preisart is the listed name equal to
        // the trimmed current one, or empty when that one is above the cap or missing.
        e.preisart = fillList(db, QStringLiteral("SELECT * FROM TPreisart WHERE (PAID<=?) AND (PAAktKZ=-1) ORDER BY PABez"),
                              {Value(limit)}, QStringLiteral("PABez"), QStringLiteral("PABez"), e.preisarten,
                              [&](const Value& name) { return core::trimRightBlanks(name.toText()) == VVorgabe.VPreisart; });
    }

    if (const auto v = definitionValue(settingTitle(DefaultSetting::Rabatt))) {
        // The text is kept trimmed as stored while the position is clamped: "150" is shown as 150
        // with the up-down at 100, "-5" puts it at 0, and a non-number leaves it at 40.
        e.rabatt = v->trimmed();
        if (const auto n = wholeNumber(*v))
            e.rabattPos = int(std::clamp<qint64>(*n, 0, 100));
        VVorgabe.VRabatt = e.rabatt;
    }
    if (const auto v = definitionValue(settingTitle(DefaultSetting::MWST))) {
        if (const auto rate = localeNumber(*v)) {
            // Rounded to four decimals, then cut to tenths: 19 gives position 190 and text 19.0,
            // and 12.34 gives position 123 and text 12.3.
            const double rounded = std::round(*rate * 10000.0) / 10000.0;
            e.mwstPos = int(std::clamp(std::trunc(rounded * 10.0), 0.0, 1000.0));
            e.mwst = platform::programLocale().toString(rounded, 'f', 1);
        } else {
            e.mwst = *v; // shown as it stands; the up-down keeps its position
        }
        // The snapshot holds the reformatted text, so a stored "19" shown as 19.0 is no change
        // until the user edits it.
        VVorgabe.VMWST = e.mwst;
    }
    // Margins are copied as stored without a number check; only an edited margin is checked later.
    for (DefaultSetting m :
         {DefaultSetting::RandOben, DefaultSetting::RandLinks, DefaultSetting::RandUnten, DefaultSetting::RandRechts})
        if (const auto v = definitionValue(settingTitle(m)))
            textOf(e, m) = VVorgabe.*settingOf(m).snapshot = *v;

    if (const auto v = definitionValue(settingTitle(DefaultSetting::Sprache))) {
        // The stored value is the language's key; the form shows the active language whose SPID
        // equals it, or nothing when none does, and that name becomes the snapshot.
        const QString key = v->trimmed();
        e.sprache = fillList(db, QStringLiteral("SELECT * FROM TSprachen WHERE SPAktKZ=-1 ORDER BY SPBez"), {},
                             QStringLiteral("SPBez"), QStringLiteral("SPID"), e.sprachen,
                             [&](const Value& id) { return !id.isNull() && id.toText() == key; });
        VVorgabe.VSprache = e.sprache;
    }
    if (const auto v = definitionValue(settingTitle(DefaultSetting::Waehrung))) {
        // The stored currency code is matched against each active currency's code, with trailing
        // blanks cut on both sides.
        const QString code = core::trimRightBlanks(*v);
        e.waehrung = fillList(db, QStringLiteral("SELECT * FROM TPreisWaehrung WHERE PWAktKZ=-1 ORDER BY PWWaehrungBez"), {},
                              QStringLiteral("PWWaehrungBez"), QStringLiteral("PWWaehrungBanken"), e.waehrungen,
                              [&](const Value& c) { return !c.isNull() && core::trimRightBlanks(c.toText()) == code; });
        VVorgabe.VStdWaehrung = e.waehrung;
    }
    return e;
}

bool defaultsChanged(const DefaultsEdits& edits)
{
    // A setting counts only when its text differs from the snapshot and its definition exists; the
    // loop stops at the first such one.
    for (const Setting& s : kSettings)
        if (edits.*s.text != VVorgabe.*s.snapshot && definitionValue(QString::fromUtf8(s.title)))
            return true;
    return false;
}

std::optional<DefaultSettingError> checkDefaults(const DefaultsEdits& edits)
{
    for (const Setting& s : kSettings) {
        const QString& text = edits.*s.text;
        // Only what a save would write is checked: an untouched bad stored value stays as it is.
        if (text == VVorgabe.*s.snapshot || !definitionValue(QString::fromUtf8(s.title)))
            continue;
        // Settings other than discount, VAT and margins accept any text.
        switch (s.which) {
        case DefaultSetting::Rabatt: {
            const auto n = wholeNumber(text);
            // "101", "-1" and "7.5" are refused; "0" and "100" pass.
            if (!n || *n < 0 || *n > 100)
                return DefaultSettingError{s.which, kDiscountMessage};
            break;
        }
        case DefaultSetting::MWST: {
            const auto d = localeNumber(text);
            // No upper bound: "250" passes, "-0.1" is refused.
            if (!d || *d < 0)
                return DefaultSettingError{s.which, kVatMessage};
            break;
        }
        case DefaultSetting::RandOben:
        case DefaultSetting::RandLinks:
        case DefaultSetting::RandUnten:
        case DefaultSetting::RandRechts: {
            const auto n = wholeNumber(text);
            if (!n || *n < 0)
                return DefaultSettingError{s.which, kMarginMessage};
            break;
        }
        default: break;
        }
    }
    return std::nullopt;
}

void Speichere_Vorgaben(platform::Database& db, const DefaultsEdits& edits)
{
    for (const Setting& s : kSettings) {
        const QString& text = edits.*s.text;
        // Compared with the snapshot only; unlike defaultsChanged and checkDefaults, no definition
        // check is made here.
        if (text == VVorgabe.*s.snapshot)
            continue;
        const auto value = storedValue(db, s.which, text);
        // An unresolvable language or currency is skipped without a message, and the settings
        // after it are still written.
        if (!value)
            continue;
        writeSetting(db, QString::fromUtf8(s.title), *value);
    }
}

} // namespace administration
