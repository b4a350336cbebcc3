#pragma once
// The question window: back and continue; the answer goes to VForm083_Weiter.
#include "core/ui/form081.h"

class TForm083 : public TMessageForm {
    Q_OBJECT
public:
    TForm083(std::shared_ptr<core::MessageWindow> state, QWidget* owner);
};
