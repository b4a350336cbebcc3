#include "formulas/formeln.h"

#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/record_fields.h"
#include "core/base/strings.h"
#include "core/datendefinition.h"
#include "core/lichtband.h"
#include "platform/codepage.h"
#include "platform/decimal.h"
#include "platform/whole_number.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

using platform::Currency;
using platform::DbError;
using platform::Recordset;
using platform::Value;

// ---------------------------------------------------------------------------------------------
// Records and lists

TFormelSet::~TFormelSet()
{
    core::formulaLines(*this).clear();
}

void Init_FSItem(TFormelSet& WFS)
{
    static_cast<TFormelDaten&>(WFS) = TFormelDaten();
}

void Init_FDSItem(TFormelDefinitionSet& WFDS)
{
    static_cast<TFormelDefinitionDaten&>(WFDS) = TFormelDefinitionDaten();
}

bool Crt_FSItem(bool AddAtLast)
{
    return core::formulas().create(AddAtLast);
}

bool Crt_FDSItem(TFormelSet* WActFS, bool AddAtLast)
{
    if (!WActFS)
        return false;
    return core::formulaLines(*WActFS).create(AddAtLast);
}

void Init_FormelSet()
{
    // The list is read once per process; what a repeated start-up leaves is freed here.
    core::formulas().clear();
    core::formulas().init();
}

void Init_Ergebnis()
{
    Ergebnis.clear();
}

void Init_Unit100_Variables()
{
    Init_Ergebnis();
}

void Init_Unit100()
{
    Init_Unit100_Variables();
    Init_FormelSet();
    Read_Formeln();
}

int RTV_ArrayNo(const QString& psDaten)
{
    // The digits of the text read as one number, anywhere they stand; none, or more than an int
    // holds, is 0.
    std::int64_t nr = 0;
    bool any = false;
    for (const QChar c : psDaten) {
        if (!core::isAsciiDigit(c))
            continue;
        any = true;
        nr = nr * 10 + (c.unicode() - u'0');
        if (nr > std::numeric_limits<int>::max())
            return 0;
    }
    return any ? int(nr) : 0;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

QString textOf(const Recordset& rs, const QString& column)
{
    return core::trimRightBlanks(rs.field(column).toText());
}

// A number column as the field holds it: 0 for a value that is no number, and likewise for one
// the field cannot hold.
template <std::integral T> T numberOf(const Recordset& rs, const QString& column)
{
    const Value v = rs.field(column);
    if (const auto i = v.toInteger())
        return std::in_range<T>(*i) ? T(*i) : T(0);
    if (const auto d = v.toDouble())
        return platform::truncatedTo<T>(*d).value_or(0);
    return 0;
}

// The names of verbs or operators by key, active rows only. Read once and only when the first
// line needs them, so that a missing table ends the reading where a lookup per line would.
class NameTable {
public:
    NameTable(core::Connection db, QString sql, QString key, QString name)
        : db_(db)
        , sql_(std::move(sql))
        , key_(std::move(key))
        , name_(std::move(name))
    {
    }

    // Throws DbError when the table cannot be read.
    QString nameOf(std::int64_t key)
    {
        if (!loaded_) {
            Recordset rs = db_->openRecordset(sql_);
            for (; !rs.eof(); rs.moveNext()) {
                const auto k = numberOf<std::int64_t>(rs, key_);
                if (!names_.contains(k)) // the first row wins, as a lookup would take it
                    names_.insert(k, textOf(rs, name_));
            }
            loaded_ = true;
        }
        return names_.value(key);
    }

private:
    core::Connection db_;
    QString sql_, key_, name_;
    bool loaded_ = false;
    QHash<std::int64_t, QString> names_;
};

QString unitName(core::Connection db, std::int64_t mngehtId)
{
    Recordset rs = db->openRecordset(QStringLiteral("SELECT * FROM TMNGEHT WHERE (MNGEHTID=?) AND (MAktKZ=-1)"),
                                     {Value(qint64(mngehtId))});
    return RMoveFirst(rs) ? textOf(rs, QStringLiteral("MNGEHT")) : QString();
}

void fillHead(core::Connection db, TFormelSet& fs, const Recordset& rs)
{
    fs.VFKID = numberOf<int>(rs, QStringLiteral("FKID"));
    fs.VFKIDStr = QString::number(fs.VFKID);
    fs.VFKBez = textOf(rs, QStringLiteral("FKBez"));
    fs.VFKGrp = textOf(rs, QStringLiteral("FKGrp"));
    fs.VFKTxt = textOf(rs, QStringLiteral("FKTxt"));
    fs.VFKKB = textOf(rs, QStringLiteral("FKKB"));
    fs.VMNGEHTID = numberOf<int>(rs, QStringLiteral("MNGEHTID"));
    fs.VMNGEHTIDStr = QString::number(fs.VMNGEHTID);
    if (!rs.field(QStringLiteral("MNGEHTID")).isNull())
        fs.VMNGEHT = unitName(db, fs.VMNGEHTID);
}

void fillLine(TFormelDefinitionSet& fd, const Recordset& rs, NameTable& verbs, NameTable& operators)
{
    fd.VFDID = numberOf<int>(rs, QStringLiteral("FDID"));
    fd.VFDIDStr = QString::number(fd.VFDID);
    fd.VFDSeqNr = numberOf<int>(rs, QStringLiteral("FDSeqNr"));
    fd.VFDSeqNrStr = QString::number(fd.VFDSeqNr);
    fd.VFDText = textOf(rs, QStringLiteral("FDText"));
    fd.VFVTID = numberOf<int>(rs, QStringLiteral("FVTID"));
    fd.VFVTIDStr = QString::number(fd.VFVTID);
    if (!rs.field(QStringLiteral("FVTID")).isNull())
        fd.VFVTBez = verbs.nameOf(fd.VFVTID);
    fd.VFDFeldTyp1 = numberOf<std::uint8_t>(rs, QStringLiteral("FDFeldTyp1"));
    fd.VFDFeldTyp1Str = QString::number(fd.VFDFeldTyp1);
    fd.VFDFeld1 = textOf(rs, QStringLiteral("FDFeld1"));
    fd.VFOID = numberOf<int>(rs, QStringLiteral("FOID"));
    fd.VFOIDStr = QString::number(fd.VFOID);
    if (!rs.field(QStringLiteral("FOID")).isNull())
        fd.VFOBez = operators.nameOf(fd.VFOID);
    fd.VFDFeldTyp2 = numberOf<std::uint8_t>(rs, QStringLiteral("FDFeldTyp2"));
    fd.VFDFeldTyp2Str = QString::number(fd.VFDFeldTyp2);
    fd.VFDFeld2 = textOf(rs, QStringLiteral("FDFeld2"));
    fd.VFDErgFeld = textOf(rs, QStringLiteral("FDErgFeld"));
    fd.VFDNegErgebnis = numberOf<std::uint8_t>(rs, QStringLiteral("FDNegErgebnis"));
    fd.VFDRundMult = rs.field(QStringLiteral("FDRundMult")).toDouble().value_or(0);
    const QString regel = textOf(rs, QStringLiteral("FDRundRegel"));
    fd.VFDRundRegel = regel.isEmpty() ? QChar() : regel.at(0);
}

} // namespace

