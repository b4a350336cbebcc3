// Importing a price file of 20,000 lines (read, checked, old prices deleted, new ones written in
// one transaction) beside its floor: the same work with plain C++ and the raw SQLite API, in the
// import's order and with its statements (the file's bytes checked as UTF-8, its lines and fields
// split, each price read; then each article looked up by the import's prepared statement; then
// the old prices deleted and the same rows written 64 to a statement and the rest one by one, in
// one transaction). The first floor, which only inserted known rows one by one, stays beside it.
// The ratios are printed at the end.
#include "administration/einkaufspreise_import.h"
#include "datafolder.h"
#include "fastest_times.h"
#include "platform/locale.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using namespace platform;

namespace {

constexpr int kLines = 20000;

struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<Database> db;
    administration::PurchasePriceKeys keys;
    QByteArray file;
    std::string dateText, validFromText, validToText, stampDateText, stampTimeText; // UTF-8
    int user = 0;
};

Fixture& fixture()
{
    static Fixture f;
    if (!f.db) {
        setProgramLocale(QStringLiteral("de_DE"));
        datatool::buildDataFolder(f.dir.path(), true);
        f.db = Database::open(f.dir.filePath(QStringLiteral("Didirezu.MDB")));
        Database& db = *f.db;
        Transaction tx(db);
        f.file = "ArtNr;Preis\r\n";
        for (int i = 0; i < kLines; ++i) {
            const QString nr = QStringLiteral("ART-%1").arg(i, 6, 10, QLatin1Char('0'));
            db.execute(QStringLiteral("INSERT INTO TArtikel (ArtNr, ArtName1, TypID) VALUES (?, ?, 2)"),
                       {Value(nr), Value(QStringLiteral("Artikel %1").arg(i))});
            f.file += nr.toLatin1() + ';' + QByteArray::number(1000 + i % 9000) + ",50\r\n";
        }
        tx.commit();
        f.keys = administration::readPurchasePriceKeys(db, QStringLiteral("EUR"), QStringLiteral("1"));
        const administration::detail::NewPriceRow texts = administration::detail::newPriceRowTexts();
        f.dateText = texts.PRSDatum.toStdString();
        f.validFromText = texts.PRSGueltigAb.toStdString();
        f.validToText = texts.PRSGueltigBis.toStdString();
        f.stampDateText = texts.erf.date.toStdString();
        f.stampTimeText = texts.erf.time.toStdString();
        f.user = texts.erfUser;
    }
    return f;
}

