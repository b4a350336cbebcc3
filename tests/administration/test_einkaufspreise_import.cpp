// The CSV price file: reading (code pages, separators, quotes, line ends, bad numbers) and the
// import that replaces the maker's purchase prices only when the whole file is good.
#include "administration/einkaufspreise_import.h"
#include "einkaufspreise_fixture.h"

#include "platform/language.h"
#include "platform/locale.h"
#include "support/today.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace administration;
using platform::Value;
using Status = ImportResult::Status;

namespace {

// "Unicode text" as Windows programs export it: UTF-16 behind its byte-order mark.
QByteArray utf16(const char16_t* text, bool bigEndian = false)
{
    QByteArray bytes;
    // Each UTF-16 code unit is split into its high and low byte; little endian writes the low byte
    // first, big endian the high byte first.
    auto put = [&](char16_t c) {
        const char high = char(c >> 8), low = char(c & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    };
    // The byte-order mark comes first, so the reader sees FF FE for little endian and FE FF for
    // big endian and can tell the byte order apart; no terminating zero is written.
    put(0xFEFF);
    for (const char16_t* c = text; *c; ++c)
        put(*c);
    return bytes;
}

// Lines as "lineNr:artNr=raw price", or "error line: text" for a refused file.
QStringList read(const QByteArray& bytes)
{
    const CsvPriceFile f = readPriceCsv(bytes);
    // A refused file yields only its first error, so the expected list for a refusal is always a
    // single "error N: line" string.
    if (f.errorLine > 0)
        return {QStringLiteral("error %1: %2").arg(f.errorLine).arg(f.errorText)};
    QStringList out;
    for (const CsvPriceLine& l : f.lines)
        out << QStringLiteral("%1:%2=%3").arg(l.lineNr).arg(l.artNr).arg(l.price.raw());
    return out;
}

TEST(PriceCsvReading, LinesSeparatorsAndQuotes)
{
    struct Case {
        const char* name;
        QByteArray file;
        QStringList expected;
    } cases[] = {
        {"header only", "ArtNr;Preis\r\n", {}},
        {"the header is skipped whatever it holds", "A-1;5\nA-2;6", {"2:A-2=60000"}},
        {"CR LF, LF and CR, empty last line", "h\r\nA;1\nB;2\rC;3\r\n\r\n", {"2:A=10000", "3:B=20000", "4:C=30000"}},
        {"blank lines, lines without ';', blank, zero and negative prices are skipped",
         "h\n\n   \nohne Semikolon\nA; \nB;0\nC;-1\nD;0,00\nE;1",
         {"9:E=10000"}},
        {"quoted article number and quoted price", "h\n\"A-1\";\"1.234,50\"\n\"A;2\";3", {"2:A-1=12345000", "3:A;2=30000"}},
        {"doubled quote in a quoted field; stray quotes in the number are dropped",
         "h\n\"A\"\"B\";1\nC\"D;2\n  \"E\" ;3",
         {"2:AB=10000", "3:CD=20000", "4:E=30000"}},
        {"one trailing ';' and empty further fields", "h\nA;1;\nB;2;;\nC;3; ", {"2:A=10000", "3:B=20000", "4:C=30000"}},
        {"the dot is the thousands separator under German settings",
         "h\nA;12.50\nB;1.000.000\nC;0,5",
         {"2:A=12500000", "3:B=10000000000", "4:C=5000"}},
        {"blanks and tabs around the fields", "h\n\t A-1 ;  7,25\t", {"2:A-1=72500"}},
        {"decimals without whole digits", "h\nA;,5\nB;.,25", {"2:A=5000", "3:B=2500"}},
        {"thousands separators alone are no number", "h\nA;1\nB;.\nC;..", {"error 3: B;."}},
        {"a bad number refuses the file", "h\nA;1\nB;12,5x\nC;3", {"error 3: B;12,5x"}},
        {"a third field refuses the file", "h\nA;1;Bemerkung", {"error 2: A;1;Bemerkung"}},
        {"two decimal separators", "h\nA;1,2,3", {"error 2: A;1,2,3"}},
        {"a quote never closed", "h\n\"A;1", {"error 2: \"A;1"}},
        {"a bad number is refused even for an unknown or blank article", "h\n;abc", {"error 2: ;abc"}},
        {"a price the money column cannot hold exactly",
         "h\nA;1\nB;922337203685477,5807\nC;600.000.000.000,0001",
         {"error 3: B;922337203685477,5807"}},
        {"the largest price it holds", "h\nA;500.000.000.000,0001", {"2:A=5000000000000001"}},
    };
    // The case name is attached to each failure, so a broken case is identified without a trace.
    for (const Case& c : cases)
        EXPECT_EQ(read(c.file), c.expected) << c.name;
}

TEST(PriceCsvReading, CodePage1252AndUtf8)
{
    // Every encoding below must end with the same article number and line number, so only the
    // decoding differs between them.
    const QStringList umlaut{QStringLiteral("2:Ärger-1=10000")};
    // The header holds a byte that is not valid UTF-8, which puts the whole file in code page
    // 1252, and the 0xC4 byte then reads as the same letter the UTF-8 cases give.
    EXPECT_EQ(read(QByteArray("Artikel\x80;Preis\n\xC4rger-1;1\n")), umlaut) << "code page 1252";
    // Here the UTF-8 byte-order mark selects UTF-8 and is not part of the header text.
    EXPECT_EQ(read(QByteArray("\xEF\xBB\xBFh\n\xC3\x84rger-1;1\n")), umlaut) << "UTF-8 with byte-order mark";
    // Valid UTF-8 is taken as UTF-8 even without a byte-order mark.
    EXPECT_EQ(read(QByteArray("h\n\xC3\x84rger-1;1\n")), umlaut) << "valid UTF-8";
    // The UTF-16 files use CR LF line ends, which must not leave a stray CR in the article number.
    EXPECT_EQ(read(utf16(u"Artikel\u20AC;Preis\r\n\u00C4rger-1;1\r\n")), umlaut) << "UTF-16 little endian";
    EXPECT_EQ(read(utf16(u"Artikel\u20AC;Preis\r\n\u00C4rger-1;1\r\n", true)), umlaut) << "UTF-16 big endian";
    // One byte that is no UTF-8 makes the whole file code page 1252.
    EXPECT_EQ(read(QByteArray("h\n\xC3\x84;1\n\xE4;2")),
              QStringList({QStringLiteral("2:\u00C3\u201E=10000"), QStringLiteral("3:\u00E4=20000")}));
}

TEST(PriceCsvReading, ProgressEveryFiftyLinesCanStopTheReading)
{
    // A header and 120 data lines: enough for the progress callback to be due three times.
    QByteArray file("h\n");
    for (int i = 0; i < 120; ++i)
        file += "A;1\n";
    int calls = 0;
    // A callback that returns true lets reading go on to the end, so cancelled stays false.
    EXPECT_FALSE(readPriceCsv(file, [&] { return ++calls > 0; }).cancelled);
    EXPECT_EQ(calls, 3); // before lines 1, 51 and 101
    calls = 0;
    const CsvPriceFile stopped = readPriceCsv(file, [&] { return ++calls < 2; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.linesRead, 50);
}

class ImportTest : public testsupport::EinkaufspreisTest {
protected:
    // Every import in these tests uses the fixture's key set, so only the file differs between
    // calls.
    ImportResult import(const QByteArray& file) { return importPurchasePrices(db(), keys, file); }
    // The column name is pasted into the SQL text and only the article key is bound, so callers
    // pass fixed column names only; the WHERE clause picks the one price row the import writes for
    // the article under these fixed key values.
    Value column(int artId, const char* column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM TPreis WHERE ArtID = ? AND KDID = 1 AND PAID = 2 "
                                          "AND PWID = 1 AND PRSAktKZ = -1")
                               .arg(QLatin1String(column)),
                           {Value(artId)});
    }
};

TEST_F(ImportTest, AGoodFileReplacesExactlyTheMakersPurchasePrices)
{
    const QStringList others = otherPrices();
    // A stopped clock makes every stamp the import writes equal to this known date and time, so
    // the stamps can be compared as text.
    const QDateTime importedAt(QDate(2024, 6, 3), QTime(9, 30));
    const testsupport::StoppedClock clock(importedAt);
    // Of these lines, A-200, B-100 (twice) and LB-1 are stored, X-1 and NICHTDA are unknown, and
    // the line without ';', the zero price and the empty last line are skipped without counting.
    const ImportResult r = import("ArtNr;Preis\r\n"
                                  "\"A-200\";1.234,50\r\n" // quoted number, grouping
                                  "B-100;12.50\r\n" // 1250 under German settings
                                  "LB-1;99\r\n" // a light band: stored
                                  "X-1;5\r\n" // an inactive article: unknown
                                  "NICHTDA;3\r\n" // unknown
                                  "b-100;13;\r\n" // the same article again, trailing ';'
                                  "ohne Semikolon\r\n"
                                  "A-100;0\r\n"
                                  "\r\n");
    EXPECT_EQ(r.status, Status::Imported);
    EXPECT_EQ(r.imported, 3);
    EXPECT_EQ(r.unknown, 2);
    // Entries read as "article key=price". Article 12 holds 13, not 1250: b-100 matches B-100
    // regardless of letter case, and the later line replaces the earlier price.
    EXPECT_EQ(purchasePrices(), QStringList({"11=1234,5", "12=13", "14=99"}));
    EXPECT_EQ(otherPrices(), others);

    // Dates are compared in the program's short date format, the form in which the database
    // returns them as text.
    const QString today = importedAt.date().toString(platform::shortDateFormat());
    // The repeated article carries change stamps, the others only their creation stamps.
    EXPECT_EQ(column(12, "PRSAendDatum").toText(), today);
    EXPECT_EQ(column(12, "PRSAendUser").toText(), QStringLiteral("1"));
    EXPECT_TRUE(column(11, "PRSAendDatum").isNull());
    EXPECT_TRUE(column(11, "PRSAendUser").isNull());
    EXPECT_EQ(column(11, "PRSErfDatum").toText(), today);
    EXPECT_EQ(column(11, "PRSErfUser").toText(), QStringLiteral("1"));
    // The creation time is stored on the day-zero date 30.12.1899, so only its date part is fixed
    // here.
    EXPECT_TRUE(column(11, "PRSErfZeit").toText().startsWith(QStringLiteral("30.12.1899 ")));
    EXPECT_EQ(column(11, "PRSDatum").toText(), today);
    EXPECT_TRUE(column(11, "PLID").isNull());
    EXPECT_EQ(column(11, "PRSGueltigAb").toText(), QStringLiteral("30.12.1899"));
    EXPECT_EQ(column(11, "PRSGueltigBis").toText(), QStringLiteral("30.12.9999"));

    // The list reads them back by article key; the light band is stored but not listed.
    const QHash<int, QString> prices = readPurchasePrices(db(), keys);
    EXPECT_EQ(prices.value(11), QStringLiteral("1.234,50"));
    EXPECT_EQ(prices.value(14), QStringLiteral("99,00"));
    for (const PurchasePriceRow& row : readPurchasePriceList(db(), keys))
        EXPECT_NE(row.artId, 14);
}

TEST_F(ImportTest, ArticleNumbersAreComparedAsTextsAndNeverAsSql)
{
    const ImportResult r = import("h\n"
                                  "ArtNr;1\n"
                                  "x\") OR (1=1;2\n"
                                  "' OR '1'='1;3\n"
                                  "A-%;4\n"
                                  "a-200;5\n" // letter case is ignored, as everywhere in the data
                                  "ärger-1;6\n"); // umlauts too
    EXPECT_EQ(r.status, Status::Imported);
    // The four unknown lines are "ArtNr", the two quote-and-OR texts and "A-%": none of them is
    // read as SQL or as a pattern.
    EXPECT_EQ(r.unknown, 4);
    EXPECT_EQ(purchasePrices(), QStringList({"11=5", "17=6"}));
}

// A file that gives no price to store deletes nothing and says why; clearing every price is the
// delete button's work. A file with one usable line among unusable ones still replaces them.
TEST_F(ImportTest, AFileWithoutAPriceToStoreChangesNothingAndSaysSo)
{
    // linesRead counts the header too, so a header with three data lines gives 4, and an empty
    // file gives 0.
    const struct Case {
        const char* kind;
        QByteArray file;
        int linesRead;
        int unknown;
    } cases[] = {
        {"header only", "ArtNr;Preis\r\n", 1, 0},
        {"0 bytes", QByteArray(), 0, 0},
        {"comma-separated", "ArtNr,Preis\r\nA-100,5.00\r\nA-200,\"6,50\"\r\n", 3, 0},
        {"tab-separated", "ArtNr\tPreis\r\nA-100\t5,00\r\nA-200\t6,50\r\n", 3, 0},
        {"UTF-16 (Unicode text), tab-separated", utf16(u"ArtNr\tPreis\r\nA-100\t5,00\r\nA-200\t6,50\r\n"), 3, 0},
        {"UTF-16 big endian, tab-separated", utf16(u"ArtNr\tPreis\r\nA-100\t5,00\r\nA-200\t6,50\r\n", true), 3, 0},
        {"every article number unknown", "ArtNr;Preis\r\nNICHTDA;5\r\nX-1;3\r\n\"\";4\r\n", 4, 3},
    };
    // One snapshot serves every case, since none of them may change the table.
    const QStringList before = priceTable();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const ImportResult r = import(c.file);
        EXPECT_EQ(r.status, Status::NoPrices);
        EXPECT_EQ(priceTable(), before);
        EXPECT_EQ(r.imported, 0);
        EXPECT_EQ(r.linesRead, c.linesRead);
        EXPECT_EQ(r.unknown, c.unknown);
        // The message begins with the refusal sentence, and the counts follow it.
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("Die Datei enthält keine Preiszeile, die übernommen werden "
                                                        "kann. Die Einkaufspreise sind unverändert.")))
            << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(QStringLiteral("Gelesene Zeilen: %1").arg(c.linesRead))) << r.message.toStdString();
        // The count of unknown article numbers appears in the message only when it is above zero.
        EXPECT_EQ(r.message.contains(QStringLiteral("Preiszeilen mit unbekannter Artikelnummer: %1").arg(c.unknown)),
                  c.unknown > 0)
            << r.message.toStdString();
    }

    // One known article among unknown ones is enough: its price replaces every previous purchase
    // price, leaving only article 11.
    const ImportResult good = import("ArtNr;Preis\r\nNICHTDA;5\r\nA-200;6\r\n");
    EXPECT_EQ(good.status, Status::Imported);
    EXPECT_EQ(good.unknown, 1);
    EXPECT_EQ(purchasePrices(), QStringList({"11=6"}));
}

