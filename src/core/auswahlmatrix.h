#pragma once
// Selection matrices and characteristic values.
//
// A matrix maps combinations of characteristic values (one column per characteristic, cells
// numbered by row) to result values per row. One matrix at a time is loaded whole (head AMKS,
// its result values, the column list with each column's cells) and its rows can be marked as
// not used; the determination asks the database for the result values of the rows that fit
// the current band and leaves them in VArtNrArr[1..VArtNrAnz]. The characteristic values are
// loaded once, at the first activation.
#include "core/base/database.h"
#include "core/base/record_list.h"

#include <QString>
#include <QStringList>

// One result value of a row of the loaded matrix.
struct TAuswahlMatrixWertSet {
    bool Used = false;
    int WAMWID = 0;
    QString WAMWIDStr;
    int WAMKID = 0;
    QString WAMKIDStr;
    int WAMWZNr = 0;
    QString WAMWZNrStr;
    QString WAMWWert; // up to 50
    TAuswahlMatrixWertSet* Vor = nullptr;
    TAuswahlMatrixWertSet* Nach = nullptr;
};

// One cell: the value of a column in one row.
struct TAuswahlMatrixSpaltenWertSet {
    bool Used = false;
    int WAMSWID = 0;
    QString WAMSWIDStr;
    int WAMSWZNr = 0; // row number
    QString WAMSWZNrStr;
    int WAMSID = 0;
    QString WAMSIDStr;
    int WAMSWDatum = 0;
    int WAID = 0;
    QString WAIDStr;
    QString WABez; // up to 20
    QString WAGrp; // up to 20
    QString WATxt; // up to 60
    QString WAKurzB; // up to 30
    bool WASonder = false;
    TAuswahlMatrixSpaltenWertSet* Vor = nullptr;
    TAuswahlMatrixSpaltenWertSet* Nach = nullptr;
};

struct TAuswahlMatrixSpaltenDaten {
    int WAMSID = 0;
    QString WAMSIDStr;
    int WAMSNr = 0;
    QString WAMSNrStr;
    int WAMSTyp = 0;
    QString WAMSTypStr;
    int WMID = 0;
    QString WMIDStr;
    QString WMBez; // up to 10: the characteristic code
    int WMTyp = 0;
    QString WMTypStr;
};

// One column with its cells; deleting a column deletes its cells.
struct TAuswahlMatrixSpaltenSet : TAuswahlMatrixSpaltenDaten {
    TAuswahlMatrixSpaltenWertSet* ActAMSWS = nullptr;
    TAuswahlMatrixSpaltenWertSet* FirstAMSWS = nullptr;
    TAuswahlMatrixSpaltenWertSet* LastAMSWS = nullptr;
    TAuswahlMatrixSpaltenSet* Vor = nullptr;
    TAuswahlMatrixSpaltenSet* Nach = nullptr;

    TAuswahlMatrixSpaltenSet() = default;
    TAuswahlMatrixSpaltenSet(const TAuswahlMatrixSpaltenSet&) = delete;
    TAuswahlMatrixSpaltenSet& operator=(const TAuswahlMatrixSpaltenSet&) = delete;
    ~TAuswahlMatrixSpaltenSet();
};

struct TAuswahlMatrixKopfDaten {
    int WAMKID = 0;
    QString WAMKIDStr;
    QString WAMKBez; // the matrix name, kept in full so that a longer name never reuses the wrong matrix
    int WAMKTyp = 0;
    QString WAMKTypStr;
    QString WAMKTxt; // up to 60
    QString WAMKKurzB; // up to 30
    QString WAMKGrp; // up to 20
    QString WAMKGME; // up to 10
    int WAMKSp = 0;
    int WAMKAnzZeil = 0;
};

// The loaded matrix: its head and its result values.
struct TAuswahlMatrixKopfSet : TAuswahlMatrixKopfDaten {
    TAuswahlMatrixWertSet* ActAMWS = nullptr;
    TAuswahlMatrixWertSet* FirstAMWS = nullptr;
    TAuswahlMatrixWertSet* LastAMWS = nullptr;
};

// One characteristic value.
struct TAuspraegungSet {
    int VAID = 0;
    QString VAIDStr;
    QString VABez; // compared in full with the band's values
    QString VATxt; // up to 60
    bool VASonder = false;
    TAuspraegungSet* Vor = nullptr;
    TAuspraegungSet* Nach = nullptr;
};

// The result values of the last determination, read as VArtNrArr[1] .. VArtNrArr[VArtNrAnz]
// (up to 50 characters each, as many as the matrix gives).
class TArtNrArr {
public:
    const QString& operator[](int n) const; // the empty text outside 1..count
    void clear() { values_.clear(); }
    void append(const QString& value) { values_.append(value); }
    int count() const { return int(values_.size()); }

private:
    QStringList values_;
};

// ---------------------------------------------------------------------------------------------
// Module-level state

inline TAuswahlMatrixKopfSet AMKS;
inline TAuswahlMatrixSpaltenSet* ActAMS = nullptr;
inline TAuswahlMatrixSpaltenSet* FirstAMS = nullptr;
inline TAuswahlMatrixSpaltenSet* LastAMS = nullptr;
inline TAuspraegungSet* ActAS = nullptr;
inline TAuspraegungSet* FirstAS = nullptr;
inline TAuspraegungSet* LastAS = nullptr;
inline TArtNrArr VArtNrArr;
inline int VArtNrAnz = 0;

