// Pasting into an edit with a length limit, as a person does with Ctrl+V: what is pasted is cut
// to the room the limit leaves, the cut text is what a save stores, and a shown text longer than
// the limit still takes nothing.
#include "admin_forms_fixture.h"

#include "administration/ui/form003.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using namespace administration::ui;
using platform::Value;

namespace {

using admintest::shown;

class PasteLimit : public admintest::AdminFormsTest {
protected:
    TForm003* openProjectForm()
    {
        openProject(QStringLiteral("1"));
        return shown<TForm003>();
    }
    // `text` put on the clipboard and pasted at the edit's cursor with Ctrl+V.
    static void paste(QLineEdit* edit, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(PasteLimit, APasteIsCutToTheRoomLeft)
{
    auto* form = openProjectForm();
    ASSERT_NE(form, nullptr);
    const QString digits = QStringLiteral("1234567890123456789012345");

    // Into the empty postcode edit (20 characters): the first 20 pasted.
    QTest::mouseClick(form->Edit7, Qt::LeftButton);
    form->Edit7->selectAll();
    QTest::keyClick(form->Edit7, Qt::Key_Delete);
    paste(form->Edit7, digits);
    EXPECT_EQ(form->Edit7->text().toStdString(), digits.left(20).toStdString());

    // In place of a selection in the middle: as much as fits between the kept ends.
    form->Edit7->setSelection(2, 2);
    paste(form->Edit7, QStringLiteral("00000"));
    EXPECT_EQ(form->Edit7->text(), digits.left(2) + QStringLiteral("00") + digits.mid(4, 16));
    EXPECT_EQ(form->Edit7->cursorPosition(), 4);
    // A full edit takes nothing more.
    const QString full = form->Edit7->text();
    QTest::keyClick(form->Edit7, Qt::Key_End);
    paste(form->Edit7, QStringLiteral("9"));
    EXPECT_EQ(form->Edit7->text(), full);

    // After typed text in a 60-character edit; the cut text is what the save stores.
    QTest::mouseClick(form->Edit4, Qt::LeftButton);
    form->Edit4->selectAll();
    QTest::keyClick(form->Edit4, Qt::Key_Delete);
    QTest::keyClicks(form->Edit4, QStringLiteral("Halle "));
    const QString longName = QString(70, QLatin1Char('w'));
    paste(form->Edit4, longName);
    EXPECT_EQ(form->Edit4->text(), QStringLiteral("Halle ") + longName.left(54));
    dialogs.answers = {true};
    click(form, "Button80");
    EXPECT_EQ(scalar(QStringLiteral("SELECT PName3 FROM TProjekt WHERE PID=1")),
              Value(QStringLiteral("Halle ") + longName.left(54)));
}

TEST_F(PasteLimit, AShownTextLongerThanTheLimitTakesNoPaste)
{
    const QString name = QString(73, QLatin1Char('n'));
    data.exec(QStringLiteral("UPDATE TProjekt SET PName1=? WHERE PID=1"), {Value(name)});
    auto* form = openProjectForm();
    ASSERT_NE(form, nullptr);
    QTest::mouseClick(form->Edit2, Qt::LeftButton);
    QTest::keyClick(form->Edit2, Qt::Key_End);
    paste(form->Edit2, QStringLiteral("xyz"));
    EXPECT_EQ(form->Edit2->text(), name);
    form->Edit2->setSelection(0, 5);
    paste(form->Edit2, QStringLiteral("ab"));
    EXPECT_EQ(form->Edit2->text(), name);
}

} // namespace
