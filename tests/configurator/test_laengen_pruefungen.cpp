// The checks of maximum length, units and blind units: the tables of their results, messages
// and refusals, with the tolerances of 5 mm (units) and 4 mm (blind units).
#include "konfigurator_fixture.h"

#include "core/meldungen.h"

#include <QTimer>

using testsupport::KonfiguratorFixture;

namespace {

class Pruefungen : public KonfiguratorFixture {
protected:
    Pruefungen()
    {
        create(3);
        b = ActPLB;
        b->VArtLaenge = 600;
        b->VBlindEhtStr = QStringLiteral("BLE1500");
        // The band definition is open: its edits take what the checks set.
        for (auto* e : {&k->chain.MaxLangLBEdit, &k->chain.AnzEinheitenEdit, &k->chain.BlindeinheitenEdit})
            e->enabled = true;
        blindUnits({QStringLiteral("kein"), QStringLiteral("BLE1500 Blindeinheit"), QStringLiteral("BLE750 Blindeinheit")});
        core::setMessageWindowFactory([this](std::shared_ptr<core::MessageWindow> w) {
            QString text = w->request().meldung;
            for (const auto& label : w->labels()) {
                if (label.shown)
                    text += QStringLiteral(" / ") + label.text;
            }
            messages << text;
            if (!duringMessage) {
                w->closed();
                return;
            }
            // The user acts while the window is open, then closes it.
            QTimer::singleShot(0, [this, w] {
                duringMessage();
                w->closed();
            });
        });
    }
    ~Pruefungen() override { core::setMessageWindowFactory({}); }

    bool isPrux() const { return configurator::isPruxSeries(VMerkDaten.VLeuchtenserieBez); }
    void prux() { VMerkDaten.VLeuchtenserieBez = QStringLiteral("VOMAR PRUX"); }
    // A band with a maximum length whose rail holds `rail` units of 600 mm, `units` of them used.
    void rail(int railUnits, int units, int blind)
    {
        b->VMaxLBLaenge = railUnits * 0.6;
        b->VMaxLBEinheiten = railUnits;
        b->VEinheiten = units;
        b->VBlindeinheiten = blind;
        b->VLBLaenge = (units + blind) * 600.0;
    }
    // The blind-unit list as its reader fills it (name, then "ohne" as the reflector part).
    void blindUnits(const QStringList& names)
    {
        configurator::OptionList& list = k->chain.BlindeinheitListBox;
        list.clear();
        for (const QString& n : names)
            list.add(configurator::listItem(n, n == VMerkDaten.DKein ? n : QStringLiteral("ohne")));
    }
    QString lastMessage() const { return dialogs.shown.empty() ? QString() : dialogs.shown.back().text; }

