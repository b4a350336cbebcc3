#pragma once
// Texts and message dialogs.
#include <QString>

void Init_MeldungsParameterSet();
