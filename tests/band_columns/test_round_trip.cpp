// A band and its lines with every column holding a value of its own: read by the configurator and
// by the printout, saved as a new row, and copied by Datrano. Each column must arrive in its own
// place (the field it stands for, the column of the same name), and a text that fills its field
// and starts with blanks must come round whole.
#include "configurator/konfigurator_fixture.h"
#include "core/band_rows.h"
#include "printout/lichtbaender.h"
#include "transfer/pair.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <string_view>

using platform::Value;

namespace {

using Band = TProjektLichtbandSet;
using Line = TProjektLichtbandStuecklistenSet;

// A field as a stored value, so that it compares with the column it came from.
Value stored(const QString& v)
{
    return Value(v);
}
Value stored(int v)
{
    return Value(v);
}
Value stored(std::uint8_t v)
{
    return Value(int(v));
}
Value stored(bool v)
{
    return Value::fromBool(v);
}
Value stored(double v)
{
    return Value(v);
}
Value stored(platform::Currency v)
{
    return Value(v.toDouble());
}

// One text for a value of any kind, numbers without their locale.
QString asText(const Value& v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (const auto* i = v.integer())
        return QString::number(*i);
    if (const auto* d = v.real())
        return QString::number(*d, 'g', 15);
    if (const auto* c = v.money())
        return QString::number(c->toDouble(), 'g', 15);
    return v.toText();
}

template <typename R> struct Expected {
    const char* column;
    Value value; // distinct from every other column's
    std::function<Value(const R&)> field;
};

#define FIELD(R, f) [](const R& r) { return stored(r.f); }

// Every data column of a band: the field it is read into, written from.
const std::vector<Expected<Band>>& bandColumns()
{
    static const std::vector<Expected<Band>> c = {
        {"PLBNr", 9, FIELD(Band, VLBNr)},
        {"PLBLBSerie", "Serie-X", FIELD(Band, VLBSerie)},
        {"PLBLBSerieKurz", "SK", FIELD(Band, VLBSerieKurz)},
        {"ArtNr", "ART-X", FIELD(Band, VArtNr)},
        {"KDIDStr", "4711", FIELD(Band, VKDIDStr)},
        {"AFVariantNr", 12, FIELD(Band, VAFVariantNr)},
        {"PLBAnzFelder", 13, FIELD(Band, VAnzFelder)},
        {"PLBSAIDStr", "1401", FIELD(Band, VSAIDStr)},
        {"PLBSABez", "SA-Name", FIELD(Band, VSABez)},
        {"PLBSAKurzStr", "SA-Kurz", FIELD(Band, VSAKurzStr)},
        {"PLBSALIDStr", "1501", FIELD(Band, VSALIDStr)},
        {"PLBSALTIDStr", "1601", FIELD(Band, VSALTIDStr)},
        {"PLBSALTBez", "SALT-Name", FIELD(Band, VSALTBez)},
        {"PLBWatIDStr", "1701", FIELD(Band, VWatIDStr)},
        {"PLBWatBez", "Wat-Name", FIELD(Band, VWatBez)},
        {"PLBWatLMP", "L2", FIELD(Band, VWatLMP)},
        {"PLBWatWatt", "W58", FIELD(Band, VWatWatt)},
        {"PLBWatKurzStr", "Wat-Kurz", FIELD(Band, VWatKurzStr)},
        {"PLBVGIDStr", "1801", FIELD(Band, VVGIDStr)},
        {"PLBVGStr", "VG-Name", FIELD(Band, VVGStr)},
        {"PLBLBReiheStr", "Reihe", FIELD(Band, VLBReiheStr)},
        {"PLBFarbTragID", 19, FIELD(Band, VFarbTragID)},
        {"PLBFarbTragBez", "Trag-Farbe", FIELD(Band, VFarbTragBez)},
        {"PLBFarbTragKurzBez", "TF", FIELD(Band, VFarbTragKurzBez)},
        {"PLBVDBez", "VD-Name", FIELD(Band, VVDBez)},
        {"PLBVDKurzBez", "VD-Kurz", FIELD(Band, VVDKurzBez)},
        {"PLBVDKurzBez2", "VD2", FIELD(Band, VVDKurzBez2)},
        {"PLBAufhAFIDStr", "2101", FIELD(Band, VAufhAFIDStr)},
        {"PLBAufhKDIDStr", "2201", FIELD(Band, VAufhKDIDStr)},
        {"PLBAufhArtIDStr", "2301", FIELD(Band, VAufhArtIDStr)},
        {"PLBAufhAFVariantNrStr", "2401", FIELD(Band, VAufhAFVariantNrStr)},
        {"PLBAufhBez", "Aufh-Name", FIELD(Band, VAufhBez)},
        {"PLBRefStr", "VLREF1 R1x58", FIELD(Band, VRefStr)},
        {"PLBRefFarbID", 26, FIELD(Band, VRefFarbID)},
        {"PLBRefFarbBez", "Ref-Farbe", FIELD(Band, VRefFarbBez)},
        {"PLBRefFarbKurzBez", "RF", FIELD(Band, VRefFarbKurzBez)},
        {"PLBIRefStr", "IREF2 I2x36", FIELD(Band, VIRefStr)},
        {"PLBIRefFarbID", 27, FIELD(Band, VIRefFarbID)},
        {"PLBIRefFarbBez", "IRef-Farbe", FIELD(Band, VIRefFarbBez)},
        {"PLBIRefFarbKurzBez", "IF", FIELD(Band, VIRefFarbKurzBez)},
        {"PLBRastStr", "RAST3 R3x18", FIELD(Band, VRastStr)},
        {"PLBRastFarbID", 28, FIELD(Band, VRastFarbID)},
        {"PLBRastFarbBez", "Rast-Farbe", FIELD(Band, VRastFarbBez)},
        {"PLBRastFarbKurzBez", "RAF", FIELD(Band, VRastFarbKurzBez)},
        {"PLBEnddeckelFarbBez", "ED-Farbe", FIELD(Band, VEnddeckelFarbBez)},
        {"PLBEnddeckelFarbKurzBez", "EDF", FIELD(Band, VEnddeckelFarbKurzBez)},
        {"PLBBlindEhtStr", "Blind", FIELD(Band, VBlindEhtStr)},
        {"PLBBlindEhtMitReflektor", -1, FIELD(Band, VBlindEht_mit_Reflektor)},
        {"PLBNESTStr", "NEST", FIELD(Band, VNESTStr)},
        {"PLBNESTArtID", 31, FIELD(Band, VNESTArtID)},
        {"PLBNESTArtLaenge", 32, FIELD(Band, VNESTArtLaenge)},
        {"PLBLBStr", "LB-Text", FIELD(Band, VLBStr)},
        {"PLBAbschlag", 0, FIELD(Band, VAbschlag)},
        {"PLBPAID", 34, FIELD(Band, VPAID)},
        {"PLBRabatt", 35.5, FIELD(Band, VRabatt)},
        {"PLBPWID", 36, FIELD(Band, VPWID)},
        {"PLBAnzLB", 37, FIELD(Band, VAnzLB)},
        {"PLBMaxLBLaenge", 38.25, FIELD(Band, VMaxLBLaenge)},
        {"PLBMaxLBEinheiten", 39, FIELD(Band, VMaxLBEinheiten)},
        {"PLBMeldungMaxLBEinheiten", -1, FIELD(Band, VMeldungMaxLBEinheiten)},
        {"PLBEinheiten", 41, FIELD(Band, VEinheiten)},
        {"PLBBlindeinheiten", 42, FIELD(Band, VBlindeinheiten)},
    };
    return c;
}

// Read by the project printout only; the configurator neither reads nor saves them.
const std::vector<Expected<Band>>& buildUpColumns()
{
    static const std::vector<Expected<Band>> c = {
        {"PLBAufbauStr", "Aufbau", FIELD(Band, VAufbauStr)},
        {"PLBAufbauKurzBezStr", "AKB", FIELD(Band, VAufbauKurzBezStr)},
        {"PLBAufbauKurzStr", "AK", FIELD(Band, VAufbauKurzStr)},
    };
    return c;
}

const std::vector<Expected<Line>>& lineColumns()
{
    static const std::vector<Expected<Line>> c = {
        {"PLBSLZeilenNr", 51, FIELD(Line, VZeilenNr)},
        {"PLBSLSonder", -1, FIELD(Line, VSonder)},
        {"PLBSLSLTBez", "SLT", FIELD(Line, VSLTBez)},
        {"PLBSLArtID", 54, FIELD(Line, VArtID)},
        {"PLBSLArtNr", "SL-Art", FIELD(Line, VArtNr)},
        {"PLBSLArtName1", "SL-Name", FIELD(Line, VArtName1)},
        {"PLBSLAFID", 57, FIELD(Line, VAFID)},
        {"PLBSLKDID", 58, FIELD(Line, VKDID)},
        {"PLBSLAFVariantNr", 59, FIELD(Line, VAFVariantNr)},
        {"PLBSLAFNr", "AF-Nr", FIELD(Line, VAFNr)},
        {"PLBSLAFName1", "AF-Name", FIELD(Line, VAFName1)},
        {"PLBSLFunktion1", "F1", FIELD(Line, VSLFunktion1)},
        {"PLBSLFunktionsTyp1", 63, FIELD(Line, VSLFunktionsTyp1)},
        {"PLBSLFunktion2", "F2", FIELD(Line, VSLFunktion2)},
        {"PLBSLFunktionsTyp2", 65, FIELD(Line, VSLFunktionsTyp2)},
        {"PLBSLFormelErgebnis", "ERG", FIELD(Line, VSLFormelErgebnis)},
        {"PLBSLMengeEinzeln", 67.5, FIELD(Line, VMengeEinzeln)},
        {"PLBSLMengejeLichtband", 68.25, FIELD(Line, VMengejeLichtband)},
        {"PLBSLMengePosition", 69.75, FIELD(Line, VMengePosition)},
        {"PLBSLMengePositionErmittelt", 70.125, FIELD(Line, VMengePositionErmittelt)},
        {"PLBLPPAID", 71, FIELD(Line, VLPPAID)},
        {"PLBSLListenPreis", 72.5, FIELD(Line, VListenpreis)},
        {"PLBSLVKPreis", 73.25, FIELD(Line, VVKPreis)},
    };
    return c;
}

template <typename R> std::vector<std::pair<const char*, Value>> rowOf(const std::vector<Expected<R>>& columns)
{
    std::vector<std::pair<const char*, Value>> row;
    for (const auto& c : columns)
        row.emplace_back(c.column, c.value);
    return row;
}

// The text columns with the capacities of the fields they come from. The key texts (and the
// lamps and watts) are written trimmed at both ends, every other text at its right end only;
// the ballast's key is read trimmed at both ends too.
struct TextColumn {
    const char* column;
    int capacity;
    bool key = false;
    bool readTrimmed = false;
};
constexpr TextColumn kBandTexts[] = {
    {"PLBLBSerie", 50},
    {"PLBLBSerieKurz", 20},
    {"ArtNr", 30},
    {"KDIDStr", 11, true},
    {"PLBSAIDStr", 11, true},
    {"PLBSABez", 50},
    {"PLBSAKurzStr", 20},
    {"PLBSALIDStr", 11, true},
    {"PLBSALTIDStr", 11, true},
    {"PLBSALTBez", 50},
    {"PLBWatIDStr", 11, true},
    {"PLBWatBez", 50},
    {"PLBWatLMP", 10, true},
    {"PLBWatWatt", 10, true},
    {"PLBWatKurzStr", 20},
    {"PLBVGIDStr", 11, true, true},
    {"PLBVGStr", 50},
    {"PLBLBReiheStr", 60},
    {"PLBFarbTragBez", 50},
    {"PLBFarbTragKurzBez", 20},
    {"PLBVDBez", 50},
    {"PLBVDKurzBez", 20},
    {"PLBVDKurzBez2", 20},
    {"PLBAufhAFIDStr", 11, true},
    {"PLBAufhKDIDStr", 11, true},
    {"PLBAufhArtIDStr", 11, true},
    {"PLBAufhAFVariantNrStr", 11, true},
    {"PLBAufhBez", 60},
    {"PLBRefStr", 60},
    {"PLBRefFarbBez", 50},
    {"PLBRefFarbKurzBez", 20},
    {"PLBIRefStr", 60},
    {"PLBIRefFarbBez", 50},
    {"PLBIRefFarbKurzBez", 20},
    {"PLBRastStr", 60},
    {"PLBRastFarbBez", 50},
    {"PLBRastFarbKurzBez", 20},
    {"PLBEnddeckelFarbBez", 60},
    {"PLBEnddeckelFarbKurzBez", 30},
    {"PLBBlindEhtStr", 60},
    {"PLBNESTStr", 50},
    {"PLBLBStr", 70},
    {"PLBAufbauStr", 60},
    {"PLBAufbauKurzBezStr", 10},
    {"PLBAufbauKurzStr", 20},
};
constexpr TextColumn kLineTexts[] = {
    {"PLBSLSLTBez", 50},  {"PLBSLArtNr", 30},    {"PLBSLArtName1", 70}, {"PLBSLAFNr", 50},
    {"PLBSLAFName1", 70}, {"PLBSLFunktion1", 5}, {"PLBSLFunktion2", 5}, {"PLBSLFormelErgebnis", 5},
};

// A record's columns on their way round: as the row holds them, as the fields read them, as a
// save writes them again.
template <typename R> struct Columns {
    std::vector<std::pair<const char*, Value>> row;
    std::vector<Expected<R>> read;
    std::vector<Expected<R>> saved;
};

template <typename R> Columns<R> asGiven(const std::vector<Expected<R>>& columns)
{
    return {rowOf(columns), columns, columns};
}

// Every text led by blanks and filling its field, the row holding a few characters more: the
// field keeps the blanks and is cut at its capacity; a save keeps the leading blanks of a text
// and drops those of a key text.
template <typename R, std::size_t N>
Columns<R> withFullTexts(const std::vector<Expected<R>>& columns, const TextColumn (&texts)[N])
{
    Columns<R> c;
    for (const Expected<R>& e : columns) {
        if (!e.value.text()) {
            c.row.emplace_back(e.column, e.value);
            c.read.push_back(e);
            c.saved.push_back(e);
            continue;
        }
        const auto* t = std::find_if(std::begin(texts), std::end(texts),
                                     [&](const TextColumn& text) { return std::string_view(text.column) == e.column; });
        if (t == std::end(texts)) {
            ADD_FAILURE() << "no capacity for " << e.column;
            continue;
        }
        const QString given = *e.value.text();
        const QString full = t->key ? given.rightJustified(t->capacity, u' ')
                                    : (QStringLiteral("  ") + given).leftJustified(t->capacity, u'.');
        c.row.emplace_back(e.column, Value(full + QStringLiteral("+++")));
        c.read.push_back({e.column, Value(t->readTrimmed ? given : full), e.field});
        c.saved.push_back({e.column, Value(t->key ? given : full), e.field});
    }
    return c;
}

// Each field holds its column's value.
template <typename R> void expectFields(const R& record, const std::vector<Expected<R>>& columns, const char* reader)
{
    for (const auto& c : columns)
        EXPECT_EQ(asText(c.field(record)), asText(c.value)) << reader << ": " << c.column;
}

// Each column of row `key` holds the value given for it.
template <typename R>
void expectRow(platform::Database& db, const char* table, const char* keyColumn, qint64 key,
               const std::vector<Expected<R>>& columns, const char* writer)
{
    for (const auto& c : columns) {
        const Value v = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3=?")
                                      .arg(QLatin1String(c.column), QLatin1String(table), QLatin1String(keyColumn)),
                                  {Value(key)});
        EXPECT_EQ(asText(v), asText(c.value)) << writer << ": " << c.column;
    }
}