    TProjektLichtbandSet* b = nullptr;
    QStringList messages;
    std::function<void()> duringMessage;
};

TEST_F(Pruefungen, MaximumLength)
{
    const struct {
        const char* entered;
        int unitLength;
        int powerFeed;
        double maximum;
        int units;
        int railUnits;
        const char* length;
        const char* shown;
        const char* message; // the first line of a database message, or empty
    } cases[] = {
        {"0", 600, 0, 0, 1, 1, "0,60", "0,00", ""}, // no maximum
        {"", 600, 0, 0, 1, 1, "0,60", "0,00", ""},
        {"abc", 600, 0, 0, 1, 1, "0,60", "0,00", ""},
        {"-2", 600, 0, 0, 1, 1, "0,60", "0,00", ""},
        {"1.234,5", 600, 0, 0, 1, 1, "0,60", "0,00", ""}, // grouping makes no number
        {"1,23", 600, 0, 1.23, 2, 2, "1,20", "1,23", ""},
        {"1.23", 600, 0, 1.23, 2, 2, "1,20", "1,23", ""},
        {"0,60", 600, 0, 0.6, 1, 1, "0,60", "0,60", ""}, // exactly one unit: no message
        {"0,5", 600, 0, 0.6, 1, 1, "0,60", "0,60",
         "Meldung \"kleinste maximale Lichtbandlänge\" / Die maximale Länge ist kürzer als eine Einheit. / Sie wurde auf 0,60 m gesetzt."},
        {"40", 600, 0, 31.2, 52, 52, "31,20", "31,20",
         "Max.52 Einheiten / Es können maximal 52 Einheiten verarbeitet werden. / Die maximale Länge wurde angepasst."},
        {"1e300", 600, 0, 31.2, 52, 52, "31,20", "31,20",
         "Max.52 Einheiten / Es können maximal 52 Einheiten verarbeitet werden. / Die maximale Länge wurde angepasst."},
        {"31,5", 600, 0, 31.5, 52, 52, "31,20", "31,50", ""}, // exactly the most units: no cut
        // A raised maximum is rounded up: 52 x 1341 mm are 69,732 m.
        {"80", 1341, 0, 69.74, 52, 52, "69,74", "69,74",
         "Max.52 Einheiten / Es können maximal 52 Einheiten verarbeitet werden. / Die maximale Länge wurde angepasst."},
        {"4,02", 1340, 0, 4.02, 3, 3, "4,02", "4,02", ""}, // not 2 units of a binary neighbour
        {"8,00", 1500, 50, 8.0, 5, 5, "7,55", "8,00", ""}, // with a power-feed part
        {"1,5", 1500, 50, 1.55, 1, 1, "1,55", "1,55",
         "Meldung \"kleinste maximale Lichtbandlänge\" / Die maximale Länge ist kürzer als eine Einheit. / Sie wurde auf 1,55 m gesetzt."},
        // A maximum raised to the smallest band is rounded up: one unit of 1341 mm needs 1,35 m.
        {"1,00", 1341, 0, 1.35, 1, 1, "1,35", "1,35",
         "Meldung \"kleinste maximale Lichtbandlänge\" / Die maximale Länge ist kürzer als eine Einheit. / Sie wurde auf 1,35 m gesetzt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        b->VArtLaenge = c.unitLength;
        b->VNESTStr = c.powerFeed ? QStringLiteral("NE5-S") : QString();
        b->VNESTArtLaenge = c.powerFeed;
        b->VMaxLBLaenge = 99;
        b->VEinheiten = 7;
        b->VBlindeinheiten = 0;
        b->VModified = false;
        messages.clear();
        k->chain.MaxLangLBEdit.text = QString::fromUtf8(c.entered);
        k->Check_MaxLangLBEdit(true);
        EXPECT_DOUBLE_EQ(b->VMaxLBLaenge, c.maximum);
        EXPECT_EQ(b->VEinheiten, c.units);
        EXPECT_EQ(b->VMaxLBEinheiten, c.maximum > 0 ? c.railUnits : 0);
        EXPECT_EQ(k->chain.AnzEinheitenEdit.text, QString::number(c.units));
        EXPECT_EQ(k->chain.TragschienenEinheitenEdit.text, QString::number(c.railUnits));
        EXPECT_EQ(k->chain.LaengeEinheitenEdit.text, QString::fromUtf8(c.length));
        EXPECT_EQ(k->chain.MaxLangLBEdit.text, QString::fromUtf8(c.shown));
        EXPECT_TRUE(b->VModified);
        if (*c.message)
            EXPECT_EQ(messages.join(u'\n').toStdString(), c.message);
        else
            EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    }
}

TEST_F(Pruefungen, WhileTheSmallestLengthIsShownNothingElseRuns)
{
    k->chain.AnzEinheitenEdit.text = QStringLiteral("1");
    k->chain.AnzLBEdit.text = QStringLiteral("1");
    bool saved = true;
    duringMessage = [&] {
        EXPECT_TRUE(k->busy());
        saved = k->Speichere_Lichtbaender();
        k->chain.BlindeinheitenEdit.text = QStringLiteral("1");
        k->Check_BlindeinheitenEdit();
    };
    k->chain.MaxLangLBEdit.text = QStringLiteral("0,5");
    k->Check_MaxLangLBEdit(true);
    EXPECT_FALSE(saved);
    EXPECT_EQ(b->VBlindeinheiten, 0);
    EXPECT_EQ(b->VMaxLBLaenge, 0.6);
    EXPECT_FALSE(k->busy());
}

TEST_F(Pruefungen, TheSameMaximumFromTheEditDoesNothing)
{
    k->chain.MaxLangLBEdit.text = QStringLiteral("1,23");
    k->Check_MaxLangLBEdit(true);
    b->VModified = false;
    k->Check_MaxLangLBEdit(true);
    EXPECT_FALSE(b->VModified);
    // From the power feed the same maximum is taken again.
    k->Check_MaxLangLBEdit(false);
    EXPECT_TRUE(b->VModified);
}

TEST_F(Pruefungen, AMaximumFillsTheRailWithBlindUnits)
{
    // Example B: 8 m of 1500 mm units with a 50 mm power feed, no blind unit chosen yet.
    b->VArtLaenge = 1500;
    b->VNESTStr = QStringLiteral("NE3-S");
    b->VNESTArtLaenge = 50;
    b->VBlindEhtStr = QStringLiteral("kein");
    b->VBlindeinheiten = 0;
    k->chain.MaxLangLBEdit.text = QStringLiteral("8,00");
    k->Check_MaxLangLBEdit(true);
    EXPECT_EQ(b->VBlindEhtStr, QStringLiteral("BLE1500"));
    EXPECT_EQ(k->chain.BlindeinheitListBox.itemIndex, 1);
    EXPECT_EQ(b->VBlindeinheiten, 0);
    EXPECT_EQ(b->VLBLaenge, 7550.0);
    EXPECT_TRUE(k->chain.BlindeinheitenEdit.enabled); // the band definition is open
    EXPECT_TRUE(messages.isEmpty());

    // Then 4 units: one blind unit, same length.
    k->chain.AnzEinheitenEdit.text = QStringLiteral("4");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(b->VEinheiten, 4);
    EXPECT_EQ(b->VBlindeinheiten, 1);
    EXPECT_EQ(b->VLBLaenge, 7550.0);
    EXPECT_EQ(k->chain.LaengeEinheitenEdit.text, QStringLiteral("7,55"));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Pruefungen, UnitsOutOfRange)
{
    const struct {
        bool specialSeries;
        double kwne3; // quantity per band of a used KWNE3 line; 0 for none
        const char* entered;
        const char* message; // null: within the range, taken as entered
        int units; // the units afterwards: the correction or the number entered
    } cases[] = {
        {false, 0, "60", "Es können zur Zeit maximal 52 Einheiten verarbeitet werden!", 52},
        {false, 0, "53", "Es können zur Zeit maximal 52 Einheiten verarbeitet werden!", 52},
        {false, 0, "52", nullptr, 52}, // the largest number itself
        {true, 0, "1", "Es müssen mindestens 2 Einheiten zur Verarbeitung eingegeben werden!", 2},
        {true, 0, "2", nullptr, 2}, // the least number itself
        {true, 1.5, "2", "Es müssen mindestens 3 Einheiten zur Verarbeitung eingegeben werden!", 3},
        {true, 1.5, "3", nullptr, 3},
        {false, 0, "0", "Es muss mindestens 1 Einheit zur Verarbeitung eingegeben werden!", 1},
        {false, 0, "x", "Es muss mindestens 1 Einheit zur Verarbeitung eingegeben werden!", 1},
        {false, 0, "1", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entered);
        VMerkDaten.VLeuchtenserieBez = c.specialSeries ? QStringLiteral("VOMAR PRUX") : QStringLiteral("VOMAR 1500");
        auto& line = *b->FirstPLBSL;
        line.VUsed = c.kwne3 > 0;
        line.VSLFunktion1 = QStringLiteral("KWNE3");
        line.VMengejeLichtband = c.kwne3;
        b->VEinheiten = 5;
        b->VBlindeinheiten = 0;
        b->VMaxLBLaenge = 0;
        dialogs.shown.clear();
        k->chain.focus.clear();
        k->chain.AnzEinheitenEdit.text = QString::fromUtf8(c.entered);
        k->Check_AnzEinheitenEdit();
        EXPECT_EQ(b->VEinheiten, c.units);
        EXPECT_EQ(b->VMaxLBEinheiten, c.units);
        EXPECT_EQ(k->chain.AnzEinheitenEdit.text, QString::number(c.units));
        if (!c.message) {
            EXPECT_TRUE(dialogs.shown.empty());
            EXPECT_EQ(b->VLBLaenge, c.units * 600.0);
            continue;
        }
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" Fehlermeldung "));
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(k->chain.focus, QStringLiteral("AnzEinheitenEdit"));
    }
    // With a maximum length the least number does not apply.
    VMerkDaten.VLeuchtenserieBez = QStringLiteral("VOMAR 1500");
    rail(5, 5, 0);
    dialogs.shown.clear();
    k->chain.AnzEinheitenEdit.text = QStringLiteral("0");
    k->Check_AnzEinheitenEdit();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(b->VEinheiten, 0);
    EXPECT_EQ(b->VBlindeinheiten, 5);
}

