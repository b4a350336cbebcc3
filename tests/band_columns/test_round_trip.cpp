// A band and its lines with every column holding a value of its own: read by the configurator and
// by the printout, saved as a new row, and copied by Datrano. Each column must arrive in its own
// place (the field it stands for, the column of the same name).
#include "configurator/konfigurator_fixture.h"
#include "core/band_rows.h"
#include "printout/lichtbaender.h"
#include "transfer/pair.h"

#include <QStringList>

#include <functional>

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

class BandRoundTrip : public testsupport::KonfiguratorFixture { };

TEST_F(BandRoundTrip, EveryColumnIsReadIntoItsFieldAndSavedFromIt)
{
    auto bandRow = rowOf(bandColumns());
    for (const auto& c : buildUpColumns())
        bandRow.emplace_back(c.column, c.value);
    const int plbid = addBand(3, bandRow);
    const int plbslid = addLine(plbid, rowOf(lineColumns()));

    // The band reader as the printout uses it, and the line reader.
    {
        platform::Recordset rs =
            DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtband WHERE PLBID=?"), {Value(plbid)});
        Band b;
        core::readBandRow(*DBK, rs, b, {.unitsWhenNull = 1, .buildUpTexts = true});
        expectFields(b, bandColumns(), "band reader");
        expectFields(b, buildUpColumns(), "band reader");
        platform::Recordset lines =
            DBK->openRecordset(QStringLiteral("SELECT * FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"),
                               {Value(plbslid)});
        Line l;
        core::readBandLineRow(lines, l);
        expectFields(l, lineColumns(), "line reader");
    }

    // The printout's read of the project.
    printout::Lese_Lichtbaender(*DBK, QStringLiteral("3"));
    const Band* printed = nullptr;
    for (const Band* b = FirstPLB; b; b = b->Nach)
        printed = b->VPLBID == plbid ? b : printed;
    ASSERT_NE(printed, nullptr);
    expectFields(*printed, bandColumns(), "printout");
    expectFields(*printed, buildUpColumns(), "printout");
    ASSERT_NE(printed->FirstPLBSL, nullptr);
    expectFields(*printed->FirstPLBSL, lineColumns(), "printout");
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
    expectRow(*DBK, "TProjektLichtband", "PLBID", band->VPLBID, bandColumns(), "save");
    expectRow(*DBK, "TProjektLichtbandStuecklisten", "PLBSLID", line->VPLBSLID, lineColumns(), "save");
    EXPECT_EQ(asText(DBK->scalar(QStringLiteral("SELECT PID FROM TProjektLichtband WHERE PLBID=?"), {Value(band->VPLBID)})),
              QStringLiteral("3"));
    EXPECT_EQ(asText(DBK->scalar(QStringLiteral("SELECT PLBID FROM TProjektLichtbandStuecklisten WHERE PLBSLID=?"),
                                 {Value(line->VPLBSLID)})),
              QString::number(band->VPLBID));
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
