// The configurator window while the data file is held by another program or cannot be written:
// a choice, a changed unit count and a save each end in the message the program shows for the
// error, the window stays and goes on working, and the file is left as it was.
#include "form006_fixture.h"

#include "support/held_file.h"

#include <QPushButton>

using testsupport::Form006Fixture;
using testsupport::HeldFile;
using testsupport::Hold;

namespace {

class Datenbankfehler : public Form006Fixture {
protected:
    // A message naming a database error: the code, alone or before the engine's text.
    bool errorShown(const std::vector<int>& codes)
    {
        for (const auto& s : dialogs.shown)
            for (int code : codes)
                if (s.kind == QStringLiteral("message") && s.text.section(QLatin1Char('\n'), 0, 0) == QString::number(code))
                    return true;
        return false;
    }
};

TEST_F(Datenbankfehler, EachStepShowsTheErrorAndTheWindowGoesOn)
{
    for (const Hold how : {Hold::Locked, Hold::ReadOnly}) {
        SCOPED_TRACE(testsupport::holdName(how));
        ASSERT_NE(open(), nullptr);
        clickExampleA();
        const QString total = edit("Edit3")->text();
        ASSERT_NE(total, QStringLiteral("0,00 €"));
        {
            HeldFile file(*DBK, how);
            dialogs.shown.clear();
            const std::vector<int> busy{5, 8}; // SQLITE_BUSY, SQLITE_READONLY (primary codes)

            // A choice reads the catalogue: with the file locked each failed read is shown.
            click("WattageListBox", QStringLiteral("1x58W"));
            if (how == Hold::Locked) {
                EXPECT_TRUE(errorShown(busy));
            }
            EXPECT_TRUE(form()->isVisible());

            type(edit("AnzEinheitenEdit"), QStringLiteral("3"));
            EXPECT_TRUE(form()->isVisible());

            // The save cannot write: it says so, and the window stays with the band.
            dialogs.shown.clear();
            QTest::mouseClick(form()->button(QStringLiteral("Button01")), Qt::LeftButton);
            EXPECT_TRUE(errorShown(busy));
            ASSERT_NE(form(), nullptr);
            EXPECT_TRUE(form()->isVisible());

            file.release();
            EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband WHERE PID=3")).toInteger(), 0);
            EXPECT_TRUE(file.unchanged());
            EXPECT_EQ(file.integrity(), QStringLiteral("ok"));
        }
        // The window goes on: the choices are made again and the save lands.
        clickExampleA();
        type(edit("AnzEinheitenEdit"), QStringLiteral("3"));
        EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("788,38 €"));
        QTest::mouseClick(form()->button(QStringLiteral("Button01")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form(), nullptr);
        EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband WHERE PID=3")).toInteger(), 1);
        DBK->execute(QStringLiteral("DELETE FROM TProjektLichtband WHERE PID=3"));
        deleteAllBands();
    }
}

} // namespace
