// Adding bands under the lowest free number (their tabs and list places in number order) and
// deleting them with their rows.
#include "konfigurator_fixture.h"

using platform::Value;
using testsupport::KonfiguratorFixture;

namespace {

// Adds to the fixture helpers that build a project's tabs and bands in memory directly, so that
// numbering and deletion can be tested without stored rows.
class Baender : public KonfiguratorFixture {
protected:
    // The open project's bands replaced by bands with these tab texts (a text that is no
    // number gets a tab and no band), in this order; the first is current.
    void tabs(const std::vector<QString>& texts)
    {
        deleteAllBands();
        // The tab texts are set as given, even for texts that create no band.
        k->view.tabs = texts;
        for (const QString& t : texts) {
            bool ok = false;
            const int n = t.toInt(&ok);
            if (!ok)
                continue;
            // Crt_PLBItem makes the new band current, so its number and grid name are set on
            // ActPLB.
            Crt_PLBItem(true);
            ActPLB->VLBNr = n;
            ActPLB->VGName = QStringLiteral("StringGrid1-1500");
        }
        // The first band becomes current again. LBNr falls back to 1 when no text was a number and
        // the list is empty.
        ActPLB = FirstPLB;
        k->view.selectedTab = 0;
        k->LBNr = FirstPLB ? FirstPLB->VLBNr : 1;
    }
    std::vector<int> numbers() const
    {
        std::vector<int> out;
        for (const auto* b : bandList())
            out.push_back(b->VLBNr);
        return out;
    }
    static std::vector<QString> texts(std::initializer_list<const char*> list)
    {
        std::vector<QString> out;
        for (const char* t : list)
            out.push_back(QString::fromUtf8(t));
        return out;
    }
    // Returns the first value of the query's result, which the tests use for COUNT(*).
    Value count(const QString& sql, const platform::Params& params = {}) { return DBK->scalar(sql, params); }
};

// Each case gives the tabs before, the tabs after adding, the selected tab index and the band
// numbers in list order.
TEST_F(Baender, ANewBandTakesTheLowestFreeNumber)
{
    const struct {
        std::vector<QString> before;
        std::vector<QString> after;
        int selected;
        std::vector<int> list;
    } cases[] = {
        {texts({"1", "2", "3"}), texts({"1", "2", "3", "4"}), 3, {1, 2, 3, 4}},
        {texts({"1", "3"}), texts({"1", "2", "3"}), 1, {1, 2, 3}},
        {texts({"2", "3"}), texts({"1", "2", "3"}), 0, {1, 2, 3}},
        {texts({"1", "x", "3"}), texts({"1", "x", "3", "4"}), 3, {1, 3, 4}}, // a text that is no number is passed over
    };
    // Project 3 has no stored bands. create(3) only provides the configurator, and tabs() replaces
    // its bands for each case.
    create(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.size());
        tabs(c.before);
        // Old dialogs are cleared, so that an empty list proves that this add raised no message.
        dialogs.shown.clear();
        k->Button02Click();
        EXPECT_TRUE(dialogs.shown.empty());
        EXPECT_EQ(k->view.tabs, c.after);
        EXPECT_EQ(k->view.selectedTab, c.selected);
        EXPECT_EQ(numbers(), c.list); // list order is tab order
        // The number on the selected tab is the new band's number. For example, in {"1","3"} the
        // new band 2 goes to index 1.
        const int n = c.after[std::size_t(c.selected)].toInt();
        ASSERT_NE(ActPLB, nullptr);
        EXPECT_EQ(ActPLB->VLBNr, n);
        EXPECT_EQ(k->LBNr, n);
        EXPECT_EQ(k->view.groupBox1, QStringLiteral("  Lichtband Nr. %1  ").arg(n));
    }
}

TEST_F(Baender, ANewBandStartsFromTheRememberedSeries)
{
    create(3);
    // The flag is cleared first, so that the later check shows that adding a band does not mark it
    // as modified.
    ActPLB->VModified = false;
    k->Button02Click();
    const TProjektLichtbandSet& b = *ActPLB;
    EXPECT_EQ(b.VLBNr, 2);
    EXPECT_EQ(b.VPLBID, 0);
    EXPECT_EQ(b.VLBSerie, QStringLiteral("VOMAR 1500"));
    EXPECT_EQ(b.VGName, QStringLiteral("StringGrid1-1500"));
    EXPECT_EQ(b.VEinheiten, 1);
    EXPECT_EQ(b.VAnzLB, 1);
    EXPECT_TRUE(b.VAbschlag);
    EXPECT_FALSE(b.VModified);
    // One empty line per row of the layout but its "[leer]" row.
    std::vector<int> rows;
    for (const auto* l : lineList(b)) {
        rows.push_back(l->VZeilenNr);
        EXPECT_FALSE(l->VUsed);
        EXPECT_EQ(l->VLPPAID, b.VPAID);
    }
    EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 5, 6, 7}));

    // A changed remembered series and grid decide the next new band: band 3 gets 2 units.
    VMerkDaten.VLeuchtenserieBez = QStringLiteral("VOMAR PRUX");
    VMerkDaten.VGName = QStringLiteral("StringGrid1-PRUX");
    k->Button02Click();
    EXPECT_EQ(ActPLB->VLBNr, 3);
    EXPECT_EQ(ActPLB->VEinheiten, 2);
}

