// Paths as the data spell them (Windows separators, any letter case) found on this file system.
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(Paths, BackslashesBecomeSlashes)
{
    EXPECT_EQ(normaliseSeparators(QStringLiteral("..\\BMP\\x.jpg")), QStringLiteral("../BMP/x.jpg"));
    EXPECT_EQ(normaliseSeparators(QStringLiteral("/a/b c")), QStringLiteral("/a/b c"));
}

TEST(Paths, JoinsWithExactlyOneSeparator)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "Tarifex.Exe", "/data/Tarifex.Exe"},
        {"/data/", "Tarifex.Exe", "/data/Tarifex.Exe"},
        {"/data//", "/x", "/data/x"},
        {"C:\\Daten\\", "x", "C:\\Daten/x"},
        {"/", "x", "/x"},
        {"", "x", "x"},
        {"data", "../BMP/x.jpg", "data/../BMP/x.jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinPath(QString::fromUtf8(c.folder), QString::fromUtf8(c.name)), QString::fromUtf8(c.expected))
            << c.folder << " + " << c.name;
}

TEST(Paths, FindsAFileWhoseNameDiffersOnlyInLetterCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    touch(root + QStringLiteral("/BMP/Bild Ä.JPG"));
    touch(root + QStringLiteral("/bmp/other.jpg"));
    touch(root + QStringLiteral("/Daten/a.txt"));
    touch(root + QStringLiteral("/Daten/A.txt"));

    EXPECT_EQ(findFile(root + QStringLiteral("/BMP/Bild Ä.JPG")), root + QStringLiteral("/BMP/Bild Ä.JPG"));
    EXPECT_EQ(findFile(root + QStringLiteral("/bmp/bild ä.jpg")), root + QStringLiteral("/BMP/Bild Ä.JPG"));
    // Two folders match "Bmp"; the one that holds the file is found.
    EXPECT_EQ(findFile(root + QStringLiteral("/Bmp/OTHER.JPG")), root + QStringLiteral("/bmp/other.jpg"));
    EXPECT_EQ(findFile(normaliseSeparators(root + QStringLiteral("\\daten\\..\\BMP\\bild ä.jpg"))),
              root + QStringLiteral("/Daten/../BMP/Bild Ä.JPG"));
    // The exact spelling wins over another case.
    EXPECT_EQ(findFile(root + QStringLiteral("/Daten/A.txt")), root + QStringLiteral("/Daten/A.txt"));
    EXPECT_EQ(findFile(root + QStringLiteral("/BMP/missing.jpg")), QString());
    EXPECT_EQ(findFile(root + QStringLiteral("/BMP")), QString()); // a folder is not a file
    EXPECT_EQ(findFile(QString()), QString());
}

TEST(Paths, RelativePathsStayRelative)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    touch(dir.path() + QStringLiteral("/Sub/File.txt"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_EQ(findFile(QStringLiteral("sub/file.TXT")), QStringLiteral("Sub/File.txt"));
    EXPECT_EQ(findFile(QStringLiteral("./sub/file.TXT")), QStringLiteral("./Sub/File.txt"));
    QDir::setCurrent(previous);
}

} // namespace