class BandRoundTrip : public testsupport::KonfiguratorFixture {
protected:
    // The band and its line stored, read by the configurator's and the printout's readers, and
    // saved by the configurator as new rows.
    void roundTrip(const Columns<Band>& bandCols, const Columns<Band>& buildUpCols, const Columns<Line>& lineCols)
    {
        auto bandRow = bandCols.row;
        bandRow.insert(bandRow.end(), buildUpCols.row.begin(), buildUpCols.row.end());
        const int plbid = addBand(3, bandRow);
        const int plbslid = addLine(plbid, lineCols.row);

        // The band reader as the printout uses it, and the line reader.
        {
            platform::Recordset rs =
                DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtband WHERE PLBID=?"), {Value(plbid)});
            Band b;
            core::readBandRow(*DBK, rs, b, {.unitsWhenNull = 1, .buildUpTexts = true});
            expectFields(b, bandCols.read, "band reader");
            expectFields(b, buildUpCols.read, "band reader");
            platform::Recordset lines =
                DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"),
                                   {Value(plbslid)});
            Line l;
            core::readBandLineRow(lines, l);
            expectFields(l, lineCols.read, "line reader");
        }

        // The printout's read of the project.
        printout::Lese_Lichtbaender(*DBK, QStringLiteral("3"));
        const Band* printed = nullptr;
        for (const Band* b = FirstPLB; b; b = b->Nach)
            printed = b->VPLBID == plbid ? b : printed;
        ASSERT_NE(printed, nullptr);
        expectFields(*printed, bandCols.read, "printout");
        expectFields(*printed, buildUpCols.read, "printout");
        ASSERT_NE(printed->FirstPLBSL, nullptr);
        expectFields(*printed->FirstPLBSL, lineCols.read, "printout");
        printout::freeBands();