TEST_F(Baender, NoTwentySecondBand)
{
    create(3);
    std::vector<QString> all;
    for (int i = 1; i <= 21; ++i)
        all.push_back(QString::number(i));
    // 21 bands already exist, so adding one more must leave both the tabs and the list at 21 and
    // show exactly one message.
    tabs(all);
    k->Button02Click();
    EXPECT_EQ(k->view.tabs.size(), 21u);
    EXPECT_EQ(bandList().size(), 21u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" M E L D U N G "));
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Es können max. 21 Lichtbanddefinitionen pro Projekt erstellt werden!"));
}

// The new band would be number 2. Its grid name has no layout, so it is removed again, and the
// current band and LBNr go back to band 3.
TEST_F(Baender, ABandWhoseLinesCannotBeSetUpIsTakenOutAgain)
{
    create(3);
    tabs(texts({"1", "3"}));
    // The current band is set to band 3, so the test can check that it is restored after the
    // failed add.
    TProjektLichtbandSet* current = FirstPLB->Nach;
    ActPLB = current;
    k->LBNr = 3;
    VMerkDaten.VGName = QStringLiteral("fehlt");
    k->Button02Click();
    EXPECT_EQ(numbers(), (std::vector<int>{1, 3}));
    EXPECT_EQ(k->view.tabs, texts({"1", "3"}));
    EXPECT_EQ(ActPLB, current);
    EXPECT_EQ(k->LBNr, 3);
}

// `deleted` is the selected tab index. `shown` is the tab that must be selected afterwards.
TEST_F(Baender, DeletingSelectsTheFollowingTab)
{
    const struct {
        int deleted;
        std::vector<QString> after;
        const char* shown;
    } cases[] = {
        {1, texts({"1", "3"}), "3"}, // the middle one: the next
        {2, texts({"1", "2"}), "2"}, // the last: the one before
        {0, texts({"2", "3"}), "2"}, // the first: the new first
    };
    create(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        tabs(texts({"1", "2", "3"}));
        k->view.selectedTab = c.deleted;
        // With the flag cleared, the later checks show that the chain ran again for the newly
        // shown band.
        VChkItemSelected = false;
        k->Button03Click();
        EXPECT_EQ(k->view.tabs, c.after);
        const QString shown = QString::fromUtf8(c.shown);
        EXPECT_EQ(k->view.tabs[std::size_t(k->view.selectedTab)], shown);
        EXPECT_EQ(ActPLB->VLBNr, shown.toInt());
        // The chain ran for it from the start and waits at the wiring, the first open choice.
        EXPECT_EQ(ActPLB->VWndPos, 2);
        EXPECT_EQ(k->chain.focus, QStringLiteral("VerdrahtungListBox"));
        EXPECT_EQ(k->view.groupBox1, QStringLiteral("  Lichtband Nr. ") + shown + QStringLiteral("  "));
        EXPECT_EQ(bandList().size(), 2u);
    }

    // With a single band, deleting is refused with a message, and the band stays.
    tabs(texts({"1"}));
    dialogs.shown.clear();
    k->Button03Click();
    EXPECT_EQ(bandList().size(), 1u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text,
              QStringLiteral("Es muss mindestens eine Lichtbanddefinition pro Projekt vorhanden sein!"));
}

// Deleting a saved band removes its row and all of its line rows, inactive ones included, while
// the other band's line stays.
TEST_F(Baender, ASavedBandGoesWithAllItsRowsAtOnce)
{
    const int deleted = addBand(1, {{"PLBNr", 1}, {"PLBLBSerie", "VOMAR 1500"}});
    const int kept = addBand(1, {{"PLBNr", 2}, {"PLBLBSerie", "VOMAR 1500"}});
    addLine(deleted, {{"PLBSLZeilenNr", 1}, {"PLBSLAktKZ", -1}});
    addLine(deleted, {{"PLBSLZeilenNr", 2}, {"PLBSLAktKZ", 0}}); // left inactive by an old save
    addLine(kept, {{"PLBSLZeilenNr", 1}, {"PLBSLAktKZ", -1}});
    create(1);
    ASSERT_EQ(k->view.tabs, texts({"1", "2"}));
    k->view.selectedTab = 0;
    k->Button03Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband WHERE PLBID=?"), {deleted}).toInteger(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtbandStuecklisten WHERE PLBID=?"), {deleted}).toInteger(),
              0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtbandStuecklisten WHERE PLBID=?"), {kept}).toInteger(),
              1);
    EXPECT_EQ(numbers(), (std::vector<int>{2}));
    EXPECT_EQ(ActPLB->VPLBID, kept);
}

