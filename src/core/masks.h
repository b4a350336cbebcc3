#pragma once
// Masks: every caption of the program, per form, field and language; and the language itself.
#include <QColor>
#include <QString>

struct TMaskFeldInhaltSet {
    int WSpracheID = 0;
    QString WFeldData; // the caption in that language
};

struct TMaskSet {
    int WMaskID = 0;
    QString WMaskIDStr;
    QString WMaskBez;
};

// The current mask (selected by the lookups).
inline TMaskSet* ActMS = nullptr;

void Init_MaskSet();
void Read_Masken_Area(const QString& WMaskName);
void Read_Masken(bool Bereinigen);
bool Get_MaskSetByBez(const QString& WMaskBez);
// The field's content in the language; its caption is then in `Inhalt`.
bool Get_MaskFeldInhaltSetByBez(const QString& WMFBez, int WSprachID, TMaskSet* WMS,
                                TMaskFeldInhaltSet** Inhalt = nullptr);

// The user-interface language.
void Erm_Sprache();
bool Get_SpracheIDStr(const QString& psSPBez, QString& psSPID);
bool Get_SpracheNameByISPID(int WSPID, QString& WSPBez);
