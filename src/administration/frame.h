#pragma once
// The frame every administration form follows, without widgets: the form's mask, the layout
// of its bottom button row and of its list grid's columns from the mask fields, the message
// for a missing mask, and the question about unsaved changes.
#include "core/masks.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TGridSet;

namespace administration {

// The values that differ from form to form.
struct FormFrame {
    int formNr = 0;
    QString maskName; // the mask looked up by its exact name
    QString maskNameInText; // the name the missing-mask message gives
    QStringList buttons; // laid out in this order
    int firstLeft = 20;
    int missingAdvance = 95; // advance for a button whose field is missing
    int fixedLeft = -1; // one-button forms: the button's fixed Left
};

// The frames of the forms built here and of the others that follow the same rules.
const FormFrame& frameOf(int formNr);

// Makes the form's mask current (ActMS). A missing mask is reported once with the form's
// message and gives false.
bool Set_Hauptmaske(const FormFrame& frame);
inline const QString kErrorTitle = QStringLiteral(" Fehlermeldung ");
inline const QString kNoticeTitle = QStringLiteral(" M E L D U N G ");
inline const QString kFailureTitle = QStringLiteral(" F E H L E R ");

// One button of the row: where its mask field puts it, or that it keeps its design.
struct ButtonPlace {
    QString name;
    const TMaskFeldInhaltSet* content = nullptr; // null: the field is missing
    int left = 0; // Left when the field was found
};
std::vector<ButtonPlace> layoutButtons(const FormFrame& frame, TMaskSet* mask);

// The list grid's columns from the layout "StringGrid1" of the mask.
struct GridColumn {
    int column = 0;
    int width = 0;
    QString heading;
};
struct GridSetup {
    bool found = false;
    int colCount = 0; // MaxEntryX + 1, column 0 hidden
    std::vector<GridColumn> columns; // only the entries whose field has a text
};
GridSetup gridSetup(TMaskSet* mask, const QString& gridName = QStringLiteral("StringGrid1"));

// The common part of the change question: no difference gives true at once; otherwise the
// question is asked and Yes gives the save's result, No gives true.
bool askToSave(bool changed, const QString& question, const std::function<bool()>& save);

inline const QString kProjectQuestion = QStringLiteral("Die Projektdaten wurden verändert! Sollen diese gespeichert werden?");
inline const QString kCustomerQuestion = QStringLiteral("Die Kundendaten wurden verändert! Sollen diese gespeichert werden?");
inline const QString kDataQuestion = QStringLiteral("Die Daten wurden verändert! Sollen diese gespeichert werden?");

// A mask field's text in the current language shown as a notice (nothing when it is missing).
void showMaskNotice(const QString& field, TMaskSet* mask = ActMS);

// Memo texts are stored with CRLF line ends; an editor gives LF.
QString toStoredLineEnds(const QString& text);
QString toEditorLineEnds(const QString& text);

} // namespace administration