        // The configurator's save writes the band and a line as new rows (the band given its
        // stored values again over what the configurator's read adds).
        create(3);
        Band* band = nullptr;
        for (Band* b = FirstPLB; b; b = b->Nach)
            band = b->VPLBID == plbid ? b : band;
        ASSERT_NE(band, nullptr);
        {
            platform::Recordset rs =
                DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtband WHERE PLBID=?"), {Value(plbid)});
            core::readBandRow(*DBK, rs, *band, {.unitsWhenNull = 1, .buildUpTexts = false});
        }
        while (band->FirstPLBSL)
            Del_PLBSLItem(band, band->FirstPLBSL);
        ASSERT_TRUE(Crt_PLBSLItem(band, true));
        Line* line = band->ActPLBSL;
        {
            platform::Recordset rs =
                DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"),
                                   {Value(plbslid)});
            core::readBandLineRow(rs, *line);
        }
        band->VPLBID = 0;
        band->VModified = true;
        line->VPLBSLID = 0;
        ASSERT_TRUE(k->saveBands());
        ASSERT_NE(band->VPLBID, plbid);
        expectRow(*DBK, "TProjektLichtband", "PLBID", band->VPLBID, bandCols.saved, "save");
        expectRow(*DBK, "TProjektLichtbandStuecklisten", "PLBSLID", line->VPLBSLID, lineCols.saved, "save");
        EXPECT_EQ(asText(DBK->scalar(QStringLiteral("SELECT PID FROM TProjektLichtband WHERE PLBID=?"), {Value(band->VPLBID)})),
                  QStringLiteral("3"));
        EXPECT_EQ(asText(DBK->scalar(QStringLiteral("SELECT PLBID FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"),
                                     {Value(line->VPLBSLID)})),
                  QString::number(band->VPLBID));
    }
};