// The units set by a check keep their lower bound: 2 for the special series, 1 for another
// series without a maximum length, 0 with one.
TEST_F(Pruefungen, UnitsSetKeepTheirLowerBound)
{
    const struct {
        bool specialSeries;
        double maximum;
        int asked;
        int units;
    } cases[] = {
        {false, 0, 0, 1}, {false, 0, -3, 1}, {false, 0, 4, 4},  {false, 1.8, 0, 0},
        {true, 0, 0, 2},  {true, 1.8, 1, 2}, {true, 1.8, 3, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.specialSeries ? "PRUX " : "") << c.maximum << " m, asked " << c.asked);
        VMerkDaten.VLeuchtenserieBez = c.specialSeries ? QStringLiteral("VOMAR PRUX") : QStringLiteral("VOMAR 1500");
        b->VMaxLBLaenge = c.maximum;
        b->VEinheiten = 5;
        b->VModified = false;
        EXPECT_TRUE(k->Aendere_Einheiten(c.asked));
        EXPECT_EQ(b->VEinheiten, c.units);
        EXPECT_EQ(k->chain.AnzEinheitenEdit.text, QString::number(c.units));
        EXPECT_TRUE(b->VModified);
    }
    // A disabled edit takes nothing.
    k->chain.AnzEinheitenEdit.enabled = false;
    EXPECT_FALSE(k->Aendere_Einheiten(4));
    EXPECT_EQ(b->VEinheiten, 3);
}

