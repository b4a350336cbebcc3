#pragma once
// Unit098_Global: the small routines every unit of Vantiko and Datrano uses (settings access,
// text cutting and padding, digit filters, upper-casing, rounding, the key filter of edit
// fields, font attributes by name, date arithmetic and date texts, waiting with the event loop
// running, starting a sibling program, item sets) and the unit's module-level state.
//
// The system's routines and state keep their own names at global scope; helpers of our own are
// in namespace core.
#include "core/record_list.h"

#include <QChar>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFlags>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

// ---------------------------------------------------------------------------------------------
// Module-level state (reset by Init_Unit098_Global_Variables)

inline QString DatenPfad;            // data folder: database, pictures, sibling programs
inline QString sLanguageTitel;       // name of the user-interface language
inline QString sLanguageID;          // its key as text
inline int liLanguageID = 0;         // its key
inline bool PGM_End = false;         // the program is ending; long loads and waits stop
inline bool Modul_End = false;       // navigation: the current form is ending
inline bool Create_Form = false;     // navigation: a form is being created
inline QString vExecAndWaitErrorMSG; // shown when a sibling program is missing; "&1" = file name
inline QString vHeaderTxt;           // caption buffer of forms and message windows
inline QString gShortDateFormat;     // the locale's short date format, captured at start
inline QString sSourceFile;
inline QString sTargetFile;

// ---------------------------------------------------------------------------------------------
// Types

enum TRundungsRegeln { kaufmaennisch_Runden = 0, immer_Abrunden = 1, immer_Aufrunden = 2 };

struct TStringItemSet {
    QString VDaten; // up to 255 characters
    TStringItemSet* NachSIS = nullptr;
    TStringItemSet* VorSIS = nullptr;
};

struct TItemSet {
    bool VSorted = false; // keep the texts in character-code order (set after Crt_ISItem)
    TStringItemSet* ActSIS = nullptr;
    TStringItemSet* FirstSIS = nullptr;
    TStringItemSet* LastSIS = nullptr;
    int MaxSearchItem = 0;          // cleared, never used
    void* SearchItemArr = nullptr;  // cleared, never used
    TItemSet* NachIS = nullptr;
    TItemSet* VorIS = nullptr;
};

// The item sets of the program (one list, cursor ActIS).
inline TItemSet* ActIS = nullptr;
inline TItemSet* FirstIS = nullptr;
inline TItemSet* LastIS = nullptr;

namespace core {

using ItemSetList = RecordList<TItemSet, &TItemSet::NachIS, &TItemSet::VorIS>;
using StringItemList = RecordList<TStringItemSet, &TStringItemSet::NachSIS, &TStringItemSet::VorSIS>;

inline ItemSetList itemSets() { return ItemSetList(ActIS, FirstIS, LastIS); }
inline StringItemList stringItems(TItemSet& set)
{
    return StringItemList(set.ActSIS, set.FirstSIS, set.LastSIS);
}

// The settings file holds its values at top level; root and key path of the registry calls
// are accepted and not used.
enum class RegistryRoot { CurrentUser, LocalMachine };
inline const QString kRegistryKeyPath =
    QStringLiteral("SOFTWARE\\Halvex Didirezu GmbH\\Halvex Vantiko\\3.99");

enum class FontStyle { Bold = 0x1, Italic = 0x2, Underline = 0x4, StrikeOut = 0x8 };
Q_DECLARE_FLAGS(FontStyles, FontStyle)

enum class FontPitch { Default, Variable, Fixed };

void applyFontStyles(QFont& font, FontStyles styles);
void applyFontPitch(QFont& font, FontPitch pitch);

// The sound of a refused key. Without a hook nothing sounds; the edit-field filter installs
// the application's beep when no hook is set, tests install a counter.
using BeepHook = std::function<void()>;
BeepHook setBeepHook(BeepHook hook); // returns the previous hook
bool hasBeepHook();
void beep();

class ScopedBeepHook {
public:
    explicit ScopedBeepHook(BeepHook hook) : previous_(setBeepHook(std::move(hook))) {}
    ~ScopedBeepHook() { setBeepHook(std::move(previous_)); }
    ScopedBeepHook(const ScopedBeepHook&) = delete;
    ScopedBeepHook& operator=(const ScopedBeepHook&) = delete;

private:
    BeepHook previous_;
};

// Trimming as the system trims: blanks and control characters (codes up to 32), nothing else.
QString trimBlanks(const QString& text);
QString trimRightBlanks(const QString& text);

// The date text rearranged into `targetFormat`; CVT_DateStrToLocalDateStr with a pattern of
// the caller's choice.
QString convertDateText(const QString& fromDate, const QString& fromFormat,
                        const QString& targetFormat);

} // namespace core

Q_DECLARE_OPERATORS_FOR_FLAGS(core::FontStyles)

// ---------------------------------------------------------------------------------------------
// Start and end of the unit

void Init_Unit098_Global_Variables();
void Init_Unit098_Global();
void Exit_Unit098_Global();

