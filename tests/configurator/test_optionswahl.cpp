// The user's choices in the series box and the lists up to the end-cap colour: what goes into
// the band, which change marks are set, and when the chain runs.
#include "optionskette_fixture.h"

#include <QTimer>

using testsupport::OptionskettenFixture;

namespace {

class Optionswahl : public OptionskettenFixture {
protected:
    configurator::Konfigurator& c() { return *k; }
    configurator::ChainView& kt() { return k->chain; }
    // A band walked to the rail colour of example A.
    void toRailColour()
    {
        openConfigurator();
        choose(kt().VerdrahtungListBox, QStringLiteral("5x1,5"));
        choose(kt().SchutzartListBox, QStringLiteral("IP20"));
        choose(kt().WattageListBox, QStringLiteral("1x58W"));
        choose(kt().VorschaltgeraetListBox, QStringLiteral("EVG"));
        choose(kt().GeraetetraegerListBox, QStringLiteral("1x58 GT"));
        ASSERT_EQ(ActPLB->VWndPos, 7);
    }
    // The band walked to the rail colour with example B's gear tray, its article looked up.
    void withArticleOfExampleB()
    {
        toRailColour();
        choose(kt().FarbeTragschieneListBox, QStringLiteral("silber"));
        ActPLB->VLBReiheStr = QStringLiteral("Lichtband 1x58 NL 1");
        bool handle = false;
        c().WLBChanged = true;
        c().Ermittle_Lichtbanddaten(handle);
        ASSERT_EQ(ActPLB->VArtNr, QStringLiteral("1500-158-NL-000"));
    }
    void clearMarks()
    {
        ActPLB->VModified = false;
        c().WLBChanged = false;
        c().WBlindEhtLesen = false;
    }
};

TEST_F(Optionswahl, NothingSelectedEmptiesTheStageAndStops)
{
    toRailColour();
    TProjektLichtbandSet& b = *ActPLB;
    clearMarks();
    b.VWndPos = 7;
    c().clickListItem(QStringLiteral("SchutzartListBox"), -1);
    EXPECT_TRUE(b.VSABez.isEmpty());
    EXPECT_TRUE(b.VSAIDStr.isEmpty());
    EXPECT_TRUE(b.VSAKurzStr.isEmpty());
    EXPECT_TRUE(b.VModified);
    EXPECT_TRUE(c().WLBChanged);
    EXPECT_EQ(b.VWndPos, 3); // the chain did not run on
    // A second empty click finds nothing filled: no marks.
    clearMarks();
    c().clickListItem(QStringLiteral("SchutzartListBox"), -1);
    EXPECT_FALSE(b.VModified);
    EXPECT_FALSE(c().WLBChanged);
}

TEST_F(Optionswahl, TheSameChoiceAgainMarksNothingButRunsTheChain)
{
    openConfigurator();
    choose(kt().VerdrahtungListBox, QStringLiteral("5x1,5"));
    choose(kt().SchutzartListBox, QStringLiteral("IP20"));
    TProjektLichtbandSet& b = *ActPLB;
    clearMarks();
    c().clickListItem(QStringLiteral("SchutzartListBox"), kt().SchutzartListBox.itemIndex);
    EXPECT_FALSE(b.VModified);
    EXPECT_FALSE(c().WLBChanged);
    EXPECT_TRUE(c().WBlindEhtLesen);
    EXPECT_EQ(b.VWndPos, 4); // waiting at the wattage again
    EXPECT_EQ(kt().focus, QStringLiteral("WattageListBox"));

    // Another protection class marks the band article as changed; a wiring never does.
    c().clickListItem(QStringLiteral("SchutzartListBox"), 1);
    EXPECT_EQ(b.VSABez, QStringLiteral("IP54"));
    EXPECT_TRUE(b.VModified);
    EXPECT_TRUE(c().WLBChanged);
    clearMarks();
    c().clickListItem(QStringLiteral("VerdrahtungListBox"), 0);
    EXPECT_EQ(b.VVDBez, QStringLiteral("3x1,5"));
    EXPECT_TRUE(b.VModified);
    EXPECT_FALSE(c().WLBChanged);
}

TEST_F(Optionswahl, RailColourAndSuspensionRebuildTheirLinesOnlyWithAStructureText)
{
    toRailColour();
    TProjektLichtbandSet& b = *ActPLB;
    // A colour whose id is no number keeps 0.
    clearMarks();
    kt().FarbeTragschieneListBox.items.push_back(configurator::listItem(QStringLiteral("grün"), QStringLiteral("x|GN")));
    c().clickListItem(QStringLiteral("FarbeTragschieneListBox"), kt().FarbeTragschieneListBox.count() - 1);
    EXPECT_EQ(b.VFarbTragID, 0);
    EXPECT_EQ(b.VFarbTragIDStr, QStringLiteral("0"));
    EXPECT_EQ(b.VFarbTragKurzBez, QStringLiteral("GN"));
    EXPECT_FALSE(c().WLBChanged);
    // No structure text yet: no line is built.
    for (auto* l = b.FirstPLBSL; l; l = l->Nach)
        EXPECT_FALSE(l->VUsed) << l->VZeilenNr;

    // With the band's article (example B's gear tray), a suspension builds its line; the
    // variant piece alone does not.
    choose(kt().FarbeTragschieneListBox, QStringLiteral("silber"));
    ASSERT_EQ(b.VWndPos, 9);
    b.VLBReiheStr = QStringLiteral("Lichtband 1x58 NL 1");
    bool handle = false;
    c().WLBChanged = true;
    c().Ermittle_Lichtbanddaten(handle);
    ASSERT_EQ(b.VArtNr, QStringLiteral("1500-158-NL-000"));
    c().WLBChanged = false;
    choose(kt().AufhaengerListBox, QStringLiteral("Seilpendel 1,5 m"));
    const auto row5 = [&]() -> const TProjektLichtbandStuecklistenSet* {
        for (auto* l = b.FirstPLBSL; l; l = l->Nach)
            if (l->VZeilenNr == 5)
                return l;
        return nullptr;
    };
    ASSERT_NE(row5(), nullptr);
    EXPECT_EQ(row5()->VArtNr, QStringLiteral("AH-SP15"));
    EXPECT_FALSE(c().WLBChanged);

    b.VWndPos = 9;
    c().Lese_Aufhaenger();
    const int seilpendel = kt().AufhaengerListBox.indexOf(
        configurator::listItem(QStringLiteral("Seilpendel 1,5 m"), QStringLiteral("121|1|21|0")));
    ASSERT_GE(seilpendel, 0);
    kt().AufhaengerListBox.items[std::size_t(seilpendel)] =
        configurator::listItem(QStringLiteral("Seilpendel 1,5 m"), QStringLiteral("121|1|21|7"));
    auto* line = const_cast<TProjektLichtbandStuecklistenSet*>(row5());
    line->VArtNr = QStringLiteral("von Hand");
    b.VModified = false;
    c().clickListItem(QStringLiteral("AufhaengerListBox"), seilpendel);
    EXPECT_EQ(b.VAufhAFVariantNrStr, QStringLiteral("7"));
    EXPECT_TRUE(b.VModified);
    EXPECT_EQ(row5()->VArtNr, QStringLiteral("von Hand")); // not built again
}

// The band's article block is emptied by the blind unit's stage reset and by an article lookup
// that finds nothing. Only the lookup takes the customer key with it and marks the band, when
// anything of it was set.
TEST_F(Optionswahl, TheArticleBlockIsEmptiedByTheBlindUnitsResetAndByALookupWithoutArticle)
{
    using B = TProjektLichtbandSet;
    toRailColour();
    choose(kt().FarbeTragschieneListBox, QStringLiteral("silber"));
    B& b = *ActPLB;
    const std::initializer_list<QString B::*> texts = {&B::VArtIDStr,       &B::VArtNr,   &B::VArtEANNr, &B::VAFIDStr,
                                                       &B::VAFVariantNrStr, &B::VAFNr,    &B::VAFEANNr,  &B::VSALTIDStr,
                                                       &B::VSALTBez,        &B::VSALIDStr};
    const std::initializer_list<int B::*> numbers = {&B::VArtID,    &B::VArtLaenge, &B::VArtBreite,
                                                     &B::VArtHoehe, &B::VAFID,      &B::VAFVariantNr};
    const std::initializer_list<bool B::*> flags = {&B::VArtKBEE, &B::VArtAktKZ};
    const auto fill = [&] {
        for (const auto f : texts)
            b.*f = QStringLiteral("1");
        for (const auto f : numbers)
            b.*f = 1;
        for (const auto f : flags)
            b.*f = true;
        b.VKDIDStr = QStringLiteral("7");
        b.VModified = false;
    };
    const auto expectEmptied = [&] {
        for (const auto f : texts)
            EXPECT_TRUE((b.*f).isEmpty());
        for (const auto f : numbers)
            EXPECT_EQ(b.*f, 0);
        for (const auto f : flags)
            EXPECT_FALSE(b.*f);
    };
    bool handle = false;
    const auto lookUp = [&] {
        c().WLBChanged = true;
        c().Ermittle_Lichtbanddaten(handle);
    };

    fill();
    c().Init_LichtbandDaten(configurator::stageValue(configurator::Stage::BlindUnit));
    expectEmptied();
    EXPECT_EQ(b.VKDIDStr, QStringLiteral("7"));
    EXPECT_FALSE(b.VModified);

    // A gear-tray row without an article; the structure text changes only the first time.
    b.VLBReiheStr = QStringLiteral("Lichtband 9x99");
    lookUp();
    fill();
    lookUp();
    expectEmptied();
    EXPECT_TRUE(b.VKDIDStr.isEmpty());
    EXPECT_TRUE(b.VModified);
    // The customer key alone marks the band too; nothing at all does not.
    b.VKDIDStr = QStringLiteral("7");
    b.VModified = false;
    lookUp();
    EXPECT_TRUE(b.VKDIDStr.isEmpty());
    EXPECT_TRUE(b.VModified);
    b.VModified = false;
    lookUp();
    EXPECT_FALSE(b.VModified);
}

// With the structure text unchanged the article is not looked up again; a changed with-reflector
// flag alone recomputes the quantities, once.
TEST_F(Optionswahl, AChangedReflectorFlagAloneRecomputesTheQuantities)
{
    ASSERT_NO_FATAL_FAILURE(withArticleOfExampleB());
    TProjektLichtbandSet& b = *ActPLB;
    bool handle = false;
    ASSERT_FALSE(c().WLBChanged);
    TProjektLichtbandStuecklistenSet* line = b.FirstPLBSL;
    while (line && !(line->VUsed && line->VMengePosition > 0))
        line = line->Nach;
    ASSERT_NE(line, nullptr);
    const double computed = line->VMengePosition;
    const auto spoil = [&] {
        line->VMengejeLichtband = 99;
        line->VMengePosition = 99;
    };
    spoil();
    c().Ermittle_Lichtbanddaten(handle);
    EXPECT_EQ(line->VMengePosition, 99);
    handle = true;
    c().Ermittle_Lichtbanddaten(handle);
    EXPECT_EQ(line->VMengePosition, computed);
    EXPECT_FALSE(handle);
    spoil();
    c().Ermittle_Lichtbanddaten(handle);
    EXPECT_EQ(line->VMengePosition, 99);
}

// "kein" as the blind unit takes the band's blind units to none; the band is marked.
TEST_F(Optionswahl, NoBlindUnitTakesTheBlindUnitsAway)
{
    toRailColour();
    choose(kt().FarbeTragschieneListBox, QStringLiteral("silber"));
    choose(kt().AufhaengerListBox, QStringLiteral("Deckenbügel"));
    choose(kt().EnddeckelFarbListBox, QStringLiteral("silber"));
    TProjektLichtbandSet& b = *ActPLB;
    ASSERT_EQ(b.VWndPos, 14);
    choose(kt().BlindeinheitListBox, QStringLiteral("BLE1500"));
    ASSERT_TRUE(kt().BlindeinheitenEdit.enabled);
    b.VBlindeinheiten = 2;
    clearMarks();
    choose(kt().BlindeinheitListBox, QStringLiteral("kein"));
    EXPECT_EQ(b.VBlindeinheiten, 0);
    EXPECT_EQ(kt().BlindeinheitenEdit.text, QStringLiteral("0"));
    EXPECT_TRUE(b.VModified);
}

// The customer article number comes from the lookup whole, up to the 50 characters of its own
// field.
TEST_F(Optionswahl, TheLookupTakesTheCustomerArticleNumberUpToItsOwnCapacity)
{
    ASSERT_NO_FATAL_FAILURE(withArticleOfExampleB());
    TProjektLichtbandSet& b = *ActPLB;
    bool handle = false;
    const int customerArticle = b.VAFID;
    ASSERT_GT(customerArticle, 0);
    const QString fifty = QStringLiteral("KD-") + QString(47, QLatin1Char('7'));
    const struct {
        QString stored;
        QString taken;
    } cases[] = {{fifty, fifty}, {fifty + QStringLiteral("XY"), fifty}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.stored.size());
        DBK->execute(QStringLiteral("UPDATE TArtikelFremd SET AFNr=? WHERE AFID=?"), {row.stored, customerArticle});
        b.VAFNr.clear();
        c().WLBChanged = true;
        c().Ermittle_Lichtbanddaten(handle);
        EXPECT_EQ(b.VAFNr, row.taken);
    }
}

