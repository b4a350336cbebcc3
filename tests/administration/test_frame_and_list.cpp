// The administration frame (button row, grid columns, change question) and the project list
// and print selection without widgets: filling, incremental search, delete, print reading.
#include "admin_fixture.h"

#include "administration/frame.h"
#include "administration/projekt_liste.h"

#include <QStandardItemModel>

using namespace administration;
using platform::Value;

namespace {

// Fixture helpers that change the mask tables and read back where the button row of a form ends
// up.
class FrameTest : public admintest::AdminTest {
protected:
    // Removes the content of a field of a mask in every language, then reloads the masks.
    void dropField(const QString& mask, const QString& field)
    {
        // Deletes the text rows of every field with that name in the named mask, in all languages,
        // by joining the fields to their mask by name.
        data.exec(QStringLiteral("DELETE FROM TMaskenFeldInhalt WHERE MFID IN (SELECT f.MFID FROM TMaskenFelder f "
                                 "JOIN TMasken m ON m.MaskID = f.MaskID WHERE m.MaskBez = ? AND f.MFBez = ?)"),
                  {Value(mask), Value(field)});
        // The masks and grid layouts are read into memory, so the cache is cleared and reloaded;
        // without this the button layout would still see the deleted texts.
        testsupport::clearMasks();
        Read_Masken(false);
        Read_Grid();
    }
    // Returns each button's Left, negated when the button found no mask-field content and kept its
    // design place, so one vector shows both the position and where it came from.
    std::vector<int> lefts(int formNr)
    {
        const FormFrame& f = frameOf(formNr);
        Get_MaskSetByBez(f.maskName);
        std::vector<int> out;
        // ActMS is passed only when it is this frame's mask, so a mask left active by an earlier
        // lookup is never used for another form.
        for (const ButtonPlace& p : layoutButtons(f, ActMS && ActMS->WMaskBez == f.maskName ? ActMS : nullptr))
            out.push_back(p.content ? p.left : -p.left);
        return out;
    }
};

// Worked row for the list form: 20, then 20+115+20 = 155, 155+135 = 290 and 290+135 = 425. The
// project form: 20, 20+150+20 = 190, 190+170 = 360, then steps of 95+20 = 115.
TEST_F(FrameTest, ButtonRowFromTheMaskFields)
{
    // Found fields: Left 20, then Left + width + 20 (the list's buttons are 115 wide).
    EXPECT_EQ(lefts(2), (std::vector<int>{20, 155, 290, 425}));
    // The project form: widths 150, 150, 95, 95, 95, 95.
    EXPECT_EQ(lefts(3), (std::vector<int>{20, 190, 360, 475, 590, 705}));

    // A missing field keeps its design place (negative here) and the next one moves on by 95.
    dropField(QStringLiteral("Projekte verwalten"), QStringLiteral("Button01"));
    // Button01 keeps its Left of 20, and the next button starts at 20+95 = 115. After that the
    // found buttons step by 135 again: 250, 385.
    EXPECT_EQ(lefts(2), (std::vector<int>{-20, 115, 250, 385}));

    // Forms without a mask in the demo: every button keeps its design; 155 on the settings form.
    FormFrame settings = frameOf(9);
    std::vector<int> out;
    for (const ButtonPlace& p : layoutButtons(settings, nullptr))
        out.push_back(p.left);
    EXPECT_EQ(out, (std::vector<int>{20, 175}));
    // One-button forms stand at their fixed Left.
    EXPECT_EQ(layoutButtons(frameOf(11), nullptr).front().left, 208);
    EXPECT_EQ(layoutButtons(frameOf(12), nullptr).front().left, 325);
}

TEST_F(FrameTest, LanguageWithoutTextsKeepsEveryDesignCaption)
{
    // Language 0 is set before the lookup, so the mask set is read with no texts for any field.
    liLanguageID = 0;
    ASSERT_TRUE(Get_MaskSetByBez(QStringLiteral("Projekte verwalten")));
    // Every button must come back without content, so each one keeps its design caption.
    for (const ButtonPlace& p : layoutButtons(frameOf(2), ActMS))
        EXPECT_EQ(p.content, nullptr) << p.name.toStdString();
    // The grid layout is still found, but with no columns it contributes nothing in this language.
    const GridSetup grid = gridSetup(ActMS);
    EXPECT_TRUE(grid.found);
    EXPECT_TRUE(grid.columns.empty());
}

TEST_F(FrameTest, MissingMaskIsReportedOnceWithTheFormsOwnWording)
{
    // Setting MaskAktKZ to 0 turns the mask off, and the reload drops it from the cache.
    data.exec(QStringLiteral("UPDATE TMasken SET MaskAktKZ = 0 WHERE MaskBez = 'Projekt bearbeiten'"));
    testsupport::clearMasks();
    Read_Masken(false);
    EXPECT_FALSE(Set_Hauptmaske(frameOf(3)));
    // Exactly one dialog: the failure is reported once, not once per field or button.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" Fehlermeldung "));
    // The message names the form's own wording "Projekte bearbeiten", which differs from the mask
    // name "Projekt bearbeiten" used in the UPDATE.
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Die Maske \"Projekte bearbeiten\" konnte nicht gefunden werden!  "
                                                    "Bitte setzen Sie sich mit Halvex in Verbindung!"));
    // Form 5 still finds its mask, so the failure affects only the frame whose mask is off.
    EXPECT_TRUE(Set_Hauptmaske(frameOf(5)));
}

