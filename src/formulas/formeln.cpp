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

namespace {

enum TDOperationDef : std::uint8_t { nicht_definiert = 0, IF_Area = 1, ELSE_Area = 2 };

constexpr int kMaxEbenen = 99;
// The largest whole number a register holds.
constexpr std::int64_t kMaxGanzzahl = std::numeric_limits<std::int64_t>::max() / Currency::Scale;

// Exactly this ASCII word: verbs and operators are compared on every line of every run.
template <std::size_t N> bool is(const QString& text, const char (&word)[N])
{
    if (text.size() != qsizetype(N - 1))
        return false;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (text.at(qsizetype(i)).unicode() != char16_t(word[i]))
            return false;
    return true;
}

template <std::size_t N> bool hasVerb(const TFormelDefinitionSet* fd, const char (&verb)[N])
{
    return fd && is(fd->VFVTBez, verb);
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

QString registerValue(const QString& name)
{
    return core::formulaRegisterText(Ergebnis[RTV_ArrayNo(name)]);
}

// A literal of digits only carries six implied decimals; any other is its text.
QString literalValue(const QString& text)
{
    const QString t = core::trimBlanks(text);
    if (!Sind_nur_Zahlen_vorhanden(t))
        return core::trimRightBlanks(text);
    const qsizetype cut = std::max<qsizetype>(0, t.size() - 6);
    return core::trimBlanks(t.left(cut) + u'.' + t.mid(cut));
}

// The band's unit count: the units of its maximum length when one is given.
int unitCount(const TProjektLichtbandSet& b)
{
    return b.VMaxLBLaenge > 0 && b.VMaxLBEinheiten > 0 ? b.VMaxLBEinheiten : b.VEinheiten;
}

QString angta(const TProjektLichtbandSet& b)
{
    if (Grossbuchstaben(core::trimRightBlanks(b.VLBSerieKurz)) != QLatin1StringView("PRUX"))
        return QStringLiteral("0");
    for (const TProjektLichtbandStuecklistenSet* sl = b.FirstPLBSL; sl; sl = sl->Nach) {
        if (sl->VUsed && sl->VSLFunktion1 == QLatin1StringView("KWNE3")) {
            // A count beyond a whole number's range counts as no count.
            if (sl->VMengejeLichtband > 0) {
                if (const auto anzahl = platform::truncatedTo<std::int64_t>(sl->VMengejeLichtband))
                    return QString::number(*anzahl);
            }
            return QStringLiteral("1");
        }
    }
    return QStringLiteral("1");
}

QString lvt(core::Connection db, const TProjektLichtbandSet& b)
{
    if (!b.VLBSerie.contains(QLatin1StringView("VOMAR")))
        return QString();
    QString text;
    Lese_DatenDefinitionByDDTypBez(db, core::ddTypLaengeVariableTragschiene(b.VLBSerie), sLanguageID, text);
    return text;
}

// The value of a band variable; false when the name is none.
bool bandVariable(core::Connection db, const QString& name, QString& out)
{
    enum V { BLEHT, LBL, ABL, RLL, LBAB, LGT, LVT, ANGTA, AOREF, MOREF };
    static const QHash<QString, V> names = {
        {QStringLiteral("BLEHT"), BLEHT}, {QStringLiteral("LBL"), LBL},     {QStringLiteral("ABL"), ABL},
        {QStringLiteral("RLL"), RLL},     {QStringLiteral("LBAB"), LBAB},   {QStringLiteral("LGT"), LGT},
        {QStringLiteral("LVT"), LVT},     {QStringLiteral("ANGTA"), ANGTA}, {QStringLiteral("AOREF"), AOREF},
        {QStringLiteral("MOREF"), MOREF},
    };
    const auto it = names.constFind(name);
    if (it == names.constEnd())
        return false;
    if (!ActPLB) {
        out = *it == ANGTA ? QStringLiteral("0") : QString();
        return true;
    }
    const TProjektLichtbandSet& b = *ActPLB;
    switch (*it) {
    case BLEHT: out = core::trimRightBlanks(b.VBlindEhtStr); break;
    case LBL: out = QString::number(unitCount(b)); break;
    case ABL: out = QString::number(b.VBlindeinheiten); break;
    case RLL: out = b.VBlindEht_mit_Reflektor ? QStringLiteral("J") : QStringLiteral("N"); break;
    case LBAB: out = b.VAufbauKurzBezStr; break;
    case LGT: out = QString::number(b.VArtLaenge); break;
    case LVT: out = lvt(db, b); break;
    case ANGTA: out = angta(b); break;
    case AOREF: out = QString::number(b.VArtKBEE ? unitCount(b) : b.VBlindeinheiten); break;
    case MOREF:
        if (b.VArtKBEE) {
            out = QStringLiteral("JA");
        } else {
            out = Grossbuchstaben(b.VBlindEhtStr);
            if (out == Grossbuchstaben(VMerkDaten.DKein))
                out = QStringLiteral("NEIN");
        }
        break;
    }
    return true;
}

// One operand of a line as Feldzuordnung gives it, but a register's or digit literal's number
// taken straight from its value: the text those would be written to reads back as the same
// double (the value has at most fifteen digits and is divided once, rounded as the reading
// rounds), so the text is only made when a comparison with a text needs it.
class Operand {
public:
    Operand(core::Connection db, const QString& feld, int typ)
        : feld_(feld)
    {
        if (typ == 3) {
            bandVariable(db, feld, text_);
            return;
        }
        if (typ == 2 && bandVariable(db, feld, text_))
            return;
        if (namesRegister(feld)) {
            kind_ = Register;
            const std::int64_t raw = Ergebnis[RTV_ArrayNo(feld)].raw();
            if (raw > -kExact && raw < kExact)
                number_ = double(raw) / double(Currency::Scale);
            else
                makeText();
        } else if (typ != 2) { // under 2 a name that is neither stays empty
            kind_ = Literal;
            const QString t = core::trimBlanks(feld);
            const qsizetype n = t.size();
            if (n > 0 && n < 16 && Sind_nur_Zahlen_vorhanden(t))
                number_ = double(t.toLongLong()) / kPowersOfTen[std::min<qsizetype>(n, 6)];
            else
                makeText();
        }
    }

    // The number the text reads as, the text trimmed first where `trimmed`.
    std::optional<double> number(bool trimmed) const
    {
        if (kind_ != Text && !madeText_)
            return number_;
        return core::formulaNumber(trimmed ? core::trimBlanks(text_) : text_);
    }

    const QString& text()
    {
        if (kind_ != Text && !madeText_)
            makeText();
        return text_;
    }

private:
    enum Kind { Text, Register, Literal };
    static constexpr std::int64_t kExact = 1'000'000'000'000'000; // fifteen digits
    static constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};

    void makeText()
    {
        text_ = kind_ == Register ? registerValue(feld_) : literalValue(feld_);
        madeText_ = true;
        number_.reset();
    }

    const QString& feld_;
    Kind kind_ = Text;
    QString text_;
    bool madeText_ = false;
    std::optional<double> number_;
};

} // namespace

