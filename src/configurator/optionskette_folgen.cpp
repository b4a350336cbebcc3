// What the option chain calls of the band article, its pictures and the choice handlers.
// They do nothing until those topics are built; each replaces its body here.
#include "configurator/konfigurator.h"

namespace configurator {

void Konfigurator::Ermittle_Lichtbanddaten(bool& WHandle) { (void)WHandle; }

void Konfigurator::Verarb_Bilder(const QString& WDaten, int WImage)
{
    (void)WDaten;
    (void)WImage;
}

void Konfigurator::Option_gewaehlt(const QString& WLBName) { (void)WLBName; }

} // namespace configurator
