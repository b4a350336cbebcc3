#include "administration/einkaufspreise_import.h"
#include "core/base/strings.h"
#include "platform/codepage.h"
#include "platform/language.h"
#include "platform/locale.h"

#include "platform/query.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <deque>

using platform::Database;
using platform::DbError;
using platform::Query;
using platform::Stored;
using platform::StoredList;

namespace administration {

namespace {

constexpr int kProgressLines = 50;

// The values of one new price row that differ from row to row, and the rows one insert takes.
constexpr int kRowParams = 5;
constexpr int kRowsPerStatement = 64;

// "INSERT ... VALUES (...), ..." of `rows` new purchase-price rows. Parameters 1 to 9 hold what
// every row shares (keys, dates, stamps); each row adds its article, its amount and its change
// stamps (date, time and user, left unbound for a row without them).
QString insertStatement(std::size_t rows)
{
    QString sql = QStringLiteral("INSERT INTO TPreis (ArtID, KDID, PAID, PRSWert, PWID, PRSDatum, PLID, PRSGueltigAb, "
                                 "PRSGueltigBis, PRSErfDatum, PRSErfZeit, PRSErfUser, PRSAendDatum, PRSAendZeit, "
                                 "PRSAendUser, PRSAktKZ) VALUES ");
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t p = 10 + r * kRowParams;
        sql += QStringLiteral("%1(?%2, ?1, ?2, ?%3, ?3, ?4, NULL, ?5, ?6, ?7, ?8, ?9, ?%4, ?%5, ?%6, -1)")
                   .arg(r > 0 ? QStringLiteral(", ") : QString())
                   .arg(p)
                   .arg(p + 1)
                   .arg(p + 2)
                   .arg(p + 3)
                   .arg(p + 4);
    }
    return sql;
}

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
// Fields are views of the line; the few that differ from every part of it (a doubled quote, text
// after the closing quote) are built in `built`, which keeps them where they are while it grows.
bool splitFields(QStringView line, std::vector<QStringView>& fields, std::deque<QString>& built)
{
    fields.clear();
    built.clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (true) {
        qsizetype j = i;
        while (j < n && line[j] == u' ')
            ++j;
        bool quoted = false;
        QStringView inQuotes;
        QString* copy = nullptr; // inQuotes once it needs a copy
        if (j < n && line[j] == u'"') {
            quoted = true;
            const qsizetype start = ++j;
            for (;; ++j) {
                if (j >= n)
                    return false;
                if (line[j] != u'"') {
                    if (copy)
                        copy->append(line[j]);
                } else if (j + 1 < n && line[j + 1] == u'"') {
                    if (!copy)
                        copy = &built.emplace_back(line.mid(start, j - start).toString());
                    copy->append(u'"');
                    ++j;
                } else {
                    break;
                }
            }
            inQuotes = line.mid(start, j - start);
            i = j + 1;
        }
        const qsizetype rest = i;
        while (i < n && line[i] != u';')
            ++i;
        const QStringView after = line.mid(rest, i - rest);
        if (!quoted) {
            fields.push_back(after);
        } else if (!copy && after.isEmpty()) {
            fields.push_back(inQuotes);
        } else {
            if (!copy)
                copy = &built.emplace_back(inQuotes.toString());
            copy->append(after);
            fields.push_back(*copy);
        }
        if (i >= n)
            return true;
        ++i; // the ';'
    }
}

// Reads a price field as parsePriceText() does, with the locale's separators looked up once per
// file instead of once per line: a plain amount (digits with at most one decimal separator and
// four decimals, grouping dropped, as a price file mostly holds them) is read straight away,
// anything else (signs, exponents, more decimals, long numbers) by parsePriceText().
class PriceReader {
public:
    PriceReader()
        : group_(platform::programLocale().groupSeparator())
        , point_(platform::programLocale().decimalPoint())
        , plainForm_(point_.size() == 1 && !group_.contains(point_.at(0)))
    {
    }

