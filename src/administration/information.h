#pragma once
// The information box without widgets: the maker's telephone, fax, e-mail and internet entries
// from the maker's own company row, and the setting "Copyright".
#include "platform/database.h"

#include <QString>

#include <optional>

namespace administration {

// Each value is missing when there is nothing to show; the box then keeps its own caption.
struct InformationTexts {
    std::optional<QString> telefon, fax, email, internet, copyright;
};

InformationTexts Lese_Daten(platform::Database& db);

} // namespace administration