void Read_Formeln(core::Connection db)
{
    QString merkBez;
    QString merkGrp;
    Init_Ergebnis();
    if (!db.isOpen())
        return;
    NameTable verbs(db, QStringLiteral("SELECT FVTID, FVTBez FROM TFormelVerarbeitungstyp WHERE (FVTAktKZ=-1)"),
                    QStringLiteral("FVTID"), QStringLiteral("FVTBez"));
    NameTable operators(db, QStringLiteral("SELECT FOID, FOBez FROM TFormelOperation WHERE (FOAktKZ=-1)"),
                        QStringLiteral("FOID"), QStringLiteral("FOBez"));
    Recordset rs;
    try {
        rs = db->openRecordset(
            QStringLiteral("SELECT a.*, b.FDID, b.FDSeqNr, b.FDText, b.FVTID, b.FDFeldTyp1, b.FDFeld1, b.FOID, "
                           "b.FDFeldTyp2, b.FDFeld2, b.FDErgFeld, b.FDNegErgebnis, b.FDRundMult, b.FDRundRegel "
                           "FROM TFormelKopf a, TFormelDefinition b "
                           "WHERE (a.FKID=b.FKID) AND (a.FKAktKZ=-1) AND (b.FDAktKZ=-1) "
                           "ORDER by a.FKBez, a.FKGrp, b.FDSeqNr"));
    } catch (const DbError&) {
        return;
    }
    core::loadRows(
        rs,
        [](const Recordset& row) -> std::optional<QString> {
            const Value bez = row.field(QStringLiteral("FKBez"));
            if (bez.isNull())
                return std::nullopt;
            return core::trimRightBlanks(bez.toText());
        },
        [&](const QString& name) {
            const Value grp = rs.field(QStringLiteral("FKGrp"));
            const QString gruppe = core::trimRightBlanks(grp.toText());
            // Heads of one name with the same or no group are read as one formula.
            if (name != merkBez || (!grp.isNull() && gruppe != merkGrp)) {
                if (!Crt_FSItem(true))
                    return false;
                merkBez = name;
                merkGrp = gruppe;
                fillHead(db, *ActFS, rs);
            }
            // An empty name on the first row has no formula to belong to; a line that cannot be
            // created is left out.
            if (ActFS && Crt_FDSItem(ActFS, true))
                fillLine(*ActFS->ActFDS, rs, verbs, operators);
            return true;
        });
}