    std::optional<PriceEntry> read(QStringView field) const
    {
        const QStringView text = core::trimBlanks(field);
        if (text.isEmpty())
            return PriceEntry{};
        if (plainForm_)
            if (const auto raw = plainAmount(text))
                return PriceEntry{false, platform::Currency::fromRaw(*raw)};
        return parsePriceText(text);
    }

private:
    // The amount in ten-thousandths, or nullopt where the text is not of the plain form.
    std::optional<std::int64_t> plainAmount(QStringView text) const
    {
        constexpr int kMaxWholeDigits = 11; // far inside the range of an amount
        constexpr int kMaxDecimals = 4;
        std::int64_t whole = 0, fraction = 0;
        int wholeDigits = 0, decimals = -1; // -1: no decimal separator yet
        const QChar point = point_.at(0);
        for (const QChar c : text) {
            if (c >= u'0' && c <= u'9') {
                const int digit = c.unicode() - u'0';
                if (decimals < 0) {
                    if (++wholeDigits > kMaxWholeDigits)
                        return std::nullopt;
                    whole = whole * 10 + digit;
                } else {
                    if (++decimals > kMaxDecimals)
                        return std::nullopt;
                    fraction = fraction * 10 + digit;
                }
            } else if (c == point && decimals < 0) {
                decimals = 0;
            } else if (!group_.contains(c)) {
                return std::nullopt;
            }
        }
        if (wholeDigits == 0 || decimals == 0)
            return std::nullopt;
        for (int d = std::max(decimals, 0); d < kMaxDecimals; ++d)
            fraction *= 10;
        return whole * platform::Currency::Scale + fraction;
    }

    QString group_;
    QString point_;
    bool plainForm_;
};

ImportResult refused(const CsvPriceFile& file)
{
    ImportResult r;
    r.status = ImportResult::Status::Refused;
    r.errorLine = file.errorLine;
    r.errorText = file.errorText;
    r.message = platform::inProgramLanguage(QStringLiteral("Die Datei wurde nicht übernommen, die Einkaufspreise sind "
                                                           "unverändert.\n\nZeile %1: %2\n%3"),
                                            QStringLiteral("The file was not imported; the purchase prices are "
                                                           "unchanged.\n\nLine %1: %2\n%3"))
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
    r.message = platform::inProgramLanguage(QStringLiteral("Die Datei enthält keine Preiszeile, die übernommen werden "
                                                           "kann. Die Einkaufspreise sind unverändert.\n\n"
                                                           "Gelesene Zeilen: %1"),
                                            QStringLiteral("The file holds no price line that can be imported. The "
                                                           "purchase prices are unchanged.\n\nLines read: %1"))
                    .arg(file.linesRead);
    if (unknown > 0)
        r.message += platform::inProgramLanguage(QStringLiteral("\nPreiszeilen mit unbekannter Artikelnummer: %1"),
                                                 QStringLiteral("\nPrice lines with an unknown article number: %1"))
                         .arg(unknown);
    return r;
}

} // namespace