// Type 2 is a band variable or else a register (else empty), 3 a band variable only (else
// empty), any other a register or else a literal.
void Feldzuordnung(core::Connection db, const QString& WDatenIn, int WDatenTyp, QString& WDatenOut)
{
    WDatenOut = Operand(db, WDatenIn, WDatenTyp).text();
}

void Feldzuordnung(const QString& WDatenIn, int WDatenTyp, QString& WDatenOut)
{
    Feldzuordnung(core::programConnection(), WDatenIn, WDatenTyp, WDatenOut);
}

namespace {

// The state of one run of a formula: the open areas and the branch being passed in each.
class FormulaRun {
public:
    FormulaRun(core::Connection db, TFormelSet& fs)
        : db_(db)
        , fs_(fs)
    {
    }

    void run()
    {
        fs_.ActFDS = fs_.FirstFDS;
        while (TFormelDefinitionSet* fd = fs_.ActFDS) {
            const QString& verb = fd->VFVTBez;
            if (is(verb, "IF")) {
                if (active() && WMaxArea < kMaxEbenen) {
                    IF_Verarbeitung();
                    ++WMaxPosition;
                    WPosition[WMaxPosition] = IF_Area;
                } else {
                    // Nothing inside runs; deeper than the levels held counts the same.
                    next();
                    ++WMaxArea;
                    setArea(WMaxArea, nicht_definiert);
                }
            } else if (is(verb, "DO")) {
                if (active())
                    DO_Verarbeitung();
                else
                    next();
            } else if (is(verb, "EL")) {
                next();
                if (WMaxPosition > 0 && WMaxPosition == WMaxArea)
                    WPosition[WMaxPosition] = ELSE_Area;
            } else if (is(verb, "EN")) {
                next();
                if (WMaxArea > 0) {
                    setArea(WMaxArea, nicht_definiert);
                    --WMaxArea;
                }
                if (WMaxPosition > 0 && WMaxPosition > WMaxArea) {
                    WPosition[WMaxPosition] = nicht_definiert;
                    --WMaxPosition;
                }
            } else {
                next();
            }
        }
    }

private:
    TDOperationDef area(int level) const { return level <= kMaxEbenen ? WArea[level] : nicht_definiert; }
    void setArea(int level, TDOperationDef value)
    {
        if (level >= 1 && level <= kMaxEbenen)
            WArea[level] = value;
    }
    bool active() const { return WMaxArea == 0 || (WMaxPosition > 0 && WPosition[WMaxPosition] == area(WMaxArea)); }
    void next() { fs_.ActFDS = fs_.ActFDS->NachFDS; }