TEST_F(Optionswahl, EndCapShortNameAndTheChainWithoutAChoice)
{
    toRailColour();
    choose(kt().FarbeTragschieneListBox, QStringLiteral("silber"));
    choose(kt().AufhaengerListBox, QStringLiteral("Deckenbügel"));
    TProjektLichtbandSet& b = *ActPLB;
    ASSERT_EQ(b.VWndPos, 10);
    // Nothing selected: nothing stored, and the chain runs on to the blind units all the same.
    c().clickListItem(QStringLiteral("EnddeckelFarbListBox"), -1);
    EXPECT_TRUE(b.VEnddeckelFarbBez.isEmpty());
    EXPECT_EQ(b.VWndPos, 14);

    const struct {
        const char* entry;
        const char* kurz;
    } cases[] = {
        {"silber", "silber"}, // 30 characters or less: all of it
        {"silber                        SI", "SI"}, // longer: from character 31 on
        {"anthrazit metallic matt glanz ANTH  ", "ANTH"}, // trimmed
    };
    for (const auto& e : cases) {
        SCOPED_TRACE(e.entry);
        b.VWndPos = 10;
        kt().EnddeckelFarbListBox.items = {QString::fromUtf8(e.entry)};
        c().WLBChanged = false;
        c().clickListItem(QStringLiteral("EnddeckelFarbListBox"), 0);
        EXPECT_EQ(b.VEnddeckelFarbKurzBez, QString::fromUtf8(e.kurz));
        EXPECT_EQ(b.VEnddeckelFarbArrNr, 0);
        EXPECT_TRUE(c().WLBChanged);
    }
}

