// Every visit of a form leaves nothing behind: a person goes the main road twenty times (main
// menu -> project list -> project -> customer -> configurator and back to the main menu) and
// prints a preview each time; afterwards the program holds the same windows and no more memory
// than after the first trip.
#include "program_fixture.h"

#include "administration/ui/form002.h"
#include "administration/ui/form003.h"
#include "administration/ui/form005.h"
#include "support/sanitizers.h"

#include <QTableWidget>

#include <cstdio>
#include <unistd.h>

using namespace administration::ui;
using configurator::ui::TForm006;
using programtest::shown;

namespace {

#if defined(VANTIKO_ADDRESS_SANITIZER)
// The address sanitizer holds freed memory back for a while: the process's size tells nothing then.
constexpr bool kResidentSizeTells = false;
#else
constexpr bool kResidentSizeTells = true;
#endif

// The process's resident memory in bytes.
long long residentBytes()
{
    long long pages = 0;
    long long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lld %lld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

class FormLifetimeTest : public programtest::ProgramTest {
protected:
    // A click on the row of the list that shows the project's first name line.
    static void clickProject(ProjectListForm* list, const QString& name)
    {
        ASSERT_NE(list, nullptr);
        QTableWidget* grid = list->StringGrid1;
        const QList<QTableWidgetItem*> found = grid->findItems(name, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        grid->scrollToItem(found.front());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(found.front()).center());
        ASSERT_EQ(grid->currentRow(), found.front()->row());
    }

    void mainRoad()
    {
        choose(main->Projekte1, main->Projekte_verwalten1);
        auto* list = shown<TForm002>();
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(main->isVisible());
        clickProject(list, kProject);
        click(list, "Button01");
        auto* project = shown<TForm003>();
        ASSERT_NE(project, nullptr);
        click(project, "Button82");
        auto* customer = shown<TForm005>();
        ASSERT_NE(customer, nullptr);
        click(customer, "Button82");
        auto* configurator = shown<TForm006>();
        ASSERT_NE(configurator, nullptr);
        click(configurator, "Button81"); // back to the customer form
        customer = shown<TForm005>();
        ASSERT_NE(customer, nullptr);
        click(customer, "Button80"); // to the main menu
        ASSERT_TRUE(main->isVisible());
    }

    void preview()
    {
        choose(main->Ausgabe1, main->Projekt_drucken1);
        auto* selection = shown<TForm007>();
        ASSERT_NE(selection, nullptr);
        clickProject(selection, kProject);
        click(selection, "Button01");
        auto* printout = shown<TForm008>();
        ASSERT_NE(printout, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([printout] { return printout->canvas().pageCount() > 0; }));
        click(printout, "Button80"); // to the main menu
        ASSERT_TRUE(main->isVisible());
    }

    void trip()
    {
        mainRoad();
        if (HasFatalFailure())
            return;
        preview();
    }

    struct Census {
        qsizetype widgets = 0;
        qsizetype windows = 0;
        long long resident = 0;
    };
    static Census census()
    {
        return {QApplication::allWidgets().size(), QApplication::topLevelWidgets().size(), residentBytes()};
    }

    inline static const QString kProject = QStringLiteral("Logistikhalle Nord");
};

TEST_F(FormLifetimeTest, TwentyTripsCostNoMoreThanOne)
{
    trip();
    ASSERT_FALSE(HasFatalFailure());
    const Census first = census();
    for (int i = 2; i <= 20; ++i) {
        trip();
        ASSERT_FALSE(HasFatalFailure()) << "trip " << i;
    }
    const Census last = census();
    std::printf("RSS after the first trip %.1f MB, after twenty %.1f MB; %lld widgets in %lld windows\n",
                first.resident / 1048576.0, last.resident / 1048576.0, static_cast<long long>(last.widgets),
                static_cast<long long>(last.windows));
    EXPECT_EQ(last.windows, first.windows);
    EXPECT_EQ(last.widgets, first.widgets);
    if (kResidentSizeTells) {
        EXPECT_LT(last.resident - first.resident, 5LL * 1024 * 1024);
    }
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
}

} // namespace