TEST_F(FrameTest, ChangeQuestionTable)
{
    // One row per combination: whether there are edits, the scripted answer, what the save
    // callback returns, and the expected leave, asked and saved results.
    struct Case {
        bool changed;
        bool answerYes;
        bool saveResult;
        bool mayLeave;
        bool asked;
        bool saved;
    };
    const Case cases[] = {
        {false, true, true, true, false, false}, // unchanged: leaves without a question
        {true, false, true, true, true, false}, // No: leaves, edits dropped
        {true, true, true, true, true, true}, // Yes and the save succeeds
        {true, true, false, false, true, true}, // Yes and the save is refused: stays
    };
    for (const Case& c : cases) {
        // The dialog log is reset for each case, because "asked" is read from whether any dialog
        // was shown.
        dialogs.shown.clear();
        dialogs.answers = {c.answerYes};
        bool saved = false;
        // The callback records that it was called, so the table can tell a No answer (no save)
        // from a refused save (save called, leave false).
        const bool leave = askToSave(c.changed, kProjectQuestion, [&] {
            saved = true;
            return c.saveResult;
        });
        EXPECT_EQ(leave, c.mayLeave);
        EXPECT_EQ(saved, c.saved);
        EXPECT_EQ(!dialogs.shown.empty(), c.asked);
    }
}