void Read_Formeln()
{
    Read_Formeln(core::programConnection());
}

bool Find_FormelByBez(const QString& WFormelBez)
{
    if (WFormelBez.isEmpty())
        return false;
    // Always from the head: a shortcut on the current formula would find a later group of the
    // same name when that one is current.
    ActFS = FirstFS;
    while (ActFS && ActFS->VFKBez != WFormelBez)
        ActFS = ActFS->NachFS;
    return ActFS != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Numbers and texts

namespace core {

std::optional<double> formulaNumber(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ')
        ++i;
    auto isDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };

    // Rewritten in the form std::from_chars reads: [-]digits.digits[e[-]digits]; on the stack
    // for the lengths a number has, since every operand of a formula passes here.
    class Form {
    public:
        explicit Form(std::size_t most)
        {
            if (most > sizeof small_) {
                large_.reserve(most);
                big_ = true;
            }
        }
        Form& operator+=(char c)
        {
            if (big_)
                large_ += c;
            else
                small_[size_++] = c;
            return *this;
        }
        const char* data() const { return big_ ? large_.data() : small_; }
        std::size_t size() const { return big_ ? large_.size() : size_; }
        std::size_t find(char c, std::size_t from = 0) const
        {
            for (std::size_t k = from; k < size(); ++k)
                if (data()[k] == c)
                    return k;
            return std::string::npos;
        }

    private:
        char small_[64];
        std::size_t size_ = 0;
        bool big_ = false;
        std::string large_;
    } form(std::size_t(n - i) + 4);
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            form += '-';
        ++i;
    }
    const qsizetype intBegin = i;
    while (isDigit(i))
        form += char(text[i++].unicode());
    const bool hasInt = i > intBegin;
    bool hasPoint = false;
    bool hasFraction = false;
    if (i < n && text[i] == u'.') {
        hasPoint = true;
        ++i;
        if (!hasInt)
            form += '0';
        form += '.';
        while (isDigit(i)) {
            form += char(text[i++].unicode());
            hasFraction = true;
        }
    }
    if (!hasInt && !hasPoint)
        return std::nullopt;
    if (!hasInt && !hasFraction)
        form += '0'; // a lone "." is 0
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        form += 'e';
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            if (text[i] == u'-')
                form += '-';
            ++i;
        }
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            form += char(text[i++].unicode());
    }
    if (i != n)
        return std::nullopt;

    double value = 0;
    const char* end = form.data() + form.size();
    const auto [ptr, ec] = std::from_chars(form.data(), end, value);
    if (ec == std::errc::result_out_of_range) {
        // Too small to hold is 0; too large to hold is no number.
        const auto e = form.find('e');
        if (e != std::string::npos && form.find('-', e) != std::string::npos)
            return 0.0;
        return std::nullopt;
    }
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

QString formulaRegisterText(Currency value)
{
    const std::int64_t raw = value.raw();
    const bool negative = raw < 0;
    std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(raw) : std::uint64_t(raw);

    char out[24];
    out[0] = negative ? '-' : ' ';
    if (magnitude == 0) {
        std::memcpy(out + 1, "0.00000000000000E+0000", 22);
    } else {
        char digits[24];
        const auto res = std::to_chars(digits, digits + sizeof digits, magnitude);
        int count = int(res.ptr - digits);
        int exponent = count - 1 - 4; // ten-thousandths
        // Fifteen significant digits, the rest rounded half away from zero.
        if (count > 15) {
            const bool up = digits[15] >= '5';
            count = 15;
            if (up) {
                int k = 14;
                while (k >= 0 && digits[k] == '9')
                    digits[k--] = '0';
                if (k >= 0) {
                    ++digits[k];
                } else {
                    digits[0] = '1';
                    ++exponent;
                }
            }
        }
        for (int k = count; k < 15; ++k)
            digits[k] = '0';
        out[1] = digits[0];
        out[2] = '.';
        std::memcpy(out + 3, digits + 1, 14);
        out[17] = 'E';
        out[18] = exponent < 0 ? '-' : '+';
        const int e = exponent < 0 ? -exponent : exponent;
        out[19] = char('0' + e / 1000 % 10);
        out[20] = char('0' + e / 100 % 10);
        out[21] = char('0' + e / 10 % 10);
        out[22] = char('0' + e % 10);
    }
    return QString::fromLatin1(out, 23);
}

