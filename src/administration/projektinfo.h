#pragma once
// The project information without widgets: the open project's names and its creation and
// change stamps with the users who wrote them.
#include "platform/database.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace administration {

struct ProjectInfo {
    QString name1, name2, ort;
    QDate erfDatum{1900, 1, 1};
    QTime erfZeit{0, 0, 1};
    QString erfUser;
    QDate aendDatum{1900, 1, 1};
    QTime aendZeit{0, 0, 1};
    QString aendUser;
};

// The active project `pidText`; a project not yet saved (empty key) or not found keeps the
// initial values, without a query or a message.
ProjectInfo Lese_Projektdaten(platform::Database& db, const QString& pidText);

// The active user's description, or the number followed by "  ? ? ? ? ?".
QString benutzerText(platform::Database& db, const platform::Value& number);

} // namespace administration
