#include "platform/recordset.h"

#include "platform/sqlite_statement.h"

#include "platform/jet_text.h"
#include "platform/locale.h"
#include "platform/paths.h"
#include "platform/whole_number.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform {

using detail::bindAll;
using detail::bindValue;
using detail::BoundTexts;
using detail::fail;
using detail::refuseNul;
using detail::StatementUse;
using detail::Stmt;
using detail::storedMoney;

namespace {

enum class ColumnKind { Other, Integer, Real, Text, Money, Date };

ColumnKind kindFromDecl(const char* decl)
{
    if (!decl)
        return ColumnKind::Other;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("CURRENCY") || d.contains("MONEY"))
        return ColumnKind::Money;
    if (d.contains("DATE") || d.contains("TIME"))
        return ColumnKind::Date;
    if (d.contains("INT") || d.contains("YESNO") || d.contains("BOOL"))
        return ColumnKind::Integer;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("MEMO") || d.contains("CLOB"))
        return ColumnKind::Text;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUM") || d.contains("DEC"))
        return ColumnKind::Real;
    return ColumnKind::Other;
}

bool isIdentifier(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^\\s*\\[?[A-Za-z_][A-Za-z0-9_]*\\]?\\s*$"));
    return re.match(s).hasMatch();
}

} // namespace

