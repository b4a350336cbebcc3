#pragma once
// The environment settings without widgets: reading the settings into the form's texts (with
// the lists of price types, languages and currencies), the snapshot in VVorgabe, the change
// check, the check of typed numbers, and the save of every changed setting that exists.
#include "platform/database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace administration {

// The form's values as texts, in the saving order, with the up-down positions.
struct DefaultsEdits {
    QString version;
    QString logo;
    QString preisart;
    QString rabatt = QStringLiteral("40");
    QString mwst = QStringLiteral("160");
    QString randOben = QStringLiteral("8");
    QString randLinks = QStringLiteral("15");
    QString randUnten = QStringLiteral("8");
    QString randRechts = QStringLiteral("8");
    QString sprache; // the language's name
    QString waehrung; // the currency's name
    int rabattPos = 40;
    int mwstPos = 160; // tenths of a percent
    QStringList preisarten, sprachen, waehrungen; // the combo boxes' lists, sorted
};

// The settings in the form's order; "Version" and the highest price type are never written.
enum class DefaultSetting { Logo, Preisart, Rabatt, MWST, RandOben, RandLinks, RandUnten, RandRechts, Sprache, Waehrung };
inline constexpr int kDefaultSettingCount = 10;
QString settingTitle(DefaultSetting v);
QString& textOf(DefaultsEdits& edits, DefaultSetting v);
const QString& textOf(const DefaultsEdits& edits, DefaultSetting v);

// Reads every setting and fills VVorgabe. A stored discount or VAT rate that is no number is
// shown as its text, its up-down at the form's position.
DefaultsEdits readDefaults(platform::Database& db);

// The settings whose text differs from the snapshot; a setting missing from the definitions
// never counts (it cannot be saved).
bool defaultsChanged(const DefaultsEdits& edits);

// The first changed setting whose text is no admissible number (discount a whole number
// 0..100, VAT a decimal >= 0 in the program's locale, margins whole numbers >= 0).
struct DefaultSettingError {
    DefaultSetting field;
    QString message;
};
std::optional<DefaultSettingError> checkDefaults(const DefaultsEdits& edits);

// Writes every changed setting that exists, in the form's order; VVorgabe is left as read. A
// typed language or currency that matches no active row is not written. Errors of the database
// are thrown; settings written before stay written.
void Speichere_Vorgaben(platform::Database& db, const DefaultsEdits& edits);

// The VAT rate at an up-down position, in the locale's format with one decimal.
QString vatText(int position);

inline const QString kDiscountMessage = QStringLiteral("Der Rabatt muss eine ganze Zahl von 0 bis 100 sein!");
inline const QString kVatMessage = QStringLiteral("Der Mehrwertsteuersatz muss eine Zahl größer oder gleich 0 sein!");
inline const QString kMarginMessage = QStringLiteral("Der Rand muss eine ganze Zahl größer oder gleich 0 sein!");

} // namespace administration
