#pragma once
// Price types and the price reader: the price of a bill-of-materials line of the current band
// under the band's price type, falling back along a fixed chain of types.
#include "core/base/database.h"
#include "platform/currency.h"

#include <QString>

// One price found.
struct TPreisDatenSet {
    platform::Currency Preis;
    // The price type of the row found; 0 for none, -1 for no current band or no lines,
    // -2 for no line with the row number.
    int PAID = 0;
    QString PABez;
    QString PABezAlt;
    int PLID = 0;
    QString PLIDStr; // up to 11, empty for Null
    QString PLBez; // up to 50, left empty by the reader
};

// The configurator's current price settings.
struct TPreiseSet {
    int VPAID = 0;
    QString VPAIDStr; // up to 11
    QString VPABez; // up to 30
    platform::Currency VRabatt;
    int VPWID = 0;
    QString VPWIDStr; // up to 11
    QString VPWWaehrungBez; // up to 20
    QString VPWWaehrungBanken; // up to 20
    QString VPWWaehrungsZeichen; // up to 20
    platform::Currency VPWKurs;
    int VMaxPAID = 0;
    QString VMaxPAIDStr; // up to 11
    QString VMaxPABez; // up to 255
    int VPLID = 0;
    QString VPLIDStr; // up to 11
    QString VPLBez; // up to 50
};

inline TPreiseSet VPreise;

void Init_TPreise(TPreiseSet& WPreise);

// The key of the active price type with that name: -1 for an empty name, -2 when there is
// none, 0 when the table cannot be read (silently).
int Lese_PAIDByBez(core::Connection db, const QString& WDaten);
int Lese_PAIDByBez(const QString& WDaten);

// The price of the current band's line with the row number under the band's price type and
// currency for the maker's own customer; EK falls back to IB, In to I(n+1) ... I5 and then IB,
// IB has no fall-back. Leaves the band's line cursor on that line (on nothing when none).
bool Lese_Preis(core::Connection db, int WZeilenNr, TPreisDatenSet& WPreisDaten);
bool Lese_Preis(int WZeilenNr, TPreisDatenSet& WPreisDaten);

namespace core {

// The sale price of a line: with the band's percent when the list price was found under "IB"
// or "EK" (list x (100 - percent) / 100 for a discount, x (100 + percent) / 100 for a
// surcharge), else the list price; kept to four decimals, a tie going to the even neighbour.
// A percent beyond any sensible amount gives 0.
platform::Currency salePrice(platform::Currency listPrice, const QString& foundUnder, bool discount,
                             platform::Currency percent);
// A line total: quantity x sale price to the cent from the exact product, a half cent going to
// the even cent. Quantities beyond any sensible amount give 0.
platform::Currency lineTotal(double quantity, platform::Currency salePrice);

} // namespace core
