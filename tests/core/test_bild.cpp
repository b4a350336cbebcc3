// The picture reader: lookup names, paths, the kind choosing the loader, the placeholder, and
// the files that do not load.
#include "catalogue_fixture.h"
#include "core/bild.h"
#include "platform/jpeg.h"
#include "platform/language.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using platform::Value;

namespace {

// Pictures told apart by their width: the placeholder is 2 pixels wide.
class BildTest : public testsupport::CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("BMP/Serie")));
        bitmap(QStringLiteral("BMP/kein.bmp"), 2);
        bitmap(QStringLiteral("BMP/Serie/Reflektor.bmp"), 5);
        exec("DELETE FROM TBilder");
        exec("DELETE FROM TBildart");
        exec("INSERT INTO TBildart (BAID, BABez, BAFileExt) VALUES (1, 'Bitmap', 'bmp')");
        exec("INSERT INTO TBildart (BAID, BABez, BAFileExt) VALUES (2, 'JPEG', 'jpg')");
        exec("INSERT INTO TBildart (BAID, BABez, BAFileExt) VALUES (3, 'Icon', 'ico')");
        exec("INSERT INTO TBilder (BildBez, BildName, BAID) VALUES ('KEIN', '..\\BMP\\kein.bmp', 1)");
        // the start picture the data tool draws is a JPEG; stored under a mixed-case name
        exec("INSERT INTO TBilder (BildBez, BildName, BAID) VALUES ('Halvex Orlanfeld', '..\\bmp\\VANTIKO.JPG', 2)");
        exec("INSERT INTO TBilder (BildBez, BildName, BAID) VALUES ('REFLEKTOR', '..\\BMP\\Serie\\Reflektor.bmp   ', 1)");
        exec("INSERT INTO TBilder (BildBez, BildName, BAID) VALUES ('ABSOLUT', ?, 1)",
             {Value(QDir(data.path()).filePath(QStringLiteral("BMP/Serie/Reflektor.bmp")))});
        exec("INSERT INTO TBilder (BildBez, BildName, BAID) VALUES ('FALSCHE ART', '..\\BMP\\Vantiko.jpg', 1)");
        exec("INSERT INTO TBilder (BildBez, BildName, BAID) VALUES ('ICON', '..\\BMP\\kein.bmp', 3)");
        exec("INSERT INTO TBilder (BildBez, BildName, BAID) VALUES ('FEHLT', '..\\BMP\\fehlt.bmp', 1)");
        exec("INSERT INTO TBilder (BildBez, BildName, BAID) VALUES ('LAUFWERK', 'C:\\Bilder\\x.bmp', 1)");
        exec("INSERT INTO TBilder (BildBez, BildName, BAID, BildAktKZ) VALUES ('ALT', '..\\BMP\\Serie\\Reflektor.bmp', 1, 0)");
        exec("INSERT INTO TBilder (BildBez, BildName, BAID) VALUES ('VOMAR 1500 NSI', '..\\BMP\\Serie\\Reflektor.bmp', 1)");
        exec("INSERT INTO TLeuchtenserie (LSID, LSBez, LSKurzBez) VALUES (3, 'VOMAR 1500  ', 'VOM')");
        exec("INSERT INTO TArtikel (ArtID, ArtNr, ArtName1, LSID) VALUES (1, 'A1', 'Vomar Artikel', 3)");
    }
    void bitmap(const QString& relative, int width)
    {
        QImage image(width, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QDir(data.path()).filePath(relative), "BMP"));
    }
    int widthFor(const QString& name, const QString& article = QString())
    {
        QImage image(7, 7, QImage::Format_RGB32); // something shown before
        Lese_Bild_DAO(name, article, image);
        return image.isNull() ? 0 : image.width();
    }
};