int compareCp1252(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        const int d = platform::cp1252Code(x) - platform::cp1252Code(y);
        if (d != 0)
            return d;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace core

// ---------------------------------------------------------------------------------------------
// Evaluation

namespace core {

// A formula's lines as a run reads them: verbs and operators as codes, operands resolved,
// literals read, result registers numbered. It holds the fields it was made of, so that a run
// can tell whether the lines still say the same.
class PreparedFormula {
public:
    enum class Verb : std::uint8_t { Other, IF, DO, EL, EN, AN, OR };
    enum class Op : std::uint8_t { Other, Equal, Less, Greater, Plus, Minus, Times, Divide, Move };
    enum class Variable : std::uint8_t { BLEHT, LBL, ABL, RLL, LBAB, LGT, LVT, ANGTA, AOREF, MOREF };

    // What an operand names, fixed by its line: type 2 is a band variable or else a register
    // (else nothing), 3 a band variable only (else nothing), any other a register or else a
    // literal. A literal's text and numbers are made here once.
    struct Operand {
        enum Kind : std::uint8_t { Nothing, Band, Register, Literal };

        Operand() = default; // names nothing
        Operand(const QString& feld, int typ);

        Kind kind = Nothing;
        Variable variable{};
        int nr = 0; // the register
        QString text; // a literal's
        std::optional<double> trimmedNumber, number; // a literal's, read from the text trimmed or not
    };

    struct Line {
        explicit Line(const TFormelDefinitionSet& fd);
        // Whether the line's fields are equal to those this was made of, by `equal`.
        template <class Equal> bool says(const TFormelDefinitionSet& fd, Equal equal);

        // What it was made of.
        const TFormelDefinitionSet* source;
        QString verbText, opText, feld1, feld2, ergFeld;
        std::uint8_t typ1, typ2, negErgebnis;
        QChar rundRegel;

        // What a run reads.
        Verb verb;
        Op op;
        std::optional<int> ergebnis; // the result register's number; none without a result field
        Operand wert1, wert2; // those the run reads; the others name nothing
    };

    explicit PreparedFormula(const TFormelSet& fs);
    // Whether the formula's lines say what this was made of.
    bool sameAs(const TFormelSet& fs);

    std::vector<Line> lines;
};

} // namespace core

namespace {

enum TDOperationDef : std::uint8_t { nicht_definiert = 0, IF_Area = 1, ELSE_Area = 2 };

constexpr int kMaxEbenen = 99;
// The largest whole number a register holds.
constexpr std::int64_t kMaxGanzzahl = std::numeric_limits<std::int64_t>::max() / Currency::Scale;

// Exactly this ASCII word.
template <std::size_t N> bool is(const QString& text, const char (&word)[N])
{
    if (text.size() != qsizetype(N - 1))
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (text.at(qsizetype(i)).unicode() != char16_t(word[i]))
            return false;
    return true;
}

// "ERG" anywhere in the text, in any letter case, marks a register.
bool namesRegister(QStringView text)
{
    for (qsizetype i = 0; i + 2 < text.size(); ++i) {
        if ((text[i] == u'E' || text[i] == u'e') && (text[i + 1] == u'R' || text[i + 1] == u'r')
            && (text[i + 2] == u'G' || text[i + 2] == u'g'))
            return true;
    }
    return false;
}

// The text without the blanks at its end, as core::trimRightBlanks cuts them.
QStringView withoutTrailingBlanks(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].unicode() <= 32)
        --end;
    return text.left(end);
}

// Whether the text is this word of capitals once Grossbuchstaben has raised it: only a to z
// become ASCII capitals there.
bool isUpperWord(QStringView text, QLatin1StringView word)
{
    if (text.size() != word.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const char16_t w = char16_t(word[i].unicode());
        if (c != w && !(c >= u'a' && c <= u'z' && c - (u'a' - u'A') == w))
            return false;
    }
    return true;
}

std::int64_t angta(const TProjektLichtbandSet& b)
{
    if (!isUpperWord(withoutTrailingBlanks(b.VLBSerieKurz), QLatin1StringView("PRUX")))
        return 0;
    for (const TProjektLichtbandStuecklistenSet* sl = b.FirstPLBSL; sl; sl = sl->Nach) {
        if (sl->VUsed && sl->VSLFunktion1 == QLatin1StringView("KWNE3")) {
            // A count beyond a whole number's range counts as no count.
            if (sl->VMengejeLichtband > 0) {
                if (const auto anzahl = platform::truncatedTo<std::int64_t>(sl->VMengejeLichtband))
                    return *anzahl;
            }
            return 1;
        }
    }
    return 1;
}

QString lvt(core::Connection db, const TProjektLichtbandSet& b)
{
    if (!b.VLBSerie.contains(QLatin1StringView("VOMAR")))
        return QString();
    QString text;
    Lese_DatenDefinitionByDDTypBez(db, core::ddTypLaengeVariableTragschiene(b.VLBSerie), sLanguageID, text);
    return text;
}

