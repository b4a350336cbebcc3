// The printout window while the data file is held by another program or cannot be written: the
// project is composed with the errors shown, the window stays and prints, and the file is left
// as it was.
#include "printout/ui/form008.h"
#include "printout_fixture.h"

#include "support/held_file.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

class Form008Datenbankfehler : public PrintoutTest { };

TEST_F(Form008Datenbankfehler, ComposesShowsTheErrorsAndPrints)
{
    const int b = addBand(1, QStringLiteral("1500-158-GT-RIR"));
    addLine(b, 1, QStringLiteral("Einheit"), 3, 3, 198.415);
    for (const Hold how : {Hold::Locked, Hold::ReadOnly}) {
        SCOPED_TRACE(holdName(how));
        HeldFile file(*DBK, how);
        dialogs.shown.clear();
        auto* form = new TForm008;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        QTRY_COMPARE(form->compositions(), 1);
        if (how == Hold::Locked) {
            // Each read that failed is shown by its code.
            ASSERT_FALSE(dialogs.shown.empty());
            EXPECT_EQ(dialogs.shown.front().text.section(QLatin1Char('\n'), 0, 0), QStringLiteral("5"));
        }
        EXPECT_TRUE(form->isVisible());
        EXPECT_GE(form->canvas().pageCount(), 1);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("aus.pdf"));
        dialogs.files.push_back(pdf);
        QComboBox* printers = form->printers();
        printers->setCurrentIndex(printers->count() - 1);
        QTest::mouseClick(form->button(QStringLiteral("Button02")), Qt::LeftButton);
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(form->isVisible());

        file.release();
        EXPECT_TRUE(file.unchanged());
        EXPECT_EQ(file.integrity(), QStringLiteral("ok"));
        form->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
