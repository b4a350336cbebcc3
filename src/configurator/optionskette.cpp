// The option chain of the current band. Its stages come with their readers; until then the
// walk only keeps its guard.
#include "configurator/konfigurator.h"

namespace configurator {

void Konfigurator::Verarb_Listbox(bool WFortsetzen)
{
    (void)WFortsetzen;
    if (WVerarb_Listbox)
        return;
    WVerarb_Listbox = true;
    WVerarb_Listbox = false;
}

} // namespace configurator