TEST_F(Optionswahl, SeriesChoice)
{
    openConfigurator();
    TProjektLichtbandSet& b = *ActPLB;
    choose(kt().VerdrahtungListBox, QStringLiteral("5x1,5"));
    const int lines = [&] {
        int n = 0;
        for (auto* l = b.FirstPLBSL; l; l = l->Nach)
            ++n;
        return n;
    }();

    // Entering the box starts the band again from the series; choosing the same series takes
    // the stored choices up again and keeps the grid and the lines.
    c().LichtbandartOnEnter();
    EXPECT_EQ(b.VWndPos, 1);
    EXPECT_TRUE(b.VVDBez.isEmpty());
    EXPECT_TRUE(kt().ComboBox1.enabled);
    EXPECT_FALSE(kt().VerdrahtungListBox.enabled);
    b.VModified = false;
    c().clickListItem(QStringLiteral("ComboBox1"), kt().ComboBox1.indexOf(QStringLiteral("VOMAR 1500")));
    EXPECT_EQ(VMerkDaten.VGName, QStringLiteral("StringGrid1-1500"));
    EXPECT_EQ(b.VGName, QStringLiteral("StringGrid1-1500"));
    EXPECT_FALSE(b.VModified);
    EXPECT_EQ(b.VWndPos, 2);
    int after = 0;
    for (auto* l = b.FirstPLBSL; l; l = l->Nach)
        ++after;
    EXPECT_EQ(after, lines);

    // The special series shows its notice and goes on only when it is closed; a choice made
    // meanwhile does nothing.
    int shown = 0;
    core::setMessageWindowFactory([&](std::shared_ptr<core::MessageWindow> w) {
        ++shown;
        EXPECT_EQ(w->request().meldung, QStringLiteral("Anzahl Netzeinspeisteile berücksichtigen (VOMAR PRUX)"));
        QTimer::singleShot(0, [&, w] {
            EXPECT_TRUE(c().busy());
            const int prux = kt().ComboBox1.itemIndex;
            c().clickListItem(QStringLiteral("ComboBox1"), kt().ComboBox1.indexOf(QStringLiteral("VOMAR T26")));
            EXPECT_EQ(kt().ComboBox1.itemIndex, prux);
            EXPECT_EQ(b.VLBSerie, QStringLiteral("VOMAR PRUX"));
            w->closed();
        });
    });
    c().clickListItem(QStringLiteral("ComboBox1"), kt().ComboBox1.indexOf(QStringLiteral("VOMAR PRUX")));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(b.VLBSerie, QStringLiteral("VOMAR PRUX"));
    EXPECT_EQ(c().view.unitsMin, 2);
    EXPECT_GE(b.VWndPos, 2);
    EXPECT_FALSE(c().busy());

    // A series missing from the catalogue: id 0 and the standard grid layout.
    kt().ComboBox1.text = QStringLiteral("VOMAR XYZ");
    c().LichtbandartOnSelect();
    EXPECT_EQ(VMerkDaten.VLeuchtenserieIDStr, QStringLiteral("0"));
    EXPECT_EQ(b.VLSID, 0);
    EXPECT_EQ(b.VGName, QStringLiteral("StringGrid1-1"));
}

} // namespace

