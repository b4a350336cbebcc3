#pragma once
// Reading the project's light bands from their table rows: one reader of a band row and of a
// bill-of-materials row, used by the configurator and the printout alike, and the series of a
// band with the name of its grid layout.
#include "core/base/database.h"
#include "core/lichtband.h"

#include <QString>

namespace core {

// An active series of the catalogue with the name of its grid layout.
struct SeriesLayout {
    bool found = false; // an active series of that name exists; the rest is empty otherwise
    int lsid = 0;
    QString name; // LSBez, trimmed, up to 50
    QString shortName; // LSKurzBez, trimmed, up to 20
    int gid = 0; // 0 when the series names no layout
    QString gridName; // the layout's name; `noGrid` when the series names none or it is missing
};
SeriesLayout lookUpSeries(Connection db, const QString& seriesName, const QString& noGrid = QString());
// The configurator remembers a series found: its key, short name and layout (not its name).
void rememberSeriesLayout(const SeriesLayout& series, TMerkDatenSet& remembered);

// What the readers of a band row differ in.
struct BandRowRules {
    int unitsWhenNull = 1; // the units of a row whose PLBEinheiten is Null
    bool buildUpTexts = false; // the build-up texts (PLBAufbau...), read by the project printout only
};

// The project's active bands by their number, and the band's active lines by their row number.
// An error is shown as openShown shows it and gives a closed set.
platform::Recordset openActiveBands(Connection db, const platform::Value& projectKey);
platform::Recordset openActiveLines(Connection db, const platform::Value& bandKey);

// Fills `b` from its row of TProjektLichtband: the columns, the series with its layout, the
// article and its customer article, the protection-class and ballast names, the part codes, the
// band length from its units (without a power-feed part) and a total of 0. A Null number keeps
// the field's value, and so does a Null PLBAbschlag. A key text is used only when it is a whole
// number. A statement that cannot be opened is shown as its error code and finds nothing.
void readBandRow(Connection db, const platform::Recordset& rs, TProjektLichtbandSet& b, const BandRowRules& rules);

// Empties the band's article block: the article, the customer article and the protection-class
// list, but not the customer key VKDIDStr. True when one of them was set; the band is not marked.
bool clearBandArticle(TProjektLichtbandSet& b);

// Fills `l` from its row of TProjektLichtbandStuecklisten, with the line total to the cent; a
// Null number keeps the field's value, a Null price type the line's.
void readBandLineRow(const platform::Recordset& rs, TProjektLichtbandStuecklistenSet& l);

// The words of a reflector, inner-reflector or louvre text the band keeps beside it.
// The code: the text before its first blank, cut to 10 characters, without a leading "VL".
QString reflectorCode(const QString& text);
// Lamps and watts: after the first blank, only digits and points; the first character gives
// the lamps, the next two the watts.
void lampsAndWatts(const QString& text, QString& lamps, QString& watts);
// Digits and points of a text, in their order.
QString digitsAndPoints(const QString& text);

} // namespace core