TEST_F(BandRoundTrip, EveryColumnIsReadIntoItsFieldAndSavedFromIt)
{
    roundTrip(asGiven(bandColumns()), asGiven(buildUpColumns()), asGiven(lineColumns()));
}

// Texts that fill their fields and start with blanks: read whole with their blanks, cut where
// the stored text is longer than the field, written again with their leading blanks, except
// the key texts, which are written trimmed.
TEST_F(BandRoundTrip, TextsAtFullCapacityKeepTheirLeadingBlanks)
{
    roundTrip(withFullTexts(bandColumns(), kBandTexts), withFullTexts(buildUpColumns(), kBandTexts),
              withFullTexts(lineColumns(), kLineTexts));
}

// Datrano copies a band's and a line's columns to the columns of the same name; those that stand
// for a key or name of the target are translated and left out here.
class BandCopy : public mergetest::FilledPair, public ::testing::WithParamInterface<transfer::LineCopy> { };

TEST_P(BandCopy, EveryCopiedColumnArrivesInItsOwnColumn)
{
    static const QStringList translated = {
        QStringLiteral("KDIDStr"),          QStringLiteral("AFVariantNr"),     QStringLiteral("PLBSAIDStr"),
        QStringLiteral("PLBSABez"),         QStringLiteral("PLBWatIDStr"),     QStringLiteral("PLBWatLMP"),
        QStringLiteral("PLBWatWatt"),       QStringLiteral("PLBWatBez"),       QStringLiteral("PLBVGIDStr"),
        QStringLiteral("PLBVGStr"),         QStringLiteral("PLBVDKurzBez2"),   QStringLiteral("PLBAufhAFIDStr"),
        QStringLiteral("PLBAufhKDIDStr"),   QStringLiteral("PLBAufhArtIDStr"), QStringLiteral("PLBAufhAFVariantNrStr"),
        QStringLiteral("PLBAufhBez"),       QStringLiteral("PLBSLArtID"),      QStringLiteral("PLBSLArtNr"),
        QStringLiteral("PLBSLArtName1"),    QStringLiteral("PLBSLAFID"),       QStringLiteral("PLBSLKDID"),
        QStringLiteral("PLBSLAFVariantNr"), QStringLiteral("PLBSLAFNr"),       QStringLiteral("PLBSLAFName1"),
        QStringLiteral("PLBLPPAID"),
    };
    // The band joins its article and customer article in the source.
    auto bandRow = rowOf(bandColumns());
    for (const auto& c : buildUpColumns())
        bandRow.emplace_back(c.column, c.value);
    QStringList names;
    platform::Params values;
    for (const auto& [column, value] : bandRow) {
        names << QLatin1String(column);
        const QString name = QLatin1String(column);
        values.push_back(name == QLatin1String("ArtNr")         ? Value("LB-100")
                         : name == QLatin1String("KDIDStr")     ? Value("1")
                         : name == QLatin1String("AFVariantNr") ? Value(0)
                                                                : value);
    }
    src().execute(QStringLiteral(
                      "INSERT INTO TProjektLichtband (PLBID, PID, PLBErfUser, PLBAktKZ, %1) VALUES (90, 40, 1, -1, %2)")
                      .arg(names.join(u','), QStringLiteral("?,").repeated(names.size()).chopped(1)),
                  values);
    names.clear();
    values.clear();
    for (const auto& [column, value] : rowOf(lineColumns())) {
        names << QLatin1String(column);
        values.push_back(value);
    }
    src().execute(QStringLiteral(
                      "INSERT INTO TProjektLichtbandStuecklisten (PLBSLID, PLBID, PLBSLErfUser, PLBSLAktKZ, %1) VALUES (190, 90, "
                      "1, -1, %2)")
                      .arg(names.join(u','), QStringLiteral("?,").repeated(names.size()).chopped(1)),
                  values);

    ASSERT_TRUE(transfer::runTransfer(src(), tgt(), GetParam()).complete);
    const Value newBand = tgt().scalar(QStringLiteral("SELECT PLBID FROM TProjektLichtband WHERE PLBNr=9"));
    ASSERT_FALSE(newBand.isNull());
    for (const auto& [column, value] : bandRow) {
        if (translated.contains(QLatin1String(column)) || QLatin1String(column) == QLatin1String("ArtNr"))
            continue;
        EXPECT_EQ(asText(
                      tgt().scalar(QStringLiteral("SELECT %1 FROM TProjektLichtband WHERE PLBID=?").arg(QLatin1String(column)),
                                   {newBand})),
                  asText(value))
            << column;
    }
    for (const auto& [column, value] : rowOf(lineColumns())) {
        if (translated.contains(QLatin1String(column)))
            continue;
        EXPECT_EQ(asText(tgt().scalar(QStringLiteral("SELECT %1 FROM TProjektLichtbandStuecklisten WHERE PLBID=?")
                                          .arg(QLatin1String(column)),
                                      {newBand})),
                  asText(value))
            << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, BandCopy, ::testing::Values(transfer::LineCopy::RowByRow, transfer::LineCopy::InEngine),
                         [](const auto& p) {
                             return std::string(p.param == transfer::LineCopy::InEngine ? "InEngine" : "RowByRow");
                         });

} // namespace