TEST_F(Pruefungen, UnitsAcceptedOrRefusedByLength)
{
    // Without a maximum: the length follows, the rail units with it.
    k->chain.AnzEinheitenEdit.text = QStringLiteral("3");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(b->VEinheiten, 3);
    EXPECT_EQ(b->VMaxLBEinheiten, 3);
    EXPECT_EQ(b->VLBLaenge, 1800.0);
    EXPECT_EQ(k->chain.LaengeEinheitenEdit.text, QStringLiteral("1,80"));
    EXPECT_EQ(k->chain.TragschienenEinheitenEdit.text, QStringLiteral("3"));

    // More blind units than units, without a maximum.
    b->VBlindeinheiten = 2;
    k->chain.AnzEinheitenEdit.text = QStringLiteral("1");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(lastMessage(), QStringLiteral("Die Einheiten können nicht auf \"1 Stk.\" geändert werden, da bereits "
                                            "\"2 Stk.\" Blindeinheiten ausgewählt worden sind!"));
    EXPECT_EQ(b->VEinheiten, 3);
    EXPECT_EQ(k->chain.AnzEinheitenEdit.text, QStringLiteral("3"));

    // The special series without a reflector: its blind units follow its units, so fewer units
    // than blind units are taken (4 -> 3), and the blind units with them.
    prux();
    b->VRefStr.clear();
    b->VEinheiten = 4;
    b->VBlindeinheiten = 4;
    dialogs.shown.clear();
    k->chain.AnzEinheitenEdit.text = QStringLiteral("3");
    k->Check_AnzEinheitenEdit();
    EXPECT_TRUE(dialogs.shown.empty()) << lastMessage().toStdString();
    EXPECT_EQ(b->VEinheiten, 3);
    EXPECT_EQ(b->VBlindeinheiten, 3);
    EXPECT_EQ(k->chain.BlindeinheitenEdit.text, QStringLiteral("3"));
    VMerkDaten.VLeuchtenserieBez = QStringLiteral("VOMAR 1500");

    // With 4,5 m of 750 mm units (6 places) and a blind unit that cannot be given up: 6 units
    // would be 5250 mm.
    b->VArtLaenge = 750;
    b->VBlindEhtStr.clear();
    blindUnits({QStringLiteral("kein")}); // nothing to choose from
    b->VMaxLBLaenge = 4.5;
    b->VMaxLBEinheiten = 6;
    b->VEinheiten = 5;
    b->VBlindeinheiten = 1;
    k->chain.AnzEinheitenEdit.text = QStringLiteral("6");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(lastMessage(), QStringLiteral("Aufgrund der maximalen Länge des Lichtbandes von \"4,5 m\" kann die Erhöhung "
                                            "der Einheiten auf \"6 Stk.\" nicht durchgeführt werden, da bereits \"1 Stk.\" "
                                            "Blindeinheiten definiert sind!"));
    EXPECT_EQ(b->VEinheiten, 5);

    // 5,0000005 mm over is more than 5 mm.
    b->VMaxLBLaenge = 5.2449999995;
    dialogs.shown.clear();
    k->chain.AnzEinheitenEdit.text = QStringLiteral("6");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(lastMessage(), QStringLiteral("Aufgrund der maximalen Länge des Lichtbandes von \"5,2449999995 m\" kann die "
                                            "Erhöhung der Einheiten auf \"6 Stk.\" nicht durchgeführt werden, da bereits "
                                            "\"1 Stk.\" Blindeinheiten definiert sind!"));
    EXPECT_EQ(b->VEinheiten, 5);

    // Up to 5 mm over the maximum is accepted.
    b->VMaxLBLaenge = 5.245;
    k->chain.AnzEinheitenEdit.text = QStringLiteral("6");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(b->VEinheiten, 6);
    EXPECT_EQ(b->VLBLaenge, 5250.0);

    // A negative stored maximum refuses every change.
    b->VMaxLBLaenge = -1;
    k->chain.AnzEinheitenEdit.text = QStringLiteral("4");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(lastMessage(), QStringLiteral("Aufgrund der maximalen Länge des Lichtbandes von \"-1 m\" kann die Erhöhung "
                                            "der Einheiten auf \"4 Stk.\" nicht durchgeführt werden!"));
    EXPECT_EQ(b->VEinheiten, 6);
}