// ---------------------------------------------------------------------------------------------
// Settings (the registry's stand-in)

QString Lese_Registry_String(core::RegistryRoot RootKey, const QString& OKey, const QString& RKey,
                             const QString& Default);
bool Loesche_Registry_Value(core::RegistryRoot RootKey, const QString& OKey, const QString& RKey);

// ---------------------------------------------------------------------------------------------
// Texts

QString Check_Hochkomma(const QString& Daten);
QString PadR(const QString& Daten, int Laenge);
QString PadChL(const QString& Daten, QChar Zeichen, int Laenge);
QString PadChR(const QString& Daten, QChar Zeichen, int Laenge);

QString Get_bis_Zeichen(const QString& Daten, const QString& WZeichen, int AnzZeichen);
QString Get_ab_Zeichen(const QString& Daten, const QString& WZeichen, int AbZeichen);
// The separator of the two routines counting from the end is one character; any other
// separator counts as not occurring.
QString Get_bis_Zeichen_von_hinten(const QString& Daten, const QString& WZeichen, int BisZeichen);
QString Get_ab_Zeichen_von_hinten(const QString& Daten, const QString& WZeichen, int AbZeichen);

QString Change_Zeichen(const QString& Daten, QChar AltZeichen, QChar NeuZeichen);
QString Loesche_alles_ausser_Zahlen(const QString& Daten);
QString Loesche_alle_Zahlen(const QString& Daten);
QString Loesche_alles_ausser_Zahlen_und_Punkten(const QString& Daten);
bool Sind_nur_Zahlen_vorhanden(const QString& Daten);
bool Check_String(const QString& Daten, bool WZahlen, bool WPunkt, bool WKomma, bool WBindestrich,
                  bool WUnterstrich, bool WLeerzeichen);
QString Grossbuchstaben(const QString& Daten);

// ---------------------------------------------------------------------------------------------
// Numbers

// Rounds to AnzNachkomma decimals looking at the next decimal only. Works on the value's
// decimal text (15 significant digits), so 1.001 is 1.001 and not 1.000999...; a negative value
// is rounded by its magnitude and keeps its sign.
double Runden(double Wert, int AnzNachkomma, TRundungsRegeln RundungsRegel);

// ---------------------------------------------------------------------------------------------
// Keys and fonts

// Key filter of edit fields: Key is changed in place; a refused key becomes QChar(0) and beeps.
void Edit_Key(const QString& KeyType, QChar& Key);

core::FontStyles Get_FontStyleByFontStyleCode(const QString& FontStyleCode);
// A colour identifier (clRed, clBtnFace, ...), a decimal number or a "$" hex number in the
// order $00BBGGRR; anything else gives the colour of clWindowText.
QColor Get_FontColorByFontColorName(const QString& FontColorName);
core::FontPitch Get_FontPitchByFontPitchName(const QString& FontPitchName, core::FontPitch Default);
int Get_FontCharsetByFontCharsetName(const QString& FontCharsetName, int Default);

// ---------------------------------------------------------------------------------------------
// Dates

QDate Add_DaysByLongInt(const QDate& Datum, qint32 Tage);
QDateTime Add_DaysByLongInt(const QDateTime& Datum, qint32 Tage); // time of day kept
QDate Add_DaysByStr(const QDate& Datum, const QString& Tage);
QDateTime Add_DaysByStr(const QDateTime& Datum, const QString& Tage);
QString CVT_DateStrToLocalDateStr(const QString& FromDate, const QString& FromDateFormat);

// ---------------------------------------------------------------------------------------------
// Waiting, files, sibling programs

void Delay(int Millisekunden);
void Process_Message(int& WZahl, int WStep, int WCount);
bool Ist_Objekt_vorhanden(const QString& Datei);
// Starts the program directly (no shell) and waits with the event loop running until it ends
// or the program is ending (PGM_End).
bool ExecAndWait(const QString& ExecuteFile, const QString& ParamString);
bool Pruefe_ob_Daten_in_ListBox(const QStringList& Items, const QString& Daten);

// Fits a picture of Breite x Hoehe millimetres into a box of AreaX x AreaY millimetres.
void Ermittle_Faktoren(double Breite, double Hoehe, double AreaX, double AreaY, double& Faktor,
                       int& XLen, int& YLen);

// ---------------------------------------------------------------------------------------------
// Item sets

bool Crt_ISItem(bool AddAtLast);
void Del_ISItem(TItemSet* WActIS);
void Init_ISItem(TItemSet* WActIS);
void Init_ItemSet();
bool Crt_SISItem(TItemSet* WActIS, const QString& WDaten, bool gleiche_Daten_erlaubt, bool AddAtLast);
bool Find_StringItemSet(TItemSet* WActIS, const QString& WDaten, bool gleiche_Daten_erlaubt,
                        TStringItemSet*& WActSIS);
void Del_SISItem(TItemSet* WActIS, TStringItemSet* WActSIS);
void Init_SISItem(TStringItemSet* WActSIS);
