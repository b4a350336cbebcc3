#include "administration/einkaufspreise_import.h"
#include "core/base/strings.h"
#include "platform/codepage.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

using platform::Database;
using platform::DbError;
using platform::Recordset;
using platform::Value;

namespace administration {

namespace {

constexpr int kProgressLines = 50;

// The lines of a text ending in CR LF, LF or CR; an empty last line is no line.
QList<QStringView> splitLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// The fields of one line between ';'. A field that begins (after blanks) with a double quote
// runs to the closing quote, a doubled quote inside standing for one; what follows the closing
// quote up to the next ';' is kept as it stands. False for a quote that is never closed.
bool splitFields(QStringView line, QStringList& fields)
{
    fields.clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        QString field;
        qsizetype j = i;
        while (j < n && line[j] == u' ')
            ++j;
        if (j < n && line[j] == u'"') {
            bool closed = false;
            for (++j; j < n; ++j) {
                if (line[j] != u'"') {
                    field += line[j];
                } else if (j + 1 < n && line[j + 1] == u'"') {
                    field += u'"';
                    ++j;
                } else {
                    closed = true;
                    ++j;
                    break;
                }
            }
            if (!closed)
                return false;
            i = j;
        }
        while (i < n && line[i] != u';')
            field += line[i++];
        fields.append(field);
        if (i >= n)
            return true;
        ++i; // the ';'
    }
}

ImportResult refused(const CsvPriceFile& file)
{
    ImportResult r;
    r.status = ImportResult::Status::Refused;
    r.errorLine = file.errorLine;
    r.errorText = file.errorText;
    r.message = QStringLiteral("Die Datei wurde nicht übernommen, die Einkaufspreise sind unverändert.\n\n"
                               "Zeile %1: %2\n%3")
                    .arg(file.errorLine)
                    .arg(file.errorText, file.errorReason);
    return r;
}

// The file gave no price to store: the prices stay, and the user learns why the file did nothing.
ImportResult noPrices(const CsvPriceFile& file, int unknown)
{
    ImportResult r;
    r.status = ImportResult::Status::NoPrices;
    r.linesRead = file.linesRead;
    r.unknown = unknown;
    r.message = QStringLiteral("Die Datei enthält keine Preiszeile, die übernommen werden kann. "
                               "Die Einkaufspreise sind unverändert.\n\n"
                               "Gelesene Zeilen: %1")
                    .arg(file.linesRead);
    if (unknown > 0)
        r.message += QStringLiteral("\nPreiszeilen mit unbekannter Artikelnummer: %1").arg(unknown);
    return r;
}

} // namespace

CsvPriceFile readPriceCsv(const QByteArray& bytes, const ImportProgress& progress)
{
    CsvPriceFile file;
    const QString text = platform::decodeWindowsText(bytes);
    const QList<QStringView> lines = splitLines(text);
    QStringList fields;
    for (const QStringView raw : lines) {
        if (file.linesRead % kProgressLines == 0 && progress && !progress()) {
            file.cancelled = true;
            return file;
        }
        const int lineNr = ++file.linesRead;
        if (lineNr == 1)
            continue; // the header, whatever it holds
        const QString line = core::trimBlanks(raw.toString());
        if (line.isEmpty())
            continue;
        auto refuse = [&](const QString& reason) {
            file.errorLine = lineNr;
            file.errorText = raw.toString();
            file.errorReason = reason;
            file.lines.clear();
        };
        if (!splitFields(line, fields)) {
            refuse(QStringLiteral("Ein Anführungszeichen wird nicht geschlossen."));
            return file;
        }
        if (fields.size() < 2)
            continue; // no ';'
        for (qsizetype f = 2; f < fields.size(); ++f) {
            // A trailing ';' leaves an empty field; anything more is not a price line.
            if (!core::trimBlanks(fields[f]).isEmpty()) {
                refuse(QStringLiteral("Die Zeile enthält mehr als Artikelnummer und Preis."));
                return file;
            }
        }
        const auto price = parsePriceText(fields[1]);
        if (!price) {
            refuse(QStringLiteral("Der Preis \"%1\" ist keine Zahl.").arg(core::trimBlanks(fields[1])));
            return file;
        }
        if (price->empty || price->value <= platform::Currency())
            continue;
        // The money column holds an amount as a REAL: one no double gives back exactly (from
        // about 5.5 x 10^11 on) would be stored as another amount, or as one that cannot be read.
        if (!price->value.toStoredReal()) {
            refuse(QStringLiteral("Der Preis \"%1\" kann nicht genau gespeichert werden.").arg(core::trimBlanks(fields[1])));
            return file;
        }
        CsvPriceLine entry;
        entry.lineNr = lineNr;
        entry.artNr = core::trimBlanks(core::trimBlanks(fields[0]).remove(u'"'));
        entry.price = price->value;
        file.lines.push_back(std::move(entry));
    }
    return file;
}

