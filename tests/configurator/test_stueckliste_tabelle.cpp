// Editing the bill-of-materials grid without a window: which cells may be edited, a quantity
// typed with Enter (cut, whole numbers, not below the determined quantity, the special series'
// power feeds), and Escape, another cell or leaving the grid restoring the stored quantity.
#include "stueckliste_fixture.h"

#include "core/base/key_filter.h"
#include "core/grid.h"
#include "platform/locale.h"

using platform::Currency;
using testsupport::StuecklisteFixture;

namespace {

// Drives the bill-of-materials grid of `k` through the same select, key and exit handlers a user
// would trigger, and reads the results back from the grid's cells and the band's lines.
class Tabelle : public StuecklisteFixture {
protected:
    // Walks the grid-content entries of the current band's grid from `first` and returns the one
    // with the given direction and position number, or nullptr. A failed lookup is recorded by
    // EXPECT_TRUE without ending the test. The walk stops at `last` so it keeps to the range the
    // lookup returned, even if the chain goes on past it.
    TGridInhaltSet* entry(const char* direction, int pos)
    {
        TGridSet* gs = nullptr;
        TGridInhaltSet *first = nullptr, *last = nullptr, *fx = nullptr, *lx = nullptr, *fy = nullptr, *ly = nullptr;
        EXPECT_TRUE(Get_GridSetAddrXYByGName(ActMS, ActPLB->VGName, gs, first, last, fx, lx, fy, ly));
        for (auto* g = first; g; g = g->NachGIS) {
            if (g->WRichtung == QString::fromUtf8(direction) && g->WPosNr == pos)
                return g;
            if (g == last)
                break;
        }
        return nullptr;
    }
    QString& cell(int col, int row) { return k->view.grid.cells[{col, row}]; }
    // Types `text` into the quantity cell of the row and presses Enter.
    void enter(int row, const QString& text)
    {
        // The cell must be selectable, or the helper returns at once and nothing is typed; the
        // failure is still recorded for the test.
        ASSERT_TRUE(k->StringGrid1OnSelectCell(3, row));
        cell(3, row) = text;
        // Character 13 is the carriage return that Enter sends. The key is passed by reference
        // because the handler may zero it.
        QChar key(13);
        k->StringGrid1OnKeyPress(key);
    }
    // The text must parse as an amount, because the result is dereferenced unchecked.
    static Currency amount(const char* text) { return *Currency::parse(QString::fromUtf8(text)); }
};

TEST_F(Tabelle, EditableCells)
{
    TProjektLichtbandSet& band = buildA();
    struct Case {
        const char* series;
        const char* column2;
        int col;
        int row;
        bool used;
        bool editable;
    };
    const Case cases[] = {
        {"VOMAR 1500", "AH-SP15", 3, 5, true, true},
        {"VOMAR 1500", "KRM 2600", 3, 5, true, true},
        {"VOMAR 1500", "AH-SP15", 4, 5, true, false}, // column not editable
        {"VOMAR 1500", "TS1500-SI", 3, 2, true, false}, // row not editable
        {"VOMAR 1500", "AH-SP15", 3, 5, false, false}, // line not used
        {"VOMAR T26", "KRM 2600-WS", 3, 5, true, false},
        {"VOMAR T26", "krsm 12", 3, 5, true, false},
        {"VOMAR T26", "PQZR KRM 2618", 3, 5, true, true},
        {"VOMAR T26", "AH-SP15", 3, 5, true, true},
        {"VOMAR T16", "KRM 2600-WS", 3, 5, true, false},
        {"VOMAR T26 ", "KRM 2600-WS", 3, 5, true, true}, // only the exact names
        {"VOMAR 1500", "AH-SP15", 0, 5, true, false},
        {"VOMAR 1500", "AH-SP15", 3, 0, true, false},
    };
    // Nothing is reset between cases, so each case sets all three inputs itself.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + c.column2 + " " + std::to_string(c.col) + "/" + std::to_string(c.row));
        band.VLBSerie = QString::fromUtf8(c.series);
        cell(2, 5) = QString::fromUtf8(c.column2);
        line(5)->VUsed = c.used;
        EXPECT_EQ(k->CanSelectCell(c.col, c.row), c.editable);
        EXPECT_EQ(k->cellMarked(c.col, c.row), c.editable);
    }
    line(5)->VUsed = true;
    band.VLBSerie = QStringLiteral("VOMAR 1500");
    // Besides answering, `Can_Editing` switches the grid to editing and moves the current cell to
    // the first editable one.
    EXPECT_TRUE(k->Can_Editing());
    EXPECT_TRUE(k->view.grid.editing);
    // The first cell to edit: quantity column, the suspension row.
    EXPECT_EQ(k->view.grid.currentCol, 3);
    EXPECT_EQ(k->view.grid.currentRow, 5);
    EXPECT_EQ(k->columnAlignment(3), QStringLiteral("R"));
    EXPECT_EQ(k->columnAlignment(1), QStringLiteral("L"));
    // No editable row left: the grid is not edited.
    line(5)->VUsed = line(7)->VUsed = false;
    EXPECT_FALSE(k->Can_Editing());
    EXPECT_FALSE(k->view.grid.editing);
}

