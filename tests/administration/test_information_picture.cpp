// The information box when the maker's picture file is missing: the picture area stays empty,
// the user is told which file it is, and the box shows its entries all the same.
#include "admin_forms_fixture.h"

#include "administration/ui/information_form.h"
#include "core/bild.h"

#include <QFile>
#include <QLabel>

using namespace administration::ui;

namespace {

using admintest::shown;

using InformationPicture = admintest::AdminFormsTest;

TEST_F(InformationPicture, AMakersPictureThatDoesNotLoadLeavesTheAreaEmptyAndIsTold)
{
    const QString file =
        core::pictureFile(scalar(QStringLiteral("SELECT BildName FROM TBilder WHERE BildBez='Halvex Orlanfeld'")).toText());
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(QFile::remove(file));

    Activate_Form(11, 1);
    auto* box = shown<TForm011>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Image1->pixmap().isNull());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.toStdString(),
              QStringLiteral("Die Bilddatei \"%1\" konnte nicht geladen werden: sie fehlt.").arg(file).toStdString());
    EXPECT_EQ(box->Label53->text(), QStringLiteral("www.halvex-didirezu.example"));
    click(box, "Button80");
    EXPECT_TRUE(main->isVisible());
}

} // namespace
