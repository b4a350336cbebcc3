/*
 * Only names the window; its buttons follow from the state's kind.
 */
#include "core/ui/form083.h"

TForm083::TForm083(std::shared_ptr<core::MessageWindow> state, QWidget* owner)
    : TMessageForm(std::move(state), owner)
{
    setObjectName(QStringLiteral("Form083"));
}
