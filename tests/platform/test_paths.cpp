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

// Names from the command line come back byte for byte, valid UTF-8 or not; valid UTF-8 reads as
// the characters it encodes.
TEST(Paths, NativeFileNamesRoundTripEveryByte)
{
    struct Case {
        QByteArray bytes;
        bool utf8;
    };
    const Case cases[] = {
        {"/daten/Didirezu.MDB", true},
        {"/daten/Ziel\xc3\xa4.MDB", true}, // "ä" in UTF-8
        {"/daten/\xf0\x9f\x92\xa1.MDB", true}, // beyond 16 bits: a surrogate pair
        {"/daten/Ziel\xe4.MDB", false}, // "ä" in Latin-1
        {"/daten/\xc3", false}, // a cut sequence at the end
        {"/daten/\xc0\xaf", false}, // an overlong "/"
        {"/daten/\xed\xb3\xa4", false}, // a surrogate written as UTF-8
        {"\xff\xfe\x80", false},
    };
    for (const Case& c : cases) {
        const QString name = fileNameFromNative(c.bytes);
        EXPECT_EQ(nativeFileName(name), c.bytes) << c.bytes.toHex().toStdString();
        if (c.utf8)
            EXPECT_EQ(name, QString::fromUtf8(c.bytes));
        else
            EXPECT_NE(name, QString::fromUtf8(c.bytes)) << c.bytes.toHex().toStdString();
    }
}
