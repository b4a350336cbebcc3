/*
 * Drives core::EditKeyFilter through a real QLineEdit: install attaches a filter chosen by a
 * key-type name and returns it, and the filter then sees each key press and each input-method
 * commit before the edit does. Refused characters are swallowed and reported through the beep
 * hook, which the fixture counts, while changed characters are inserted at the cursor in their
 * changed form, replacing any selection. Editing, navigation and shortcut keys pass untouched, a
 * read-only edit keeps its text, and setKeyType switches the rule for both typed input and
 * filtered().
 */
#include "core/base/key_filter.h"
#include "core/base/strings.h"
#include "core/ui/edit_key_filter.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types each character as a key press with its text (also for letters beyond ASCII).
void typeText(QWidget* widget, const QString& text)
{
    // For a letter, Qt's key code equals its upper-case code, so the upper-cased character gives
    // the key and the character itself gives the text.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

struct EditKeyFilterTest : ::testing::Test {
    int beeps = 0;
    // Counts every beep while the fixture lives; it is declared before edit, so it is built first
    // and destroyed last.
    core::ScopedBeepHook hook{[this] { ++beeps; }};
    QLineEdit edit;

    core::EditKeyFilter* filter(const QString& type) { return core::EditKeyFilter::install(&edit, type); }

    void commit(const QString& text)
    {
        QInputMethodEvent ev;
        ev.setCommitString(text);
        QCoreApplication::sendEvent(&edit, &ev);
    }
};

TEST_F(EditKeyFilterTest, RefusedKeysAreSwallowedWithABeep)
{
    filter(QStringLiteral("Zahlen"));
    typeText(&edit, QStringLiteral("1a2-3"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    // "a" and "-" are refused, one beep each.
    EXPECT_EQ(beeps, 2);
}

TEST_F(EditKeyFilterTest, ChangedKeysAreInsertedInTheirChangedForm)
{
    filter(QStringLiteral("Zeit"));
    typeText(&edit, QStringLiteral("12.30"));
    EXPECT_EQ(edit.text(), QStringLiteral("12:30"));

    QLineEdit upper;
    core::EditKeyFilter::install(&upper, QStringLiteral("Grossbuchstaben"));
    typeText(&upper, QStringLiteral("Straße äb"));
    // Lower-case letters, ä included, come out upper-case; ß stays ß and the blank passes.
    EXPECT_EQ(upper.text(), QStringLiteral("STRAßE ÄB"));
    EXPECT_EQ(beeps, 0);
}

TEST_F(EditKeyFilterTest, ReplacementGoesWhereTheCursorIsAndReplacesTheSelection)
{
    filter(QStringLiteral("Grossbuchstaben"));
    edit.setText(QStringLiteral("ABCD"));
    // setSelection(1, 2) selects "BC".
    edit.setSelection(1, 2); // "BC"
    QTest::keyClick(&edit, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("AXD"));
    // The cursor stands right after the inserted X.
    EXPECT_EQ(edit.cursorPosition(), 2);
}

TEST_F(EditKeyFilterTest, EditingAndNavigationKeysPass)
{
    filter(QStringLiteral("Zahlen"));
    typeText(&edit, QStringLiteral("123"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    // Backspace drops the 3, then Home followed by Delete drops the 1, leaving "2".
    EXPECT_EQ(edit.text(), QStringLiteral("2"));
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier); // select all: a shortcut
    QTest::keyClick(&edit, Qt::Key_9);
    QTest::keyClick(&edit, Qt::Key_Return); // the form's business, not a refused key
    QTest::keyClick(&edit, Qt::Key_Escape);
    // Ctrl+A selected "2" and the 9 replaced it; Return and Escape neither beep nor change the
    // text.
    EXPECT_EQ(edit.text(), QStringLiteral("9"));
    EXPECT_EQ(beeps, 0);
}

TEST_F(EditKeyFilterTest, ReadOnlyEditIsLeftAlone)
{
    filter(QStringLiteral("Grossbuchstaben"));
    edit.setText(QStringLiteral("abc"));
    edit.setReadOnly(true);
    typeText(&edit, QStringLiteral("x"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc"));
}

TEST_F(EditKeyFilterTest, InputMethodCommitsAreFiltered)
{
    filter(QStringLiteral("Gleitkomma, positiv"));
    // A commit string is filtered character by character: under a positive floating-point type "a"
    // and "-" are refused.
    commit(QStringLiteral("1a2,5-"));
    EXPECT_EQ(edit.text(), QStringLiteral("12,5"));
    EXPECT_EQ(beeps, 2);

    QLineEdit time;
    core::EditKeyFilter::install(&time, QStringLiteral("Zeit"));
    QInputMethodEvent ev;
    ev.setCommitString(QStringLiteral("8.15"));
    QCoreApplication::sendEvent(&time, &ev);
    // Commits are changed like typed keys: the dot becomes a colon.
    EXPECT_EQ(time.text(), QStringLiteral("8:15"));
}

TEST_F(EditKeyFilterTest, KeyTypeCanBeChanged)
{
    core::EditKeyFilter* f = filter(QStringLiteral("Zahlen"));
    // The new type applies at once to typed keys and to filtered(); digits still pass under
    // Kleinbuchstaben.
    f->setKeyType(QStringLiteral("Kleinbuchstaben"));
    typeText(&edit, QStringLiteral("AbC1"));
    EXPECT_EQ(edit.text(), QStringLiteral("abc1"));
    EXPECT_EQ(f->filtered(QStringLiteral("XY")), QStringLiteral("xy"));
}

} // namespace