void BM_Import(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto r = administration::importPurchasePrices(*f.db, f.keys, f.file);
        if (r.imported != kLines)
            state.SkipWithError("not every line was imported");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// The first floor, kept for comparison: delete the old rows and insert the same rows one by one
// (article key and price known in advance: no parsing, no lookups).
void BM_RawInsertRowByRow(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.db->handle();
    for (auto _ : state) {
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "DELETE FROM TPreis WHERE KDID = 1 AND PAID = 2 AND PWID = 1 AND PRSAktKZ = -1", nullptr, nullptr,
                     nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(h,
                           "INSERT INTO TPreis (ArtID, KDID, PAID, PRSWert, PWID, PRSDatum, PLID, PRSGueltigAb, "
                           "PRSGueltigBis, PRSErfDatum, PRSErfZeit, PRSErfUser, PRSAktKZ) "
                           "VALUES (?, 1, 2, ?, 1, '01.06.2024', NULL, '30.12.1899', '30.12.9999', '01.06.2024', "
                           "'30.12.1899 10:00:00', 1, -1)",
                           -1, &stmt, nullptr);
        for (int i = 0; i < kLines; ++i) {
            sqlite3_bind_int64(stmt, 1, i + 1);
            sqlite3_bind_double(stmt, 2, 1000.5 + i % 9000);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

// ---- The floor: the import's work done raw ----------------------------------------------------

bool isBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlankByte(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlankByte(s.back()))
        s.remove_suffix(1);
    return s;
}

// Whether the bytes are UTF-8 throughout (the check the import's decoding makes of every file).
bool validUtf8(std::string_view s)
{
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        std::uint32_t c = 0;
        if ((*p & 0xE0) == 0xC0) {
            more = 1;
            c = *p & 0x1F;
        } else if ((*p & 0xF0) == 0xE0) {
            more = 2;
            c = *p & 0x0F;
        } else if ((*p & 0xF8) == 0xF0) {
            more = 3;
            c = *p & 0x07;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int k = 1; k <= more; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[k] & 0x3F);
        }
        static constexpr std::uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

// Code page 1252 to UTF-8 (the import's other reading of a file); C1 bytes map to the symbols.
std::string cp1252ToUtf8(std::string_view s)
{
    static constexpr char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                          0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                          0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    std::string out;
    out.reserve(s.size() + s.size() / 8);
    for (const char ch : s) {
        const auto b = static_cast<unsigned char>(ch);
        const char16_t c = b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// One field between ';' as the import reads it: a field that begins (after blanks) with a double
// quote runs to the closing quote, a doubled quote standing for one. False for an open quote.
bool nextField(std::string_view line, std::size_t& i, std::string_view& field, std::string& built)
{
    std::size_t j = i;
    while (j < line.size() && line[j] == ' ')
        ++j;
    if (j < line.size() && line[j] == '"') {
        built.clear();
        for (++j;; ++j) {
            if (j >= line.size())
                return false;
            if (line[j] != '"') {
                built += line[j];
            } else if (j + 1 < line.size() && line[j + 1] == '"') {
                built += '"';
                ++j;
            } else {
                break;
            }
        }
        i = j + 1;
        const std::size_t semi = std::min(line.find(';', i), line.size());
        built.append(line.substr(i, semi - i));
        field = built;
        i = semi;
        return true;
    }
    const std::size_t semi = std::min(line.find(';', i), line.size());
    field = line.substr(i, semi - i);
    i = semi;
    return true;
}

// A price in ten-thousandths as the German locale writes it ("1.234,50"): group points dropped,
// a decimal comma, at most four decimals; -1 when it is no such number.
std::int64_t parsePrice(std::string_view s)
{
    std::int64_t raw = 0;
    int decimals = -1;
    int digits = 0;
    for (const char c : s) {
        if (c >= '0' && c <= '9') {
            if (decimals >= 4 || ++digits > 18)
                return -1;
            raw = raw * 10 + (c - '0');
            if (decimals >= 0)
                ++decimals;
        } else if (c == ',' && decimals < 0) {
            decimals = 0;
        } else if (c != '.') {
            return -1;
        }
    }
    if (digits == 0 || digits - std::max(decimals, 0) > 14)
        return -1; // beyond what an amount holds
    for (int d = std::max(decimals, 0); d < 4; ++d)
        raw *= 10;
    return raw;
}

// The statement of `rows` new purchase-price rows with exactly the import's columns; ?1 to ?9
// hold what every row shares (bound once), each row binds its article, amount and change stamps.
sqlite3_stmt* prepareRows(sqlite3* h, const Fixture& f, int rows)
{
    std::string sql = "INSERT INTO TPreis (ArtID, KDID, PAID, PRSWert, PWID, PRSDatum, PLID, PRSGueltigAb, "
                      "PRSGueltigBis, PRSErfDatum, PRSErfZeit, PRSErfUser, PRSAendDatum, PRSAendZeit, PRSAendUser, "
                      "PRSAktKZ) VALUES ";
    for (int r = 0; r < rows; ++r) {
        const int p = 10 + r * 5;
        char row[160];
        std::snprintf(row, sizeof row, "%s(?%d, ?1, ?2, ?%d, ?3, ?4, NULL, ?5, ?6, ?7, ?8, ?9, ?%d, ?%d, ?%d, -1)",
                      r > 0 ? ", " : "", p, p + 1, p + 2, p + 3, p + 4);
        sql += row;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), int(sql.size()), &stmt, nullptr);
    const std::string* texts[] = {&f.dateText, &f.validFromText, &f.validToText, &f.stampDateText, &f.stampTimeText};
    sqlite3_bind_int(stmt, 1, f.keys.KDID);
    sqlite3_bind_int(stmt, 2, f.keys.WPAIDEK);
    sqlite3_bind_int(stmt, 3, f.keys.WPWID);
    for (int t = 0; t < 5; ++t)
        sqlite3_bind_text(stmt, 4 + t, texts[t]->data(), int(texts[t]->size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 9, f.user);
    return stmt;
}

// The floor's statements, prepared once as the import's are.
struct RawFloor {
    RawFloor(sqlite3* h, const Fixture& f)
    {
        sqlite3_prepare_v2(h, "SELECT ArtID FROM TArtikel WHERE ArtNr = ? AND ArtAktKZ = -1 ORDER BY ArtID LIMIT 1", -1,
                           &find, nullptr);
        many = prepareRows(h, f, 64);
        one = prepareRows(h, f, 1);
        sqlite3_prepare_v2(h, "DELETE FROM TPreis WHERE KDID = ? AND PAID = ? AND PWID = ? AND PRSAktKZ = -1", -1, &remove,
                           nullptr);
    }
    ~RawFloor()
    {
        sqlite3_finalize(find);
        sqlite3_finalize(many);
        sqlite3_finalize(one);
        sqlite3_finalize(remove);
    }
    RawFloor(const RawFloor&) = delete;
    RawFloor& operator=(const RawFloor&) = delete;

    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* many = nullptr;
    sqlite3_stmt* one = nullptr; // the rows after the last 64
    sqlite3_stmt* remove = nullptr;
    std::vector<int> slotOfArticle; // by ArtID: 1 + the entry's index, 0 for none yet
};

// The import's work raw, in the import's order and with its statements: the bytes checked as
// UTF-8, the lines split, each price line's fields split and its price read; then one prepared
// article lookup per line (the import's statement), the later of two lines for one article
// winning; then the old prices deleted and the new rows written 64 to a statement and the rest
// one by one. All of it in one transaction.
int rawImportLines(const Fixture& f, RawFloor& raw)
{
    std::string_view text(f.file.constData(), std::size_t(f.file.size()));
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::string converted;
    if (!validUtf8(text)) {
        converted = cp1252ToUtf8(text);
        text = converted;
    }

    struct Line {
        std::string_view nr; // in the file's text, or in `quoted`
        double price; // as the money column stores it
    };
    std::vector<Line> lines;
    lines.reserve(kLines);
    std::deque<std::string> quoted; // numbers with quotes taken out; a deque: views stay valid
    std::string builtNr, builtPrice, builtRest;
    int lineNr = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            ++end;
        const std::string_view line = trimmed(text.substr(pos, end - pos));
        pos = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
        if (++lineNr == 1 || line.empty())
            continue;
        std::size_t i = 0;
        std::string_view nr, price, rest;
        if (!nextField(line, i, nr, builtNr))
            return -1;
        if (i >= line.size())
            continue; // no ';'
        ++i;
        if (!nextField(line, i, price, builtPrice))
            return -1;
        while (i < line.size()) {
            ++i;
            if (!nextField(line, i, rest, builtRest) || !trimmed(rest).empty())
                return -1;
        }
        const std::string_view amountText = trimmed(price);
        if (amountText.empty())
            continue;
        const std::int64_t amount = parsePrice(amountText);
        if (amount < 0)
            return -1;
        if (amount == 0)
            continue;
        const double stored = double(amount) / 10000;
        if (std::llround(stored * 10000) != amount)
            return -1; // no REAL gives this amount back

        nr = trimmed(nr);
        if (nr.find('"') != std::string_view::npos) {
            std::string& unquoted = quoted.emplace_back();
            for (const char c : nr)
                if (c != '"')
                    unquoted += c;
            nr = trimmed(unquoted);
        }
        lines.push_back({nr, stored});
    }

    struct Entry {
        int artId;
        double price;
        bool repeated;
    };
    std::vector<Entry> entries;
    entries.reserve(lines.size());
    std::fill(raw.slotOfArticle.begin(), raw.slotOfArticle.end(), 0);
    for (const Line& line : lines) {
        sqlite3_bind_text(raw.find, 1, line.nr.data(), int(line.nr.size()), SQLITE_STATIC);
        int artId = 0;
        if (sqlite3_step(raw.find) == SQLITE_ROW)
            artId = sqlite3_column_int(raw.find, 0);
        sqlite3_reset(raw.find);
        if (artId <= 0)
            continue;
        if (std::size_t(artId) >= raw.slotOfArticle.size())
            raw.slotOfArticle.resize(std::size_t(artId) * 2, 0);
        int& slot = raw.slotOfArticle[std::size_t(artId)];
        if (slot == 0) {
            entries.push_back({artId, line.price, false});
            slot = int(entries.size());
        } else {
            entries[std::size_t(slot - 1)].price = line.price;
            entries[std::size_t(slot - 1)].repeated = true;
        }
    }

    sqlite3_bind_int(raw.remove, 1, f.keys.KDID);
    sqlite3_bind_int(raw.remove, 2, f.keys.WPAIDEK);
    sqlite3_bind_int(raw.remove, 3, f.keys.WPWID);
    sqlite3_step(raw.remove);
    sqlite3_reset(raw.remove);
    auto bindRow = [&f](sqlite3_stmt* stmt, int r, const Entry& e) {
        const int p = 10 + r * 5;
        sqlite3_bind_int(stmt, p, e.artId);
        sqlite3_bind_double(stmt, p + 1, e.price);
        if (e.repeated) {
            sqlite3_bind_text(stmt, p + 2, f.stampDateText.data(), int(f.stampDateText.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, p + 3, f.stampTimeText.data(), int(f.stampTimeText.size()), SQLITE_STATIC);
            sqlite3_bind_int(stmt, p + 4, f.user);
        } else {
            sqlite3_bind_null(stmt, p + 2);
            sqlite3_bind_null(stmt, p + 3);
            sqlite3_bind_null(stmt, p + 4);
        }
    };
    std::size_t first = 0;
    for (; first + 64 <= entries.size(); first += 64) {
        for (int r = 0; r < 64; ++r)
            bindRow(raw.many, r, entries[first + std::size_t(r)]);
        sqlite3_step(raw.many);
        sqlite3_reset(raw.many);
    }
    for (; first < entries.size(); ++first) {
        bindRow(raw.one, 0, entries[first]);
        sqlite3_step(raw.one);
        sqlite3_reset(raw.one);
    }
    return int(entries.size());
}

// Kept out of line so that a profile names it.
[[gnu::noinline]] int rawImport(sqlite3* h, const Fixture& f, RawFloor& raw)
{
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    const int written = rawImportLines(f, raw);
    sqlite3_exec(h, written < 0 ? "ROLLBACK" : "COMMIT", nullptr, nullptr, nullptr);
    return written;
}

void BM_RawImport(benchmark::State& state)
{
    Fixture& f = fixture();
    sqlite3* h = f.db->handle();
    RawFloor raw(h, f);
    for (auto _ : state) {
        if (rawImport(h, f, raw) != kLines)
            state.SkipWithError("not every line was imported");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawInsertRowByRow)->Unit(benchmark::kMillisecond);

// The purchase-price rows as text, in the order they were written (the stamp times left out:
// they are the clock's).
std::vector<std::string> priceRows(sqlite3* h)
{
    std::vector<std::string> rows;
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(h,
                       "SELECT ArtID, KDID, PAID, PRSWert, PWID, PRSDatum, PLID, PRSGueltigAb, PRSGueltigBis, "
                       "PRSErfDatum, PRSErfUser, PRSAendDatum, PRSAendUser, PRSAktKZ, typeof(PRSWert) FROM TPreis "
                       "ORDER BY PRSID",
                       -1, &stmt, nullptr);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            const auto* text = sqlite3_column_text(stmt, c);
            row += text ? reinterpret_cast<const char*>(text) : "<null>";
            row += '|';
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    return rows;
}

// The floor must write what the import writes.
bool floorWritesTheImportsRows()
{
    Fixture& f = fixture();
    sqlite3* h = f.db->handle();
    if (administration::importPurchasePrices(*f.db, f.keys, f.file).imported != kLines)
        return false;
    const std::vector<std::string> imported = priceRows(h);
    RawFloor raw(h, f);
    const int written = rawImport(h, f, raw);
    return written == kLines && priceRows(h) == imported;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!floorWritesTheImportsRows()) {
        std::fprintf(stderr, "the floor does not write the rows the import writes\n");
        return 1;
    }
    benchsupport::FastestTimes reporter([](const benchsupport::FastestTimes& t) {
        for (const char* floor : {"BM_RawImport", "BM_RawInsertRowByRow"}) {
            t.printRatio(std::string("import of ") + std::to_string(kLines) + " lines / " + floor, "BM_Import", floor, "ms");
            if (t.real("BM_Import") > 0 && t.real(floor) > 0)
                std::printf("    by wall time: %.1f / %.1f ms = %.3f\n", t.real("BM_Import"), t.real(floor),
                            t.real("BM_Import") / t.real(floor));
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
