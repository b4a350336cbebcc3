// Random and mutated price files through the reader and the import: none may crash, and each
// is either imported (exactly the maker's purchase prices replaced) or refused with the
// database unchanged. VANTIKO_FUZZ_ITERATIONS sets the number of files (a short run by default;
// the long run sets it to some hundred thousands), VANTIKO_FUZZ_SEED the start of the sequence.
#include "administration/einkaufspreise_import.h"
#include "einkaufspreise_fixture.h"

#include <QRandomGenerator>

#include <iterator>

using namespace administration;
using Status = ImportResult::Status;

namespace {

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

// Pieces the mutations splice in: what a price file is made of and what breaks it.
const QByteArray kPieces[] = {";", "\"", "\"\"", "\r\n", "\n", "\r", ",", ".", "-", "+", "0", "1.234,50",
                              "12.50", "A-100", "a-200", "LB-1", "\xC4", "\xEF\xBB\xBF", "\x80", "\xC3\x84",
                              " ", "\t", "E5", "1e308", "99999999999999999999", "') OR (1=1", "%", "*", "?",
                              QByteArray(1, '\0'), "\xFF\xFE", ";;"};

QByteArray goodFile(QRandomGenerator& rng)
{
    static const char* numbers[] = {"A-100", "A-200", "B-100", "LB-1", "X-1", "Z-1", "\xC4rger-1", "NIX"};
    QByteArray f("ArtNr;Preis\r\n");
    const int lines = int(rng.bounded(12));
    for (int i = 0; i < lines; ++i) {
        QByteArray nr = numbers[rng.bounded(8)];
        if (rng.bounded(4) == 0)
            nr = '"' + nr + '"';
        f += nr + ';' + QByteArray::number(rng.bounded(100000)) + ',' + QByteArray::number(rng.bounded(100))
             + (rng.bounded(5) == 0 ? ";" : "") + (rng.bounded(2) ? "\r\n" : "\n");
    }
    return f;
}

QByteArray mutate(QByteArray f, QRandomGenerator& rng)
{
    const int steps = 1 + int(rng.bounded(6));
    for (int s = 0; s < steps; ++s) {
        const qsizetype at = f.isEmpty() ? 0 : qsizetype(rng.bounded(quint32(f.size() + 1)));
        switch (rng.bounded(4)) {
        case 0: f.insert(at, kPieces[rng.bounded(quint32(std::size(kPieces)))]); break;
        case 1: if (at < f.size()) f.remove(at, 1 + qsizetype(rng.bounded(3))); break;
        case 2: if (at < f.size()) f[at] = char(rng.bounded(256)); break;
        default: f.insert(at, f.mid(qsizetype(rng.bounded(quint32(f.size() + 1))), 8)); break;
        }
    }
    return f;
}

QByteArray randomBytes(QRandomGenerator& rng)
{
    QByteArray f(qsizetype(rng.bounded(200)), Qt::Uninitialized);
    for (char& c : f)
        c = char(rng.bounded(4) == 0 ? ";\"\r\n,."[rng.bounded(6)] : rng.bounded(256));
    return f;
}

class PriceFileFuzz : public testsupport::EinkaufspreisTest {};

TEST_F(PriceFileFuzz, EveryFileIsImportedOrRefusedWithNothingChanged)
{
    const int iterations = envNumber("VANTIKO_FUZZ_ITERATIONS", 3000);
    const quint32 seed = quint32(envNumber("VANTIKO_FUZZ_SEED", 17));
    QRandomGenerator rng(seed);
    const QStringList before = priceTable();
    const QStringList others = otherPrices();
    int imported = 0, refused = 0;
    for (int i = 0; i < iterations; ++i) {
        const int kind = int(rng.bounded(3));
        const QByteArray file = kind == 0 ? randomBytes(rng) : kind == 1 ? mutate(goodFile(rng), rng) : goodFile(rng);
        const CsvPriceFile read = readPriceCsv(file);

        // Each file works on the fixture's prices: the outer guard is never committed.
        platform::Transaction outer(db());
        const ImportResult r = importPurchasePrices(db(), keys, file);
        if (r.status == Status::Imported) {
            ++imported;
            ASSERT_EQ(read.errorLine, 0) << "file " << i;
            ASSERT_EQ(otherPrices(), others) << "file " << i;
            ASSERT_EQ(purchasePrices().size(), r.imported) << "file " << i;
            ASSERT_LE(r.imported + r.unknown, int(read.lines.size())) << "file " << i;
        } else {
            ++refused;
            ASSERT_EQ(r.status, Status::Refused) << "file " << i << ": " << r.message.toStdString();
            ASSERT_EQ(r.errorLine, read.errorLine) << "file " << i;
            ASSERT_GT(r.errorLine, 1) << "file " << i;
            ASSERT_EQ(priceTable(), before) << "file " << i;
        }
    }
    ASSERT_EQ(priceTable(), before);
    // Both outcomes must have been exercised, or the generator has lost its teeth.
    EXPECT_GT(imported, iterations / 10);
    EXPECT_GT(refused, iterations / 20);
}

} // namespace