namespace core {

using AuswahlMatrixSpaltenList =
    RecordList<TAuswahlMatrixSpaltenSet, &TAuswahlMatrixSpaltenSet::Nach, &TAuswahlMatrixSpaltenSet::Vor>;
using AuswahlMatrixZellenList =
    RecordList<TAuswahlMatrixSpaltenWertSet, &TAuswahlMatrixSpaltenWertSet::Nach, &TAuswahlMatrixSpaltenWertSet::Vor>;
using AuswahlMatrixWertList = RecordList<TAuswahlMatrixWertSet, &TAuswahlMatrixWertSet::Nach, &TAuswahlMatrixWertSet::Vor>;
using CharacteristicList = RecordList<TAuspraegungSet, &TAuspraegungSet::Nach, &TAuspraegungSet::Vor>;

inline AuswahlMatrixSpaltenList matrixColumns()
{
    return AuswahlMatrixSpaltenList(ActAMS, FirstAMS, LastAMS);
}
inline AuswahlMatrixZellenList matrixCells(TAuswahlMatrixSpaltenSet& column)
{
    return AuswahlMatrixZellenList(column.ActAMSWS, column.FirstAMSWS, column.LastAMSWS);
}
inline AuswahlMatrixWertList matrixValues()
{
    return AuswahlMatrixWertList(AMKS.ActAMWS, AMKS.FirstAMWS, AMKS.LastAMWS);
}
inline CharacteristicList characteristicValues()
{
    return CharacteristicList(ActAS, FirstAS, LastAS);
}

inline const QString kMissingCharacteristicTitle = QStringLiteral(" Fehlermeldung ");

} // namespace core

// ---------------------------------------------------------------------------------------------
// Lists (clear keeps the links; create makes the new record current; delete moves a deleted
// cursor to the successor, else the predecessor)

void Init_AMSItem(TAuswahlMatrixSpaltenSet& WAMS);
bool Crt_AMSItem(bool AddAtLast);
void Del_AMSItem(TAuswahlMatrixSpaltenSet* WAMS); // with its cells
void Init_AMSWSItem(TAuswahlMatrixSpaltenWertSet& WAMSWS);
bool Crt_AMSWSItem(TAuswahlMatrixSpaltenSet* WAMS, bool AddAtLast);
void Del_AMSWSItem(TAuswahlMatrixSpaltenSet* WAMS, TAuswahlMatrixSpaltenWertSet* WAMSWS);
void Init_AMWSItem(TAuswahlMatrixWertSet& WAMWS);
bool Crt_AMWSItem(bool AddAtLast);
void Del_AMWSItem(TAuswahlMatrixWertSet* WAMWS);
void Init_ASItem(TAuspraegungSet& WAS);
bool Crt_ASItem(bool AddAtLast);
void Del_ASItem(TAuspraegungSet* WAS);

// Lists set empty without freeing (start-up); the head's fields are cleared too.
void Init_AuswahlMatrixSpaltenSet();
void Init_AuswahlMatrixKopfSet();
void Init_AuspraegungSet();
// The result array emptied: all entries (start-up), or those of the last determination.
void Init_VArtNrArr();
void Init_VArtNrArrItem();

void deleteAllMatrixColumns(); // deletes the head of the column list until it is empty
void Del_AuswahlMatrix(); // result values, head, columns with cells
void deleteAllCharacteristics();

// ---------------------------------------------------------------------------------------------
// Loading and marking

// Makes the named matrix the loaded one with its columns, cells and result values. Asking for
// the loaded matrix again reads nothing while it has cells; with Zuruecksetzen every cell and
// result value is marked used again.
void Read_TAuswahlMatrixSpaltenWert(core::Connection db, const QString& WDaten, bool Zuruecksetzen);
void Read_TAuswahlMatrixSpaltenWert(const QString& WDaten, bool Zuruecksetzen);
void Read_TAuswahlMatrixSpalten(core::Connection db, const QString& WDaten);
void Read_TAuswahlMatrixSpalten(const QString& WDaten);
void Read_TAuswahlMatrixKopf(core::Connection db, const QString& WDaten);
void Read_TAuswahlMatrixKopf(const QString& WDaten);
void Read_TAuswahlMatrixWert(core::Connection db);
void Read_TAuswahlMatrixWert();
// Marks every cell and result value of the row as not used.
void Deaktiviere_Zeile(int ZeilenNr);

// ---------------------------------------------------------------------------------------------
// Characteristic values and the determination

void Read_Auspraegung(core::Connection db);
void Read_Auspraegung();
// The key text of the first characteristic value whose text equals WDaten (trailing blanks
// removed) exactly; empty when none. ActAS is left on the match (nothing when none).
QString Lese_AIDStrByBez(const QString& WDaten);

// The current band's value of the characteristic code WMerkmalBez; WFunction (the matrix name)
// chooses reflector, inner reflector, louvre or the band itself for the lamp and wattage
// codes, WFarbL is the colour for FARBL, FARBA and FARBD. False for an unknown code, no band,
// or a blind-unit code without a blind unit (or with the none word unless
// Mit_Auspraegung_KEIN). True with a possibly empty value otherwise.
bool Merkmaldaten_zuordnen(const QString& WMerkmalBez, const QString& WFunction, bool Mit_Auspraegung_KEIN,
                           const QString& WFarbL, QString& WAuspraegungBez);

// The result values of the matrix named Daten for the current band: rows whose cells hold the
// band's value in every column that takes part (an empty value matches any cell). A value that
// is not a characteristic value is reported once per column and leaves its column open.
// True when at least one value was found; the values in row order.
bool Ermittle_Artikel_aus_AuswahlMatrix(core::Connection db, const QString& Daten, const QString& WFarbL);
bool Ermittle_Artikel_aus_AuswahlMatrix(const QString& Daten, const QString& WFarbL);
