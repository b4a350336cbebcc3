#pragma once
// The program's style: the one the desktop gives (Qt's Fusion where it names none), with the
// keyboard focus shown on every control that takes it. Fusion shows the focus only after the
// user has moved it with Tab, and on a button only by the frame it also gives the default
// button: a keyboard user cannot tell where the focus went. Here the control that has the focus
// shows a ring two pixels wide in the highlight colour, however the focus came there: inside a
// button, a check box's or radio button's text and a list's or grid's current item (the place
// the style keeps for the focus), on the edge of an edit, a combo box, a spin box, a list or a
// grid. The default button keeps its own frame, so that a focused button, the default one
// included, differs from it.
#include <QProxyStyle>

namespace platform {

class FocusShownStyle : public QProxyStyle {
public:
    // Over the style the desktop gives.
    FocusShownStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};

// Makes it the application's style; before the first window is shown.
void useProgramStyle();

} // namespace platform
