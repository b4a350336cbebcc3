// An administration form while the data file cannot be written: deleting a project from the
// list shows the error with its code and text, the window stays with the project in its list,
// and the file is left as it was. (Held by another program, the project table does not open and
// the click ends without a message, as the list always did.)
#include "admin_forms_fixture.h"

#include "administration/ui/form002.h"
#include "core/navigation.h"
#include "support/form_input.h"
#include "support/held_file.h"

#include <QTableWidget>

using administration::ui::TForm002;
using platform::Value;
using testsupport::HeldFile;
using testsupport::Hold;
using testsupport::shown;

namespace {

using Datenbankfehler = admintest::AdminFormsTest;

TEST_F(Datenbankfehler, DeletingAProjectThatCannotBeWrittenShowsTheErrorAndKeepsTheList)
{
    Activate_Form(2, 1);
    auto* list = shown<TForm002>();
    ASSERT_NE(list, nullptr);
    const int rows = list->StringGrid1->rowCount();
    {
        HeldFile file(*DBK, Hold::ReadOnly);
        dialogs.shown.clear();
        list->StringGrid1->setCurrentCell(1, 1); // Bürogebäude Hafenkante, PID 2
        click(list, "Button03");
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("8")); // SQLITE_READONLY
        EXPECT_FALSE(dialogs.shown[0].text.section(QLatin1Char('\n'), 1).isEmpty()) << "the engine's text";
        EXPECT_EQ(shown<TForm002>(), list);
        EXPECT_EQ(list->StringGrid1->rowCount(), rows);
        EXPECT_EQ(list->StringGrid1->item(1, 1)->text(), QStringLiteral("Bürogebäude Hafenkante"));
        file.release();
        EXPECT_TRUE(file.unchanged());
        EXPECT_EQ(file.integrity(), QStringLiteral("ok"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT PAktKZ FROM TProjekt WHERE PID=2")), Value(-1));
    }
    // The list goes on working: now the project goes.
    click(list, "Button03");
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAktKZ FROM TProjekt WHERE PID=2")), Value(0));
    EXPECT_EQ(list->StringGrid1->rowCount(), rows - 1);
}

} // namespace
