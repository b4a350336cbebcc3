// The choice handlers of the option lists.
#include "configurator/konfigurator.h"

namespace configurator {

void Konfigurator::Option_gewaehlt(const QString& WLBName) { (void)WLBName; }

} // namespace configurator
