// The choices of the last lists: reflector, inner reflector, louvre, blind unit and power feed.
#include "configurator/konfigurator.h"

namespace configurator {

void Konfigurator::ReflektorListBoxOnClick() {}
void Konfigurator::IReflektorListBoxOnClick() {}
void Konfigurator::RasterListBoxOnClick() {}
void Konfigurator::BlindeinheitListBoxOnClick() {}
void Konfigurator::NetzeinspeisteilListBoxOnClick() {}

} // namespace configurator
