// The configurator window worked as a person works it: numbers typed into the band's edits
// and confirmed with Enter or by leaving them, the arrows of their up-downs clicked after
// typing, and the option pictures shown beside the reflector lists.
#include "form006_fixture.h"

#include <QLabel>
#include <QPushButton>

using testsupport::Form006Fixture;

namespace {

class Eingaben : public Form006Fixture {
protected:
    QString total() const { return edit("Edit3")->text(); }
};

// One edit, one text: what was typed and taken stays in the edit, is what leaving the edit
// hands on, and is where the arrows step from.
TEST_F(Eingaben, TheNumberOfBandsStaysAsTypedAndItsArrowsStepFromIt)
{
    ASSERT_NE(open(), nullptr);
    clickExampleA();
    ASSERT_EQ(total(), QStringLiteral("294,70 €"));
    QLineEdit* bands = edit("AnzLBEdit");
    ASSERT_TRUE(bands->isEnabled());

    type(bands, QStringLiteral("2"));
    EXPECT_EQ(bands->text(), QStringLiteral("2"));
    EXPECT_EQ(total(), QStringLiteral("589,37 €"));
    // Leaving the edit keeps the two bands.
    QTest::keyClick(bands, Qt::Key_Tab);
    EXPECT_FALSE(bands->hasFocus());
    EXPECT_EQ(bands->text(), QStringLiteral("2"));
    EXPECT_EQ(total(), QStringLiteral("589,37 €"));

    clickArrow("UpDown1", true);
    EXPECT_EQ(bands->text(), QStringLiteral("3"));
    EXPECT_EQ(total(), QStringLiteral("884,04 €"));
    clickArrow("UpDown1", false);
    EXPECT_EQ(bands->text(), QStringLiteral("2"));
    EXPECT_EQ(total(), QStringLiteral("589,37 €"));

    // The save stores the two bands.
    QTest::mouseClick(form()->button(QStringLiteral("Button01")), Qt::LeftButton);
    EXPECT_EQ(DBK->scalar(QStringLiteral("SELECT PLBAnzLB FROM TProjektLichtband WHERE PID=3")).toInteger(), 2);
}

TEST_F(Eingaben, TheUnitsArrowsStepFromTheTypedNumber)
{
    ASSERT_NE(open(), nullptr);
    clickExampleA();
    QLineEdit* units = edit("AnzEinheitenEdit");
    ASSERT_TRUE(widget<QWidget>("EinheitenC")->isEnabled());

    type(units, QStringLiteral("3"));
    EXPECT_EQ(total(), QStringLiteral("788,38 €"));
    clickArrow("EinheitenC", true);
    EXPECT_EQ(units->text(), QStringLiteral("4"));
    EXPECT_EQ(edit("LaengeEinheitenEdit")->text(), QStringLiteral("6,00"));
    clickArrow("EinheitenC", true);
    EXPECT_EQ(units->text(), QStringLiteral("5"));
    EXPECT_EQ(edit("LaengeEinheitenEdit")->text(), QStringLiteral("7,50"));

    // Typed and left without Enter: the arrow still steps from the typed number.
    QTest::mouseClick(units, Qt::LeftButton);
    units->selectAll();
    QTest::keyClicks(units, QStringLiteral("2"));
    clickArrow("EinheitenC", false);
    EXPECT_EQ(units->text(), QStringLiteral("1"));
    EXPECT_EQ(edit("LaengeEinheitenEdit")->text(), QStringLiteral("1,50"));
    EXPECT_EQ(total(), QStringLiteral("294,70 €"));
}

TEST_F(Eingaben, ThePercentKeepsItsDecimalsAndItsArrowsStepFromIt)
{
    // A percent with decimals comes from the settings; the edit takes digits only.
    setSetting(QStringLiteral("Rabatt"), platform::Value(QStringLiteral("12,5")));
    ASSERT_NE(open(), nullptr);
    clickExampleA();
    // The percent is offered at the purchase level.
    QTest::mouseClick(widget<QLabel>("LABEL_EK"), Qt::LeftButton);
    QLineEdit* percent = edit("Edit2");
    ASSERT_TRUE(percent->isVisible());
    EXPECT_EQ(percent->text(), QStringLiteral("12,5"));
    const QString atTwelveAndAHalf = total();
    // Passing through the edit changes nothing.
    QTest::mouseClick(percent, Qt::LeftButton);
    QTest::keyClick(percent, Qt::Key_Tab);
    EXPECT_EQ(percent->text(), QStringLiteral("12,5"));
    EXPECT_EQ(total(), atTwelveAndAHalf);

    // From a fraction the arrows go to the next whole percent in their direction.
    clickArrow("UpDown2", true);
    EXPECT_EQ(percent->text(), QStringLiteral("13"));
    clickArrow("UpDown2", false);
    EXPECT_EQ(percent->text(), QStringLiteral("12"));
    // From a typed percent.
    type(percent, QStringLiteral("5"));
    clickArrow("UpDown2", true);
    EXPECT_EQ(percent->text(), QStringLiteral("6"));
}

// The pictures of the chosen reflector, inner reflector and louvre, and the none picture
// where nothing is chosen.
TEST_F(Eingaben, OptionPicturesShowTheChosenParts)
{
    ASSERT_NE(open(), nullptr);
    const auto grab = [this](int i) {
        auto* box = widget<QLabel>(("Image" + std::to_string(i)).c_str());
        return box ? box->grab().toImage() : QImage();
    };
    const auto blank = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    };

    clickExampleA(0, 8); // up to the end cap: no reflector chosen yet
    const QImage none = grab(1);
    EXPECT_FALSE(blank(none));
    clickExampleA(8, 9); // the reflector
    const QImage reflector = grab(1);
    EXPECT_FALSE(blank(reflector));
    EXPECT_NE(reflector, none);
    EXPECT_EQ(grab(2), none);
    EXPECT_EQ(grab(3), none);

    clickExampleA(9, 11); // inner reflector and louvre
    const QImage inner = grab(2);
    const QImage louvre = grab(3);
    for (const QImage& shown : {inner, louvre}) {
        EXPECT_FALSE(blank(shown));
        EXPECT_NE(shown, none);
        EXPECT_NE(shown, reflector);
    }
    EXPECT_NE(inner, louvre);
    EXPECT_EQ(grab(1), reflector);

    // The band started again: the none picture in all three.
    QTest::mouseClick(form()->button(QStringLiteral("Button04")), Qt::LeftButton);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(grab(i), none) << i;
}

} // namespace
