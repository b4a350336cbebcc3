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

struct Setting {
    Vorgabe which;
    const char* title;
    QString DefaultsEdits::*text;
    QString TVorgabeSet::*snapshot;
};

const Setting kSettings[kVorgabeCount] = {
    {Vorgabe::Logo, "Logo für Druckausgaben", &DefaultsEdits::logo, &TVorgabeSet::VLogo},
    {Vorgabe::Preisart, "aktuelle Preisart", &DefaultsEdits::preisart, &TVorgabeSet::VPreisart},
    {Vorgabe::Rabatt, "Rabatt", &DefaultsEdits::rabatt, &TVorgabeSet::VRabatt},
    {Vorgabe::MWST, "MWST", &DefaultsEdits::mwst, &TVorgabeSet::VMWST},
    {Vorgabe::RandOben, "Rand oben", &DefaultsEdits::randOben, &TVorgabeSet::VRandOben},
    {Vorgabe::RandLinks, "Rand links", &DefaultsEdits::randLinks, &TVorgabeSet::VRandLinks},
    {Vorgabe::RandUnten, "Rand unten", &DefaultsEdits::randUnten, &TVorgabeSet::VRandUnten},
    {Vorgabe::RandRechts, "Rand rechts", &DefaultsEdits::randRechts, &TVorgabeSet::VRandRechts},
    {Vorgabe::Sprache, "Sprache", &DefaultsEdits::sprache, &TVorgabeSet::VSprache},
    {Vorgabe::Waehrung, "Standardwährung", &DefaultsEdits::waehrung, &TVorgabeSet::VStdWaehrung},
};

const Setting& settingOf(Vorgabe v)
{
    return kSettings[int(v)];
}

std::optional<QString> setting(const QString& title)
{
    TDefinitionSet found;
    if (!Get_DefinitionSetWertByBez(title, found))
        return std::nullopt;
    return found.WDWert;
}

QString rtrim(const QString& text)
{
    return core::trimRightBlanks(text);
}

// The names of a list query, without trailing blanks; the one whose key column matches `key`
// (compared by `same`) is returned.
template <typename Same>
QString fillList(platform::Database& db, const QString& sql, const platform::Params& params, const QString& nameColumn,
                 const QString& keyColumn, QStringList& list, Same same)
{
    QString match;
    Recordset rs = openShown(db, sql, params);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const Value name = rs.field(nameColumn);
        if (name.isNull())
            continue;
        list << rtrim(name.toText());
        if (!keyColumn.isEmpty() && same(rs.field(keyColumn)))
            match = list.last();
    }
    return match;
}

std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<double> localeNumber(const QString& text)
{
    bool ok = false;
    const double d = platform::programLocale().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// The stored value for a setting's text: the language's key, the currency's code, or the text.
std::optional<QString> storedValue(platform::Database& db, Vorgabe v, const QString& text)
{
    if (v == Vorgabe::Sprache) {
        const Value key =
            db.scalar(QStringLiteral("SELECT SPID FROM TSprachen WHERE (SPAktKZ=-1) AND (SPBez=?)"), {Value(text)});
        return key.isNull() ? std::nullopt : std::optional<QString>(key.toText());
    }
    if (v == Vorgabe::Waehrung) {
        const Value code =
            db.scalar(QStringLiteral("SELECT PWWaehrungBanken FROM TPreisWaehrung WHERE (PWAktKZ=-1) AND (PWWaehrungBez=?)"),
                      {Value(text)});
        return code.isNull() ? std::nullopt : std::optional<QString>(code.toText());
    }
    return text;
}

} // namespace

QString settingTitle(Vorgabe v)
{
    return QString::fromUtf8(settingOf(v).title);
}
QString& textOf(DefaultsEdits& edits, Vorgabe v)
{
    return edits.*settingOf(v).text;
}
const QString& textOf(const DefaultsEdits& edits, Vorgabe v)
{
    return edits.*settingOf(v).text;
}

QString mwstText(int position)
{
    return platform::programLocale().toString(position / 10.0, 'f', 1);
}