TEST_F(FrameTest, MemoLineEnds)
{
    // \n, \r\n and \r each become \r\n; an existing \r\n is not doubled.
    EXPECT_EQ(toStoredLineEnds(QStringLiteral("a\nb\r\nc\rd")), QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(toStoredLineEnds(QStringLiteral("a\r\nb")), QStringLiteral("a\r\nb"));
    EXPECT_EQ(toEditorLineEnds(QStringLiteral("a\r\nb")), QStringLiteral("a\nb"));
}

// ---------------------------------------------------------------------------------------------

class ListTest : public admintest::AdminTest {
protected:
    // The EXPECT records a lookup failure but does not stop the test, so ActMS is returned either
    // way.
    TMaskSet* mask()
    {
        EXPECT_TRUE(Get_MaskSetByBez(QStringLiteral("Projekte verwalten")));
        return ActMS;
    }
    // The grid model a list form fills: heading row 0, column 0 hidden.
    void fill(QStandardItemModel& model, const ProjectListRows& rows)
    {
        // One extra row, because data starts at row 1 under the heading.
        model.setRowCount(int(rows.rows.size()) + 1);
        model.setColumnCount(rows.colCount);
        for (std::size_t r = 0; r < rows.rows.size(); ++r)
            for (std::size_t c = 0; c < rows.rows[r].size(); ++c)
                model.setItem(int(r) + 1, int(c), new QStandardItem(rows.rows[r][c]));
    }
};

TEST_F(ListTest, FillsTheLayoutsColumnsInCharacterCodeOrder)
{
    // PAktKZ -1 makes the new project active. Its lowercase name sorts after every capitalised
    // name.
    data.exec(
        QStringLiteral("INSERT INTO TProjekt (PID, PName1, PName2, PDatum, PAktKZ) VALUES (10, 'bistro', NULL, NULL, -1)"));
    const ProjectListRows rows = Lese_TProjekt(db(), mask());
    ASSERT_TRUE(rows.filled);
    EXPECT_EQ(rows.colCount, 10);
    ASSERT_EQ(rows.rows.size(), 5u); // the inactive project is not listed
    const int key = projectKeyColumn(mask());
    // Column 9 holds the project key, so the keys read 2, 1, 3, 5, 10 in name order.
    EXPECT_EQ(key, 9);
    // Character codes: capitals before small letters.
    QStringList names, keys;
    for (const auto& r : rows.rows) {
        names << r[1];
        keys << r[std::size_t(key)];
    }
    EXPECT_EQ(names,
              (QStringList{"Bürogebäude Hafenkante", "Logistikhalle Nord", "Musterhalle", "Turnhalle Lindenweg", "bistro"}));
    EXPECT_EQ(keys, (QStringList{"2", "1", "3", "5", "10"}));
    const auto& logistik = rows.rows[1];
    EXPECT_EQ(logistik[5], QStringLiteral("01.06.2024")); // D: the local date
    EXPECT_EQ(logistik[7], QStringLiteral("Elektro Müller & Söhne KG"));
    EXPECT_EQ(logistik[8], QStringLiteral("aktiv")); // B
    // Row 4 is the inserted project, whose PName2 and PDatum are NULL.
    EXPECT_EQ(rows.rows[4][2], QString()); // Null cell stays empty
    EXPECT_EQ(rows.rows[4][5], QString());
}

TEST_F(ListTest, ActiveFlagWithoutItsFieldsAndAMissingLayout)
{
    // With the Aktiv and Inaktiv texts gone, the flag column has no text to show.
    data.exec(QStringLiteral("DELETE FROM TMaskenFeldInhalt WHERE MFID IN (SELECT MFID FROM TMaskenFelder WHERE MFBez "
                             "IN ('Aktiv', 'Inaktiv'))"));
    // The view is rebuilt with KDName1 as NULL and binary ordering, so the list still has one
    // column per layout entry.
    data.exec(QStringLiteral("DROP VIEW ATProjekt"));
    data.exec(QStringLiteral("CREATE VIEW ATProjekt AS SELECT PID, PName1, PNr, POrt, PDatum, PBearbeiter, PName2, "
                             "NULL AS KDName1, PAktKZ FROM TProjekt ORDER BY PName1 COLLATE BINARY"));
    testsupport::clearMasks();
    Read_Masken(false);
    Read_Grid();
    const ProjectListRows rows = Lese_TProjekt(db(), mask());
    ASSERT_EQ(rows.rows.size(), 5u);
    // The flag cell falls back to "? ? ? ? ?".
    EXPECT_EQ(rows.rows[0][8], QStringLiteral("? ? ? ? ?")); // "Altes Lager West", inactive
    EXPECT_EQ(rows.rows[0][1], QStringLiteral("Altes Lager West"));

    // Deleting every grid layout row leaves the list with nothing to fill: filled is false and the
    // user is told.
    data.exec(QStringLiteral("DELETE FROM TGridInhalt"));
    testsupport::clearMasks();
    Read_Masken(false);
    Read_Grid();
    const ProjectListRows none = Lese_TProjekt(db(), mask());
    EXPECT_FALSE(none.filled);
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(shownTexts().last(), kMissingGridMessage);
}

TEST_F(ListTest, IncrementalSearchTable)
{
    QStandardItemModel model;
    // Names sit in column 1 of rows 1 to 7, sorted as the list would show them.
    const QStringList names = {"Alpha", "Beta", "Betonwerk", "Delta", "Gamma", "Omega", "Zeta"};
    model.setRowCount(names.size() + 1);
    model.setColumnCount(10);
    for (int i = 0; i < names.size(); ++i)
        model.setItem(i + 1, 1, new QStandardItem(names[i]));
    struct Case {
        const char* search;
        int row;
    };
    // Where a name stands, or would stand; the neighbour's prefix decides between two rows.
    const Case cases[] = {{"A", 1}, {"B", 2}, {"Bet", 2}, {"Beto", 3}, {"C", 3}, {"D", 4}, {"Om", 6}, {"Z", 7}, {"zz", 7}};
    for (const Case& c : cases) {
        int row = -1;
        Suche_Eintrag(model, QStringLiteral("Projekte verwalten"), QStringLiteral("Projektname 1"),
                      QString::fromUtf8(c.search), row);
        EXPECT_EQ(row, c.row) << c.search;
    }
    // A model with only the heading row: the search fails and row is set to 0.
    QStandardItemModel empty(1, 10);
    int row = -1;
    EXPECT_FALSE(Suche_Eintrag(empty, QStringLiteral("Projekte verwalten"), QStringLiteral("Projektname 1"),
                               QStringLiteral("A"), row));
    EXPECT_EQ(row, 0);
}

TEST_F(ListTest, DeleteMarksTheProjectOnlyForAWholeNumberKey)
{
    // The key is trimmed, so " 1 " is accepted. The project is only flagged inactive and stamped
    // with the change date and user 1, not deleted.
    EXPECT_TRUE(deactivateProject(db(), QStringLiteral(" 1 ")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAktKZ FROM TProjekt WHERE PID=1")), Value(0));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT PAendDatum FROM TProjekt WHERE PID=1")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAendUser FROM TProjekt WHERE PID=1")), Value(1));
    // The customer is left alone here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDAktKZ FROM TKunden WHERE KDID=3")), Value(-1));
    // Empty, unknown, non-numeric and compound keys all return false.
    for (const char* key : {"", "99", "1 or 1=1", "2; DELETE FROM TProjekt", "abc"})
        EXPECT_FALSE(deactivateProject(db(), QString::fromUtf8(key))) << key;
    // Three projects are still active, so none of the rejected keys changed a row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt WHERE PAktKZ=-1")), Value(3));
}

TEST_F(ListTest, PrintSelectionReadsTheActiveProjectOnly)
{
    data.exec(QStringLiteral("UPDATE TProjekt SET KomID = 0, FID = NULL WHERE PID = 2"));
    TProjektSet p;
    // Preset with a stale value, to show that a successful read overwrites the record.
    p.VPName1 = QStringLiteral("stale");
    ASSERT_TRUE(readProjectForPrint(db(), QStringLiteral("2"), p));
    EXPECT_EQ(p.VPID, 2);
    EXPECT_EQ(p.VPName1, QStringLiteral("Bürogebäude Hafenkante"));
    EXPECT_EQ(p.VPName2, QString());
    EXPECT_EQ(p.VKomIDStr, QString()); // 0
    EXPECT_EQ(p.VFIDStr, QString()); // Null
    EXPECT_EQ(p.VKDIDStr, QStringLiteral("2"));
    // The date string is empty while the days value is still filled in.
    EXPECT_EQ(p.VPDatumStr, QString());
    EXPECT_EQ(p.VPDatum.days, 45537.0);

    // An inactive project, no key or a key that is no number: the record is cleared.
    for (const char* key : {"4", "", "x"}) {
        p.VPName1 = QStringLiteral("stale");
        EXPECT_FALSE(readProjectForPrint(db(), QString::fromUtf8(key), p)) << key;
        EXPECT_EQ(p.VPName1, QString());
        EXPECT_EQ(p.VPIDStr, QString());
    }
}

} // namespace
