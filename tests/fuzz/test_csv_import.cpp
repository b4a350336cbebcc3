// Fuzzing the CSV import of purchase prices. Random bytes, price files built from what such a
// file is made of, and those files changed byte by byte or character by character go through the
// reader and the import. Each ends imported (the maker's purchase prices are then exactly the
// file's, looked up line by line), refused at the line the reader names, cancelled, or failed
// with the database's error; whatever is not imported leaves the database as it was.
#include "administration/einkaufspreise_fixture.h"
#include "administration/einkaufspreise_import.h"
#include "fuzz/fuzz_support.h"

#include <QHash>
#include <QMap>

#include <exception>
#include <iterator>

using namespace administration;
using platform::Currency;
using platform::Recordset;
using platform::Value;
using Status = ImportResult::Status;

namespace {

// Pieces the byte mutations put in: what a price file is made of and what breaks it.
const QByteArray kPieces[] = {";",
                              "\"",
                              "\"\"",
                              "\r\n",
                              "\n",
                              "\r",
                              ",",
                              ".",
                              "-",
                              "+",
                              "0",
                              "1.234,50",
                              "12.50",
                              "A-100",
                              "a-200",
                              "LB-1",
                              "\xC4",
                              "\xEF\xBB\xBF",
                              "\x80",
                              "\xC3\x84",
                              " ",
                              "\t",
                              "E5",
                              "1e308",
                              "99999999999999999999",
                              "922337203685477,5807",
                              "') OR (1=1",
                              "%",
                              "*",
                              "?",
                              "_",
                              QByteArray(1, '\0'),
                              "\xFF\xFE",
                              ";;",
                              "\xED\xA0\x80",
                              "\xF0\x9F\x98\x80",
                              "\xC0\x80",
                              "[]",
                              "\\",
                              "\"\\u0000\""};

// Words the character mutations put in.
const QStringList kCsvWords = {";",        "\"",     "\r\n", "\n", "A-100", "a-100", "ärger-1", "ÄRGER-1", "X-1",  "Z-1",
                               "1.234,56", "0,0001", "-1",   "0",  "1e5",   "12.5",  "ß",       "\u00A0",  "\"\"", ";\"\";"};

const QString kCsvSpecials = QStringLiteral(";\"\r\n,.-+ ");

// A price text as a file may hold it: the locale's form, with or without thousands separators,
// now and then empty, zero, negative or in the wrong form.
QString priceText(fuzz::Source& in)
{
    switch (in.below(10)) {
    case 0: return in.pick<QString>({"", " ", "0", "0,00", "-5", "-0,01"});
    case 1:
        return in.pick<QString>({"12.50", "1,2,3", "+-", "1e3", "abc", "1.234.567,89", "922337203685477,5807",
                                 "922337203685478", "0,00001", "5,"});
    default: {
        QString whole = QString::number(in.below(100000));
        if (whole.size() > 3 && in.chance(30))
            whole.insert(whole.size() - 3, u'.');
        return in.chance(20) ? whole : whole + u',' + QString::number(in.below(100)).rightJustified(2, u'0');
    }
    }
}

QString quoted(fuzz::Source& in, QString field)
{
    if (!in.chance(20))
        return field;
    return u'"' + field.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A file that reads well, or at most one line away from it; `lines` price lines.
QString priceFile(fuzz::Source& in, int lines)
{
    static const QStringList numbers = {"A-100",   "a-100",   "A-200", "B-100",   "LB-1",    "X-1", "Z-1",
                                        "Ärger-1", "ärger-1", "NIX",   " A-100 ", "A\"-100", ""};
    const QString end = in.pick<QString>({"\r\n", "\n", "\r"});
    QString f = in.chance(80) ? QStringLiteral("ArtNr;Preis") : in.text(20, kCsvSpecials);
    for (int i = 0; i < lines; ++i) {
        f += end;
        switch (in.below(20)) {
        case 0: continue; // a blank line
        case 1: f += in.pick(numbers); continue; // no ';'
        case 2: f += in.text(30, kCsvSpecials); continue; // anything
        default: break;
        }
        f += quoted(in, in.pick(numbers)) + u';' + quoted(in, priceText(in));
        if (in.chance(15))
            f += in.pick<QString>({";", "; ", ";x", ";;"});
    }
    if (in.chance(50))
        f += end;
    return f;
}

// The text as a file holds it: code page 1252 (Latin-1 for what the words use), UTF-8, or
// UTF-8 with a byte-order mark.
QByteArray encoded(fuzz::Source& in, const QString& text)
{
    switch (in.below(3)) {
    case 0: return text.toLatin1();
    case 1: return text.toUtf8();
    default: return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
}

QByteArray mutatedBytes(fuzz::Source& in, QByteArray f)
{
    for (int s = in.between(1, 6); s > 0; --s) {
        const qsizetype at = in.below(int(f.size()) + 1);
        switch (in.below(5)) {
        case 0: f.insert(at, kPieces[in.below(int(std::size(kPieces)))]); break;
        case 1:
            if (at < f.size())
                f.remove(at, in.between(1, 3));
            break;
        case 2:
            if (at < f.size())
                f[at] = char(in.below(256));
            break;
        case 3: f.insert(at, f.mid(in.below(int(f.size()) + 1), in.between(1, 8))); break;
        default: f.truncate(at); break;
        }
    }
    return f;
}

QByteArray randomBytes(fuzz::Source& in)
{
    QByteArray f(in.below(300), Qt::Uninitialized);
    for (char& c : f)
        c = in.chance(25) ? ";\"\r\n,.0"[in.below(7)] : char(in.below(256));
    return f;
}

// One input and the name it is shown under: its size and its first bytes, each byte as one
// character (so that \u00xx stands for byte xx).
struct Input {
    QByteArray bytes;
    QString name() const { return QStringLiteral("%1 bytes: ").arg(bytes.size()) + QString::fromLatin1(bytes.left(400)); }
};

Input nextInput(fuzz::Source& in)
{
    // Now and then a long file, for the bound on the time of one call (kept within what a
    // sanitizer build on a busy machine reads well inside the bound).
    const int lines = in.chance(2) ? in.between(200, 1500) : in.below(14);
    switch (in.below(10)) {
    case 0:
    case 1: return {randomBytes(in)};
    case 2:
    case 3:
    case 4: return {mutatedBytes(in, encoded(in, priceFile(in, lines)))};
    case 5: return {encoded(in, in.mutated(priceFile(in, lines), kCsvWords, kCsvSpecials))};
    default: return {encoded(in, priceFile(in, lines))};
    }
}

class FuzzCsvImport : public testsupport::EinkaufspreisTest {
protected:
    // Everything but the purchase prices the import replaces.
    QString otherState()
    {
        return db().scalar(QStringLiteral("SELECT group_concat(name || ':' || ifnull(sql, '')) FROM sqlite_master")).toText()
               + db().scalar(QStringLiteral("SELECT group_concat(ArtID || ArtNr || ArtAktKZ) FROM TArtikel")).toText()
               + otherPrices().join(u'|');
    }

    // The article an article number names, found one at a time: the oldest active article
    // whose number the column's comparison takes as equal; 0 for none.
    int articleOf(const QString& artNr)
    {
        const auto known = articles.constFind(artNr);
        if (known != articles.constEnd())
            return *known;
        const int artId = int(db().scalar(QStringLiteral("SELECT ArtID FROM TArtikel WHERE ArtNr = ? AND ArtAktKZ = -1 "
                                                         "ORDER BY ArtID LIMIT 1"),
                                          {Value(artNr)})
                                  .toInteger()
                                  .value_or(0));
        articles.insert(artNr, artId);
        return artId;
    }

    // Every active purchase price of the maker in the default currency, by article.
    QMap<int, double> storedPurchasePrices()
    {
        QMap<int, double> out;
        Recordset rs =
            db().openRecordset(QStringLiteral("SELECT ArtID, PRSWert FROM TPreis WHERE KDID = ? AND PAID = ? AND PWID = ? "
                                              "AND PRSAktKZ = -1 ORDER BY PRSID"),
                               {Value(keys.KDID), Value(keys.WPAIDEK), Value(keys.WPWID)});
        for (; !rs.eof(); rs.moveNext()) {
            const int artId = int(rs.field(0).toInteger().value_or(0));
            EXPECT_FALSE(out.contains(artId)) << "two purchase prices for article " << artId;
            out.insert(artId, rs.field(1).toDouble().value_or(-1));
        }
        return out;
    }

    QHash<QString, int> articles;
};

TEST_F(FuzzCsvImport, EveryFileIsImportedOrRefusedWithNothingElseChanged)
{
    fuzz::Source in("csv import");
    const QStringList pricesBefore = priceTable();
    const QString othersBefore = otherState();
    int imported = 0, refused = 0, cancelled = 0;
    const int n = fuzz::rounds(2000);
    for (int round = 0; round < n; ++round) {
        const Input input = nextInput(in);
        const QString what = input.name();
        const CsvPriceFile read = fuzz::timed(what, [&] { return readPriceCsv(input.bytes); });

        // Now and then the user cancels at one of the progress calls.
        const int cancelAt = in.chance(10) ? in.below(4) : -1;
        int calls = 0;
        bool cancelledByUser = false;
        const ImportProgress progress = [&] {
            cancelledByUser = calls++ == cancelAt;
            return !cancelledByUser;
        };

        // Each file works on the fixture's prices: the outer guard is never committed.
        platform::Transaction outer(db());
        ImportResult r;
        try {
            r = fuzz::timed(what, [&] { return importPurchasePrices(db(), keys, input.bytes, progress); });
        } catch (const std::exception& e) {
            FAIL() << "an exception came out of the import (" << e.what() << "): " << fuzz::shown(what);
        }
        switch (r.status) {
        case Status::Imported: {
            ++imported;
            ASSERT_FALSE(cancelledByUser) << fuzz::shown(what);
            ASSERT_EQ(read.errorLine, 0) << fuzz::shown(what);
            QMap<int, Currency> expected;
            int unknown = 0;
            for (const CsvPriceLine& line : read.lines) {
                const int artId = articleOf(line.artNr);
                if (artId > 0)
                    expected.insert(artId, line.price);
                else
                    ++unknown;
            }
            const QMap<int, double> stored = storedPurchasePrices();
            ASSERT_FALSE(expected.isEmpty()) << "a file without a price still deleted them: " << fuzz::shown(what);
            ASSERT_EQ(stored.keys(), expected.keys()) << fuzz::shown(what);
            for (auto e = expected.cbegin(); e != expected.cend(); ++e)
                ASSERT_EQ(Currency::fromStoredReal(stored.value(e.key())), e.value())
                    << "article " << e.key() << ": " << fuzz::shown(what);
            ASSERT_EQ(r.imported, int(expected.size())) << fuzz::shown(what);
            ASSERT_EQ(r.unknown, unknown) << fuzz::shown(what);
            break;
        }
        case Status::Refused:
            ++refused;
            ASSERT_EQ(r.errorLine, read.errorLine) << fuzz::shown(what);
            ASSERT_GT(r.errorLine, 1) << fuzz::shown(what);
            ASSERT_EQ(priceTable(), pricesBefore) << fuzz::shown(what);
            break;
        case Status::NoPrices:
            ASSERT_FALSE(cancelledByUser) << fuzz::shown(what);
            ASSERT_EQ(read.errorLine, 0) << fuzz::shown(what);
            for (const CsvPriceLine& line : read.lines)
                ASSERT_LE(articleOf(line.artNr), 0) << "a known article was not imported: " << fuzz::shown(what);
            ASSERT_EQ(r.unknown, int(read.lines.size())) << fuzz::shown(what);
            ASSERT_EQ(priceTable(), pricesBefore) << fuzz::shown(what);
            break;
        case Status::Cancelled:
            ++cancelled;
            ASSERT_TRUE(cancelledByUser) << fuzz::shown(what);
            ASSERT_EQ(priceTable(), pricesBefore) << fuzz::shown(what);
            break;
        case Status::Failed: // the database's error, shown to the user
            ASSERT_FALSE(r.message.isEmpty()) << fuzz::shown(what);
            ASSERT_EQ(priceTable(), pricesBefore) << fuzz::shown(what);
            break;
        case Status::NothingToDo: FAIL() << "the keys allow writing, yet nothing was done: " << fuzz::shown(what);
        }
        ASSERT_EQ(otherState(), othersBefore) << fuzz::shown(what);
    }
    ASSERT_EQ(priceTable(), pricesBefore);
    // Every outcome must have come up, or the inputs have lost their teeth.
    EXPECT_GT(imported, n / 10);
    EXPECT_GT(refused, n / 20);
    EXPECT_GT(cancelled, 0);
}

} // namespace