TEST_F(ImportTest, ABadLineACancelOrAFailureChangesNothing)
{
    const QStringList before = priceTable();

    ImportResult r = import("h\nA-200;5\nB-100;\"1,5\"x\nA-100;3");
    EXPECT_EQ(r.status, Status::Refused);
    EXPECT_EQ(r.errorLine, 3);
    // errorText is the line exactly as it stands in the file, quotes included.
    EXPECT_EQ(r.errorText, QStringLiteral("B-100;\"1,5\"x"));
    EXPECT_TRUE(r.message.contains(QStringLiteral("Zeile 3: B-100;\"1,5\"x"))) << r.message.toStdString();
    EXPECT_EQ(priceTable(), before);

    // A callback that returns false on its first call cancels before anything is written.
    r = importPurchasePrices(db(), keys, "h\nA-200;5\n", [] { return false; });
    EXPECT_EQ(r.status, Status::Cancelled);
    EXPECT_EQ(priceTable(), before);

    QTemporaryDir dir;
    // A path in an empty temporary directory names no file; the failure message carries the file
    // name.
    r = importPurchasePriceFile(db(), keys, dir.filePath(QStringLiteral("fehlt.csv")));
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_TRUE(r.message.contains(QStringLiteral("fehlt.csv")));
    EXPECT_EQ(priceTable(), before);

    // A write that fails after the delete: the delete is undone with it.
    exec("CREATE TRIGGER no_new_price BEFORE INSERT ON TPreis BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    r = import("h\nA-200;5\n");
    EXPECT_EQ(r.status, Status::Failed);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(priceTable(), before);

    PurchasePriceKeys noCurrency = keys;
    // With WPWID set to 0 the import does nothing and reports NothingToDo, and the table stays as
    // it was.
    noCurrency.WPWID = 0;
    EXPECT_EQ(importPurchasePrices(db(), noCurrency, "h\nA-200;5\n").status, Status::NothingToDo);
    EXPECT_EQ(priceTable(), before);
}

// Every refusal and count the import tells the user, in the program's language: the English
// program's messages hold no German word.
TEST_F(ImportTest, TheMessagesComeInTheProgramsLanguage)
{
    // The program language is global, so the guard sets it back to German even when an assertion
    // ends the test early.
    const auto restore = qScopeGuard([] { platform::setProgramLanguage(QLocale::German); });
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    const struct Case {
        const char* kind;
        QByteArray file; // empty: the missing file
        Status status;
        const char* german;
        const char* english;
    } cases[] = {
        {"a quote never closed", "h\n\"A;1", Status::Refused, "Ein Anführungszeichen wird nicht geschlossen.",
         "The file was not imported; the purchase prices are unchanged.\n\nLine 2: \"A;1\nA double quote is not closed."},
        {"a third field", "h\nA;1;x", Status::Refused, "Die Zeile enthält mehr als Artikelnummer und Preis.",
         "Line 2: A;1;x\nThe line holds more than an article number and a price."},
        {"no number", "h\nA;abc", Status::Refused, "Der Preis \"abc\" ist keine Zahl.",
         "Line 2: A;abc\nThe price \"abc\" is not a number."},
        {"a price not held exactly", "h\nB;922337203685477,5807", Status::Refused,
         "Der Preis \"922337203685477,5807\" kann nicht genau gespeichert werden.",
         "The price \"922337203685477,5807\" cannot be stored exactly."},
        {"no price to store", "h\nNONE;5\nX-1;3", Status::NoPrices,
         "Die Datei enthält keine Preiszeile, die übernommen werden kann. Die Einkaufspreise sind unverändert.\n\n"
         "Gelesene Zeilen: 3\nPreiszeilen mit unbekannter Artikelnummer: 2",
         "The file holds no price line that can be imported. The purchase prices are unchanged.\n\nLines read: 3\n"
         "Price lines with an unknown article number: 2"},
        {"a file that cannot be read", QByteArray(), Status::Failed, "konnte nicht gelesen werden", "could not be read: "},
        {"a write that fails", "h\nA-200;5", Status::Failed,
         "Die Einkaufspreise konnten nicht übernommen werden, sie sind unverändert.\n\nFehler ",
         "The purchase prices could not be imported; they are unchanged.\n\nError "},
    };
    // The trigger stays for every case; only the write case gets as far as an insert, while the
    // other cases stop before writing.
    exec("CREATE TRIGGER no_new_price BEFORE INSERT ON TPreis BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // Umlauts, ß or any of these words as a whole word count as German; an English message must
    // match none of them.
    const QRegularExpression germanWord(QStringLiteral("[äöüßÄÖÜ]|\\b(Datei|Zeile|Preis|Einkaufspreise|unverändert|"
                                                       "nicht|Fehler|Zahl|Gelesene|Artikelnummer|werden|konnte|sind|"
                                                       "die|der|ist|kann|und|mit|keine)\\b"));
    for (const QLocale::Language language : {QLocale::German, QLocale::English}) {
        platform::setProgramLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + (language == QLocale::German ? " (German)" : " (English)"));
            // An empty file in the table selects the missing file on disk instead of an import
            // from bytes.
            const ImportResult r = c.file.isEmpty() ? importPurchasePriceFile(db(), keys, missing) : import(c.file);
            EXPECT_EQ(r.status, c.status);
            const QString expected = QString::fromUtf8(language == QLocale::German ? c.german : c.english);
            // The expected text only has to be contained in the message, so a case can check one
            // part of it.
            EXPECT_TRUE(r.message.contains(expected)) << r.message.toStdString();
            if (language == QLocale::English) {
                EXPECT_FALSE(r.message.contains(germanWord)) << r.message.toStdString();
            }
        }
    }
}

TEST_F(ImportTest, AFileOnDiskIsReadAsItsBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("preise.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes are written raw in code page 1252, so the file reader gets them exactly as the
    // byte import would.
    f.write("Artikel;Preis\r\n\xC4rger-1;2,50\r\n");
    f.close();
    const ImportResult r = importPurchasePriceFile(db(), keys, path);
    EXPECT_EQ(r.status, Status::Imported);
    // Article 17 is the one whose number starts with the umlaut; 2,50 is listed as "2,5".
    EXPECT_EQ(purchasePrices(), QStringList({"17=2,5"}));
}

} // namespace
