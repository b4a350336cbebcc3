// The price levels of a band (labels up to the allowed maximum, clicks), the percent with
// discount or surcharge, and what each change recomputes.
#include "stueckliste_fixture.h"

using platform::Currency;
using testsupport::StuecklisteFixture;

namespace {

class Preisstufen : public StuecklisteFixture {
protected:
    bool visible(const char* label)
    {
        const char* labels[] = {"LABEL_BRUTTO", "LABEL_EK",   "LABEL_N30", "LABEL_N60",
                                "LABEL_N100",   "LABEL_N500", "LABEL_SK"};
        for (std::size_t i = 0; i < 7; ++i)
            if (QString::fromUtf8(labels[i]) == QString::fromUtf8(label))
                return k->view.preise.levelVisible[i];
        return false;
    }
    static Currency amount(const char* text) { return *Currency::parse(QString::fromUtf8(text)); }
};

TEST_F(Preisstufen, LabelsUpToTheMaximumAndTheBandsLevelBoundedByIt)
{
    setSetting(QStringLiteral("Maximal mögliche Preisart"), QStringLiteral("EK"));
    buildA();
    TProjektLichtbandSet& band = *ActPLB;
    // The new band took the maximum at once; one read at level 5 is shown at 2 as well.
    band.VPAID = 5;
    band.VPAIDStr = QStringLiteral("5");
    band.VPABez = QStringLiteral("I3");
    k->LABEL_zeigen();
    EXPECT_EQ(band.VPAID, 2);
    EXPECT_EQ(band.VPAIDStr, QStringLiteral("2"));
    EXPECT_EQ(band.VPABez, QStringLiteral("EK"));
    EXPECT_EQ(k->view.preise.level, 2);
    EXPECT_TRUE(k->view.preise.panel1);
    EXPECT_TRUE(visible("LABEL_BRUTTO"));
    EXPECT_TRUE(visible("LABEL_EK"));
    for (const char* hidden : {"LABEL_N30", "LABEL_N60", "LABEL_N100", "LABEL_N500", "LABEL_SK"})
        EXPECT_FALSE(visible(hidden)) << hidden;
    // The next recompute prices under EK.
    k->Set_PLBSLItem(false, QString(), false, true, false, true);
    EXPECT_EQ(lineInRow(band, 1)->VLPPABez, QStringLiteral("EK"));
    // Clicks on the labels: up to the highest allowed level, that one included.
    const struct {
        void (configurator::Konfigurator::*click)();
        int level;
    } clicks[] = {
        {&configurator::Konfigurator::LABEL_N100Click, 2}, // above the maximum: not taken
        {&configurator::Konfigurator::LABEL_BRUTTOClick, 1},
        {&configurator::Konfigurator::LABEL_EKClick, 2}, // the highest allowed itself
        {&configurator::Konfigurator::LABEL_N30Click, 2},
    };
    for (const auto& c : clicks) {
        (k.get()->*c.click)();
        EXPECT_EQ(band.VPAID, c.level);
        EXPECT_EQ(k->view.preise.level, c.level);
    }
}

TEST_F(Preisstufen, LevelBelowOneBecomesIbWithItsName)
{
    buildA();
    TProjektLichtbandSet& band = *ActPLB;
    struct Case {
        int id;
        int shown;
        const char* name;
        bool panel;
    };
    for (const Case& c : {Case{0, 1, "IB", true}, Case{-2, 1, "IB", true}, Case{2, 2, "EK", true}, Case{3, 3, "I5", false},
                          Case{7, 7, "I1", false}}) {
        SCOPED_TRACE(c.id);
        band.VPAID = c.id;
        band.VPAIDStr = QString::number(c.id);
        band.VPABez = c.id >= 1 ? QString::fromUtf8(c.name) : QStringLiteral("??");
        k->LABEL_zeigen();
        EXPECT_EQ(band.VPAID, c.shown);
        EXPECT_EQ(band.VPABez, QString::fromUtf8(c.name));
        EXPECT_EQ(k->view.preise.panel1, c.panel);
        EXPECT_TRUE(visible("LABEL_SK"));
    }
}

TEST_F(Preisstufen, ClickingALevel)
{
    TProjektLichtbandSet& band = buildA();
    // The current level again: the prices are read again, the band stays unmodified.
    lineInRow(band, 1); // example A at I3
    auto* rail = const_cast<TProjektLichtbandStuecklistenSet*>(lineInRow(band, 2));
    rail->VListenpreis = amount("1");
    k->LABEL_N100Click();
    EXPECT_EQ(rail->VListenpreis, amount("34,135"));
    EXPECT_FALSE(band.VModified);
    // Another level: stored and marked.
    k->LABEL_BRUTTOClick();
    EXPECT_EQ(band.VPAID, 1);
    EXPECT_EQ(band.VPABez, QStringLiteral("IB"));
    EXPECT_TRUE(band.VModified);
    EXPECT_EQ(rail->VListenpreis, amount("42,5"));
    EXPECT_EQ(k->view.preise.level, 1);
    // A price type missing from the table: the click does nothing.
    DBK->execute(QStringLiteral("DELETE FROM TPreisart WHERE PABez='I2'"));
    k->LABEL_N500Click();
    EXPECT_EQ(band.VPAID, 1);
    EXPECT_EQ(band.VPABez, QStringLiteral("IB"));
}

TEST_F(Preisstufen, PercentAndDiscountFlagChangeOnlyLinesPricedUnderIbOrEk)
{
    TProjektLichtbandSet& band = buildA();
    // At I3 only the end caps (found under IB) take the percent.
    k->Check_Edit2(QStringLiteral("40"));
    EXPECT_TRUE(band.VModified);
    EXPECT_EQ(lineInRow(band, 3)->VVKPreis, amount("4,08"));
    EXPECT_EQ(lineInRow(band, 1)->VVKPreis, amount("198,415"));
    EXPECT_EQ(band.VGesamtSumme, amount("785,32"));
    // The same percent again changes nothing.
    band.VModified = false;
    k->Check_Edit2(QStringLiteral("40"));
    EXPECT_FALSE(band.VModified);
    // Surcharge.
    k->CheckBox1Click(false);
    EXPECT_TRUE(band.VModified);
    EXPECT_FALSE(band.VAbschlag);
    EXPECT_EQ(lineInRow(band, 3)->VVKPreis, amount("9,52"));
    EXPECT_EQ(k->view.texts[QStringLiteral("Label8")].text, QStringLiteral("Aufschlag %"));
    EXPECT_FALSE(k->view.preise.checkBox1);
    // The check box set to the state it has: recompute, no change.
    band.VModified = false;
    k->CheckBox1Click(false);
    EXPECT_FALSE(band.VModified);
}

TEST_F(Preisstufen, PercentIsCheckedBoundedAndShownWithItsDecimals)
{
    TProjektLichtbandSet& band = buildA();
    const struct {
        const char* typed;
        const char* percent; // the band's percent afterwards, as the edit shows it
        const char* message; // empty: none
    } cases[] = {
        {"abc", "0", "'abc' ist kein gültiger Gleitkommawert"},
        {"250", "100", ""}, // never a price below 0
        {"12,5", "12,5", ""},
        {"1x", "12,5", "'1x' ist kein gültiger Gleitkommawert"}, // the band keeps its value
        {"", "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.shown.clear();
        band.VModified = false;
        k->Check_Edit2(QString::fromUtf8(c.typed));
        EXPECT_EQ(band.VRabatt, amount(c.percent));
        EXPECT_EQ(k->view.preise.edit2, QString::fromUtf8(c.percent));
        if (*c.message) {
            EXPECT_FALSE(band.VModified);
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(dialogs.shown.empty());
        }
    }
    k->Check_Edit2(QStringLiteral("250"));
    EXPECT_EQ(lineInRow(band, 3)->VVKPreis, Currency()) << "never below 0";
    // Leaving the edit with the shown text keeps the value.
    k->Check_Edit2(QStringLiteral("12,5"));
    band.VModified = false;
    k->Check_Edit2(k->view.preise.edit2);
    EXPECT_FALSE(band.VModified);
}

TEST_F(Preisstufen, AnotherBandBecomingCurrentShowsItsLevel)
{
    buildA();
    TProjektLichtbandSet& first = *ActPLB;
    first.VPAID = 2;
    first.VPAIDStr = QStringLiteral("2");
    first.VPABez = QStringLiteral("EK");
    // A second band at level 5.
    ASSERT_TRUE(Crt_PLBItem(true));
    ActPLB->VLBNr = 2;
    ActPLB->VPAID = 5;
    ActPLB->VPABez = QStringLiteral("I3");
    k->view.tabs = {QStringLiteral("1"), QStringLiteral("2")};
    ActPLB = &first;
    k->LABEL_zeigen();
    EXPECT_TRUE(k->view.preise.panel1);
    k->ChangeTabControl1(1);
    EXPECT_EQ(k->view.preise.level, 5);
    EXPECT_FALSE(k->view.preise.panel1);
}

} // namespace
