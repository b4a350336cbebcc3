// The pictures of the reflector lists in the window when a picture file does not load: the
// picture stays empty, the user is told once which file it is, and the choice goes on.
#include "form006_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

using Bilder = testsupport::Form006Fixture;

TEST_F(Bilder, AReflectorPictureThatDoesNotLoadIsToldOnceAndTheChoiceGoesOn)
{
    // The reflector's picture file holds no JPEG.
    const QString file = QDir(data.path()).filePath(QStringLiteral("BMP/vomar1500_vlr1.jpg"));
    {
        QFile broken(file);
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("kein Bild");
    }
    ASSERT_NE(open(), nullptr);
    auto* image1 = widget<QLabel>("Image1");
    auto* image2 = widget<QLabel>("Image2");
    ASSERT_TRUE(image1 && image2);

    clickExampleAUpTo("EnddeckelFarbListBox");
    ASSERT_FALSE(HasFatalFailure());
    // "kein" is chosen: its picture, the placeholder, is shown.
    EXPECT_FALSE(image1->pixmap().isNull());
    EXPECT_TRUE(dialogs.shown.empty());

    click("ReflektorListBox", QStringLiteral("VLR1 SI 1x58"));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs.shown[0].text.toStdString(),
              QStringLiteral("Die Bilddatei \"%1\" konnte nicht geladen werden: sie ist kein gültiges JPEG-Bild.")
                  .arg(file)
                  .toStdString());
    // Not the placeholder in its place: the picture stays empty.
    EXPECT_TRUE(image1->pixmap().isNull());
    EXPECT_EQ(list("ReflektorListBox")->currentItem()->text(), QStringLiteral("VLR1 SI 1x58"));
    EXPECT_EQ(ActPLB->VRefStr, QStringLiteral("VLR1 SI 1x58"));

    // The chain went on to the lists after it; choosing on shows the picture again, unasked.
    QListWidget* inner = list("IReflektorListbox");
    ASSERT_EQ(inner->count(), 2);
    EXPECT_EQ(inner->item(1)->text(), QStringLiteral("IR1 SI"));
    EXPECT_FALSE(image2->pixmap().isNull());
    clickExampleA(9); // from the inner reflector to the power feed
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(image1->pixmap().isNull());
    EXPECT_EQ(ActPLB->VArtNr, QStringLiteral("1500-158-GT-RIR"));
    EXPECT_EQ(ActPLB->VWndPos, 16);
}

} // namespace
