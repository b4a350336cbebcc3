#pragma once
// Text routines every unit uses: trimming, padding, cutting at a separator, digit filters,
// character checks and upper-casing.
#include <QChar>
#include <QString>
#include <QStringList>

namespace core {

// 0 to 9 only, whatever other digits Unicode knows.
inline bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Trimming as the system trims: blanks and control characters (codes up to 32), nothing else.
QString trimBlanks(const QString& text);
QStringView trimBlanks(QStringView text); // the same part of the text, without a copy
QString trimRightBlanks(const QString& text);
QStringView trimRightBlanks(QStringView text); // without a copy

} // namespace core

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
bool Check_String(const QString& Daten, bool WZahlen, bool WPunkt, bool WKomma, bool WBindestrich, bool WUnterstrich,
                  bool WLeerzeichen);
QString Grossbuchstaben(const QString& Daten);

// Yes when the list holds the text exactly (letter case counts).
bool Pruefe_ob_Daten_in_ListBox(const QStringList& Items, const QString& Daten);