namespace {

// Converts a value for writing into a column of the given kind: a text that is no number cannot
// go into a number column.
Value convertForColumn(const Value& v, ColumnKind kind, const QString& column)
{
    if (v.isNull())
        return v;
    auto mismatch = [&]() -> Value {
        throw DbError(SQLITE_MISMATCH, QStringLiteral("Datentypen unverträglich in Feld %1").arg(column));
    };
    switch (kind) {
    case ColumnKind::Integer: {
        if (v.integer())
            return v;
        if (auto d = v.toDouble()) { // dates too: their days
            if (auto whole = truncatedTo<std::int64_t>(std::nearbyint(*d))) // halves to the even neighbour
                return Value(*whole);
        }
        return mismatch();
    }
    case ColumnKind::Real: {
        if (v.date())
            return Value(v.date()->days);
        if (auto d = v.toDouble())
            return Value(*d);
        return mismatch();
    }
    case ColumnKind::Money: {
        if (auto c = v.toCurrency()) {
            storedMoney(*c, column);
            return Value(*c);
        }
        return mismatch();
    }
    case ColumnKind::Date: {
        if (v.date())
            return v;
        if (auto t = v.text()) {
            if (auto serial = parseSerialDate(*t))
                return Value(SerialDate{*serial});
            return mismatch();
        }
        if (auto d = v.toDouble())
            return Value(SerialDate{*d});
        return mismatch();
    }
    case ColumnKind::Text:
        if (v.text())
            return v;
        return Value(v.toText());
    case ColumnKind::Other: return v;
    }
    return v;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Record sets

namespace {

// One stored cell; texts live in the set's byte store so that reading many rows costs one
// allocation per growth step instead of one per text.
// Trivial, so that the room for a new row is not cleared before the row is written into it.
struct Cell {
    int type;
    union {
        std::int64_t i;
        double d;
        struct {
            std::uint32_t offset;
            std::uint32_t length;
        } s;
    };
};

// Grows a vector of cells without clearing the new room first.
template <class T> struct UnclearedAllocator : std::allocator<T> {
    template <class U> struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U> UnclearedAllocator(const UnclearedAllocator<U>&) noexcept { }
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using Cells = std::vector<Cell, UnclearedAllocator<Cell>>;

struct Column : detail::ResultColumn {
    ColumnKind kind = ColumnKind::Other;
};

// Callers name their columns with literals, whose text stays at one address: a small cache by
// that address, kept with the source's columns for every set opened on it, saves the hashing. The
// address is spread over the slots, as literals lie close together, and a name looks at a few
// slots, so that the names readers use do not push each other out. The address is only a hint: a
// hit must still be the column's name, compared as a few machine words (an address may have come
// to hold another text meanwhile). At most 64 names per source.
struct NameSlot {
    const QChar* key = nullptr;
    qsizetype size = 0;
    int index = 0;
    const QChar* column = nullptr; // the column's own name
    std::array<std::uint64_t, 4> words{}; // of the column's name, where nameWords() reads them
};
constexpr unsigned kNameSlots = 64;
constexpr unsigned kNameProbes = 4;

// Names of 4 to 16 characters are compared as four words at fixed places of their text: the
// first and last 16 bytes, which overlap on shorter names and together cover all of it.
bool comparedByWords(qsizetype size)
{
    return size >= 4 && size <= 16;
}
[[gnu::always_inline]] inline std::array<std::uint64_t, 4> nameWords(const QChar* text, qsizetype size)
{
    const char* p = reinterpret_cast<const char*>(text);
    const size_t bytes = size_t(size) * sizeof(QChar);
    const bool wide = bytes >= 16;
    std::array<std::uint64_t, 4> words;
    std::memcpy(&words[0], p, 8);
    std::memcpy(&words[1], p + (wide ? 8 : bytes - 8), 8);
    std::memcpy(&words[2], p + (wide ? bytes - 16 : 0), 8);
    std::memcpy(&words[3], p + bytes - 8, 8);
    return words;
}

} // namespace

// What the statement of one source gives, read once per prepared statement and shared by every
// set opened on that source.
struct detail::Shape {
    QString sql; // what runs (with the hidden key column when editable)
    QString table; // the one table behind an editable set
    bool hasRowid = false; // column 0 is the hidden row key
    int width = 0; // cells per row, hidden key included
    std::vector<Column> columns; // visible columns only
    std::vector<ColumnKind> cellKinds; // the kind of each cell of a row, hidden key included
    QHash<QString, int> byName; // exact names
    mutable std::array<NameSlot, kNameSlots> nameCache{}; // by the address of the name's text
    int reprepared = 0; // SQLite's count of automatic re-preparations when it was read
};

namespace {

using detail::Shape;

std::shared_ptr<const Shape> readShape(sqlite3_stmt* s, const QString& sql, const QString& table, bool hasRowid)
{
    auto shape = std::make_shared<Shape>();
    shape->sql = sql;
    shape->table = table;
    shape->hasRowid = hasRowid;
    shape->width = sqlite3_column_count(s);
    shape->reprepared = sqlite3_stmt_status(s, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (hasRowid)
        shape->cellKinds.push_back(ColumnKind::Integer);
    for (int c = hasRowid ? 1 : 0; c < shape->width; ++c) {
        Column col{detail::resultColumn(s, c)};
        col.kind = kindFromDecl(sqlite3_column_decltype(s, c));
        shape->cellKinds.push_back(col.kind);
        if (!shape->byName.contains(col.name))
            shape->byName.insert(col.name, int(shape->columns.size()));
        shape->columns.push_back(std::move(col));
    }
    return shape;
}

enum class EditMode { None, Adding, Editing };

// Buffers of closed sets are kept for the next one: reading many rows then costs no fresh
// pages from the system each time. A thread's pool may go before its last set: a set kept in a
// static object lives on through exit() after the main thread's pool has been destroyed, and one
// kept in another thread-local object can outlive its thread's pool. Such a set neither takes
// nor gives back buffers.
thread_local bool bufferPoolGone = false; // no destructor: still there once the pool has gone
struct BufferPool {
    BufferPool() = default;
    BufferPool(const BufferPool&) = delete;
    BufferPool& operator=(const BufferPool&) = delete;
    ~BufferPool() { bufferPoolGone = true; }
    std::vector<Cells> cells;
    std::vector<std::string> bytes;
};
thread_local BufferPool bufferPool;
constexpr size_t kPooledBuffers = 4;
constexpr size_t kPooledCapacity = size_t(64) << 20;

// The calling thread's pool while it lasts.
BufferPool* livePool()
{
    return bufferPoolGone ? nullptr : &bufferPool;
}

} // namespace

struct Recordset::Impl {
    // For the writers below, which run beside the set on its connection.
    static Value scalar(const std::shared_ptr<SqliteConnection>& db, const QString& sql, const Params& params = {})
    {
        return Recordset::scalar(db, sql, params);
    }

    Impl()
    {
        BufferPool* pool = livePool();
        if (!pool)
            return;
        if (!pool->cells.empty()) {
            cells = std::move(pool->cells.back());
            pool->cells.pop_back();
        }
        if (!pool->bytes.empty()) {
            bytes = std::move(pool->bytes.back());
            pool->bytes.pop_back();
        }
    }
    ~Impl()
    {
        BufferPool* pool = livePool();
        if (!pool)
            return;
        if (pool->cells.size() < kPooledBuffers && cells.capacity() * sizeof(Cell) <= kPooledCapacity) {
            cells.clear();
            pool->cells.push_back(std::move(cells));
        }
        if (pool->bytes.size() < kPooledBuffers && bytes.capacity() <= kPooledCapacity) {
            bytes.clear();
            pool->bytes.push_back(std::move(bytes));
        }
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    std::shared_ptr<SqliteConnection> db;
    QString sql; // what was run (with the hidden key column when editable)
    QString table; // the one table behind an editable set
    bool hasRowid = false; // column 0 is the hidden row key
    std::shared_ptr<const Shape> shape; // the visible columns, shared by the sets of one source
    detail::TableAliases aliases; // for "alias.column"
    int width = 0; // cells per row, hidden key included
    const ColumnKind* cellKinds = nullptr; // the shape's, for each cell of a row
    Cells cells;
    std::string bytes;
    std::vector<std::uint8_t> deletedFlags; // empty until a row is deleted
    int deletedCount = 0;
    int rows = 0;
    int pos = 0;
    bool noMatch = false;

    // Editing
    EditMode mode = EditMode::None;
    QHash<QString, Value> buffer; // lower-case column name -> value
    QHash<QString, ColumnKind> tableColumns; // lower-case name -> kind
    QHash<QString, QString> tableColumnNames; // lower-case -> spelled name
    QString keyColumn;
    bool autoIncrement = false; // the table's keys come from sqlite_sequence

    const Cell& cell(int row, int col) const { return cells[size_t(row) * width + col]; }

    bool isDeleted(int row) const { return deletedCount > 0 && deletedFlags[size_t(row)]; }
    void markDeleted(int row)
    {
        if (deletedFlags.empty())
            deletedFlags.assign(size_t(rows), 0);
        if (!deletedFlags[size_t(row)]) {
            deletedFlags[size_t(row)] = 1;
            ++deletedCount;
        }
    }

    // One row of the statement into the cells. Each column's value is fetched once and read
    // from there: every column call of the engine checks the statement anew.
    void appendRow(sqlite3_stmt* stmt)
    {
        const size_t base = cells.size();
        cells.resize(base + size_t(width));
        Cell* row = cells.data() + base;
        for (int c = 0; c < width; ++c) {
            Cell& cell = row[c];
            sqlite3_value* v = sqlite3_column_value(stmt, c);
            cell.type = sqlite3_value_type(v);
            switch (cell.type) {
            case SQLITE_INTEGER: cell.i = sqlite3_value_int64(v); break;
            case SQLITE_FLOAT: cell.d = sqlite3_value_double(v); break;
            case SQLITE_TEXT: {
                const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
                const int n = sqlite3_value_bytes(v);
                cell.s.offset = std::uint32_t(bytes.size());
                cell.s.length = std::uint32_t(n);
                bytes.append(p, size_t(n));
                break;
            }
            default: // Null; the system stores no binary columns
                cell.type = SQLITE_NULL;
                cell.i = 0;
                break;
            }
        }
        if (!deletedFlags.empty())
            deletedFlags.push_back(0);
        ++rows;
    }

    [[gnu::always_inline]] Value valueAt(int row, int col) const
    {
        const Cell& c = cell(row, col);
        switch (c.type) {
        case SQLITE_INTEGER:
            switch (cellKinds[col]) {
            case ColumnKind::Money: return moneyOrFail(Currency::fromWhole(c.i), col);
            case ColumnKind::Date: return Value(SerialDate{double(c.i)});
            default: return Value(c.i);
            }
        case SQLITE_FLOAT:
            switch (cellKinds[col]) {
            case ColumnKind::Money: return moneyOrFail(Currency::fromStoredReal(c.d), col);
            case ColumnKind::Date: return Value(SerialDate{c.d});
            default: return Value(c.d);
            }
        case SQLITE_TEXT: return textAt(c, col);
        default: return Value();
        }
    }

    // The last text handed out per column and where it lies in the byte store: a column whose
    // rows repeat a text (a code, a font, a flag) or a field read twice shares the text read
    // before instead of reading it again. A column whose texts do not repeat keeps none, so
    // that its texts are handed out without being shared. One text per column at most.
    struct TextMemo {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool set = false; // offset and length name the last text read
        bool kept = false; // `text` holds it
        bool shared = false; // `text` was handed out again
        QString text;
    };
    mutable std::vector<TextMemo> textMemo; // one per cell of a row

    static bool sameBytes(const char* a, const char* b, std::uint32_t n)
    {
        if (n >= 8) { // most texts differ in their first or last eight bytes
            std::uint64_t x, y;
            std::memcpy(&x, a, 8);
            std::memcpy(&y, b, 8);
            if (x != y)
                return false;
            std::memcpy(&x, a + n - 8, 8);
            std::memcpy(&y, b + n - 8, 8);
            if (x != y)
                return false;
        }
        return std::memcmp(a, b, n) == 0;
    }

    // The value of a text cell, built in place: the text is never moved from one object to another.
    Value textAt(const Cell& c, int col) const
    {
        if (textMemo.empty()) [[unlikely]]
            textMemo.resize(size_t(width));
        TextMemo& memo = textMemo[size_t(col)];
        const char* p = bytes.data() + c.s.offset;
        const bool repeated = memo.set && memo.length == c.s.length
                              && (memo.offset == c.s.offset || sameBytes(bytes.data() + memo.offset, p, c.s.length));
        memo.offset = c.s.offset;
        memo.length = c.s.length;
        memo.set = true;
        if (repeated) {
            if (!memo.kept) {
                memo.text = QString::fromUtf8(p, qsizetype(c.s.length));
                memo.kept = true;
            }
            memo.shared = true;
            return Value(memo.text);
        }
        if (memo.shared) { // the column repeats its texts: this one is kept too
            memo.text = QString::fromUtf8(p, qsizetype(c.s.length));
            memo.shared = false;
            return Value(memo.text);
        }
        if (memo.kept) {
            memo.text = QString();
            memo.kept = false;
        }
        return Value(QString::fromUtf8(p, qsizetype(c.s.length)));
    }

    // A stored amount outside Currency's range is an error, never another amount.
    Value moneyOrFail(std::optional<Currency> amount, int col) const
    {
        if (amount)
            return Value(*amount);
        throw DbError(SQLITE_MISMATCH,
                      QStringLiteral("Überlauf in Feld %1").arg(shape->columns[size_t(col - (hasRowid ? 1 : 0))].name), sql);
    }

    // The edit buffer's name for a visible column: the table's column it shows, else its own.
    QString editKey(int index) const
    {
        const Column& c = shape->columns[size_t(index)];
        if (!c.origin.isEmpty() && c.table.compare(table, Qt::CaseInsensitive) == 0)
            return c.origin.toLower();
        return c.name.toLower();
    }

    static unsigned nameHome(const QChar* key)
    {
        return unsigned((std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * 0x9E3779B97F4A7C15ULL) >> 58);
    }

    // Two texts of `n` characters, compared a word at a time (column names are short).
    static bool sameChars(const QChar* a, const QChar* b, qsizetype n)
    {
        const char* p = reinterpret_cast<const char*>(a);
        const char* q = reinterpret_cast<const char*>(b);
        const size_t bytes = size_t(n) * sizeof(QChar);
        std::uint64_t x, y;
        if (bytes < 8) {
            for (size_t i = 0; i < bytes; i += 2)
                if (std::memcmp(p + i, q + i, 2) != 0)
                    return false;
            return true;
        }
        for (size_t i = 0; i + 8 < bytes; i += 8) {
            std::memcpy(&x, p + i, 8);
            std::memcpy(&y, q + i, 8);
            if (x != y)
                return false;
        }
        std::memcpy(&x, p + bytes - 8, 8); // the last word, overlapping the one before
        std::memcpy(&y, q + bytes - 8, 8);
        return x == y;
    }

    [[gnu::always_inline]] int visibleIndex(const QString& name) const
    {
        const QChar* key = name.constData();
        const unsigned home = nameHome(key);
        for (unsigned probe = 0; probe < kNameProbes; ++probe) {
            const NameSlot& slot = shape->nameCache[(home + probe) % kNameSlots];
            if (slot.key == key) {
                if (slot.size == name.size() && sameName(slot, key))
                    return slot.index;
                break;
            }
            if (!slot.key)
                break;
        }
        return lookUpName(name);
    }

    [[gnu::always_inline]] static bool sameName(const NameSlot& slot, const QChar* key)
    {
        if (!comparedByWords(slot.size)) [[unlikely]]
            return sameChars(slot.column, key, slot.size);
        const std::array<std::uint64_t, 4> w = nameWords(key, slot.size);
        return ((w[0] ^ slot.words[0]) | (w[1] ^ slot.words[1]) | (w[2] ^ slot.words[2]) | (w[3] ^ slot.words[3])) == 0;
    }

    [[gnu::noinline]] int lookUpName(const QString& name) const
    {
        auto it = shape->byName.constFind(name);
        if (it != shape->byName.constEnd()) {
            const QChar* key = name.constData();
            const unsigned home = nameHome(key);
            NameSlot* slot = &shape->nameCache[home];
            for (unsigned probe = 0; probe < kNameProbes; ++probe) {
                NameSlot& candidate = shape->nameCache[(home + probe) % kNameSlots];
                if (!candidate.key || candidate.key == key) {
                    slot = &candidate;
                    break;
                }
            }
            slot->key = key;
            slot->size = name.size();
            slot->index = it.value();
            slot->column = shape->columns[size_t(it.value())].name.constData();
            if (comparedByWords(slot->size))
                slot->words = nameWords(slot->column, slot->size);
            return it.value();
        }
        const std::vector<Column>& columns = shape->columns;
        for (int i = 0; i < int(columns.size()); ++i)
            if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        // "alias.column": the column of that table where a join repeats a name
        return aliases.find(sql, columns, name);
    }

    // A field while a row is edited or added: the edit buffer's value, else the stored one.
    [[gnu::noinline]] Value editedValue(int index) const
    {
        if (mode != EditMode::None) {
            auto it = buffer.constFind(editKey(index));
            if (it != buffer.constEnd())
                return it.value();
            if (mode == EditMode::Adding)
                return Value();
        }
        requireRow();
        return valueAt(pos, index + (hasRowid ? 1 : 0));
    }

    void requireRow() const
    {
        if (pos < 0 || pos >= rows || isDeleted(pos))
            throw DbError(SQLITE_NOTFOUND, QStringLiteral("Kein aktueller Datensatz"), sql);
    }

    std::int64_t rowidAt(int row) const { return cell(row, 0).i; }

    void skipDeletedForward()
    {
        while (pos < rows && isDeleted(pos))
            ++pos;
    }
};

namespace {

// SQLite reads "ORDER BY 2" as the second result column. The hidden key in front moves every
// column one place on, so the positions in the statement's own ORDER BY move with it (not those
// of a subquery, which count its own columns).
QString shiftOrderPositions(QString sql)
{
    // Which characters lie outside quotes and parentheses.
    std::vector<bool> top(size_t(sql.size()), false);
    QChar quote;
    int depth = 0;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`')
            quote = c;
        else if (c == u'[')
            quote = u']';
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else
            top[size_t(i)] = depth == 0;
    }
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression position(QStringLiteral("\\G\\s*(\\d+)(?=\\s*(?:$|[,;])|\\s+[A-Za-z])"));
    static const QRegularExpression limit(QStringLiteral("\\bLIMIT\\b"), QRegularExpression::CaseInsensitiveOption);
    QList<std::pair<qsizetype, qsizetype>> numbers; // start and length of each position term
    for (auto it = orderBy.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        if (!top[size_t(m.capturedStart())])
            continue;
        qsizetype end = sql.size();
        for (auto l = limit.globalMatch(sql, m.capturedEnd()); l.hasNext();) {
            const auto lm = l.next();
            if (top[size_t(lm.capturedStart())]) {
                end = lm.capturedStart();
                break;
            }
        }
        for (qsizetype term = m.capturedEnd(); term < end;) {
            const auto p = position.match(QStringView(sql).left(end), term);
            if (p.hasMatch())
                numbers.append({p.capturedStart(1), p.capturedLength(1)});
            qsizetype next = term;
            while (next < end && !(sql.at(next) == u',' && top[size_t(next)]))
                ++next;
            term = next + 1;
        }
    }
    for (auto n = numbers.crbegin(); n != numbers.crend(); ++n)
        sql.replace(n->first, n->second, QString::number(sql.mid(n->first, n->second).toLongLong() + 1));
    return sql;
}

// Adds the row key as a hidden first column where the source is one table, so that the set
// can be edited. Joins, views, DISTINCT and grouped queries stay read-only.
QString withRowKey(const QString& select)
{
    static const QRegularExpression head(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression readOnly(QStringLiteral("\\b(DISTINCT|GROUP\\s+BY|UNION|INTERSECT|EXCEPT)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(select);
    if (!m.hasMatch() || readOnly.match(select).hasMatch())
        return QString();
    return QStringLiteral("SELECT rowid AS vk_rowkey, ") + shiftOrderPositions(select.mid(m.capturedEnd()));
}

} // namespace

namespace {

// The statement a set is read with: taken from the kept ones or freshly prepared, and given
// back (reset) when the set has been read.
class SourceStatement {
public:
    SourceStatement(SqliteConnection& db, const QString& source)
        : db_(db.handle())
        , kept_(db.statements().sources)
        , rules_(db.statements().rules)
        , source_(source)
    {
        stmt_ = kept_.take(source, slot_, &shape_);
        reused_ = stmt_ != nullptr;
    }
    ~SourceStatement()
    {
        if (!keep_) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
        kept_.giveBack(*slot_, stmt_, shape_);
    }
    SourceStatement(const SourceStatement&) = delete;
    SourceStatement& operator=(const SourceStatement&) = delete;

    bool reused() const { return reused_; }
    sqlite3_stmt* get() const { return stmt_; }
    const std::shared_ptr<const Shape>& shape() const { return shape_; }

    // Prepares the source: a single table gets the hidden row key, so that the set can be edited.
    void prepare()
    {
        QString sql;
        QString editableSql;
        if (isIdentifier(source_)) {
            const QString name = source_.trimmed().remove(u'[').remove(u']');
            const Value kind = [&] {
                BoundTexts texts;
                Stmt s(db_, QStringLiteral(
                                "SELECT type FROM sqlite_master WHERE name = ? COLLATE NOCASE AND type IN ('table','view')"));
                bindAll(db_, s.get(), {Value(name)}, s.sql(), texts);
                return s.step() ? Value(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0))))
                                : Value();
            }();
            sql = QStringLiteral("SELECT * FROM ") + quoteIdentifier(name);
            if (kind.text() && *kind.text() == QLatin1String("table"))
                editableSql = QStringLiteral("SELECT rowid AS vk_rowkey, * FROM ") + quoteIdentifier(name);
        } else {
            sql = source_;
            editableSql = withRowKey(source_);
        }

        QString table;
        if (!editableSql.isEmpty()) {
            try {
                Stmt editable(db_, rules_, StatementUse::Reading, editableSql);
                if (const char* t = sqlite3_column_table_name(editable.get(), 0)) {
                    table = QString::fromUtf8(t);
                    adopt(editable.release(), editableSql, table, true);
                    return;
                }
            } catch (const DbError&) {
                // a join names rowid ambiguously; the set is read-only then
            }
        }
        Stmt plain(db_, rules_, StatementUse::Reading, sql);
        adopt(plain.release(), sql, QString(), false);
    }

    // SQLite prepares a kept statement again by itself after a change of the schema; its columns
    // are then read again. False when the hidden row key no longer names one table's rows (the
    // table became a view): the source must be prepared afresh.
    bool refreshShape()
    {
        if (sqlite3_stmt_status(stmt_, SQLITE_STMTSTATUS_REPREPARE, 0) == shape_->reprepared)
            return true;
        if (shape_->hasRowid) {
            const char* table = sqlite3_column_table_name(stmt_, 0);
            if (!table || shape_->table != QString::fromUtf8(table))
                return false;
        }
        shape_ = readShape(stmt_, shape_->sql, shape_->table, shape_->hasRowid);
        return true;
    }

    // A kept statement that fails is not kept.
    void discard() { keep_ = false; }

private:
    void adopt(sqlite3_stmt* stmt, const QString& sql, const QString& table, bool hasRowid)
    {
        stmt_ = stmt;
        // A record set only reads rows: a text that writes ("; DELETE ...") is refused, not run,
        // and so is one that gives no rows (SAVEPOINT would leave a transaction open, ATTACH
        // makes a file), though the engine counts those as reading. (It counts a read of a virtual
        // table as reading whatever that read prepares: the rules refuse that while the set is read.)
        if (!sqlite3_stmt_readonly(stmt_) || sqlite3_column_count(stmt_) == 0) {
            keep_ = false;
            throw DbError(SQLITE_ERROR, QStringLiteral("Ungültige Operation: die Anweisung liefert keine Datensätze"), sql);
        }
        shape_ = readShape(stmt_, sql, table, hasRowid);
    }

    sqlite3* db_;
    detail::StatementPool& kept_;
    detail::StatementRules& rules_;
    const QString& source_;
    detail::StatementPool::Entry* slot_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::shared_ptr<const Shape> shape_;
    bool reused_ = false;
    bool keep_ = true;
};

} // namespace

Recordset Recordset::open(const std::shared_ptr<SqliteConnection>& db, const QString& source, const Params& params)
{
    sqlite3* const db_ = db->handle();
    for (int attempt = 0;; ++attempt) {
        BoundTexts texts; // outlives the statement's steps
        SourceStatement stmt(*db, source);
        if (!stmt.reused())
            stmt.prepare();
        Recordset rs;
        rs.d_ = std::make_unique<Recordset::Impl>();
        Recordset::Impl& d = *rs.d_;
        d.db = db;
        try {
            bindAll(db_, stmt.get(), params, stmt.shape()->sql, texts);
            sqlite3_stmt* s = stmt.get();
            const detail::RulesInForce reading(db->statements().rules, StatementUse::Reading);
            int rc = sqlite3_step(s);
            if (!stmt.refreshShape()) {
                stmt.discard();
                if (attempt < 2)
                    continue;
                throw DbError(SQLITE_SCHEMA, QStringLiteral("Das Datenbankschema hat sich geändert"), stmt.shape()->sql);
            }
            d.shape = stmt.shape();
            d.sql = d.shape->sql;
            d.table = d.shape->table;
            d.hasRowid = d.shape->hasRowid;
            d.width = d.shape->width;
            d.cellKinds = d.shape->cellKinds.data();
            for (; rc == SQLITE_ROW; rc = sqlite3_step(s))
                d.appendRow(s);
            if (rc != SQLITE_DONE)
                fail(db_, d.shape->sql);
        } catch (const DbError& e) {
            stmt.discard();
            // A kept statement may have gone stale in a way SQLite cannot mend (the hidden row
            // key no longer fits the source, say): prepared afresh, it gets one more try.
            const int primary = e.code() & 0xff;
            if (stmt.reused() && attempt == 0 && (primary == SQLITE_ERROR || primary == SQLITE_SCHEMA))
                continue;
            throw;
        }
        return rs;
    }
}

Value Recordset::scalar(const std::shared_ptr<SqliteConnection>& db, const QString& sql, const Params& params)
{
    const Recordset rs = open(db, sql, params);
    if (rs.eof() || rs.fieldCount() == 0)
        return Value();
    return rs.field(0);
}

Recordset::Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

bool Recordset::isOpen() const
{
    return d_ != nullptr;
}

int Recordset::recordCount() const
{
    if (!d_)
        return 0;
    return d_->rows - d_->deletedCount;
}

bool Recordset::eof() const
{
    return !d_ || d_->pos >= d_->rows;
}
bool Recordset::bof() const
{
    return !d_ || d_->pos < 0 || d_->rows == 0;
}

void Recordset::moveFirst()
{
    if (!d_)
        return;
    cancelUpdate(); // moving away from an edit discards it
    d_->pos = 0;
    d_->skipDeletedForward();
}

void Recordset::moveNext()
{
    if (!d_ || d_->pos >= d_->rows)
        return;
    cancelUpdate();
    ++d_->pos;
    d_->skipDeletedForward();
}

void Recordset::moveLast()
{
    if (!d_)
        return;
    cancelUpdate();
    d_->pos = d_->rows - 1;
    while (d_->pos >= 0 && d_->isDeleted(d_->pos))
        --d_->pos;
    if (d_->pos < 0)
        d_->pos = d_->rows;
}

void Recordset::movePrevious()
{
    if (!d_)
        return;
    cancelUpdate();
    --d_->pos;
    while (d_->pos >= 0 && d_->isDeleted(d_->pos))
        --d_->pos;
}

int Recordset::position() const
{
    return d_ ? d_->pos : 0;
}

int Recordset::fieldCount() const
{
    return d_ ? int(d_->shape->columns.size()) : 0;
}

QString Recordset::fieldName(int index) const
{
    if (!d_ || index < 0 || index >= int(d_->shape->columns.size()))
        return QString();
    return d_->shape->columns[size_t(index)].name;
}

bool Recordset::hasField(const QString& name) const
{
    return d_ && d_->visibleIndex(name) >= 0;
}

[[gnu::always_inline]] inline Value Recordset::fieldAt(int index) const
{
    const Impl& d = *d_;
    // Reading a stored row is what readers do row after row; an edit and a missing row are rare.
    if (d.mode == EditMode::None && unsigned(d.pos) < unsigned(d.rows) && !d.isDeleted(d.pos)) [[likely]]
        return d.valueAt(d.pos, index + (d.hasRowid ? 1 : 0));
    return d.editedValue(index);
}

Value Recordset::field(const QString& name) const
{
    if (!d_)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Datensatzgruppe ist nicht geöffnet"));
    const int index = d_->visibleIndex(name);
    if (index < 0)
        throw DbError(SQLITE_ERROR, QStringLiteral("Element %1 nicht gefunden").arg(name), d_->sql);
    return fieldAt(index);
}

Value Recordset::field(int index) const
{
    if (!d_ || index < 0 || index >= int(d_->shape->columns.size()))
        throw DbError(SQLITE_RANGE, QStringLiteral("Feldnummer %1 außerhalb des Bereichs").arg(index));
    // By position: a join may repeat a name, and the name would find its first column.
    return fieldAt(index);
}

bool Recordset::noMatch() const
{
    return !d_ || d_->noMatch;
}

namespace {

// Runs a criterion over the set's own values: one prepared statement, the row's values bound as
// parameters, text columns compared with the same rules as the tables.
class CriterionEvaluator {
public:
    CriterionEvaluator(SqliteConnection& db, const std::vector<Column>& columns, int firstCell, const QString& criterion,
                       const Params& params)
        : db_(db.handle())
        , rules_(db.statements().rules)
        , n_(int(columns.size()))
        , first_(firstCell)
    {
        QString select = QStringLiteral("SELECT 1 FROM (SELECT ");
        QSet<QString> seen;
        for (int i = 0; i < n_; ++i) {
            if (i)
                select += QStringLiteral(", ");
            const QString name = columns[size_t(i)].name;
            // Computed columns carry no collation of their own: texts compare as in the tables.
            const bool text = columns[size_t(i)].kind == ColumnKind::Text;
            select += (text ? QStringLiteral("CAST(?%1 AS TEXT)") : QStringLiteral("?%1")).arg(i + 1)
                      + QStringLiteral(" COLLATE NOCASE_DE");
            // A repeated name keeps the first column findable under it.
            const QString alias = seen.contains(name.toLower()) ? QStringLiteral("%1_%2").arg(name).arg(i) : name;
            seen.insert(name.toLower());
            select += QStringLiteral(" AS ") + quoteIdentifier(alias);
        }
        if (n_ == 0)
            select += QStringLiteral("NULL");
        select += QStringLiteral(") WHERE (") + criterion + u')';
        // The criterion is the caller's text: it only reads, while prepared and while it runs.
        stmt_ = std::make_unique<Stmt>(db_, rules_, StatementUse::Reading, select);
        const int extra = sqlite3_bind_parameter_count(stmt_->get()) - n_;
        if (extra != int(params.size()))
            throw DbError(SQLITE_RANGE, QStringLiteral("Parameterzahl im Suchkriterium stimmt nicht"), select);
        for (size_t i = 0; i < params.size(); ++i)
            bindValue(db_, stmt_->get(), n_ + 1 + int(i), params[i], select);
    }

    bool matches(const Recordset::Impl& d, int row)
    {
        sqlite3_stmt* s = stmt_->get();
        sqlite3_reset(s);
        for (int c = 0; c < n_; ++c) {
            const Cell& cell = d.cell(row, first_ + c);
            switch (cell.type) {
            case SQLITE_INTEGER: sqlite3_bind_int64(s, c + 1, cell.i); break;
            case SQLITE_FLOAT: sqlite3_bind_double(s, c + 1, cell.d); break;
            case SQLITE_TEXT:
                sqlite3_bind_text(s, c + 1, d.bytes.data() + cell.s.offset, int(cell.s.length), SQLITE_STATIC);
                break;
            default: sqlite3_bind_null(s, c + 1);
            }
        }
        const detail::RulesInForce reading(rules_, StatementUse::Reading);
        return stmt_->step();
    }

private:
    sqlite3* db_;
    detail::StatementRules& rules_;
    int n_;
    int first_;
    std::unique_ptr<Stmt> stmt_;
};

} // namespace

bool Recordset::findFirst(const QString& criterion, const Params& params)
{
    if (!d_)
        return false;
    const int saved = d_->pos;
    d_->pos = -1;
    bool found = false;
    try {
        found = findNext(criterion, params);
    } catch (const DbError&) {
        d_->pos = saved; // a criterion that fails moves nothing
        throw;
    }
    if (!found)
        d_->pos = saved;
    return found;
}

bool Recordset::findNext(const QString& criterion, const Params& params)
{
    if (!d_)
        return false;
    CriterionEvaluator eval(*d_->db, d_->shape->columns, d_->hasRowid ? 1 : 0, criterion, params);
    for (int row = d_->pos + 1; row < d_->rows; ++row) {
        if (d_->isDeleted(row))
            continue;
        if (eval.matches(*d_, row)) {
            cancelUpdate();
            d_->pos = row;
            d_->noMatch = false;
            return true;
        }
    }
    d_->noMatch = true;
    return false;
}

bool Recordset::editable() const
{
    return d_ && d_->hasRowid;
}

namespace {

void loadTableColumns(Recordset::Impl& d)
{
    if (!d.tableColumns.isEmpty())
        return;
    BoundTexts texts;
    Stmt s(d.db->handle(), QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    bindAll(d.db->handle(), s.get(), {Value(d.table)}, s.sql(), texts);
    while (s.step()) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        const char* type = reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 1));
        d.tableColumns.insert(name.toLower(), kindFromDecl(type));
        d.tableColumnNames.insert(name.toLower(), name);
        if (sqlite3_column_int(s.get(), 2) == 1 && kindFromDecl(type) == ColumnKind::Integer)
            d.keyColumn = name;
    }
    static const QRegularExpression autoIncrement(QStringLiteral("\\bAUTOINCREMENT\\b"),
                                                  QRegularExpression::CaseInsensitiveOption);
    const Value created =
        Recordset::Impl::scalar(d.db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                                {Value(d.table)});
    d.autoIncrement = created.text() && autoIncrement.match(*created.text()).hasMatch();
}

[[noreturn]] void throwRowDeleted(const Recordset::Impl& d)
{
    throw DbError(SQLITE_NOTFOUND, QStringLiteral("Der Datensatz ist gelöscht"), d.sql);
}

void requireEditable(const Recordset::Impl* d)
{
    if (!d || !d->hasRowid)
        throw DbError(SQLITE_READONLY, QStringLiteral("Die Datensatzgruppe kann nicht bearbeitet werden"),
                      d ? d->sql : QString());
}

} // namespace

void Recordset::addNew()
{
    requireEditable(d_.get());
    loadTableColumns(*d_);
    cancelUpdate();
    std::int64_t key = 0;
    if (!d_->keyColumn.isEmpty()) {
        // The next automatic number, never one used before (also not by deleted rows). It is
        // taken in a short write of its own, so that another set or program that adds a row
        // meanwhile is given the number after it.
        SqliteConnection& db = *d_->db;
        const Value table(d_->table);
        Transaction reserve(db);
        const Value seq = d_->autoIncrement
                              ? Impl::scalar(d_->db, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {table})
                              : Value();
        const Value max = Impl::scalar(d_->db, QStringLiteral("SELECT MAX(%1) FROM %2")
                                                   .arg(quoteIdentifier(d_->keyColumn), quoteIdentifier(d_->table)));
        const std::int64_t used = std::max(seq.toInteger().value_or(0), max.toInteger().value_or(0));
        if (used == std::numeric_limits<std::int64_t>::max()) // no number after it, as SQLite says
            throw DbError(SQLITE_FULL, QStringLiteral("database or disk is full"), d_->sql);
        key = used + 1;
        if (d_->autoIncrement
            && db.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {Value(key), table}) == 0)
            db.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, Value(key)});
        reserve.commit();
    }
    d_->mode = EditMode::Adding;
    if (!d_->keyColumn.isEmpty())
        d_->buffer.insert(d_->keyColumn.toLower(), Value(key));
}

void Recordset::edit()
{
    requireEditable(d_.get());
    d_->requireRow();
    loadTableColumns(*d_);
    d_->buffer.clear();
    d_->mode = EditMode::Editing;
}

void Recordset::setField(const QString& name, const Value& value)
{
    if (!d_ || d_->mode == EditMode::None)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Aktualisieren ohne AddNew oder Edit"), d_ ? d_->sql : QString());
    // The set's own field of that name first (an alias names the column it shows), else the
    // table's column.
    const int index = d_->visibleIndex(name);
    QString key = index >= 0 ? d_->editKey(index) : name.toLower();
    if (!d_->tableColumns.contains(key))
        key = name.toLower();
    auto it = d_->tableColumns.constFind(key);
    if (it == d_->tableColumns.constEnd())
        throw DbError(SQLITE_ERROR, QStringLiteral("Element %1 nicht gefunden").arg(name), d_->sql);
    d_->buffer.insert(key, convertForColumn(value, it.value(), name));
}

void Recordset::cancelUpdate()
{
    if (!d_)
        return;
    d_->buffer.clear();
    d_->mode = EditMode::None;
}

namespace {

// Reads one row of the set's table again, for the snapshot after a write. The row stays in
// the set even when it no longer meets the source's condition, as in a dynaset. Computed
// columns keep their value (a new row has none).
void refreshRow(Recordset::Impl& d, std::int64_t rowid, int row /* -1: append */)
{
    QStringList cols;
    for (const Column& c : d.shape->columns)
        cols << (c.origin.isEmpty() || c.table.compare(d.table, Qt::CaseInsensitive) != 0 ? QStringLiteral("NULL")
                                                                                          : quoteIdentifier(c.origin));
    Stmt t(d.db->handle(), QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid = ?")
                               .arg(cols.join(QStringLiteral(", ")), quoteIdentifier(d.table)));
    BoundTexts texts;
    bindAll(d.db->handle(), t.get(), {Value(rowid)}, t.sql(), texts);
    if (!t.step())
        return;
    if (row < 0) {
        d.appendRow(t.get());
        return;
    }
    Recordset::Impl fresh;
    fresh.width = d.width;
    fresh.appendRow(t.get());
    for (int c = 0; c < d.width; ++c) {
        if (c > 0 && cols[c - 1] == QLatin1String("NULL"))
            continue;
        Cell cell = fresh.cells[size_t(c)];
        if (cell.type == SQLITE_TEXT) {
            const std::uint32_t offset = std::uint32_t(d.bytes.size());
            d.bytes.append(fresh.bytes.data() + cell.s.offset, cell.s.length);
            cell.s.offset = offset;
        }
        d.cells[size_t(row) * d.width + c] = cell;
    }
}

} // namespace

void Recordset::update()
{
    if (!d_ || d_->mode == EditMode::None)
        throw DbError(SQLITE_MISUSE, QStringLiteral("Update ohne AddNew oder Edit"), d_ ? d_->sql : QString());
    sqlite3* db = d_->db->handle();
    const QString table = quoteIdentifier(d_->table);
    QStringList names;
    Params values;
    for (auto it = d_->buffer.constBegin(); it != d_->buffer.constEnd(); ++it) {
        names << quoteIdentifier(d_->tableColumnNames.value(it.key(), it.key()));
        values.push_back(it.value());
    }
    if (d_->mode == EditMode::Adding) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        d_->db->execute(sql, values);
        const std::int64_t rowid = sqlite3_last_insert_rowid(db);
        d_->mode = EditMode::None;
        d_->buffer.clear();
        refreshRow(*d_, rowid, -1);
        // The current row stays the one before the new row was started.
        return;
    }
    const std::int64_t rowid = d_->rowidAt(d_->pos);
    // A row that another program deleted meanwhile is an error, never an edit lost in silence.
    int hit = 0;
    if (!names.isEmpty()) {
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        values.push_back(Value(rowid));
        hit = d_->db->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(QStringLiteral(", "))),
                              values);
    } else {
        hit = Impl::scalar(d_->db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE rowid = ?").arg(table), {Value(rowid)})
                  .toInteger()
                  .value_or(0);
    }
    if (hit == 0)
        throwRowDeleted(*d_);
    d_->mode = EditMode::None;
    d_->buffer.clear();
    refreshRow(*d_, rowid, d_->pos);
}

void Recordset::remove()
{
    requireEditable(d_.get());
    d_->requireRow();
    if (d_->mode != EditMode::None)
        cancelUpdate();
    if (d_->db->execute(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(d_->table)),
                        {Value(d_->rowidAt(d_->pos))})
        == 0)
        throwRowDeleted(*d_);
    d_->markDeleted(d_->pos);
    // The position stays on the deleted row; moveNext() reaches the one after it.
}

void Recordset::close()
{
    d_.reset();
}

} // namespace platform
