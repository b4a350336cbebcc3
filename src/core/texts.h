#pragma once
// The readers of the language-dependent texts (TText by text type, language and sequence
// number), which messages, wait dialog and printout show.
#include <QString>

#include <vector>

// The key of the active text type of that name, as text; "-1" when there is none.
QString Lese_TextTypenIDStr(const QString& WTXTTypBez);
// One line of a text type; "Error on reading TTEXT" for a blank name, a language or sequence
// number of 0 or less or an unknown type, "??????????" when the type has no such line.
QString Lese_TextByTypBezStr(const QString& WTXTTypBez, int WSpracheID, int WTXTLfdNr);

namespace core {

inline const QString kTextReadError = QStringLiteral("Error on reading TTEXT");
inline const QString kTextMissing = QStringLiteral("??????????");

// One line of a message: its sequence number and its text without trailing blanks.
struct MessageRow {
    int lfdNr = 0;
    QString text;
};
// The lines of a text type in the current language, by sequence number, then key. Rows with no
// number or a blank text are left out. A database error is shown and gives no rows.
std::vector<MessageRow> readMessageRows(const QString& textType);

} // namespace core