// Worked cases: "2,345" is cut, not rounded, to 2.34, and a dot is taken like a comma. When only
// whole numbers are allowed, "2,5" becomes 2 with a notice. With the not-below rule, an empty
// entry or "2" keeps the 4 and raises a notice, while "x" without that rule gives 0.
TEST_F(Tabelle, EnterTakesTheQuantity)
{
    TProjektLichtbandSet& band = buildA();
    TGridInhaltSet* row5 = entry("Y", 5);
    ASSERT_NE(row5, nullptr);
    struct Case {
        const char* typed;
        bool wholeOnly;
        bool notBelow;
        double taken;
        const char* notice; // empty: none
        const char* raised = ""; // typed first, with Enter
    };
    const Case cases[] = {
        {"2,345", false, false, 2.34, ""},
        {"0,29", false, false, 0.29, ""},
        {"0,57", false, false, 0.57, ""},
        {"1.13", false, false, 1.13, ""},
        {"2,5", true, false, 2, "Meldung \"keine Nachkommawerte erlaubt\""},
        {"3,0000001", true, false, 3, ""},
        {"", true, true, 4, "Meldung \"Eingabewert kleiner als aktueller\""},
        {"2", true, true, 4, "Meldung \"Eingabewert kleiner als aktueller\""},
        {"x", false, false, 0, ""},
        {"6", true, true, 6, ""},
        {"4", true, true, 4, "", "6"}, // raised, then back to exactly the determined quantity
        {"3", true, true, 6, "Meldung \"Eingabewert kleiner als aktueller\"", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.raised) + " " + c.typed);
        // Back to the computed quantity of 4 (determined 4).
        k->Set_PLBSLItem(false, QString(), true, false, false, true);
        // The two flags are set after the reset, so they govern only this case's Enter presses.
        row5->WWert_ohne_Nachkomma = c.wholeOnly;
        row5->WWert_nicht_unterschreiten = c.notBelow;
        // Raising to 6 first makes the current quantity 6 while the determined one stays 4. Typing
        // "3" is then refused and keeps the 6, while typing "4" is taken.
        if (*c.raised)
            enter(5, QString::fromUtf8(c.raised));
        // Notices are cleared after the raise, so only the notice from the Enter under test is
        // compared.
        notices.clear();
        // The values from before the Enter allow the band total to be checked as the old total
        // minus the old line sum plus the new one.
        const Currency before = band.VGesamtSumme;
        const Currency oldLine = line(5)->VSumme;
        const double oldQuantity = line(5)->VMengePosition;
        // With the flag cleared, the check below shows that the band is marked modified only when
        // the quantity actually changed.
        band.VModified = false;
        enter(5, QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(line(5)->VMengePosition, c.taken);
        EXPECT_DOUBLE_EQ(line(5)->VMengejeLichtband, c.taken);
        const Currency total = core::lineTotal(c.taken, amount("14,3"));
        EXPECT_EQ(line(5)->VSumme, total);
        EXPECT_EQ(band.VGesamtSumme, before - oldLine + total) << "changed by the line's difference";
        EXPECT_EQ(cell(3, 5), platform::formatFixed(c.taken, 2));
        EXPECT_EQ(k->view.edit3, band.VGesamtSumme.format(2) + QStringLiteral(" €"));
        EXPECT_FALSE(k->view.grid.editorOn);
        EXPECT_EQ(band.VModified, c.taken != oldQuantity);
        // The line-sum column is compared only in cases that leave the default quantity of 4.
        if (c.taken != 4) {
            EXPECT_EQ(cell(5, 5), total.format(2));
        }
        if (*c.notice) {
            EXPECT_EQ(notices, std::vector<QString>{QString::fromUtf8(c.notice)});
        } else {
            EXPECT_TRUE(notices.empty());
        }
    }
}

