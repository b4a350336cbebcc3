#pragma once
// The formula evaluator (Unit100): named formulas read once at start-up and evaluated line by
// line over the current light band into the 99 result registers.
#include "core/base/database.h"
#include "core/base/record_list.h"
#include "platform/currency.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

// The data of one formula line; what Init_FDSItem clears.
struct TFormelDefinitionDaten {
    int VFDID = 0;
    QString VFDIDStr;
    int VFDSeqNr = 0;
    QString VFDSeqNrStr;
    QString VFDText; // up to 50
    int VFVTID = 0;
    QString VFVTIDStr;
    QString VFVTBez; // up to 20: the verb (IF, DO, EL, EN, AN, OR); empty when unknown
    std::uint8_t VFDFeldTyp1 = 0;
    QString VFDFeldTyp1Str;
    QString VFDFeld1; // up to 50
    int VFOID = 0;
    QString VFOIDStr;
    QString VFOBez; // up to 30: the operator (=, <, >, +, -, *, /, MOVE)
    std::uint8_t VFDFeldTyp2 = 0;
    QString VFDFeldTyp2Str;
    QString VFDFeld2; // up to 50
    QString VFDErgFeld; // up to 50: result register of an assignment ("ERG3")
    std::uint8_t VFDNegErgebnis = 0; // sign rule
    double VFDRundMult = 0; // held, not used
    QChar VFDRundRegel; // rounding rule; null or blank: half to even
};

// One line of a formula.
struct TFormelDefinitionSet : TFormelDefinitionDaten {
    TFormelDefinitionSet* VorFDS = nullptr;
    TFormelDefinitionSet* NachFDS = nullptr;
};

namespace core {
class PreparedFormula;
}

// The data of one formula; what Init_FSItem clears.
struct TFormelDaten {
    int VFKID = 0;
    QString VFKIDStr;
    QString VFKBez; // up to 30: the name formulas are found by
    QString VFKGrp; // up to 15
    QString VFKTxt; // up to 60
    QString VFKKB; // up to 30
    int VMNGEHTID = 0;
    QString VMNGEHTIDStr;
    QString VMNGEHT; // up to 30: unit of the result
};

// One formula with its lines in FDSeqNr order.
struct TFormelSet : TFormelDaten {
    TFormelDefinitionSet* ActFDS = nullptr;
    TFormelDefinitionSet* FirstFDS = nullptr;
    TFormelDefinitionSet* LastFDS = nullptr;

    TFormelSet* VorFS = nullptr;
    TFormelSet* NachFS = nullptr;

    // The lines as a run reads them, made on the first run and made anew when the lines say
    // something else.
    std::shared_ptr<core::PreparedFormula> prepared;

    TFormelSet() = default;
    // A formula owns its lines.
    TFormelSet(const TFormelSet&) = delete;
    TFormelSet& operator=(const TFormelSet&) = delete;
    ~TFormelSet();
};

// The result registers ERG1 to ERG99. A number outside 1..99 names no register: reading it
// gives 0 and writing it changes nothing.
class TErgebnis {
public:
    static constexpr int Anzahl = 99;
    static constexpr bool isRegister(int nr) { return nr >= 1 && nr <= Anzahl; }

    platform::Currency operator[](int nr) const
    {
        return isRegister(nr) ? regs_[std::size_t(nr - 1)] : platform::Currency();
    }
    // False (and nothing written) for a number outside 1..99.
    bool set(int nr, platform::Currency value)
    {
        if (!isRegister(nr))
            return false;
        regs_[std::size_t(nr - 1)] = value;
        return true;
    }
    void clear() { regs_.fill(platform::Currency()); }

private:
    std::array<platform::Currency, Anzahl> regs_{};
};

// ---------------------------------------------------------------------------------------------
// Module-level state

inline TFormelSet* ActFS = nullptr;
inline TFormelSet* FirstFS = nullptr;
inline TFormelSet* LastFS = nullptr;
inline TErgebnis Ergebnis;

namespace core {

using FormelList = RecordList<TFormelSet, &TFormelSet::NachFS, &TFormelSet::VorFS>;
using FormelDefinitionList = RecordList<TFormelDefinitionSet, &TFormelDefinitionSet::NachFDS, &TFormelDefinitionSet::VorFDS>;

inline FormelList formulas()
{
    return FormelList(ActFS, FirstFS, LastFS);
}
inline FormelDefinitionList formulaLines(TFormelSet& formula)
{
    return FormelDefinitionList(formula.ActFDS, formula.FirstFDS, formula.LastFDS);
}

// A formula operand read as a number: optional leading blanks, an optional sign, digits with an
// optional "." and fraction, an optional exponent; nothing may follow. A lone "." is 0; an
// empty text, trailing blanks or anything else is not a number. Independent of the locale.
std::optional<double> formulaNumber(QStringView text);

// A register's value as the evaluator shows it in a comparison: 23 characters, the sign (or a
// blank), one digit, ".", 14 digits, "E", the exponent's sign and four digits
// (" 3.00000000000000E+0000").
QString formulaRegisterText(platform::Currency value);

// Ordinal comparison on the Windows-1252 codes of the characters; a text that is the beginning
// of the other is the smaller. Negative, 0 or positive.
int compareCp1252(QStringView a, QStringView b);

} // namespace core

// ---------------------------------------------------------------------------------------------
// Routines

void Init_FSItem(TFormelSet& WFS);
void Init_FDSItem(TFormelDefinitionSet& WFDS);
// A new cleared formula becomes ActFS; false when no memory is left.
bool Crt_FSItem(bool AddAtLast);
// A new cleared line of WActFS becomes its ActFDS; false for no formula or no memory.
bool Crt_FDSItem(TFormelSet* WActFS, bool AddAtLast);
// The formula list empty.
void Init_FormelSet();

// All registers to 0.
void Init_Ergebnis();
// Reads every active formula with its active lines; a database error ends the reading
// silently and keeps what was read.
void Read_Formeln(core::Connection db);
void Read_Formeln();
// Makes the first formula in list order of exactly this name ActFS (nothing when none).
bool Find_FormelByBez(const QString& WFormelBez);
// The register number of a register text: its digits ("ERG12" gives 12, "ERG" gives 0).
int RTV_ArrayNo(const QString& psDaten);

void Init_Unit100_Variables();
// Clears the result registers and reads all formulas.
void Init_Unit100();

// The value of one operand by its type: a band variable, a register or a literal.
void Feldzuordnung(core::Connection db, const QString& WDatenIn, int WDatenTyp, QString& WDatenOut);
void Feldzuordnung(const QString& WDatenIn, int WDatenTyp, QString& WDatenOut);
// Runs the named formula over ActPLB into the registers; an unknown name does nothing.
// WSLTBez, the caller's line type, does not influence the result.
void Verarbeite_Formel(core::Connection db, const QString& WFormelBez, const QString& WSLTBez);
void Verarbeite_Formel(const QString& WFormelBez, const QString& WSLTBez);