ImportResult importPurchasePrices(Database& db, const PurchasePriceKeys& keys, const QByteArray& bytes,
                                  const ImportProgress& progress)
{
    ImportResult result;
    if (!keys.canWrite())
        return result;
    const CsvPriceFile file = readPriceCsv(bytes, progress);
    if (file.cancelled) {
        result.status = ImportResult::Status::Cancelled;
        return result;
    }
    if (file.errorLine > 0)
        return refused(file);

    try {
        // All article numbers go in as one bound JSON array and are looked up in one statement
        // (the column's own text comparison applies); the index of each entry comes back.
        QJsonArray numbers;
        for (const CsvPriceLine& line : file.lines)
            numbers.append(line.artNr);
        std::vector<int> artIds(file.lines.size(), 0);
        if (!file.lines.empty()) {
            Recordset rs =
                db.openRecordset(QStringLiteral("SELECT j.key, (SELECT a.ArtID FROM TArtikel a WHERE a.ArtNr = j.value "
                                                "AND a.ArtAktKZ = -1 ORDER BY a.ArtID LIMIT 1) FROM json_each(?) j"),
                                 {Value(QString::fromUtf8(QJsonDocument(numbers).toJson(QJsonDocument::Compact)))});
            for (; !rs.eof(); rs.moveNext()) {
                const auto index = rs.field(0).toInteger();
                if (index && *index >= 0 && std::size_t(*index) < artIds.size())
                    artIds[std::size_t(*index)] = int(rs.field(1).toInteger().value_or(0));
            }
        }

        // One row per article in the order of its first line, with the price of its last line.
        struct Entry {
            int artId;
            platform::Currency price;
            bool repeated;
        };
        std::vector<Entry> entries;
        QHash<int, std::size_t> byArticle;
        for (std::size_t i = 0; i < file.lines.size(); ++i) {
            if (artIds[i] <= 0) {
                ++result.unknown;
                continue;
            }
            const auto found = byArticle.constFind(artIds[i]);
            if (found == byArticle.constEnd()) {
                byArticle.insert(artIds[i], entries.size());
                entries.push_back({artIds[i], file.lines[i].price, false});
            } else {
                entries[*found].price = file.lines[i].price;
                entries[*found].repeated = true;
            }
        }
        // A file that gives no price would only delete them all; that is the delete button's work.
        if (entries.empty())
            return noPrices(file, result.unknown);
        QJsonArray rows;
        for (const Entry& e : entries)
            rows.append(QJsonArray{e.artId, qint64(e.price.raw()), e.repeated ? 1 : 0});

        const detail::NewPriceRow texts = detail::newPriceRowTexts();
        platform::Transaction tx(db);
        deleteAllPurchasePrices(db, keys);
        // The amount travels in ten-thousandths and is divided here, giving the same value the
        // layer stores for a currency. A repeated article counts as written twice, the second
        // time as a change, so its row carries change stamps.
        result.imported =
            db.execute(QStringLiteral(
                           "INSERT INTO TPreis (ArtID, KDID, PAID, PRSWert, PWID, PRSDatum, PLID, PRSGueltigAb, "
                           "PRSGueltigBis, PRSErfDatum, PRSErfZeit, PRSErfUser, PRSAendDatum, PRSAendZeit, PRSAendUser, "
                           "PRSAktKZ) "
                           "SELECT json_extract(j.value, '$[0]'), ?1, ?2, json_extract(j.value, '$[1]') / 10000.0, ?3, "
                           "?4, NULL, ?5, ?6, ?7, ?8, ?9, "
                           "CASE WHEN json_extract(j.value, '$[2]') THEN ?7 END, "
                           "CASE WHEN json_extract(j.value, '$[2]') THEN ?8 END, "
                           "CASE WHEN json_extract(j.value, '$[2]') THEN ?9 END, -1 "
                           "FROM json_each(?10) j ORDER BY j.key"),
                       {Value(keys.KDID), Value(keys.WPAIDEK), Value(keys.WPWID), Value(texts.PRSDatum),
                        Value(texts.PRSGueltigAb), Value(texts.PRSGueltigBis), Value(texts.erfDatum), Value(texts.erfZeit),
                        Value(texts.erfUser), Value(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)))});
        tx.commit();
    } catch (const DbError& e) {
        result = ImportResult();
        result.status = ImportResult::Status::Failed;
        result.message = QStringLiteral("Die Einkaufspreise konnten nicht übernommen werden, sie sind unverändert.\n\n"
                                        "Fehler %1: %2")
                             .arg(e.code())
                             .arg(e.messageText());
        return result;
    }
    result.status = ImportResult::Status::Imported;
    return result;
}

ImportResult importPurchasePriceFile(Database& db, const PurchasePriceKeys& keys, const QString& path,
                                     const ImportProgress& progress)
{
    if (!keys.canWrite())
        return ImportResult();
    QFile f(path);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        ImportResult r;
        r.status = ImportResult::Status::Failed;
        r.message = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2\n"
                                   "Die Einkaufspreise sind unverändert.")
                        .arg(path, f.errorString());
        return r;
    }
    return importPurchasePrices(db, keys, bytes, progress);
}

} // namespace administration
