#include "platform/ui/focus_style.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QStyleOption>

namespace platform {

namespace {

bool hasFocus(const QStyleOption* option)
{
    return option && (option->state & QStyle::State_HasFocus);
}

// The ring over the outer two pixels of `rect`.
void drawFocusRing(QPainter* painter, const QRect& rect, const QColor& colour)
{
    if (rect.width() < 4 || rect.height() < 4)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

QColor ringColour(const QStyleOption* option)
{
    // On a selected item the highlight is the background: the ring takes the colour of its text.
    return option->palette.color(option->state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Highlight);
}

} // namespace

FocusShownStyle::FocusShownStyle() = default;

void FocusShownStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    if (element == PE_FrameFocusRect) {
        // Drawn where the control keeps the place for its focus, whichever way the focus came.
        drawFocusRing(painter, option->rect, ringColour(option));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element == PE_PanelLineEdit && hasFocus(option)) {
        // An edit without a frame is part of another control (a spin box's, a combo box's),
        // which shows the focus itself.
        const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (frame && frame->lineWidth > 0)
            drawFocusRing(painter, option->rect, ringColour(option));
    }
}

void FocusShownStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (!hasFocus(option))
        return;
    // Where the style keeps the focus's place (the style draws nothing there itself).
    if (element == CE_PushButton)
        drawFocusRing(painter, subElementRect(SE_PushButtonFocusRect, option, widget), ringColour(option));
    // The frame of a list, a grid or a text area.
    if (element == CE_ShapedFrame && qobject_cast<const QAbstractScrollArea*>(widget))
        drawFocusRing(painter, option->rect, ringColour(option));
}

void FocusShownStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_ComboBox || control == CC_SpinBox) && hasFocus(option))
        drawFocusRing(painter, option->rect, ringColour(option));
}

void useProgramStyle()
{
    // The application owns its style: as its child, as setStyle would make it, it goes with the
    // application or with the next style set.
    auto* style = new FocusShownStyle;
    style->setParent(QCoreApplication::instance());
    QApplication::setStyle(style);
}

} // namespace platform