CsvPriceFile readPriceCsv(const QByteArray& bytes, const ImportProgress& progress)
{
    CsvPriceFile file;
    const QString text = platform::decodeWindowsText(bytes);
    const QList<QStringView> lines = splitLines(text);
    std::vector<QStringView> fields;
    std::deque<QString> built;
    const PriceReader prices;
    for (const QStringView raw : lines) {
        if (file.linesRead % kProgressLines == 0 && progress && !progress()) {
            file.cancelled = true;
            return file;
        }
        const int lineNr = ++file.linesRead;
        if (lineNr == 1)
            continue; // the header, whatever it holds
        const QStringView line = core::trimBlanks(raw);
        if (line.isEmpty())
            continue;
        auto refuse = [&](const QString& reason) {
            file.errorLine = lineNr;
            file.errorText = raw.toString();
            file.errorReason = reason;
            file.lines.clear();
        };
        if (!splitFields(line, fields, built)) {
            refuse(platform::inProgramLanguage(QStringLiteral("Ein Anführungszeichen wird nicht geschlossen."),
                                               QStringLiteral("A double quote is not closed.")));
            return file;
        }
        if (fields.size() < 2)
            continue; // no ';'
        for (std::size_t f = 2; f < fields.size(); ++f) {
            // A trailing ';' leaves an empty field; anything more is not a price line.
            if (!core::trimBlanks(fields[f]).isEmpty()) {
                refuse(platform::inProgramLanguage(QStringLiteral("Die Zeile enthält mehr als Artikelnummer und Preis."),
                                                   QStringLiteral("The line holds more than an article number and a "
                                                                  "price.")));
                return file;
            }
        }
        const auto price = prices.read(fields[1]);
        if (!price) {
            refuse(platform::inProgramLanguage(QStringLiteral("Der Preis \"%1\" ist keine Zahl."),
                                               QStringLiteral("The price \"%1\" is not a number."))
                       .arg(core::trimBlanks(fields[1])));
            return file;
        }
        if (price->empty || price->value <= platform::Currency())
            continue;
        // The money column holds an amount as a REAL: one no double gives back exactly (from
        // about 5.5 x 10^11 on) would be stored as another amount, or as one that cannot be read.
        if (!price->value.toStoredReal()) {
            refuse(platform::inProgramLanguage(QStringLiteral("Der Preis \"%1\" kann nicht genau gespeichert werden."),
                                               QStringLiteral("The price \"%1\" cannot be stored exactly."))
                       .arg(core::trimBlanks(fields[1])));
            return file;
        }
        CsvPriceLine entry;
        entry.lineNr = lineNr;
        const QStringView artNr = core::trimBlanks(fields[0]);
        entry.artNr = artNr.contains(u'"') ? core::trimBlanks(artNr.toString().remove(u'"')) : artNr.toString();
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
        // Each number is looked up by one statement prepared once, as a bound value (the column's
        // own text comparison applies), all under one read lock. The numbers are encoded for the
        // engine once, into one buffer, and bound where they lie.
        std::vector<int> artIds(file.lines.size(), 0);
        if (!file.lines.empty()) {
            platform::StoredRows numbers;
            for (const CsvPriceLine& line : file.lines) {
                numbers.startRow();
                numbers.add(Stored(line.artNr));
            }
            platform::ReadTransaction read(db);
            Query find = db.query(QStringLiteral("SELECT ArtID FROM TArtikel WHERE ArtNr = ? AND ArtAktKZ = -1 "
                                                 "ORDER BY ArtID LIMIT 1"));
            for (std::size_t i = 0; i < file.lines.size(); ++i)
                if (find.run(numbers, i, 1).next())
                    artIds[i] = int(find.value(0).integer().value_or(0));
            find.finish();
        }

        // One row per article in the order of its first line, with the price of its last line.
        struct Entry {
            int artId;
            platform::Currency price;
            bool repeated;
        };
        std::vector<Entry> entries;
        QHash<int, std::size_t> byArticle;
        byArticle.reserve(qsizetype(file.lines.size()));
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

        const detail::NewPriceRow texts = detail::newPriceRowTexts();
        // A repeated article's change stamps are its creation stamps.
        const StoredList stamps{texts.erf.date, texts.erf.time, texts.erfUser};
        StoredList common{keys.KDID, keys.WPAIDEK, keys.WPWID, texts.PRSDatum, texts.PRSGueltigAb, texts.PRSGueltigBis};
        common.insert(common.end(), stamps.begin(), stamps.end());
        const std::size_t perStatement =
            std::size_t(std::clamp((db.parameterLimit() - int(common.size())) / kRowParams, 1, kRowsPerStatement));
        Query many = db.query(insertStatement(perStatement));
        Query one = db.query(insertStatement(1));
        platform::Transaction tx(db);
        deleteAllPurchasePrices(db, keys);
        // The rows go in in the order of the entries, many to a statement and the rest one by one.
        // A repeated article counts as written twice, the second time as a change, so its row
        // carries change stamps.
        StoredList params;
        for (std::size_t first = 0; first < entries.size();) {
            const std::size_t count = entries.size() - first >= perStatement ? perStatement : 1;
            params = common;
            for (std::size_t e = first; e < first + count; ++e) {
                params.emplace_back(entries[e].artId);
                params.emplace_back(entries[e].price.toDouble()); // as the layer stores a currency
                if (entries[e].repeated)
                    params.insert(params.end(), stamps.begin(), stamps.end());
                else
                    params.resize(params.size() + stamps.size()); // Null: left unbound
            }
            (count == perStatement ? many : one).exec(params);
            first += count;
        }
        result.imported = int(entries.size());
        tx.commit();
    } catch (const DbError& e) {
        result = ImportResult();
        result.status = ImportResult::Status::Failed;
        result.message = platform::inProgramLanguage(QStringLiteral("Die Einkaufspreise konnten nicht übernommen werden, "
                                                                    "sie sind unverändert.\n\nFehler %1: %2"),
                                                     QStringLiteral("The purchase prices could not be imported; they "
                                                                    "are unchanged.\n\nError %1: %2"))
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
        r.message = platform::inProgramLanguage(QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden: %2\n"
                                                               "Die Einkaufspreise sind unverändert."),
                                                QStringLiteral("The file \"%1\" could not be read: %2\n"
                                                               "The purchase prices are unchanged."))
                        .arg(path, f.errorString());
        return r;
    }
    return importPurchasePrices(db, keys, bytes, progress);
}

} // namespace administration