TEST_F(Baender, ABandWhoseRowIsGoneLeavesMemoryToo)
{
    const int gone = addBand(1, {{"PLBNr", 1}, {"PLBLBSerie", "VOMAR 1500"}});
    addBand(1, {{"PLBNr", 2}, {"PLBLBSerie", "VOMAR 1500"}});
    create(1);
    // The band's row is deleted behind the configurator's back before the delete runs.
    DBK->execute(QStringLiteral("DELETE FROM TProjektLichtband WHERE PLBID=?"), {gone});
    k->view.selectedTab = 0;
    k->Button03Click();
    EXPECT_EQ(numbers(), (std::vector<int>{2}));
    EXPECT_EQ(k->view.tabs, texts({"2"}));
    // A save cannot bring it back.
    k->chain.AnzEinheitenEdit.text = QStringLiteral("1");
    k->chain.AnzLBEdit.text = QStringLiteral("1");
    // Saving afterwards must not insert band 1 again.
    ASSERT_TRUE(k->saveBands());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband WHERE PLBNr=1")).toInteger(), 0);
}

TEST_F(Baender, ADeleteThatFailsKeepsBandRowsAndTab)
{
    const int band = addBand(1, {{"PLBNr", 1}, {"PLBLBSerie", "VOMAR 1500"}});
    addBand(1, {{"PLBNr", 2}, {"PLBLBSerie", "VOMAR 1500"}});
    addLine(band, {{"PLBSLZeilenNr", 1}, {"PLBSLAktKZ", -1}});
    create(1);
    // The trigger makes deleting any line row fail. The test then expects the band row, the list
    // entry and the tab all to survive.
    DBK->executeScript(QStringLiteral("CREATE TRIGGER bleibt BEFORE DELETE ON TProjektLichtbandStuecklisten "
                                      "BEGIN SELECT RAISE(ABORT, 'bleibt'); END;"));
    k->view.selectedTab = 0;
    dialogs.shown.clear();
    k->Button03Click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband WHERE PLBID=?"), {band}).toInteger(), 1);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(k->view.tabs, texts({"1", "2"}));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The one dialog shows just the number 1811.
    EXPECT_EQ(dialogs.shown[0].text, QString::number(1811));
}

TEST_F(Baender, ANewBandFillingAGapIsShownAfterZurueckByItsNumber)
{
    // Tabs 1 and 3, then a new band 2: the list keeps tab order, so the question's "zurück"
    // shows band 2 on the middle tab.
    create(3);
    tabs(texts({"1", "3"}));
    // Bands 1 and 3 get their line tables, and every line is used with quantity 1, so that only
    // the new band 2 is left incomplete.
    for (auto* b = FirstPLB; b; b = b->Nach) {
        ActPLB = b;
        ASSERT_TRUE(k->Neue_Lichtband_Tabelle_definieren());
        for (auto* l = b->FirstPLBSL; l; l = l->Nach) {
            l->VUsed = true;
            l->VMengePosition = 1;
        }
    }
    ActPLB = FirstPLB;
    VMerkDaten.VGName = QStringLiteral("StringGrid1-PRUX");
    // The PRUX grid set just before decides the layout of the new band 2.
    k->Button02Click();
    ASSERT_EQ(ActPLB->VLBNr, 2);
    // Band 2's lines are marked used, but their quantity stays 0.
    for (auto* l = ActPLB->FirstPLBSL; l; l = l->Nach)
        l->VUsed = true; // quantities 0 in the checked cell
    bool weiter = false;
    // Every message window gets the answer `weiter` (false) and is closed at once, so the question
    // is answered with "zurück" without waiting.
    core::setMessageWindowFactory([&](std::shared_ptr<core::MessageWindow> w) {
        w->setAnswer(weiter);
        w->closed();
    });
    k->chain.AnzEinheitenEdit.text = QStringLiteral("1");
    k->chain.AnzLBEdit.text = QStringLiteral("1");
    ActPLB = FirstPLB;
    // Saving stops and returns false. The selected tab and the current band must then be band 2 on
    // the middle tab.
    EXPECT_FALSE(k->Speichere_Lichtbaender());
    core::setMessageWindowFactory({});
    EXPECT_EQ(k->view.selectedTab, 1);
    EXPECT_EQ(ActPLB->VLBNr, 2);
}

} // namespace