TEST_F(Pruefungen, UnitsWithoutAUnitLengthAreTakenAsEntered)
{
    b->VArtLaenge = 0; // and no article of the band's structure text
    b->VLBLaenge = 1234;
    b->VModified = false;
    k->chain.AnzEinheitenEdit.text = QStringLiteral("4");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(b->VEinheiten, 4);
    EXPECT_TRUE(b->VModified);
    EXPECT_EQ(b->VLBLaenge, 1234.0);
}

TEST_F(Pruefungen, TheSpecialSeriesWithoutReflectorHasAsManyBlindUnitsAsUnits)
{
    prux();
    b->VRefStr = QStringLiteral("kein");
    k->chain.AnzEinheitenEdit.text = QStringLiteral("4");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(b->VEinheiten, 4);
    EXPECT_EQ(b->VBlindeinheiten, 4);
    EXPECT_EQ(k->chain.BlindeinheitenEdit.text, QStringLiteral("4"));
    EXPECT_EQ(configurator::upDownPosition(k->chain.BlindeinheitenEdit), 4);
    // With a reflector they stay.
    b->VRefStr = QStringLiteral("VLR1 SI 1x58");
    k->chain.AnzEinheitenEdit.text = QStringLiteral("5");
    k->Check_AnzEinheitenEdit();
    EXPECT_EQ(b->VBlindeinheiten, 4);
}