std::optional<core::PreparedFormula::Variable> bandVariableNamed(const QString& name)
{
    using enum core::PreparedFormula::Variable;
    static const QHash<QString, core::PreparedFormula::Variable> names = {
        {QStringLiteral("BLEHT"), BLEHT}, {QStringLiteral("LBL"), LBL},     {QStringLiteral("ABL"), ABL},
        {QStringLiteral("RLL"), RLL},     {QStringLiteral("LBAB"), LBAB},   {QStringLiteral("LGT"), LGT},
        {QStringLiteral("LVT"), LVT},     {QStringLiteral("ANGTA"), ANGTA}, {QStringLiteral("AOREF"), AOREF},
        {QStringLiteral("MOREF"), MOREF},
    };
    const auto it = names.constFind(name);
    if (it == names.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

core::PreparedFormula::Operand::Operand(const QString& feld, int typ)
{
    if (typ == 3 || typ == 2) {
        if (const auto v = bandVariableNamed(feld)) {
            kind = Band;
            variable = *v;
            return;
        }
        if (typ == 3)
            return;
    }
    if (namesRegister(feld)) {
        kind = Register;
        nr = RTV_ArrayNo(feld);
    } else if (typ != 2) {
        kind = Literal;
        // A literal of digits only carries six implied decimals ("5" is ".5", none is "."); any
        // other is its text.
        const QStringView t = core::trimBlanks(QStringView(feld));
        const qsizetype n = t.size();
        if (std::all_of(t.begin(), t.end(), core::isAsciiDigit)) {
            const qsizetype cut = std::max<qsizetype>(0, n - 6);
            text.reserve(n + 1);
            text.append(t.left(cut)).append(u'.').append(t.mid(cut));
            // Up to fifteen digits the text reads as this very double: divided once, rounded
            // as the reading rounds.
            if (n > 0 && n < 16) {
                static constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
                trimmedNumber = number = double(t.toLongLong()) / kPowersOfTen[std::min<qsizetype>(n, 6)];
                return;
            }
        } else {
            text = core::trimRightBlanks(feld);
        }
        trimmedNumber = core::formulaNumber(core::trimBlanks(QStringView(text)));
        number = core::formulaNumber(text);
    }
}

namespace {

using Operand = core::PreparedFormula::Operand;

// One operand's value in a run. A number known without its text (a register, a whole-number
// band variable, a literal) is taken as it is; the text is made only when a comparison with a
// text needs it.
class OperandValue {
public:
    OperandValue(core::Connection db, const Operand& operand)
        : operand_(operand)
    {
        switch (operand.kind) {
        case Operand::Nothing: break;
        case Operand::Literal:
            numbers_ = Literal;
            text_ = operand.text;
            break;
        case Operand::Register: {
            const std::int64_t raw = Ergebnis[operand.nr].raw();
            if (raw > -kExact && raw < kExact) {
                numbers_ = Number;
                number_ = double(raw) / double(Currency::Scale);
                lazy_ = RegisterText;
                payload_ = raw;
            } else {
                own(core::formulaRegisterText(Currency::fromRaw(raw)));
            }
            break;
        }
        case Operand::Band: band(db, operand.variable); break;
        }
    }
    OperandValue(const OperandValue&) = delete;
    OperandValue& operator=(const OperandValue&) = delete;

    // The number the text reads as, the text trimmed first where `trimmed`.
    std::optional<double> number(bool trimmed) const
    {
        switch (numbers_) {
        case None: return std::nullopt;
        case Number: return number_;
        case Literal: return trimmed ? operand_.trimmedNumber : operand_.number;
        case FromText: break;
        }
        return core::formulaNumber(trimmed ? core::trimBlanks(text_) : text_);
    }

    QStringView text()
    {
        if (lazy_ != Made) {
            owned_ =
                lazy_ == RegisterText ? core::formulaRegisterText(Currency::fromRaw(payload_)) : QString::number(payload_);
            text_ = owned_;
            lazy_ = Made;
        }
        return text_;
    }

private:
    // Where the numbers come from: none (an empty text), the one number both texts read as,
    // the literal's own, or the text read when asked.
    enum Numbers : std::uint8_t { None, Number, Literal, FromText };
    enum Lazy : std::uint8_t { Made, RegisterText, WholeText };
    static constexpr std::int64_t kExact = 1'000'000'000'000'000; // fifteen digits

    void whole(std::int64_t n)
    {
        numbers_ = Number;
        number_ = double(n); // the decimal text of n reads as the double nearest n
        lazy_ = WholeText;
        payload_ = n;
    }
    // A text, its numbers read from it when asked.
    void setText(QStringView text)
    {
        numbers_ = FromText;
        text_ = text;
    }
    void own(QString text)
    {
        owned_ = std::move(text);
        setText(owned_);
    }

    void band(core::Connection db, core::PreparedFormula::Variable v)
    {
        using enum core::PreparedFormula::Variable;
        if (!ActPLB) {
            if (v == ANGTA)
                whole(0);
            return;
        }
        const TProjektLichtbandSet& b = *ActPLB;
        switch (v) {
        case BLEHT: setText(withoutTrailingBlanks(b.VBlindEhtStr)); break;
        case LBL: whole(core::railUnits(b)); break;
        case ABL: whole(b.VBlindeinheiten); break;
        case RLL: setText(b.VBlindEht_mit_Reflektor ? u"J" : u"N"); break;
        case LBAB: setText(b.VAufbauKurzBezStr); break;
        case LGT: whole(b.VArtLaenge); break;
        case LVT: own(lvt(db, b)); break;
        case ANGTA: whole(angta(b)); break;
        case AOREF: whole(b.VArtKBEE ? core::railUnits(b) : b.VBlindeinheiten); break;
        case MOREF:
            if (b.VArtKBEE) {
                setText(u"JA");
            } else {
                QString upper = Grossbuchstaben(b.VBlindEhtStr);
                // Raising keeps the length: texts of other lengths need not be raised to differ.
                if (upper.size() == VMerkDaten.DKein.size() && upper == Grossbuchstaben(VMerkDaten.DKein))
                    setText(u"NEIN");
                else
                    own(std::move(upper));
            }
            break;
        }
    }

    const Operand& operand_;
    Numbers numbers_ = None;
    Lazy lazy_ = Made;
    double number_ = 0;
    std::int64_t payload_ = 0;
    QStringView text_;
    QString owned_;
};

} // namespace

void Feldzuordnung(core::Connection db, const QString& WDatenIn, int WDatenTyp, QString& WDatenOut)
{
    const Operand operand(WDatenIn, WDatenTyp);
    WDatenOut = OperandValue(db, operand).text().toString();
}

void Feldzuordnung(const QString& WDatenIn, int WDatenTyp, QString& WDatenOut)
{
    Feldzuordnung(core::programConnection(), WDatenIn, WDatenTyp, WDatenOut);
}

namespace core {

namespace {

// A field still shared with the line is the same text without reading it: the copy held here
// makes any change to the line's text a new one.
bool shared(const QString& held, const QString& now)
{
    return held.data_ptr().data() == now.data_ptr().data() && held.size() == now.size();
}

// An equal text that is no longer shared is taken over, so that the next run finds it shared.
bool same(QString& held, const QString& now)
{
    if (shared(held, now))
        return true;
    if (held != now)
        return false;
    held = now;
    return true;
}

PreparedFormula::Verb verbOf(const QString& t)
{
    using enum PreparedFormula::Verb;
    if (is(t, "IF"))
        return IF;
    if (is(t, "DO"))
        return DO;
    if (is(t, "EL"))
        return EL;
    if (is(t, "EN"))
        return EN;
    if (is(t, "AN"))
        return AN;
    if (is(t, "OR"))
        return OR;
    return Other;
}

PreparedFormula::Op opOf(const QString& t)
{
    using enum PreparedFormula::Op;
    if (is(t, "="))
        return Equal;
    if (is(t, "<"))
        return Less;
    if (is(t, ">"))
        return Greater;
    if (is(t, "+"))
        return Plus;
    if (is(t, "-"))
        return Minus;
    if (is(t, "*"))
        return Times;
    if (is(t, "/"))
        return Divide;
    if (is(t, "MOVE"))
        return Move;
    return Other;
}

} // namespace

PreparedFormula::Line::Line(const TFormelDefinitionSet& fd)
    : source(&fd)
    , verbText(fd.VFVTBez)
    , opText(fd.VFOBez)
    , feld1(fd.VFDFeld1)
    , feld2(fd.VFDFeld2)
    , ergFeld(fd.VFDErgFeld)
    , typ1(fd.VFDFeldTyp1)
    , typ2(fd.VFDFeldTyp2)
    , negErgebnis(fd.VFDNegErgebnis)
    , rundRegel(fd.VFDRundRegel)
    , verb(verbOf(fd.VFVTBez))
    , op(opOf(fd.VFOBez))
    , ergebnis(fd.VFDErgFeld.isEmpty() ? std::nullopt : std::optional<int>(RTV_ArrayNo(fd.VFDErgFeld)))
{
    // Only the operands a run reads are made, as says() compares only their fields.
    const bool condition = verb == Verb::IF || verb == Verb::AN || verb == Verb::OR;
    const bool assignment = verb == Verb::DO && ergebnis;
    if (condition || assignment)
        wert1 = Operand(fd.VFDFeld1, fd.VFDFeldTyp1);
    if (condition || (assignment && op != Op::Move))
        wert2 = Operand(fd.VFDFeld2, fd.VFDFeldTyp2);
}

// Only the fields a run reads of a line with this verb are compared: a change elsewhere
// changes nothing the run does.
template <class Equal> bool PreparedFormula::Line::says(const TFormelDefinitionSet& fd, Equal equal)
{
    if (!equal(verbText, fd.VFVTBez))
        return false;
    switch (verb) {
    case Verb::IF:
    case Verb::AN:
    case Verb::OR:
        return typ1 == fd.VFDFeldTyp1 && typ2 == fd.VFDFeldTyp2 && equal(opText, fd.VFOBez) && equal(feld1, fd.VFDFeld1)
               && equal(feld2, fd.VFDFeld2);
    case Verb::DO:
        if (!equal(ergFeld, fd.VFDErgFeld))
            return false;
        if (!ergebnis)
            return true;
        if (typ1 != fd.VFDFeldTyp1 || negErgebnis != fd.VFDNegErgebnis || rundRegel != fd.VFDRundRegel
            || !equal(opText, fd.VFOBez) || !equal(feld1, fd.VFDFeld1))
            return false;
        return op == Op::Move || (typ2 == fd.VFDFeldTyp2 && equal(feld2, fd.VFDFeld2));
    default: return true;
    }
}

PreparedFormula::PreparedFormula(const TFormelSet& fs)
{
    std::size_t count = 0;
    for (const TFormelDefinitionSet* fd = fs.FirstFDS; fd; fd = fd->NachFDS)
        ++count;
    lines.reserve(count);
    for (const TFormelDefinitionSet* fd = fs.FirstFDS; fd; fd = fd->NachFDS)
        lines.emplace_back(*fd);
}

bool PreparedFormula::sameAs(const TFormelSet& fs)
{
    Line* line = lines.data();
    Line* const end = line + lines.size();
    for (const TFormelDefinitionSet* fd = fs.FirstFDS; fd; fd = fd->NachFDS, ++line) {
        if (line == end || line->source != fd)
            return false;
        if (!line->says(*fd, [](const QString& held, const QString& now) { return shared(held, now); })
            && !line->says(*fd, [](QString& held, const QString& now) { return same(held, now); }))
            return false;
    }
    return line == end;
}

} // namespace core

namespace {

using core::PreparedFormula;
using Verb = PreparedFormula::Verb;
using Op = PreparedFormula::Op;

// The state of one run of a formula: the open areas and the branch being passed in each.
class FormulaRun {
public:
    FormulaRun(core::Connection db, const PreparedFormula& formula)
        : db_(db)
        , at_(formula.lines.data())
        , end_(at_ + formula.lines.size())
    {
    }

    void run()
    {
        while (at_ != end_) {
            switch (at_->verb) {
            case Verb::IF:
                if (active() && WMaxArea < kMaxEbenen) {
                    IF_Verarbeitung();
                    ++WMaxPosition;
                    WPosition[WMaxPosition] = IF_Area;
                } else {
                    // Nothing inside runs; deeper than the levels held counts the same.
                    ++at_;
                    ++WMaxArea;
                    setArea(WMaxArea, nicht_definiert);
                }
                break;
            case Verb::DO:
                if (active())
                    DO_Verarbeitung();
                else
                    ++at_;
                break;
            case Verb::EL:
                ++at_;
                if (WMaxPosition > 0 && WMaxPosition == WMaxArea)
                    WPosition[WMaxPosition] = ELSE_Area;
                break;
            case Verb::EN:
                ++at_;
                if (WMaxArea > 0) {
                    setArea(WMaxArea, nicht_definiert);
                    --WMaxArea;
                }
                if (WMaxPosition > 0 && WMaxPosition > WMaxArea) {
                    WPosition[WMaxPosition] = nicht_definiert;
                    --WMaxPosition;
                }
                break;
            default: ++at_; break;
            }
        }
    }

private:
    using Line = PreparedFormula::Line;

    TDOperationDef area(int level) const { return level <= kMaxEbenen ? WArea[level] : nicht_definiert; }
    void setArea(int level, TDOperationDef value)
    {
        if (level >= 1 && level <= kMaxEbenen)
            WArea[level] = value;
    }
    bool active() const { return WMaxArea == 0 || (WMaxPosition > 0 && WPosition[WMaxPosition] == area(WMaxArea)); }
    bool atVerb(Verb verb) const { return at_ != end_ && at_->verb == verb; }

    // The comparison of one IF, AN or OR line.
    bool conditionHolds(const Line& line) const
    {
        OperandValue wert1(db_, line.wert1);
        OperandValue wert2(db_, line.wert2);
        std::optional<double> zahl1 = wert1.number(true);
        std::optional<double> zahl2 = zahl1 ? wert2.number(true) : std::nullopt;
        int c = 0;
        if (zahl1 && zahl2)
            c = *zahl1 < *zahl2 ? -1 : (*zahl1 > *zahl2 ? 1 : 0);
        else
            c = core::compareCp1252(wert1.text(), wert2.text());
        switch (line.op) {
        case Op::Equal: return c == 0;
        case Op::Less: return c < 0;
        case Op::Greater: return c > 0;
        default: return false; // an unknown operator compares false
        }
    }

    // An IF line with the AN and OR lines chained to it; the last comparison evaluated decides.
    void IF_Verarbeitung()
    {
        ++WMaxArea;
        setArea(WMaxArea, nicht_definiert);
        bool wahr = false;
        for (;;) {
            wahr = conditionHolds(*at_);
            ++at_;
            if (wahr) {
                while (atVerb(Verb::OR))
                    ++at_;
                if (atVerb(Verb::AN))
                    continue;
            } else if (atVerb(Verb::OR)) {
                continue;
            }
            break;
        }
        if (area(WMaxArea) == nicht_definiert)
            setArea(WMaxArea, wahr ? IF_Area : ELSE_Area);
    }

    // A run of DO lines.
    void DO_Verarbeitung()
    {
        do {
            rechne(*at_);
            ++at_;
        } while (atVerb(Verb::DO));
    }

    double zahl(const Operand& operand) const { return OperandValue(db_, operand).number(false).value_or(0.0); }

    void rechne(const Line& line) const
    {
        if (!line.ergebnis)
            return;
        const int regel = line.negErgebnis;
        double wert = 0;
        if (line.op == Op::Move) {
            wert = zahl(line.wert1);
        } else {
            double a = zahl(line.wert1);
            double b = zahl(line.wert2);
            if (regel == 4) {
                a = std::max(a, 0.0);
                b = std::max(b, 0.0);
            } else if (regel == 5) {
                a = std::fabs(a);
                b = std::fabs(b);
            }
            switch (line.op) {
            case Op::Plus: wert = a + b; break;
            case Op::Minus: wert = a - b; break;
            case Op::Times: wert = a * b; break;
            case Op::Divide: wert = b == 0 ? 0 : a / b; break;
            default: return; // an unknown operator leaves the register as it is
            }
        }
        if (wert < 0) {
            if (regel == 2 || regel == 4)
                wert = 0;
            else if (regel == 3 || regel == 5)
                wert = -wert;
        }
        if (const auto ganz = ganzzahl(wert, line.rundRegel))
            Ergebnis.set(*line.ergebnis, Currency::fromRaw(*ganz * Currency::Scale));
        // A value beyond what a register holds is not stored.
    }

    // The whole number to store: blank rule half to even, "+" up on a positive fraction, any
    // other rule toward zero. A fraction is judged on the value as written to 15 digits, so
    // that 0.1 * 30 is 3 and not a hair above it.
    static std::optional<std::int64_t> ganzzahl(double wert, QChar regel)
    {
        if (!std::isfinite(wert))
            return std::nullopt;
        std::optional<std::int64_t> ganz;
        if (wert == std::trunc(wert)) {
            if (std::fabs(wert) <= double(kMaxGanzzahl))
                ganz = std::int64_t(wert);
        } else {
            platform::Rounding rounding = platform::Rounding::TowardZero;
            if (regel.isNull() || regel == u' ')
                rounding = platform::Rounding::HalfToEven;
            else if (regel == u'+')
                rounding = wert > 0 ? platform::Rounding::AwayFromZero : platform::Rounding::TowardZero;
            // Large values keep at least two decimals, so that a real fraction is not rounded
            // into the whole part before the rule sees it.
            int stellen = 15;
            for (double grenze = 1e13; std::fabs(wert) >= grenze && stellen < 17; grenze *= 10)
                ++stellen;
            ganz = platform::Decimal::fromDouble(wert, stellen).toScaledInteger(0, rounding);
        }
        if (!ganz || *ganz > kMaxGanzzahl || *ganz < -kMaxGanzzahl)
            return std::nullopt;
        return ganz;
    }

    core::Connection db_;
    const Line* at_; // the line the run is at
    const Line* end_;
    int WMaxArea = 0;
    std::array<TDOperationDef, kMaxEbenen + 1> WArea{}; // levels 1..99
    int WMaxPosition = 0;
    std::array<TDOperationDef, kMaxEbenen + 1> WPosition{}; // areas 1..99 whose IF ran
};

} // namespace

void Verarbeite_Formel(core::Connection db, const QString& WFormelBez, const QString& WSLTBez)
{
    Q_UNUSED(WSLTBez);
    if (!Find_FormelByBez(WFormelBez))
        return;
    TFormelSet& fs = *ActFS;
    // The lines are read once and read again only when they say something else.
    if (!fs.prepared || !fs.prepared->sameAs(fs))
        fs.prepared = std::make_shared<core::PreparedFormula>(fs);
    // Held for the run, should the run lead to the formula being prepared anew.
    const std::shared_ptr<const core::PreparedFormula> formula = fs.prepared;
    FormulaRun(db, *formula).run();
    fs.ActFDS = nullptr; // where the walk through the lines ends
}

void Verarbeite_Formel(const QString& WFormelBez, const QString& WSLTBez)
{
    Verarbeite_Formel(core::programConnection(), WFormelBez, WSLTBez);
}
