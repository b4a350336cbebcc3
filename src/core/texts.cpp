/*
 * Reads language-dependent texts from TText, joined to TTextTypen by type key. Only rows whose
 * active flag is -1 are read. Each reader takes a connection, and an overload without one uses the
 * program connection.
 */
#include "core/texts.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/strings.h"

using platform::Recordset;
using platform::Value;

QString Lese_TextTypenIDStr(core::Connection db, const QString& WTXTTypBez)
{
    Recordset rs =
        core::openShown(db, QStringLiteral("SELECT TXTTypId FROM TTextTypen WHERE (TXTTypBez=?) AND (TXTTypAktKZ=-1)"),
                        {Value(core::trimRightBlanks(WTXTTypBez))});
    // No active type of that name, or a key that reads as no number, gives "-1", which
    // Lese_TextByTypBezStr turns into its read-error text.
    if (!RMoveFirst(rs))
        return QStringLiteral("-1");
    const auto id = rs.field(QStringLiteral("TXTTypId")).toInteger();
    return id ? QString::number(*id) : QStringLiteral("-1");
}

QString Lese_TextTypenIDStr(const QString& WTXTTypBez)
{
    return Lese_TextTypenIDStr(core::programConnection(), WTXTTypBez);
}

QString Lese_TextByTypBezStr(core::Connection db, const QString& WTXTTypBez, int WSpracheID, int WTXTLfdNr)
{
    if (core::trimRightBlanks(WTXTTypBez).isEmpty() || WSpracheID <= 0 || WTXTLfdNr <= 0)
        return core::kTextReadError;
    // The key comes back as text: "-1" converts to -1 and a non-numeric text converts to 0, and
    // both fail the check below.
    const qlonglong typ = Lese_TextTypenIDStr(db, WTXTTypBez).toLongLong();
    if (typ <= 0)
        return core::kTextReadError;
    Recordset rs = core::openShown(db,
                                   QStringLiteral("SELECT * FROM TText WHERE (TXTTyp=?) AND (TXTSprache=?) "
                                                  "AND (TXTLfdNr=?) AND (TXTAktKZ=-1) ORDER BY TXTID"),
                                   {Value(typ), Value(WSpracheID), Value(WTXTLfdNr)});
    // When several rows share the type, language and number, ordering by TXTID makes the one with
    // the lowest key win.
    if (!RMoveFirst(rs))
        return core::kTextMissing;
    return GetFieldData(rs, QStringLiteral("TXTBez"));
}

QString Lese_TextByTypBezStr(const QString& WTXTTypBez, int WSpracheID, int WTXTLfdNr)
{
    return Lese_TextByTypBezStr(core::programConnection(), WTXTTypBez, WSpracheID, WTXTLfdNr);
}

namespace core {

std::vector<MessageRow> readMessageRows(Connection db, const QString& textType)
{
    std::vector<MessageRow> rows;
    // The language key is bound as a number: the setting it comes from may hold any text.
    Recordset rs = openShown(db,
                             QStringLiteral("SELECT a.* FROM TText a, TTextTypen b WHERE (a.TXTTyp=b.TXTTypId) "
                                            "AND (a.TXTSprache=?) AND (b.TXTTypBez=?) AND (a.TXTAktKZ=-1) "
                                            "AND (b.TXTTypAktKZ=-1) ORDER BY a.TXTLfdNr, a.TXTID"),
                             {Value(liLanguageID), Value(textType)});
    if (!RMoveFirst(rs))
        return rows;
    for (; !rs.eof(); rs.moveNext()) {
        const Value nr = rs.field(QStringLiteral("TXTLfdNr"));
        const Value bez = rs.field(QStringLiteral("TXTBez"));
        // A sequence number that reads as 0 is kept; a row is dropped only for a missing number or
        // an empty text after trimming.
        if (nr.isNull() || bez.isNull())
            continue;
        const QString text = trimRightBlanks(bez.toText());
        const auto n = nr.toInteger();
        if (text.isEmpty() || !n)
            continue;
        rows.push_back({int(*n), text});
    }
    return rows;
}

std::vector<MessageRow> readMessageRows(const QString& textType)
{
    return readMessageRows(programConnection(), textType);
}

} // namespace core
