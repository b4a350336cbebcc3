#pragma once
// The caption pattern every form follows: it selects its mask (Get_MaskSetByBez, which makes
// it ActMS), then each control takes caption, width and font from the mask field named for it,
// in the current language. A field without a content in that language leaves the control as
// designed.
#include "core/mask_records.h"

#include <QFont>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace core {

// The field's content in the current language (liLanguageID); null when the mask, the field or
// the content is missing. The mask's field and content cursors are left on it.
const TMaskFeldInhaltSet* maskContent(const QString& field, TMaskSet* mask = ActMS);

// The field's caption in the current language; false leaves `text` unchanged.
bool maskText(const QString& field, QString& text, TMaskSet* mask = ActMS);

// The font a content describes, set on `base` in the original's order: character set (Qt
// fonts have none), height, name, pitch, size, style; the size comes after the height and so
// decides the font's final height.
QFont maskFont(const TMaskFeldInhaltSet& content, const QFont& base);

// A width of the original (pixels at 96 DPI) in the widget's logical pixels.
int scaledWidth(const QWidget* widget, int pixels);

// A text as a control's caption: labels as plain text (never rich text), buttons and group
// boxes as their caption ("&" stays an accelerator), any other widget as its window title.
void setControlCaption(QWidget* control, const QString& text);

// Caption, font and font colour of the field on the control; a button also takes the width.
// False when the field has no content in the current language: the control stays as designed.
bool applyMaskField(QWidget* control, const QString& field, TMaskSet* mask = ActMS);

// The window caption from the field "Header01", with `suffix` appended, through the shared
// caption buffer vHeaderTxt. False keeps the design caption (vHeaderTxt unchanged).
bool applyWindowCaption(QWidget* form, const QString& suffix = QString(), TMaskSet* mask = ActMS);

// Menu titles and menu items take the text only.
bool applyMaskText(QMenu* menu, const QString& field, TMaskSet* mask = ActMS);
bool applyMaskText(QAction* action, const QString& field, TMaskSet* mask = ActMS);

} // namespace core
