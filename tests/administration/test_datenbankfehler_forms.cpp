// An administration form while the data file cannot be read or written: deleting a project
// from the list shows the error with its code and text, the window stays with the project in its
// list (and active in the file), and the file is left as it was. The print selection tells the
// error alone.
#include "admin_forms_fixture.h"

#include "administration/projekt_liste.h"
#include "administration/ui/form002.h"
#include "core/navigation.h"
#include "support/form_input.h"
#include "support/held_file.h"

#include <QTableWidget>

using administration::ui::TForm002;
using administration::ui::TForm007;
using platform::Value;
using testsupport::HeldFile;
using testsupport::Hold;
using testsupport::shown;

namespace {

using Datenbankfehler = admintest::AdminFormsTest;

TEST_F(Datenbankfehler, DeletingAProjectTheFileWillNotLetGoShowsTheErrorAndKeepsTheRow)
{
    struct Case {
        Hold how;
        const char* code;
    };
    const Case cases[] = {{Hold::Locked, "5"} /* SQLITE_BUSY */, {Hold::ReadOnly, "8"} /* SQLITE_READONLY */};
    Activate_Form(2, 1);
    auto* list = shown<TForm002>();
    ASSERT_NE(list, nullptr);
    const int rows = list->StringGrid1->rowCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::holdName(c.how));
        HeldFile file(*DBK, c.how);
        dialogs.shown.clear();
        list->StringGrid1->setCurrentCell(1, 1); // Bürogebäude Hafenkante, PID 2
        click(list, "Button03");
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text.section(QLatin1Char('\n'), 0, 0), QLatin1String(c.code));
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
    dialogs.shown.clear();
    click(list, "Button03");
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAktKZ FROM TProjekt WHERE PID=2")), Value(0));
    EXPECT_EQ(list->StringGrid1->rowCount(), rows - 1);
}

TEST_F(Datenbankfehler, ThePrintSelectionOnALockedFileTellsTheErrorAlone)
{
    Activate_Form(7, 1);
    auto* print = shown<TForm007>();
    ASSERT_NE(print, nullptr);
    {
        HeldFile file(*DBK, Hold::Locked);
        dialogs.shown.clear();
        print->StringGrid1->setCurrentCell(1, 1);
        click(print, "Button01");
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("5")); // SQLITE_BUSY, as the readers show it
        EXPECT_EQ(shown<TForm007>(), print);
        EXPECT_EQ(VProjekt.VPName1, QString());
    }
    dialogs.shown.clear();
    click(print, "Button01"); // the printout is not there yet: the project is read, the list stays
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(VProjekt.VPName1, QStringLiteral("Bürogebäude Hafenkante"));
}

} // namespace