    // The comparison of one IF, AN or OR line.
    bool conditionHolds(const TFormelDefinitionSet& fd) const
    {
        Operand wert1(db_, fd.VFDFeld1, fd.VFDFeldTyp1);
        Operand wert2(db_, fd.VFDFeld2, fd.VFDFeldTyp2);
        const QString& op = fd.VFOBez;
        std::optional<double> zahl1 = wert1.number(true);
        std::optional<double> zahl2 = zahl1 ? wert2.number(true) : std::nullopt;
        int c = 0;
        if (zahl1 && zahl2)
            c = *zahl1 < *zahl2 ? -1 : (*zahl1 > *zahl2 ? 1 : 0);
        else
            c = core::compareCp1252(wert1.text(), wert2.text());
        if (is(op, "="))
            return c == 0;
        if (is(op, "<"))
            return c < 0;
        if (is(op, ">"))
            return c > 0;
        return false; // an unknown operator compares false
    }

    // An IF line with the AN and OR lines chained to it; the last comparison evaluated decides.
    void IF_Verarbeitung()
    {
        ++WMaxArea;
        setArea(WMaxArea, nicht_definiert);
        bool wahr = false;
        for (;;) {
            wahr = conditionHolds(*fs_.ActFDS);
            next();
            if (wahr) {
                while (hasVerb(fs_.ActFDS, "OR"))
                    next();
                if (hasVerb(fs_.ActFDS, "AN"))
                    continue;
            } else if (hasVerb(fs_.ActFDS, "OR")) {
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
            rechne(*fs_.ActFDS);
            next();
        } while (hasVerb(fs_.ActFDS, "DO"));
    }

    double zahl(const QString& feld, int typ) const { return Operand(db_, feld, typ).number(false).value_or(0.0); }

    void rechne(const TFormelDefinitionSet& fd) const
    {
        if (fd.VFDErgFeld.isEmpty())
            return;
        const int regel = fd.VFDNegErgebnis;
        const QString& op = fd.VFOBez;
        double wert = 0;
        if (is(op, "MOVE")) {
            wert = zahl(fd.VFDFeld1, fd.VFDFeldTyp1);
        } else {
            double a = zahl(fd.VFDFeld1, fd.VFDFeldTyp1);
            double b = zahl(fd.VFDFeld2, fd.VFDFeldTyp2);
            if (regel == 4) {
                a = std::max(a, 0.0);
                b = std::max(b, 0.0);
            } else if (regel == 5) {
                a = std::fabs(a);
                b = std::fabs(b);
            }
            if (is(op, "+"))
                wert = a + b;
            else if (is(op, "-"))
                wert = a - b;
            else if (is(op, "*"))
                wert = a * b;
            else if (is(op, "/"))
                wert = b == 0 ? 0 : a / b;
            else
                return; // an unknown operator leaves the register as it is
        }
        if (wert < 0) {
            if (regel == 2 || regel == 4)
                wert = 0;
            else if (regel == 3 || regel == 5)
                wert = -wert;
        }
        if (const auto ganz = ganzzahl(wert, fd.VFDRundRegel))
            Ergebnis.set(RTV_ArrayNo(fd.VFDErgFeld), Currency::fromRaw(*ganz * Currency::Scale));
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
    TFormelSet& fs_;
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
    FormulaRun(db, *ActFS).run();
}

void Verarbeite_Formel(const QString& WFormelBez, const QString& WSLTBez)
{
    Verarbeite_Formel(core::programConnection(), WFormelBez, WSLTBez);
}