TEST_F(BildTest, LookupNamesAndPaths)
{
    const int startWidth = platform::loadJpeg(QDir(data.path()).filePath(QStringLiteral("BMP/Vantiko.jpg"))).width();
    struct Case {
        const char* name;
        int width;
    };
    const Case cases[] = {
        {"", 2}, // no name: the placeholder at once
        {"   ", 2},
        {"reflektor   ", 5}, // trimmed and upper-cased; the stored path has trailing blanks
        {"halvex orlanfeld", -1}, // mixed-case row; JPEG found in a folder of other letter case
        {"absolut", 5}, // an absolute path is used as it stands
        {"alt", 2}, // inactive row
        {"gibt es nicht", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(widthFor(QString::fromUtf8(c.name)), c.width < 0 ? startWidth : c.width) << c.name;
    EXPECT_GT(startWidth, 2);
    EXPECT_TRUE(dialogs.shown.empty());
}

// A picture row whose file is missing or does not load as its kind leaves the image empty (the
// placeholder is not tried) and tells which file it is; a row of a kind that loads nothing counts
// as no picture: the placeholder, and nothing told. The caller always goes on.
TEST_F(BildTest, AFileThatDoesNotLoadLeavesTheImageEmptyAndIsTold)
{
    const QDir folder(data.path());
    const QString unreadable =
        QStringLiteral("Die Bilddatei \"%1\" konnte nicht geladen werden: sie ist kein gültiges %2-Bild.");
    const QString missing = QStringLiteral("Die Bilddatei \"%1\" konnte nicht geladen werden: sie fehlt.");
    struct Case {
        const char* name;
        int width;
        QString told; // empty: nothing told
        const char* why;
    };
    const Case cases[] = {
        {"FALSCHE ART", 0, unreadable.arg(folder.filePath(QStringLiteral("BMP/Vantiko.jpg")), QStringLiteral("Bitmap")),
         "a Bitmap row whose file holds a JPEG: the kind chooses the loader"},
        {"FEHLT", 0, missing.arg(folder.filePath(QStringLiteral("BMP/fehlt.bmp"))), "the file is missing"},
        {"LAUFWERK", 0, missing.arg(QStringLiteral("C:/Bilder/x.bmp")), "a Windows drive path"},
        {"ICON", 2, QString(), "a kind other than Bitmap and JPEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.shown.clear();
        EXPECT_EQ(widthFor(QString::fromLatin1(c.name)), c.width);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(dialogs.shown.empty());
        } else {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("message"));
            EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Vantiko"));
            EXPECT_EQ(dialogs.shown[0].text.toStdString(), c.told.toStdString());
        }
    }

    // Told in the program's language.
    platform::setProgramLanguage(QLocale::English);
    dialogs.shown.clear();
    EXPECT_EQ(widthFor(QStringLiteral("FALSCHE ART")), 0);
    platform::setProgramLanguage(QLocale::German);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.toStdString(),
              QStringLiteral("The picture file \"%1\" could not be loaded: it is not a valid Bitmap picture.")
                  .arg(folder.filePath(QStringLiteral("BMP/Vantiko.jpg")))
                  .toStdString());

    // A placeholder whose file is missing is told too; without a placeholder row the image stays
    // empty and nothing is told.
    exec("UPDATE TBilder SET BildName = '..\\BMP\\fehlt.bmp' WHERE BildBez = 'KEIN'");
    dialogs.shown.clear();
    EXPECT_EQ(widthFor(QStringLiteral("gibt es nicht")), 0);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, missing.arg(folder.filePath(QStringLiteral("BMP/fehlt.bmp"))));
    exec("DELETE FROM TBilder WHERE BildBez = 'KEIN'");
    dialogs.shown.clear();
    EXPECT_EQ(widthFor(QStringLiteral("gibt es nicht")), 0);
    EXPECT_EQ(widthFor(QStringLiteral("REFLEKTOR")), 5);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST(DemoPictures, TheInformationBoxShowsTheMakersPicture)
{
    testsupport::TempDataFolder data;
    DBK = data.db();
    DatenPfad = data.path();
    QImage image;
    Lese_Bild_DAO(QStringLiteral("Halvex Orlanfeld"), QString(), image);
    EXPECT_FALSE(image.isNull());
    DBK.reset();
    DatenPfad.clear();
}

TEST_F(BildTest, AnArticleNamePrefixesItsSeries)
{
    EXPECT_EQ(widthFor(QStringLiteral("nsi"), QStringLiteral("Vomar Artikel")), 5);
    // an unknown article leaves the name as it is
    EXPECT_EQ(widthFor(QStringLiteral("reflektor"), QStringLiteral("kein Artikel")), 5);
}

} // namespace