namespace {

// Each stage whose choice goes into the band's article marks it when its choice changes; the
// stages around them do not.
struct MarkCase {
    configurator::OptionList configurator::ChainView::*list;
    bool marks;
};

class ArticleMarks : public Optionswahl, public ::testing::WithParamInterface<MarkCase> { };

TEST_P(ArticleMarks, AnotherChoiceMarksTheArticleExactlyAtItsStages)
{
    toRailColour();
    configurator::OptionList& list = kt().*GetParam().list;
    list.items.push_back(configurator::listItem(QStringLiteral("anders"), QStringLiteral("999|X")));
    clearMarks();
    c().clickListItem(list.control, list.count() - 1);
    EXPECT_TRUE(ActPLB->VModified);
    EXPECT_EQ(c().WLBChanged, GetParam().marks);
}

using L = configurator::ChainView;
std::string stageName(const ::testing::TestParamInfo<MarkCase>& info)
{
    static const char* const names[] = {"Wiring", "ProtectionClass", "Wattage", "Ballast", "GearTray", "RailColour"};
    return names[info.index];
}
INSTANTIATE_TEST_SUITE_P(Stages, ArticleMarks,
                         ::testing::Values(MarkCase{&L::VerdrahtungListBox, false}, MarkCase{&L::SchutzartListBox, true},
                                           MarkCase{&L::WattageListBox, true}, MarkCase{&L::VorschaltgeraetListBox, true},
                                           MarkCase{&L::GeraetetraegerListBox, true},
                                           MarkCase{&L::FarbeTragschieneListBox, false}),
                         stageName);

} // namespace
