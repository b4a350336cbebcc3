// A newcomer at the configurator window: example A clicked and typed through the form, saved,
// the window left and opened again on the same band.
#include "form006_fixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabBar>

namespace {

using NeuerBenutzer = testsupport::Form006Fixture;

TEST_F(NeuerBenutzer, ConfiguresExampleASavesLeavesAndComesBack)
{
    ASSERT_TRUE(core::handOver(5, 6));
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("VOMAR 1500"));

    clickExampleA();
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("294,70 €"));

    // Three units typed into the units edit and confirmed with Enter.
    QLineEdit* units = edit("AnzEinheitenEdit");
    ASSERT_TRUE(units->isEnabled());
    type(units, QStringLiteral("3"));
    EXPECT_EQ(edit("LaengeEinheitenEdit")->text(), QStringLiteral("4,50"));
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("788,38 €"));

    // "Speichern" writes the band and leaves the window.
    QTest::mouseClick(form()->button(QStringLiteral("Button01")), Qt::LeftButton);
    EXPECT_TRUE(Modul_End);
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT COUNT(*) FROM TProjektLichtband WHERE PID=3")).toInteger(), 1);
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT ArtNr FROM TProjektLichtband WHERE PID=3")).toText(),
              QStringLiteral("1500-158-GT-RIR"));
    if (auto* f = form())
        f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    deleteAllBands();

    // Back again: the same band with its choices, units and total.
    ASSERT_TRUE(core::handOver(5, 6));
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->tabs()->count(), 1);
    EXPECT_EQ(list("VerdrahtungListBox")->currentItem()->text(), QStringLiteral("5x1,5"));
    EXPECT_EQ(list("ReflektorListBox")->currentItem()->text(), QStringLiteral("VLR1 SI 1x58"));
    EXPECT_EQ(list("NetzeinspeisteilListBox")->currentItem()->text(), QStringLiteral("NE5-M"));
    EXPECT_EQ(edit("AnzEinheitenEdit")->text(), QStringLiteral("3"));
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("788,38 €"));
}

} // namespace
