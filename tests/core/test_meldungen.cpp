// Texts, message parameters, the message windows' lines and layout, their requests, end flags
// and answers, and the protocol rows.
#include "core/base/benutzer.h"
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/stamps.h"
#include "core/lichtband.h"
#include "core/meldungen.h"
#include "core/navigation.h"
#include "core/projekt_records.h"
#include "core/texts.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using core::MessageKind;
using core::MessageWindow;
using platform::Value;
using testsupport::TempDataFolder;

namespace {

// Rebuilds the global parameter list from scratch, appending each value at the end so the first
// value becomes placeholder %1, the second %2, and so on.
void setParameters(std::initializer_list<const char*> values)
{
    Del_All_Meldung_Set();
    for (const char* v : values) {
        // A failed allocation aborts only this helper; the calling test carries on unless it
        // checks the list itself.
        ASSERT_TRUE(Crt_MPItem(true));
        ActMP->Daten = QString::fromUtf8(v);
    }
}

// Each case lists the parameters, the raw line and the expected text, all with the parameters "12"
// and "3,50" unless given otherwise.
TEST(Placeholders, SubstitutedLeftToRightWithoutRescanning)
{
    struct Case {
        std::vector<const char*> params;
        const char* line;
        const char* shown;
    };
    // Rules shown by the cases: a lone or digitless % disappears; %0 and %01 both resolve to
    // parameter 1; a missing or overflowing index such as %3 or %99999999999 becomes empty; and
    // text inserted from a parameter is not scanned again, so "%1%2" stays literal inside "[...]".
    const std::vector<Case> cases = {
        {{"12", "3,50"}, "Länge %1 m, Preis %2", "Länge 12 m, Preis 3,50"},
        {{"12", "3,50"}, "Rest%3.", "Rest."},
        {{"12", "3,50"}, "100 % x", "100  x"},
        {{"12", "3,50"}, "%0 und %01", "12 und 12"},
        {{"12", "3,50"}, "%%2%", "3,50"},
        {{"12", "3,50"}, "%99999999999 weg", " weg"},
        {{"%1%2", "B"}, "[%1]", "[%1%2]"},
        {{}, "a %1 b %2 c", "a  b  c"},
        {{}, "kein Platzhalter", "kein Platzhalter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The list is cleared per case so parameters from the previous case cannot leak into the
        // next one.
        Del_All_Meldung_Set();
        for (const char* v : c.params) {
            ASSERT_TRUE(Crt_MPItem(true));
            ActMP->Daten = QString::fromUtf8(v);
        }
        EXPECT_EQ(core::Ersetze_Platzhalter(QString::fromUtf8(c.line)), QString::fromUtf8(c.shown));
    }
    // Leaves the global list empty for later tests, which share it.
    Del_All_Meldung_Set();
}

TEST(Placeholders, ParameterListOperations)
{
    Del_All_Meldung_Set();
    ASSERT_TRUE(Crt_MPItem(true));
    ActMP->Daten = QStringLiteral("B");
    // Passing false inserts before the current first item, so "A" ends up ahead of "B" and "%1%2"
    // yields "AB".
    ASSERT_TRUE(Crt_MPItem(false)); // in front: becomes parameter 1
    ActMP->Daten = QStringLiteral("A");
    EXPECT_EQ(core::Ersetze_Platzhalter(QStringLiteral("%1%2")), QStringLiteral("AB"));
    // Clears only the first item's data, so %1 becomes empty while %2 still finds "B".
    Init_MPItem(FirstMP);
    EXPECT_EQ(core::Ersetze_Platzhalter(QStringLiteral("%1%2")), QStringLiteral("B"));
    // Removing the first item makes the remaining "B" both the first and the current item, so it
    // now answers %1.
    Del_MPItem(FirstMP);
    EXPECT_EQ(ActMP, FirstMP);
    EXPECT_EQ(core::Ersetze_Platzhalter(QStringLiteral("%1|%2")), QStringLiteral("B|"));
    Del_All_Meldung_Set();
    EXPECT_EQ(FirstMP, nullptr);
    EXPECT_EQ(ActMP, nullptr);
}

// Only the first "#&C=...&#" marker sets the colour and is cut out; colour names match regardless
// of case, and an unknown or empty name gives an invalid colour.
TEST(ColourMarker, FirstMarkerDecidesAndIsRemoved)
{
    struct Case {
        const char* line;
        const char* shown;
        QColor colour; // invalid: the window-text colour
    };
    // In the two-marker case the second marker stays in the text unchanged, and a marker without
    // its closing "&#" is not treated as a marker at all.
    const Case cases[] = {
        {"#&C=red&#Achtung", "Achtung", QColor(255, 0, 0)},
        {"vor #&C=BLUE&#nach", "vor nach", QColor(0, 0, 255)},
        {"#&C=Lime&#x", "x", QColor(0, 255, 0)},
        {"#&C=YELLOW&#x", "x", QColor(255, 255, 0)},
        {"#&C=PINK&#x", "x", QColor()},
        {"#&C=&#x", "x", QColor()},
        {"a#&C=BLUE&#b#&C=RED&#c", "ab#&C=RED&#c", QColor(0, 0, 255)},
        {"#&C=RED ohne Ende", "#&C=RED ohne Ende", QColor()},
        {"schlicht", "schlicht", QColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        QString line = QString::fromUtf8(c.line);
        const QColor colour = core::Ermittle_Farbe(line);
        EXPECT_EQ(line, QString::fromUtf8(c.shown));
        EXPECT_EQ(colour.isValid(), c.colour.isValid());
        if (c.colour.isValid()) {
            EXPECT_EQ(colour, c.colour);
        }
    }
}

TEST(MessageLayout, PanelLabelsAndButtons)
{
    struct PanelCase {
        int lines, widest, height, width;
    };
    // In all four cases the expected width is the widest label plus 80, e.g. 250 gives 330; the
    // height grows with the line count, from 40 for no lines to 300 for nine.
    for (const PanelCase& c :
         {PanelCase{2, 250, 90, 330}, PanelCase{0, 0, 40, 80}, PanelCase{1, 100, 60, 180}, PanelCase{9, 10, 300, 90}}) {
        const core::TextPanelSize size = core::textPanelSize(c.lines, c.widest);
        EXPECT_EQ(size.height, c.height) << c.lines;
        EXPECT_EQ(size.width, c.width) << c.lines;
    }
    EXPECT_EQ(core::labelTop(1), 20);
    EXPECT_EQ(core::labelTop(9), 260);
    // Centred: truncated in the message windows, halves to the even neighbour in the wait dialog.
    EXPECT_EQ(core::labelLeft(331, 100, false), 115);
    // (331 - 100) / 2 = 115.5: truncation gives 115 in the message window, and rounding half to
    // even gives 116 in the wait dialog; with 333, 116.5 gives 116 both ways.
    EXPECT_EQ(core::labelLeft(331, 100, true), 116);
    EXPECT_EQ(core::labelLeft(333, 100, false), 116);
    EXPECT_EQ(core::labelLeft(333, 100, true), 116);

    // A row with both buttons for a 90-high, 330-wide panel starts 3 below the panel, is 45 high,
    // and places the two buttons at 26 and 177.
    const core::ButtonRowLayout question = core::buttonRowLayout(90, 330, true, true);
    EXPECT_EQ(question.top, 93);
    EXPECT_EQ(question.height, 45);
    EXPECT_EQ(question.width, 330);
    EXPECT_EQ(question.backLeft, 26);
    EXPECT_EQ(question.continueLeft, 177);
    // With only one button it sits further in, at 102.
    EXPECT_EQ(core::buttonRowLayout(90, 330, true, false).backLeft, 102);
    // Without buttons the row takes no height or width, whatever the other arguments are.
    const core::ButtonRowLayout none = core::buttonRowLayout(90, 330, false, true);
    EXPECT_EQ(none.height, 0);
    EXPECT_EQ(none.width, 0);
    // (1024 - 331) / 2 = 346.5, truncated to 346.
    EXPECT_EQ(core::centredPosition(1024, 331), 346);
}

// A data folder with the demo texts, language 1, and a message factory that keeps the windows
// instead of showing them.
class MessageTest : public ::testing::Test {
protected:
    // Points the global database handle at the temporary folder and selects language 1, both as a
    // number and as a string, because the text readers use these globals.
    void SetUp() override
    {
        DBK = data.db();
        liLanguageID = 1;
        sLanguageID = QStringLiteral("1");
        // The factory only stores each window, so tests drive leave, activated and closed by hand
        // instead of through a real event loop.
        core::setMessageWindowFactory([this](std::shared_ptr<MessageWindow> w) { windows.push_back(std::move(w)); });
        Init_HoldMask();
        Init_FromMask();
    }
    void TearDown() override
    {
        // Every stored window is closed first, while the database and parameters still exist, so
        // that each window's close handling runs before the globals below are reset.
        for (auto& w : windows)
            w->closed();
        core::setMessageWindowFactory({});
        Del_All_Meldung_Set();
        deleteAllBands();
        Init_TProjekt(VProjekt);
        core::registerForm(4, {});
        DBK.reset();
        // The end and answer flags are globals shared by all tests, so each one is cleared here.
        WMask081End = WMask083End = VForm083_Weiter = false;
        PGM_End = false;
    }
    // Adds a text type with lines (number, text, active, language) and answers its name.
    QString addType(const QString& name, const std::vector<std::tuple<int, QString, int, int>>& lines)
    {
        // The type is stored as active (-1); its id is then read back as the largest id, which
        // assumes no concurrent inserts.
        data.exec(QStringLiteral("INSERT INTO TTextTypen (TXTTypBez, TXTTypAktKZ) VALUES (?, -1)"), {Value(name)});
        const Value id = data.db()->scalar(QStringLiteral("SELECT max(TXTTypId) FROM TTextTypen"));
        for (const auto& [nr, text, aktiv, sprache] : lines)
            data.exec(QStringLiteral("INSERT INTO TText (TXTTyp, TXTSprache, TXTLfdNr, TXTBez, TXTAktKZ) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {id, Value(sprache), Value(nr), Value(text), Value(aktiv)});
        return name;
    }
    int protocolRows()
    {
        return int(*data.db()->scalar(QStringLiteral("SELECT count(*) FROM TProtokollDaten")).toInteger());
    }
    // Shortcut for a Meldung02 request with no timer value and with the sixth argument set to
    // true; only the name, flag, protocol switch, form number and hold switch vary.
    bool request02(const QString& name, const bool* flag = nullptr, bool protokoll = false, int formNr = 0,
                   bool startHM = false)
    {
        return Meldung02(formNr, name, flag, 0, startHM, true, protokoll);
    }

    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
    std::vector<std::shared_ptr<MessageWindow>> windows;
};

TEST_F(MessageTest, TextReaderFallbacks)
{
    const QString known = QStringLiteral("Meldung \"Daten werden zur Zeit geladen\"");
    struct Case {
        QString name;
        int sprache, nr;
        QString result;
    };
    addType(QStringLiteral("Kunde's Hinweis"),
            {{1, QStringLiteral("mit Hochkomma"), -1, 1}, {2, QStringLiteral("inaktiv"), 0, 1}});
    // Names are matched after trimming and regardless of case, and an apostrophe in the name does
    // no harm; an inactive or absent line gives kTextMissing, while a blank name, a language or
    // number of zero or below, or an unknown type gives kTextReadError.
    const Case cases[] = {
        {known, 1, 2, QStringLiteral("Die Daten werden zur Zeit geladen.")},
        {known, 2, 1, QStringLiteral("Please wait")},
        {QStringLiteral("MELDUNG \"daten WERDEN zur zeit geladen\"  "), 1, 1, QStringLiteral("Bitte warten")},
        {QStringLiteral("Kunde's Hinweis"), 1, 1, QStringLiteral("mit Hochkomma")},
        {QStringLiteral("Kunde's Hinweis"), 1, 2, core::kTextMissing}, // inactive line
        {known, 1, 9, core::kTextMissing},
        {known, 3, 1, core::kTextMissing},
        {QStringLiteral("   "), 1, 1, core::kTextReadError},
        {known, 0, 1, core::kTextReadError},
        {known, 1, 0, core::kTextReadError},
        {known, -1, 1, core::kTextReadError},
        {QStringLiteral("gibt es nicht"), 1, 1, core::kTextReadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + std::to_string(c.sprache) + "/" + std::to_string(c.nr));
        EXPECT_EQ(Lese_TextByTypBezStr(c.name, c.sprache, c.nr), c.result);
    }
    // The id lookup answers "-1" as text for an unknown type and ignores trailing spaces on a
    // known one.
    EXPECT_EQ(Lese_TextTypenIDStr(QStringLiteral("gibt es nicht")), QStringLiteral("-1"));
    EXPECT_EQ(Lese_TextTypenIDStr(known + QStringLiteral("  ")), QStringLiteral("1"));
    // None of these fallbacks shows a dialog.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MessageTest, WindowLinesFromTheText)
{
    // Lines 1 to 3: caption and two lines.
    ASSERT_TRUE(request02(QStringLiteral("Meldung \"Daten werden zur Zeit geladen\"  ")));
    ASSERT_EQ(windows.size(), 1u);
    const MessageWindow& w = *windows[0];
    EXPECT_EQ(w.caption(), QStringLiteral("Bitte warten"));
    EXPECT_EQ(w.lineCount(), 2);
    // Two lines give a 90-high panel, matching the first layout case.
    EXPECT_EQ(core::textPanelSize(w.lineCount(), 0).height, 90);
    EXPECT_EQ(w.labels()[0].text, QStringLiteral("Die Daten werden zur Zeit geladen."));
    EXPECT_TRUE(w.labels()[1].shown);
    EXPECT_FALSE(w.labels()[2].shown);
    // The stored request holds the name without its trailing spaces.
    EXPECT_EQ(w.request().meldung, QStringLiteral("Meldung \"Daten werden zur Zeit geladen\""));
}

TEST_F(MessageTest, MarkersParametersAndSequenceNumbers)
{
    // "0,60" becomes %1 of the text's second line, which also carries a blue colour marker.
    setParameters({"0,60"});
    ASSERT_TRUE(request02(QStringLiteral("Meldung \"kleinste maximale Lichtbandlänge\"")));
    ASSERT_EQ(windows.size(), 1u);
    const auto& label = windows[0]->labels()[1];
    EXPECT_EQ(label.text, QStringLiteral("Sie wurde auf 0,60 m gesetzt."));
    EXPECT_EQ(label.colour, QColor(0, 0, 255));
    EXPECT_FALSE(windows[0]->labels()[0].colour.isValid());
    windows[0]->closed();
    // The first label has no marker, so its colour stays invalid and the window-text colour
    // applies.
    EXPECT_EQ(FirstMP, nullptr); // closing deletes the parameters

    // Rows 0 and 11 are not shown, a repeated row 2 overwrites the label and counts again,
    // blank lines and other languages are left out; no caption row: "M.".
    const QString name = addType(QStringLiteral("Test Zeilen"), {{0, QStringLiteral("null"), -1, 1},
                                                                 {2, QStringLiteral("erste"), -1, 1},
                                                                 {2, QStringLiteral("zweite  "), -1, 1},
                                                                 {4, QStringLiteral("   "), -1, 1},
                                                                 {5, QStringLiteral("englisch"), -1, 2},
                                                                 {11, QStringLiteral("elf"), -1, 1}});
    ASSERT_TRUE(request02(name));
    ASSERT_EQ(windows.size(), 2u);
    const MessageWindow& w = *windows[1];
    EXPECT_FALSE(w.hasCaption());
    EXPECT_EQ(w.caption(), QStringLiteral("M."));
    // Only the two row-2 entries count; the label keeps the later "zweite" with its trailing
    // spaces trimmed, while lineTexts keeps both in order.
    EXPECT_EQ(w.lineCount(), 2);
    EXPECT_EQ(w.labels()[0].text, QStringLiteral("zweite"));
    EXPECT_EQ(w.lineTexts(), (std::vector<QString>{QStringLiteral("erste"), QStringLiteral("zweite")}));
    for (int i = 1; i < 9; ++i)
        EXPECT_FALSE(w.labels()[i].shown) << i;

    // No text type at all: an empty window with its caption "M.".
    ASSERT_TRUE(Meldung03(0, QStringLiteral("gibt es nicht"), nullptr, 0, false, true, false));
    EXPECT_EQ(windows.back()->lineCount(), 0);
    EXPECT_EQ(windows.back()->caption(), QStringLiteral("M."));
}

TEST_F(MessageTest, ASecondRequestWhileShown)
{
    // The flag pointer refuses the request when it already points to true: no window is created
    // and the call answers false.
    const QString name = QStringLiteral("Max.52 Einheiten");
    bool set = true;
    EXPECT_FALSE(request02(name, &set));
    EXPECT_TRUE(windows.empty());

    ASSERT_TRUE(request02(name));
    EXPECT_FALSE(WMask081End);
    WMask081End = true;
    // Dropped while the first is shown, yet Yes, and the end flag is cleared again.
    EXPECT_TRUE(request02(QStringLiteral("Meldung \"Blindeinheit PQZR\"")));
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->request().meldung, name);
    EXPECT_FALSE(WMask081End);
    // Leaving and then closing the window is what sets WMask081End again.
    windows[0]->leave();
    windows[0]->closed();
    EXPECT_TRUE(WMask081End);
}

TEST_F(MessageTest, EachWindowKeepsItsOwnState)
{
    ASSERT_TRUE(Meldung03(0, QStringLiteral("Meldung \"keine geänderten Eingabefelder\""), nullptr, 0, false, true, false));
    windows[0]->leave(); // the user clicked elsewhere: a second request opens a second window
    ASSERT_TRUE(Meldung03(0, QStringLiteral("Max.52 Einheiten"), nullptr, 0, false, true, false));
    ASSERT_EQ(windows.size(), 2u);

    // The first window's answer and close do not release the caller of the second.
    windows[0]->setAnswer(true);
    windows[0]->closed();
    EXPECT_FALSE(WMask083End);
    EXPECT_FALSE(VForm083_Weiter);
    windows[1]->setAnswer(false);
    windows[1]->closed();
    EXPECT_TRUE(WMask083End);
    EXPECT_FALSE(VForm083_Weiter);

    // A third window answered Yes sets VForm083_Weiter on close.
    ASSERT_TRUE(Meldung03(0, QStringLiteral("Max.52 Einheiten"), nullptr, 0, false, true, false));
    windows[2]->setAnswer(true);
    windows[2]->closed();
    EXPECT_TRUE(VForm083_Weiter);
    // Closed by its timer, without a button: the answer keeps its last value.
    ASSERT_TRUE(Meldung03(0, QStringLiteral("Max.52 Einheiten"), nullptr, 0, false, true, false));
    windows[3]->closed();
    EXPECT_TRUE(VForm083_Weiter);
    // The two kinds are apart.
    EXPECT_FALSE(WMask081End);
}

TEST_F(MessageTest, TimerFlagAndHeldForms)
{
    // The registered factory counts its calls and resets Modul_End, so the test can see when the
    // held form 4 is created.
    int created = 0;
    core::registerForm(4, [&created] {
        ++created;
        Modul_End = false;
        return core::FormCloser();
    });
    bool loaded = false;
    // Form 4 is held while the window shows, which raises ActHoldNr to 1.
    ASSERT_TRUE(Meldung02(4, QStringLiteral("Max.52 Einheiten"), &loaded, 10, true, false, false));
    EXPECT_EQ(ActHoldNr, 1);
    MessageWindow& w = *windows[0];
    EXPECT_FALSE(w.timerSaysClose());
    loaded = true;
    // The timer check reads the flag through its pointer, so changing the local variable is
    // enough.
    EXPECT_TRUE(w.timerSaysClose());
    w.leave(); // the held form opens when the window is left
    EXPECT_EQ(created, 1);
    EXPECT_EQ(ActHoldNr, 0);

    // No flag: never set; only the end of the program closes it.
    MessageWindow unflagged({MessageKind::Meldung02, QString(), nullptr, 10, true, false, false, {}});
    EXPECT_FALSE(unflagged.timerSaysClose());
    PGM_End = true;
    EXPECT_TRUE(unflagged.timerSaysClose());
}

TEST_F(MessageTest, WaitingForTheWindow)
{
    ASSERT_TRUE(request02(QStringLiteral("Max.52 Einheiten")));
    bool secondWait = true;
    // The single-shot runs inside the outer wait's event loop: the nested wait for the same kind
    // answers false, and closing the window then lets the outer wait return.
    QTimer::singleShot(0, [&] {
        secondWait = core::waitForMessageEnd(MessageKind::Meldung02);
        windows[0]->closed();
    });
    EXPECT_TRUE(core::waitForMessageEnd(MessageKind::Meldung02));
    EXPECT_FALSE(secondWait);
    // After the window has closed, the wait returns true at once.
    EXPECT_TRUE(core::waitForMessageEnd(MessageKind::Meldung02)); // already ended
}

// The PQZR message with its protocol row, for a fixture band and project.
class ProtocolTest : public MessageTest {
protected:
    void SetUp() override
    {
        MessageTest::SetUp();
        // User 1 becomes the row's creating user; the padded project and band fields show which
        // values protocolText trims.
        BenutzerSet.rliBEID = 1;
        VProjekt.VPIDStr = QStringLiteral(" 1 ");
        VProjekt.VPName1 = QStringLiteral("Logistikhalle Nord  ");
        VProjekt.VPOrt = QStringLiteral("Hamburg ");
        ASSERT_TRUE(Crt_PLBItem(true));
        ActPLB->VPLBIDStr = QStringLiteral("17");
        ActPLB->VLBNr = 2;
        ActPLB->VArtNr = QStringLiteral("LB-1 ");
        ActPLB->VMaxLBLaenge = 1234.5;
        ActPLB->VLBLaenge = 12345;
        ActPLB->VMaxLBEinheiten = 8;
    }
    QString pqzr() const { return QStringLiteral("Meldung \"Blindeinheit PQZR\""); }
};

TEST_F(ProtocolTest, TextLayout)
{
    const QDateTime shown(QDate(2024, 6, 3), QTime(14, 5, 9));
    // Trailing and surrounding spaces are trimmed; 1234.5 is written as 1.234,50 and 12345 as
    // 12,35, both with two decimals in the German style.
    EXPECT_EQ(core::protocolText(VProjekt, ActPLB, shown),
              QStringLiteral("PID: 1; PLID: 17; Projekt: Logistikhalle Nord  /  Hamburg; PLBNr: 2; Art.Nr.: LB-1; "
                             "max.Länge: 1.234,50; Länge-Eht.: 12,35; Tragschienen-Eht.: 8;  Die Meldung wurde am "
                             "03.06.2024 um 14:05:09 Uhr angezeigt."));
    // Without a band every band field stays empty, but the separators remain.
    EXPECT_EQ(core::protocolText(VProjekt, nullptr, shown),
              QStringLiteral("PID: 1; PLID: ; Projekt: Logistikhalle Nord  /  Hamburg; PLBNr: ; Art.Nr.: ; "
                             "max.Länge: ; Länge-Eht.: ; Tragschienen-Eht.: ;  Die Meldung wurde am "
                             "03.06.2024 um 14:05:09 Uhr angezeigt."));
}

TEST_F(ProtocolTest, OneRowEachTimeTheWindowIsLeft)
{
    // The third argument switches protocol rows on; the caption and the red first label come from
    // the text.
    ASSERT_TRUE(request02(pqzr(), nullptr, true));
    MessageWindow& w = *windows[0];
    EXPECT_EQ(w.caption(), QStringLiteral("Hinweis"));
    EXPECT_EQ(w.labels()[0].colour, QColor(255, 0, 0));
    EXPECT_EQ(protocolRows(), 0);

    w.leave(); // deactivated
    EXPECT_EQ(protocolRows(), 1);
    // A second leave without an activation in between adds no row; activated re-arms the protocol
    // for the next leave.
    w.leave(); // no second deactivation without an activation
    EXPECT_EQ(protocolRows(), 1);
    w.activated();
    w.leave();
    EXPECT_EQ(protocolRows(), 2);
    // Closing adds no row of its own.
    w.closed();
    EXPECT_EQ(protocolRows(), 2);

    platform::Recordset rs = data.db()->openRecordset(QStringLiteral("SELECT * FROM TProtokollDaten"));
    // The single-row recordset is positioned on the first row written; its type is 1, its sequence
    // number 1 and its user the one set up above.
    EXPECT_EQ(rs.field(QStringLiteral("PTID")).toInteger(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("PDLfdNr")).toInteger(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("PDErfUser")).toInteger(), 1);
    EXPECT_EQ(rs.field(QStringLiteral("PDAktKZ")).toInteger(), -1);
    EXPECT_EQ(rs.field(QStringLiteral("PDErfDatum")).toText(), core::stampNow().date);
    // The time column carries a fixed date part in front of the time.
    EXPECT_TRUE(rs.field(QStringLiteral("PDErfZeit")).toText().startsWith(QStringLiteral("30.12.1899 ")));
    EXPECT_TRUE(rs.field(QStringLiteral("PDBearbDatum")).isNull());
    EXPECT_TRUE(rs.field(QStringLiteral("PDBearbUser")).isNull());
    // The stored text is rebuilt from the time the window recorded as its display time, so the
    // comparison does not depend on the clock.
    EXPECT_EQ(rs.field(QStringLiteral("PDDaten")).toText(), core::protocolText(VProjekt, ActPLB, w.request().shown));
}

TEST_F(ProtocolTest, NoBandNoTypeNoTable)
{
    // The configurator has closed meanwhile, and the type is missing: type 0, empty band fields.
    deleteAllBands();
    data.exec(QStringLiteral("DELETE FROM TProtokollTypen"));
    ASSERT_TRUE(request02(pqzr(), nullptr, true));
    windows[0]->leave();
    ASSERT_EQ(protocolRows(), 1);
    // With no protocol type left, the row falls back to type 0.
    EXPECT_EQ(data.db()->scalar(QStringLiteral("SELECT PTID FROM TProtokollDaten")).toInteger(), 0);
    EXPECT_TRUE(
        data.db()->scalar(QStringLiteral("SELECT PDDaten FROM TProtokollDaten")).toText().contains(QStringLiteral("; PLID: ; ")));
    windows[0]->closed();

    // Without the table the leaving ends silently, and the held form is not opened.
    int created = 0;
    // This factory leaves Modul_End untouched and only counts its calls.
    core::registerForm(4, [&created] {
        ++created;
        return core::FormCloser();
    });
    data.exec(QStringLiteral("DROP TABLE TProtokollDaten"));
    ASSERT_TRUE(Meldung02(4, pqzr(), nullptr, 0, true, true, true));
    windows[1]->leave();
    // The factory is never called, so the failed insert also prevents the held form from being
    // opened.
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
