/*
 * Each initialiser resets its shared record to a value-initialised one, so every number becomes 0
 * and every text empty.
 */
#include "core/projekt_records.h"

void Init_TProjekt(TProjektSet& WProjekt)
{
    WProjekt = TProjektSet{};
}
void Init_TKundeSet(TKundeSet& WDaten)
{
    WDaten = TKundeSet{};
}
void Init_TFirmaSet(TFirmaSet& WDaten)
{
    WDaten = TFirmaSet{};
}
void Init_TVorgabeSet(TVorgabeSet& WDaten)
{
    WDaten = TVorgabeSet{};
}
void Init_TSeite(TSeiteSet& WDaten)
{
    WDaten = TSeiteSet{};
}
