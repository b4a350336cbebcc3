// A newcomer at the configurator window: example A clicked and typed through the form, saved,
// the window left and opened again on the same band.
#include "optionskette_fixture.h"

#include "configurator/ui/form006.h"
#include "core/navigation.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using testsupport::OptionskettenFixture;

namespace {

class NeuerBenutzer : public OptionskettenFixture {
protected:
    NeuerBenutzer()
    {
        load();
        openProject(3);
        Init_FromMask();
        configurator::ui::installForm006(&main);
    }
    ~NeuerBenutzer() override
    {
        if (auto* f = form())
            f->close();
        core::registerForm(configurator::kFormNr, {});
        Init_FromMask();
    }
    configurator::ui::TForm006* form() const { return main.findChild<configurator::ui::TForm006*>(); }

    // A mouse click on the item shown as `text` in the named list.
    void click(const char* listName, const QString& text)
    {
        auto* list = form()->findChild<QListWidget*>(QString::fromUtf8(listName));
        ASSERT_NE(list, nullptr) << listName;
        ASSERT_TRUE(list->isEnabled()) << listName;
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << listName << " " << text.toStdString();
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    }
    QLineEdit* edit(const char* name) const { return form()->findChild<QLineEdit*>(QString::fromUtf8(name)); }
    QListWidget* list(const char* name) const { return form()->findChild<QListWidget*>(QString::fromUtf8(name)); }

    QWidget main;
};

TEST_F(NeuerBenutzer, ConfiguresExampleASavesLeavesAndComesBack)
{
    ASSERT_TRUE(core::handOver(5, 6));
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentText(), QStringLiteral("VOMAR 1500"));

    click("VerdrahtungListBox", QStringLiteral("5x1,5"));
    click("SchutzartListBox", QStringLiteral("IP20"));
    click("WattageListBox", QStringLiteral("1x58W"));
    click("VorschaltgeraetListBox", QStringLiteral("EVG"));
    click("GeraetetraegerListBox", QStringLiteral("1x58 GT"));
    click("FarbeTragschieneListBox", QStringLiteral("silber"));
    click("AufhaengerListBox", QStringLiteral("Seilpendel 1,5 m"));
    click("EnddeckelFarbListBox", QStringLiteral("silber"));
    click("ReflektorListBox", QStringLiteral("VLR1 SI 1x58"));
    click("IReflektorListbox", QStringLiteral("IR1 SI"));
    click("RasterListBox", QStringLiteral("RA1 WEISS"));
    click("BlindeinheitListBox", QStringLiteral("kein"));
    click("NetzeinspeisteilListBox", QStringLiteral("NE5-M"));
    EXPECT_EQ(edit("Edit3")->text(), QStringLiteral("294,70 €"));

    // Three units typed into the units edit and confirmed with Enter.
    QLineEdit* units = edit("AnzEinheitenEdit");
    ASSERT_TRUE(units->isEnabled());
    QTest::mouseClick(units, Qt::LeftButton);
    units->selectAll();
    QTest::keyClicks(units, QStringLiteral("3"));
    QTest::keyClick(units, Qt::Key_Return);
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
    Del_ProjektLichtband_All();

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