TEST_F(Pruefungen, BlindUnits)
{
    // A rail of 10 places, 8 units and 2 blind units: 3 blind units leave 7 units.
    rail(10, 8, 2);
    k->chain.BlindeinheitenEdit.text = QStringLiteral("3");
    k->Check_BlindeinheitenEdit();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(b->VBlindeinheiten, 3);
    EXPECT_EQ(b->VEinheiten, 7);
    EXPECT_TRUE(b->VModified);

    // More than the rail: refused, and units and blind units are as before.
    k->chain.BlindeinheitenEdit.text = QStringLiteral("11");
    k->Check_BlindeinheitenEdit();
    EXPECT_EQ(lastMessage(), QStringLiteral("Da \"10 Stk.\" Tragschieneneinheiten vorgegeben sind und bereits \"0 Stk.\" "
                                            "Einheiten ausgewählt wurden, können maximal \"10 Stk.\" Blindeinheiten "
                                            "ausgewählt werden!"));
    EXPECT_EQ(b->VBlindeinheiten, 3);
    EXPECT_EQ(b->VEinheiten, 7);
    EXPECT_EQ(k->chain.AnzEinheitenEdit.text, QStringLiteral("7"));
    EXPECT_EQ(k->chain.BlindeinheitenEdit.text, QStringLiteral("3"));
    EXPECT_EQ(k->chain.focus, QStringLiteral("BlindeinheitenEdit"));

    // The units edit disabled: the units stay, 8 + 3 do not fit 10.
    rail(10, 8, 2);
    k->chain.AnzEinheitenEdit.enabled = false;
    k->Check_BlindeinheitenEdit();
    EXPECT_EQ(lastMessage(), QStringLiteral("Da \"10 Stk.\" Tragschieneneinheiten vorgegeben sind und bereits \"8 Stk.\" "
                                            "Einheiten ausgewählt wurden, können maximal \"2 Stk.\" Blindeinheiten "
                                            "ausgewählt werden!"));
    k->chain.AnzEinheitenEdit.enabled = true;

    // Without a maximum no more blind units than units; as many are taken.
    const struct {
        const char* entered;
        int taken;
        const char* message; // empty: none
    } withoutMaximum[] = {
        {"4", 0, "Da \"3 Stk.\" Einheiten vorgegeben sind, können maximal \"3 Stk.\" Blindeinheiten ausgewählt werden!"},
        {"3", 3, ""},
        {"2", 2, ""},
    };
    for (const auto& c : withoutMaximum) {
        SCOPED_TRACE(c.entered);
        b->VMaxLBLaenge = 0;
        b->VEinheiten = 3;
        b->VBlindeinheiten = 0;
        dialogs.shown.clear();
        k->chain.BlindeinheitenEdit.text = QString::fromUtf8(c.entered);
        k->Check_BlindeinheitenEdit();
        EXPECT_EQ(b->VBlindeinheiten, c.taken);
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    }
}

TEST_F(Pruefungen, ABandOverItsMaximumKeepsOneBlindUnit)
{
    // 10 places with 8 units and 2 blind units, the band 100 mm over: no blind unit is one.
    rail(10, 8, 2);
    b->VLBLaenge = 6100;
    b->VModified = false;
    k->chain.BlindeinheitenEdit.text = QStringLiteral("0");
    k->Check_BlindeinheitenEdit();
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(b->VBlindeinheiten, 1);
    EXPECT_EQ(b->VEinheiten, 9);
    EXPECT_TRUE(b->VModified);
    // 4 mm over is still within the band.
    rail(10, 8, 2);
    b->VLBLaenge = 6004;
    k->chain.BlindeinheitenEdit.text = QStringLiteral("0");
    k->Check_BlindeinheitenEdit();
    EXPECT_EQ(b->VBlindeinheiten, 0);
    EXPECT_EQ(b->VEinheiten, 10);
}

TEST_F(Pruefungen, ClicksIntoTheEditsSetTheStage)
{
    const struct {
        void (configurator::Konfigurator::*click)();
        int stage;
    } cases[] = {
        {&configurator::Konfigurator::AnzLBEditOnClick, 16},
        {&configurator::Konfigurator::MaxLangLBEditOnClick, 17},
        {&configurator::Konfigurator::AnzEinheitenEditOnClick, 18},
        {&configurator::Konfigurator::BlindeinheitenEditOnClick, 19},
    };
    for (const auto& c : cases) {
        b->VWndPos = 3;
        b->VModified = false;
        (k.get()->*c.click)();
        EXPECT_EQ(b->VWndPos, c.stage);
        EXPECT_FALSE(b->VModified);
    }
}

TEST_F(Pruefungen, TheUnitLengthComesFromTheStructureTextWhenTheBandHasNone)
{
    b->VArtLaenge = 0;
    b->VLBReiheStr = QStringLiteral("Lichtband 1x58 GT 1");
    b->VRefStr = QStringLiteral("VLR1 SI 1x58 ");
    b->VIRefStr = QStringLiteral("IR1 SI");
    b->VRastStr = QStringLiteral("RA1 WEISS");
    b->VVGIDStr = QStringLiteral("1 ");
    EXPECT_EQ(k->unitLength(), 1500);
    b->VVGIDStr = QStringLiteral("1 OR 1=1");
    EXPECT_EQ(k->unitLength(), 0);
    b->VVGIDStr = QStringLiteral("2");
    EXPECT_EQ(k->unitLength(), 0);
}

} // namespace
