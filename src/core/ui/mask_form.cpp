/*
 * Applies a mask field's content in the current language to Qt widgets: caption, a button's width,
 * font and font colour, and also window captions and menu texts. Every lookup goes through
 * maskContent. maskText and the applyText template build on it for targets that take text only.
 * maskFont rebuilds a QFont from the content's font fields, and scaledWidth converts stored widths
 * to the widget's DPI.
 */
#include "core/ui/mask_form.h"

#include "core/base/fonts.h"
#include "core/base/globals.h"
#include "core/mask_records.h"
#include "core/masks.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace core {

const TMaskFeldInhaltSet* maskContent(const QString& field, TMaskSet* mask)
{
    TMaskFeldInhaltSet* content = nullptr;
    // Only a successful lookup returns what it wrote into `content`; any failure gives null, even
    // if `content` was filled.
    return Get_MaskFeldInhaltSetByBez(field, liLanguageID, mask, &content) ? content : nullptr;
}

bool maskText(const QString& field, QString& text, TMaskSet* mask)
{
    const TMaskFeldInhaltSet* content = maskContent(field, mask);
    if (!content)
        return false;
    text = content->WFeldData;
    return true;
}

QFont maskFont(const TMaskFeldInhaltSet& content, const QFont& base)
{
    QFont font = base;
    // A negative stored height counts by its magnitude; zero keeps the base font's size.
    if (content.WFeldFontHeight != 0)
        font.setPixelSize(std::abs(content.WFeldFontHeight));
    // Windows faces are mapped to metric-compatible ones by the application's substitutions.
    font.setFamily(content.WFeldFontName);
    applyFontPitch(font, content.WFeldFontPitch);
    // A fixed pitch also gets the typewriter style hint, so a substituted family is still
    // monospaced.
    if (content.WFeldFontPitch == FontPitch::Fixed)
        font.setStyleHint(QFont::TypeWriter);
    // A size of zero or less keeps the size that the height set.
    if (content.WFeldFontSize > 0)
        font.setPointSize(content.WFeldFontSize);
    applyFontStyles(font, content.WFeldFontStyle);
    return font;
}

int scaledWidth(const QWidget* widget, int pixels)
{
    // Without a widget, or with a DPI of zero or less, 96 is used, so the width stays as stored.
    // Example: 100 pixels at 144 DPI gives lround(150.0) = 150.
    const int dpi = widget ? widget->logicalDpiX() : 96;
    return dpi > 0 ? int(std::lround(pixels * dpi / 96.0)) : pixels;
}

void setControlCaption(QWidget* control, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        box->setTitle(text);
    } else if (control) {
        control->setWindowTitle(text);
    }
}

bool applyMaskField(QWidget* control, const QString& field, TMaskSet* mask)
{
    // A null control returns before the lookup, so the mask's cursors do not move.
    const TMaskFeldInhaltSet* content = control ? maskContent(field, mask) : nullptr;
    if (!content)
        return false;
    setControlCaption(control, content->WFeldData);
    // Only buttons take the stored width, and they keep their current height.
    if (qobject_cast<QAbstractButton*>(control))
        control->resize(scaledWidth(control, content->WFeldGroesse), control->height());
    control->setFont(maskFont(*content, control->font()));
    QPalette palette = control->palette();
    // One colour on all three roles, so labels (WindowText), buttons (ButtonText) and editable
    // text (Text) all show it.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, content->WFeldFontColor);
    control->setPalette(palette);
    return true;
}

bool applyWindowCaption(QWidget* form, const QString& suffix, TMaskSet* mask)
{
    QString text;
    if (!form || !maskText(QStringLiteral("Header01"), text, mask))
        return false;
    // The shared buffer is written before the title is set, so later readers of vHeaderTxt see the
    // caption with its suffix.
    vHeaderTxt = text + suffix;
    form->setWindowTitle(vHeaderTxt);
    return true;
}

namespace {

// `set` is a member-function pointer that takes the text; it is called only when the target exists
// and the field has text.
template <typename Target, typename Set> bool applyText(Target* target, const QString& field, TMaskSet* mask, Set set)
{
    QString text;
    if (!target || !maskText(field, text, mask))
        return false;
    (target->*set)(text);
    return true;
}

} // namespace

bool applyMaskText(QMenu* menu, const QString& field, TMaskSet* mask)
{
    return applyText(menu, field, mask, &QMenu::setTitle);
}

bool applyMaskText(QAction* action, const QString& field, TMaskSet* mask)
{
    return applyText(action, field, mask, &QAction::setText);
}

} // namespace core
