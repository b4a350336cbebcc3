/*
 * Gathers what the project information shows for one active project: its two names, its place, and
 * its creation and change stamps. Date and time columns may arrive as numbers or as text; serial
 * turns either into a day number. The date keeps only the date part of that number, and the time
 * column keeps only the time part. User numbers are turned into descriptions through TBenutzer by
 * benutzerText. Any column that is Null keeps the ProjectInfo initial value.
 */
#include "administration/projektinfo.h"

#include "administration/projekt_liste.h"
#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/fonts.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/numbers.h"
#include "core/base/record_fields.h"
#include "core/base/registry.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "platform/locale.h"

#include <cmath>

using platform::Recordset;
using platform::Value;

namespace administration {

namespace {

// A date/time column as a day number; a text is read in the local forms.
std::optional<double> serial(const Value& v)
{
    // Null gives no value, so the caller keeps its initial value.
    if (v.isNull())
        return std::nullopt;
    if (const QString* t = v.text())
        return platform::parseSerialDate(*t);
    return v.toDouble();
}

} // namespace

QString benutzerText(platform::Database& db, const Value& number)
{
    // The integer reading is used when there is one; otherwise the number is rounded (3.6 gives
    // 4), and a value with neither reading becomes 0.
    const qint64 n = number.toInteger().value_or(std::llround(number.toDouble().value_or(0)));
    Recordset rs = openShown(db, QStringLiteral("SELECT * FROM TBenutzer WHERE (BenutzerNr=?) AND (BAktKZ=-1)"), {Value(n)});
    if (RMoveFirst(rs))
        return core::trimRightBlanks(rs.field(QStringLiteral("BenutzerBeschreib")).toText());
    // With no active user of that number, 17 gives "17  ? ? ? ? ?".
    return QString::number(n) + QStringLiteral("  ? ? ? ? ?");
}

ProjectInfo Lese_Projektdaten(platform::Database& db, const QString& pidText)
{
    ProjectInfo info;
    if (!core::isKeyText(pidText))
        return info;
    Recordset rs = openShown(db, QStringLiteral("SELECT * FROM TProjekt WHERE (PID=?) AND (PAktKZ=-1)"),
                             {Value(pidText.trimmed().toLongLong())});
    // No active project with that key: the initial values are returned.
    if (!RMoveFirst(rs))
        return info;
    // Only a non-Null column overwrites the initial empty text.
    auto text = [&](const char* column, QString& out) {
        const Value v = rs.field(QLatin1String(column));
        if (!v.isNull())
            out = v.toText();
    };
    text("PName1", info.name1);
    text("PName2", info.name2);
    text("POrt", info.ort);
    auto stamp = [&](const char* dateColumn, const char* timeColumn, const char* userColumn, QDate& date, QTime& time,
                     QString& user) {
        // Date, time and user are each taken on their own, so a Null time still lets the date and
        // the user through.
        if (const auto d = serial(rs.field(QLatin1String(dateColumn))))
            date = platform::fromSerialDate(*d).date();
        if (const auto t = serial(rs.field(QLatin1String(timeColumn))))
            time = platform::fromSerialDate(*t).time();
        const Value u = rs.field(QLatin1String(userColumn));
        if (!u.isNull())
            user = benutzerText(db, u);
    };
    stamp("PErfDatum", "PErfZeit", "PErfUser", info.erfDatum, info.erfZeit, info.erfUser);
    stamp("PAendDatum", "PAendZeit", "PAendUser", info.aendDatum, info.aendZeit, info.aendUser);
    return info;
}

} // namespace administration