DefaultsEdits readDefaults(platform::Database& db)
{
    DefaultsEdits e;
    Init_TVorgabeSet(VVorgabe);
    if (const auto v = setting(QStringLiteral("Version")))
        e.version = VVorgabe.VVersion = *v;
    if (const auto v = setting(settingTitle(Vorgabe::Logo)))
        e.logo = VVorgabe.VLogo = *v;

    const auto highest = setting(QStringLiteral("Maximal mögliche Preisart"));
    const auto current = setting(settingTitle(Vorgabe::Preisart));
    if (highest && current) {
        VVorgabe.VPreisart = rtrim(*current);
        qint64 limit = 1;
        // A function's result has no collation of its own: the comparison must name it.
        Recordset top =
            openShown(db,
                      QStringLiteral("SELECT PAID FROM TPreisart WHERE (PAAktKZ=-1) AND (TRIM(PABez) COLLATE NOCASE_DE=?) "
                                     "ORDER BY PABez"),
                      {Value(rtrim(*highest).trimmed())});
        if (RMoveFirst(top))
            limit = top.field(QStringLiteral("PAID")).toInteger().value_or(1);
        top.close();
        e.preisart = fillList(db, QStringLiteral("SELECT * FROM TPreisart WHERE (PAID<=?) AND (PAAktKZ=-1) ORDER BY PABez"),
                              {Value(limit)}, QStringLiteral("PABez"), QStringLiteral("PABez"), e.preisarten,
                              [&](const Value& name) { return rtrim(name.toText()) == VVorgabe.VPreisart; });
    }

    if (const auto v = setting(settingTitle(Vorgabe::Rabatt))) {
        e.rabatt = v->trimmed();
        if (const auto n = wholeNumber(*v))
            e.rabattPos = int(std::clamp<qint64>(*n, 0, 100));
        VVorgabe.VRabatt = e.rabatt;
    }
    if (const auto v = setting(settingTitle(Vorgabe::MWST))) {
        if (const auto rate = localeNumber(*v)) {
            const double rounded = std::round(*rate * 10000.0) / 10000.0;
            e.mwstPos = int(std::clamp(std::trunc(rounded * 10.0), 0.0, 1000.0));
            e.mwst = platform::programLocale().toString(rounded, 'f', 1);
        } else {
            e.mwst = *v; // shown as it stands; the up-down keeps its position
        }
        VVorgabe.VMWST = e.mwst;
    }
    for (Vorgabe m : {Vorgabe::RandOben, Vorgabe::RandLinks, Vorgabe::RandUnten, Vorgabe::RandRechts})
        if (const auto v = setting(settingTitle(m)))
            textOf(e, m) = VVorgabe.*settingOf(m).snapshot = *v;

    if (const auto v = setting(settingTitle(Vorgabe::Sprache))) {
        const QString key = v->trimmed();
        e.sprache = fillList(db, QStringLiteral("SELECT * FROM TSprachen WHERE SPAktKZ=-1 ORDER BY SPBez"), {},
                             QStringLiteral("SPBez"), QStringLiteral("SPID"), e.sprachen,
                             [&](const Value& id) { return !id.isNull() && id.toText() == key; });
        VVorgabe.VSprache = e.sprache;
    }
    if (const auto v = setting(settingTitle(Vorgabe::Waehrung))) {
        const QString code = rtrim(*v);
        e.waehrung = fillList(db, QStringLiteral("SELECT * FROM TPreisWaehrung WHERE PWAktKZ=-1 ORDER BY PWWaehrungBez"), {},
                              QStringLiteral("PWWaehrungBez"), QStringLiteral("PWWaehrungBanken"), e.waehrungen,
                              [&](const Value& c) { return !c.isNull() && rtrim(c.toText()) == code; });
        VVorgabe.VStdWaehrung = e.waehrung;
    }
    return e;
}

bool vorgabenChanged(const DefaultsEdits& edits)
{
    for (const Setting& s : kSettings)
        if (edits.*s.text != VVorgabe.*s.snapshot && setting(QString::fromUtf8(s.title)))
            return true;
    return false;
}

std::optional<VorgabeError> checkVorgaben(const DefaultsEdits& edits)
{
    for (const Setting& s : kSettings) {
        const QString& text = edits.*s.text;
        // Only what a save would write is checked: an untouched bad stored value stays as it is.
        if (text == VVorgabe.*s.snapshot || !setting(QString::fromUtf8(s.title)))
            continue;
        switch (s.which) {
        case Vorgabe::Rabatt: {
            const auto n = wholeNumber(text);
            if (!n || *n < 0 || *n > 100)
                return VorgabeError{s.which, kRabattMessage};
            break;
        }
        case Vorgabe::MWST: {
            const auto d = localeNumber(text);
            if (!d || *d < 0)
                return VorgabeError{s.which, kMwstMessage};
            break;
        }
        case Vorgabe::RandOben:
        case Vorgabe::RandLinks:
        case Vorgabe::RandUnten:
        case Vorgabe::RandRechts: {
            const auto n = wholeNumber(text);
            if (!n || *n < 0)
                return VorgabeError{s.which, kRandMessage};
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
        if (text == VVorgabe.*s.snapshot)
            continue;
        const auto value = storedValue(db, s.which, text);
        if (!value)
            continue;
        writeSetting(db, QString::fromUtf8(s.title), *value);
    }
}

} // namespace administration
