// The settings file in place of the registry key.
#include "platform/settings_file.h"
#include "support/kept_variable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace platform;

namespace {

// Points VANTIKO_CONFIG at a file in a fresh folder for one test, and XDG_CONFIG_DIRS at a
// folder of its own for the machine's file.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A QTemporaryDir that could not be made ends the test here, before any path is built from
        // it.
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.path() + QStringLiteral("/vantiko.ini");
        // Each test starts with the variable naming a file that does not exist yet, so tests that
        // need content call writeFile first.
        config_.emplace("VANTIKO_CONFIG", path_.toLocal8Bit());
        // The "machine" folder is never created, so no machine file answers unless a test sets
        // XDG_CONFIG_DIRS to folders it fills itself.
        machineFolders_.emplace("XDG_CONFIG_DIRS", dir_.filePath(QStringLiteral("machine")).toLocal8Bit());
    }
    // Writes the bytes exactly as given and truncates any earlier content, so a test controls
    // blanks, quotes and line endings such as \r\n.
    void writeFile(const QByteArray& text)
    {
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one
    // compare the same.
    QByteArray fileText()
    {
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Members are destroyed in reverse order, so both kept variables go before this folder is
    // removed.
    QTemporaryDir dir_;
    QString path_;
    // Held in optionals so that SetUp can emplace them once path_ is known.
    std::optional<testsupport::KeptVariable> config_;
    std::optional<testsupport::KeptVariable> machineFolders_;
};

TEST_F(SettingsFileTest, LocationComesFromTheEnvironmentElseTheXdgConfigFolder)
{
    // The fixture's VANTIKO_CONFIG decides the path.
    EXPECT_EQ(settingsFilePath(), path_);
    qunsetenv("VANTIKO_CONFIG");
    const QByteArray previousXdg = qgetenv("XDG_CONFIG_HOME");
    // With VANTIKO_CONFIG unset, the path is expected to be XDG_CONFIG_HOME plus "/vantiko.ini";
    // pointing that variable at the temporary folder makes the result predictable.
    qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit());
    EXPECT_EQ(settingsFilePath(), dir_.path() + QStringLiteral("/vantiko.ini"));
    // qgetenv gives an empty array both when the variable was unset and when it was empty, and
    // both cases are restored by unsetting it.
    if (previousXdg.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", previousXdg);
}

TEST_F(SettingsFileTest, MissingFileOrValueReadsAsTheFallback)
{
    EXPECT_EQ(readSetting(QStringLiteral("DataPath"), QStringLiteral("none")), QStringLiteral("none"));
    // Reading with no file present must not create one.
    EXPECT_FALSE(QFile::exists(path_));
    // The file exists but lacks DataPath, which still yields the fallback.
    writeFile("[General]\nLanguage=1\n");
    EXPECT_EQ(readSetting(QStringLiteral("DataPath"), QStringLiteral("none")), QStringLiteral("none"));
    // Without a fallback argument, a missing value reads as an empty QString.
    EXPECT_EQ(readSetting(QStringLiteral("DataPath")), QString());
}

TEST_F(SettingsFileTest, ReadsAHandWrittenFileIgnoringTheLetterCaseOfNames)
{
    // The name is written as "language" but is read as "Language", and the value with a comma
    // comes back as a single string.
    writeFile("[General]\nDataPath=/srv/daten\nlanguage=Deutsch\nPrintLogoPath=/srv/logo, neu.jpg\n");
    EXPECT_EQ(readSetting(QStringLiteral("DataPath")), QStringLiteral("/srv/daten"));
    EXPECT_EQ(readSetting(QStringLiteral("Language")), QStringLiteral("Deutsch"));
    EXPECT_EQ(readSetting(QStringLiteral("PrintLogoPath")), QStringLiteral("/srv/logo, neu.jpg"));
}

TEST_F(SettingsFileTest, AValueIsTheTextAsWritten)
{
    writeFile("; a comment line\n"
              "[General]\n"
              "DataPath=/srv/a;b\n"
              "PrintLogoPath = /srv/logo,neu.jpg\r\n"
              "Language=Deutsch   \n"
              "Locale=\"  de_DE \"\n"
              "Quoted=\"a \"b\" c\"\n"
              "Backslash=C:\\Daten\\Didirezu\n"
              "Equals=a=b\n"
              "Empty=\n"
              "Inner=say \"hi\"\n"
              "[Other]\n"
              "Hidden=x\n");
    struct Case {
        const char* name;
        const char* value;
    };
    // Quotes around a value are dropped and keep its blanks, as with Locale. Quotes inside it
    // stay: "a "b" c" reads as a "b" c. Blanks around '=' and the \r of a \r\n ending are dropped,
    // as with PrintLogoPath.
    const Case cases[] = {
        {"DataPath", "/srv/a;b"}, // a semicolon is no comment inside a value
        {"PrintLogoPath", "/srv/logo,neu.jpg"}, // a comma stays a comma
        {"Language", "Deutsch"}, // trailing blanks go
        {"Locale", "  de_DE "}, // inside quotes everything stays
        {"Quoted", "a \"b\" c"},
        {"Backslash", "C:\\Daten\\Didirezu"},
        {"Equals", "a=b"},
        {"Empty", ""},
        {"Inner", "say \"hi\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readSetting(QString::fromUtf8(c.name), QStringLiteral("none")), QString::fromUtf8(c.value)) << c.name;
    // Hidden is set only under [Other], so only [General] is searched.
    EXPECT_EQ(readSetting(QStringLiteral("Hidden"), QStringLiteral("none")), QStringLiteral("none"));
}

TEST_F(SettingsFileTest, WritingKeepsTheRestOfTheFileAndValuesReadBackUnchanged)
{
    writeFile("; set up by the installation\n[General]\nDataPath=/srv/a;b\nLanguage=Deutsch\n");
    // Each value must read back unchanged: a non-ASCII letter, leading and trailing blanks,
    // surrounding quotes, a trailing backslash and the empty string.
    const QString values[] = {QStringLiteral("/data, with comma;semicolon/ä"), QStringLiteral(" blanks "),
                              QStringLiteral("\"quoted\""), QStringLiteral("C:\\Logos\\"), QString()};
    for (const QString& value : values) {
        ASSERT_TRUE(writeSetting(QStringLiteral("PrintLogoPath"), value));
        EXPECT_EQ(readSetting(QStringLiteral("PrintLogoPath"), QStringLiteral("none")), value);
    }
    // A name in another letter case replaces the existing DataPath line instead of adding a second
    // one.
    ASSERT_TRUE(writeSetting(QStringLiteral("datapath"), QStringLiteral("/neu")));
    EXPECT_EQ(readSetting(QStringLiteral("DataPath")), QStringLiteral("/neu"));
    // The comment line and the order of lines are kept. startsWith is used because the
    // PrintLogoPath line written above may follow.
    EXPECT_TRUE(fileText().startsWith("; set up by the installation\n[General]\nDataPath=/neu\nLanguage=Deutsch\n"))
        << fileText().constData();
    // A value containing a line break is refused, and the earlier value stays.
    EXPECT_FALSE(writeSetting(QStringLiteral("Language"), QStringLiteral("two\nlines")));
    EXPECT_EQ(readSetting(QStringLiteral("Language")), QStringLiteral("Deutsch"));
}

TEST_F(SettingsFileTest, WrittenValuesReadBackAtTopLevel)
{
    ASSERT_TRUE(writeSetting(QStringLiteral("DataPath"), QStringLiteral("/data, with comma/ä")));
    ASSERT_TRUE(writeSetting(QStringLiteral("Language"), QStringLiteral("Deutsch")));
    EXPECT_EQ(readSetting(QStringLiteral("DataPath")), QStringLiteral("/data, with comma/ä"));
    // With no file present, writing creates one that begins with the [General] section.
    EXPECT_TRUE(fileText().startsWith("[General]")) << fileText().constData();
}

TEST_F(SettingsFileTest, WritingCreatesTheFolder)
{
    const QString nested = dir_.path() + QStringLiteral("/a/b/vantiko.ini");
    // This overrides the fixture's path with one whose folders a/b do not exist yet.
    qputenv("VANTIKO_CONFIG", nested.toLocal8Bit());
    EXPECT_TRUE(writeSetting(QStringLiteral("Locale"), QStringLiteral("de_DE")));
    EXPECT_TRUE(QFile::exists(nested));
}

TEST_F(SettingsFileTest, RemovingAnswersWhetherAValueWentAway)
{
    EXPECT_FALSE(removeSetting(QStringLiteral("Language"))); // no file
    writeFile("[General]\nLanguage=Deutsch\nDataPath=/d\n");
    EXPECT_FALSE(removeSetting(QStringLiteral("PrintLogoPath"))); // no value
    // The lower-case name removes "Language", and the answer is true only because a value went
    // away.
    EXPECT_TRUE(removeSetting(QStringLiteral("language")));
    EXPECT_EQ(readSetting(QStringLiteral("Language"), QStringLiteral("gone")), QStringLiteral("gone"));
    EXPECT_FALSE(removeSetting(QStringLiteral("Language")));
    EXPECT_EQ(readSetting(QStringLiteral("DataPath")), QStringLiteral("/d"));
    // The line is taken out of the file, not merely emptied.
    EXPECT_FALSE(fileText().contains("Language"));
}

TEST_F(SettingsFileTest, RemovingFromAFileThatCannotBeWrittenAnswersNoAndKeepsTheValue)
{
    // File and folder read-only; an administrator writes anyway, so the test is skipped there.
    writeFile("[General]\nLanguage=Deutsch\n");
    // The file is made read-only and its folder loses write permission, so the file can neither be
    // changed in place nor replaced by a new one.
    ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // For a user whom permissions do not bind, write access is given back so the temporary folder
    // can be removed, and the test is skipped.
    if (QFileInfo(path_).isWritable()) {
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "file permissions do not bind this user";
    }
    EXPECT_FALSE(removeSetting(QStringLiteral("Language")));
    EXPECT_FALSE(writeSetting(QStringLiteral("Language"), QStringLiteral("English")));
    EXPECT_EQ(readSetting(QStringLiteral("Language")), QStringLiteral("Deutsch"));
    // Write access is given back so QTemporaryDir can delete the folder.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(SettingsFileTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace)
{
    writeFile("[General]\nLanguage=Deutsch\n");
    // Only the folder is read-only, so writing and removing must change the existing file itself
    // rather than make a new one beside it.
    ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_TRUE(writeSetting(QStringLiteral("Language"), QStringLiteral("English")));
    EXPECT_TRUE(removeSetting(QStringLiteral("Language")));
    EXPECT_EQ(readSetting(QStringLiteral("Language"), QStringLiteral("gone")), QStringLiteral("gone"));
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(SettingsFileTest, APathThatIsNoFileCannotBeWritten)
{
    // A folder stands where the file should be, so writing fails and reading finds nothing.
    QDir().mkpath(path_); // a folder where the file should be
    EXPECT_FALSE(writeSetting(QStringLiteral("Language"), QStringLiteral("Deutsch")));
    EXPECT_EQ(readSetting(QStringLiteral("Language"), QStringLiteral("none")), QStringLiteral("none"));
}

// The machine's files, which an administrator writes for every user: a value the user's file
// does not set comes from the first of them that sets it. The user's file wins, and only it is
// changed: a value removed there lets the machine's show through, which stays.
TEST_F(SettingsFileTest, TheMachinesFilesAnswerWhatTheUsersFileDoesNotSet)
{
    const QString first = dir_.filePath(QStringLiteral("first"));
    const QString second = dir_.filePath(QStringLiteral("second"));
    const auto machineFile = [](const QString& folder, const QByteArray& text) {
        EXPECT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/vantiko.ini"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // The written text is returned so the machine files can be compared byte for byte at the
        // end.
        return text;
    };
    const QByteArray firstText = machineFile(first, "[General]\nLocale=de_CH\n");
    const QByteArray secondText =
        machineFile(second, "[General]\nDataPath=/srv/team\nLocale=en_US\nLanguage=English\nPrintLogoPath=/srv/logos\n");
    // The "::" adds an empty entry between the two folders, which is passed over, as the last test
    // shows.
    qputenv("XDG_CONFIG_DIRS", (first + QStringLiteral("::") + second).toLocal8Bit());
    // The user's file sets only Language.
    writeFile("[General]\nLanguage=Deutsch\n");

    struct Case {
        const char* name;
        const char* value;
    };
    // DataPath and PrintLogoPath come from the second file only. Locale is set in both machine
    // files, and the first one's de_CH wins. Language comes from the user's file.
    const Case cases[] = {
        {"DataPath", "/srv/team"}, // the second machine file only
        {"Locale", "de_CH"}, // the first one that sets it
        {"Language", "Deutsch"}, // the user's
        {"PrintLogoPath", "/srv/logos"},
        {"Missing", "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readSetting(QString::fromUtf8(c.name), QStringLiteral("none")), QString::fromUtf8(c.value)) << c.name;

    // After Language is removed from the user's file, the second machine file's English shows
    // through.
    EXPECT_TRUE(removeSetting(QStringLiteral("Language")));
    EXPECT_EQ(readSetting(QStringLiteral("Language")), QStringLiteral("English"));
    // A second removal answers false because the user's file no longer holds the value, even
    // though a machine file still answers.
    EXPECT_FALSE(removeSetting(QStringLiteral("Language")));
    EXPECT_EQ(readSetting(QStringLiteral("Language")), QStringLiteral("English"));
    EXPECT_TRUE(writeSetting(QStringLiteral("DataPath"), QStringLiteral("/home/u/daten")));
    EXPECT_EQ(readSetting(QStringLiteral("DataPath")), QStringLiteral("/home/u/daten"));
    // The user's file now holds only the header and the new DataPath line. The removed Language
    // line is gone.
    EXPECT_EQ(fileText(), QByteArray("[General]\nDataPath=/home/u/daten\n"));
    // Neither machine file was touched by any write or removal.
    for (const auto& [folder, text] : {std::pair{first, firstText}, std::pair{second, secondText}}) {
        QFile file(folder + QStringLiteral("/vantiko.ini"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), text) << folder.toStdString();
    }
}

TEST_F(SettingsFileTest, TheMachinesFilesAreLookedForInTheXdgSystemConfigFolders)
{
    struct Case {
        const char* folders; // nullptr: the variable is not set
        QStringList files;
    };
    // When the variable is unset or empty, the only folder is /etc/xdg.
    const Case cases[] = {
        {nullptr, {QStringLiteral("/etc/xdg/vantiko.ini")}},
        {"", {QStringLiteral("/etc/xdg/vantiko.ini")}},
        // Relative folders are not valid there; empty ones are passed over.
        {"/a:relative/b::/c/", {QStringLiteral("/a/vantiko.ini"), QStringLiteral("/c/vantiko.ini")}},
    };
    for (const Case& c : cases) {
        if (c.folders)
            qputenv("XDG_CONFIG_DIRS", c.folders);
        else
            qunsetenv("XDG_CONFIG_DIRS");
        // The folder text, or "(not set)", labels any failing case.
        EXPECT_EQ(machineSettingsFilePaths(), c.files) << (c.folders ? c.folders : "(not set)");
    }
}

} // namespace