// Example "Prux" starts with 2 power feeds and 8 gear trays over two bands of 5 places each, that
// is (5 − 1) × 2. Typing "1" is refused with a notice and the 2 stays. Typing "6" ends at 4 with a
// notice about the band length. Typing "4" is then taken without a notice.
TEST_F(Tabelle, SpecialSeriesPowerFeedRowIsBoundedAndSurvivesTheGearTrayRecompute)
{
    TProjektLichtbandSet& band = buildPrux();
    EXPECT_EQ(line(1)->VArtNr, QStringLiteral("NEPX-SI"));
    EXPECT_DOUBLE_EQ(line(1)->VMengePosition, 2);
    EXPECT_DOUBLE_EQ(line(2)->VMengePosition, 8) << "5 places less 1 power feed, two bands";
    struct Case {
        const char* typed;
        double taken;
        const char* notice;
    };
    for (const Case& c : {Case{"1", 2, "Meldung \"Eingabewert nicht kleiner 1\""},
                          Case{"6", 4, "Meldung \"Eingabewert größer als Lichtbandlänge\""}, Case{"4", 4, ""}}) {
        SCOPED_TRACE(c.typed);
        notices.clear();
        enter(1, QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(line(1)->VMengePosition, c.taken);
        if (*c.notice) {
            EXPECT_EQ(notices, std::vector<QString>{QString::fromUtf8(c.notice)});
        }
    }
    // Two power feeds per band: the gear trays follow (5 - 2 = 3 per band), the feeds stay.
    EXPECT_DOUBLE_EQ(line(1)->VMengejeLichtband, 2);
    EXPECT_DOUBLE_EQ(line(2)->VMengePosition, 6);
    Currency sum;
    // Only used lines count, so the band total must equal the sum of the used lines' sums after
    // the gear trays were recomputed.
    for (auto* l = band.FirstPLBSL; l; l = l->Nach) {
        if (l->VUsed)
            sum += l->VSumme;
    }
    EXPECT_EQ(band.VGesamtSumme, sum);
    EXPECT_EQ(cell(3, 2), QStringLiteral("6,00"));
}

// "17" is only written into the cell, never confirmed with Enter. Escape (27) therefore puts the
// stored 4,00 back and closes the editor.
TEST_F(Tabelle, EscapeAnotherCellAndLeavingRestoreTheStoredQuantity)
{
    buildA();
    ASSERT_TRUE(k->StringGrid1OnSelectCell(3, 5));
    cell(3, 5) = QStringLiteral("17");
    QChar escape(27);
    k->StringGrid1OnKeyPress(escape);
    EXPECT_EQ(cell(3, 5), QStringLiteral("4,00"));
    EXPECT_FALSE(k->view.grid.editorOn);

    cell(3, 5) = QStringLiteral("17");
    // Moving to another cell restores the abandoned row's stored text, and `SaveRow` follows the
    // new row.
    EXPECT_TRUE(k->StringGrid1OnSelectCell(3, 7));
    EXPECT_EQ(cell(3, 5), QStringLiteral("4,00"));
    EXPECT_EQ(k->SaveRow, 7);

    cell(3, 7) = QStringLiteral("9");
    // Leaving the grid restores the current row 7 to its stored 1,00 in the same way.
    k->StringGrid1OnExit();
    EXPECT_EQ(cell(3, 7), QStringLiteral("1,00"));

    // A cell that may not be selected keeps the last one.
    EXPECT_FALSE(k->StringGrid1OnSelectCell(3, 2));
    EXPECT_EQ(k->SaveRow, 7);
    EXPECT_DOUBLE_EQ(line(5)->VMengePosition, 4);
}

TEST_F(Tabelle, KeysOnCellsThatMayNotBeEditedBeep)
{
    buildA();
    int beeps = 0;
    // The hook counts every beep for as long as it lives, so no real sound is made during the
    // test.
    core::ScopedBeepHook hook([&] { ++beeps; });
    // The current cell is placed on the locked column 4 directly, without going through selection.
    // The handler must then zero the key and beep once.
    k->view.grid.currentCol = 4;
    k->view.grid.currentRow = 5;
    QChar key('5');
    k->StringGrid1OnKeyPress(key);
    EXPECT_EQ(key, QChar(0));
    EXPECT_EQ(beeps, 1);
    // In a quantity cell digits and the comma pass, letters do not.
    ASSERT_TRUE(k->StringGrid1OnSelectCell(3, 5));
    for (const QChar typed : {QChar('7'), QChar(',')}) {
        QChar k2 = typed;
        k->StringGrid1OnKeyPress(k2);
        EXPECT_EQ(k2, typed);
    }
    QChar letter('a');
    k->StringGrid1OnKeyPress(letter);
    EXPECT_EQ(letter, QChar(0));
}

} // namespace
