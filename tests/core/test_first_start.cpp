// The first start: no data folder set, or the one named missing or unreadable. The user is told
// why and chooses an existing data folder or the sample data, which the settings file then names.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "core/base/utility_unit.h"
#include "core/first_start.h"
#include "core/startup.h"
#include "datafolder.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/settings_file.h"
#include "support/fixture.h"
#include "support/kept_variable.h"
#include "support/program_start.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

using testsupport::TempDataFolder;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A user's data folder ($XDG_DATA_HOME) and settings file of the test's own, scripted dialogs;
// the sample data made by the data tool's builder.
class FirstStartTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        DBK.reset();
        platform::setProgramLanguage(QLocale::German);
    }
    bool settle()
    {
        return core::settleDataFolder([this](const QString& folder) {
            made.push_back(folder);
            if (failToMake)
                throw std::runtime_error("kein Platz auf dem Gerät");
            datatool::buildDataFolder(folder, true);
        });
    }
    void writeSettings(const QByteArray& text)
    {
        QFile file(settingsFile.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    QString sample() const { return home.path() + QStringLiteral("/vantiko/data"); }
    QString inSample(const char* name) const { return sample() + u'/' + QLatin1String(name); }
    QString offerToMake() const
    {
        return QStringLiteral("\n\nWählen Sie einen vorhandenen Datenordner, oder beginnen Sie mit den Beispieldaten. Sie "
                              "werden in \"%1\" angelegt.")
            .arg(sample());
    }

    QTemporaryDir home;
    testsupport::KeptVariable dataHome{"XDG_DATA_HOME", home.path().toLocal8Bit()};
    testsupport::ScopedSettingsFile settingsFile;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
    std::vector<QString> made; // the folders the builder was asked to make
    bool failToMake = false;
    QTemporaryDir scratch;
};

// Each way a data folder cannot be used is told, naming the path and the system's reason, in the
// language the installation names (German without one), with the choice. Quitting there ends the
// start and writes and makes nothing, neither in the folder named nor in the user's data folder.
TEST_F(FirstStartTest, AFolderThatCannotBeUsedIsToldNamingItAndQuittingWritesNothing)
{
    const QString missing = scratch.filePath(QStringLiteral("fehlt"));
    const QString empty = scratch.filePath(QStringLiteral("leer"));
    const QString file = scratch.filePath(QStringLiteral("datei"));
    const QString loop = scratch.filePath(QStringLiteral("kreis"));
    const QString loopedData = scratch.filePath(QStringLiteral("kreisdaten"));
    const QString locked = scratch.filePath(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(QDir().mkpath(loopedData));
    ASSERT_TRUE(QDir().mkpath(locked));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    ASSERT_EQ(::symlink("kreis", loop.toLocal8Bit().constData()), 0);
    ASSERT_EQ(::symlink("Didirezu.MDB", (loopedData + QStringLiteral("/Didirezu.MDB")).toLocal8Bit().constData()), 0);
    const QString lockedFile = locked + QStringLiteral("/Didirezu.MDB");
    ASSERT_TRUE(QFile(lockedFile).open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::setPermissions(lockedFile, QFileDevice::Permissions()));
    // Permissions do not bind an administrator.
    const bool permissionsBind = !QFile(lockedFile).open(QIODevice::ReadOnly);

    struct Case {
        QString dataPath; // empty: none set
        QString german;
        QString english;
    };
    std::vector<Case> cases = {
        {QString(), QStringLiteral("Es ist kein Datenordner eingestellt."), QStringLiteral("No data folder is set.")},
        {missing, QStringLiteral("Den Datenordner \"%1\" gibt es nicht.").arg(missing),
         QStringLiteral("The data folder \"%1\" does not exist.").arg(missing)},
        {empty, QStringLiteral("Im Datenordner \"%1\" ist keine Datendatei Didirezu.MDB.").arg(empty),
         QStringLiteral("The data folder \"%1\" holds no data file Didirezu.MDB.").arg(empty)},
        {file, QStringLiteral("Der Datenordner \"%1\" kann nicht gelesen werden: %2").arg(file, reason(ENOTDIR)),
         QStringLiteral("The data folder \"%1\" cannot be read: %2").arg(file, reason(ENOTDIR))},
        {loop, QStringLiteral("Der Datenordner \"%1\" kann nicht gelesen werden: %2").arg(loop, reason(ELOOP)),
         QStringLiteral("The data folder \"%1\" cannot be read: %2").arg(loop, reason(ELOOP))},
        {loopedData,
         QStringLiteral("Die Datendatei \"%1/Didirezu.MDB\" kann nicht gelesen werden: %2").arg(loopedData, reason(ELOOP)),
         QStringLiteral("The data file \"%1/Didirezu.MDB\" cannot be read: %2").arg(loopedData, reason(ELOOP))},
    };
    if (permissionsBind)
        cases.push_back(
            {locked, QStringLiteral("Die Datendatei \"%1\" kann nicht gelesen werden: %2").arg(lockedFile, reason(EACCES)),
             QStringLiteral("The data file \"%1\" cannot be read: %2").arg(lockedFile, reason(EACCES))});

    for (const bool english : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE((english ? "English: " : "German: ") + c.dataPath.toStdString());
            QByteArray settings = c.dataPath.isEmpty() ? QByteArray("[General]\nLocale=de_DE\n")
                                                       : "[General]\nDataPath=" + c.dataPath.toUtf8() + '\n';
            if (english)
                settings += "Language=English\n";
            writeSettings(settings);
            dialogs.shown.clear();

            EXPECT_FALSE(settle());
            ASSERT_EQ(dialogs.shown.size(), 1u);
            EXPECT_EQ(dialogs.shown[0].kind, QStringLiteral("choose"));
            EXPECT_EQ(dialogs.shown[0].title, QStringLiteral("Vantiko"));
            const QString offer = english ? QStringLiteral("\n\nChoose an existing data folder, or begin with the sample "
                                                           "data. They are made in \"%1\".")
                                                .arg(sample())
                                          : offerToMake();
            EXPECT_EQ(dialogs.shown[0].text.toStdString(), ((english ? c.english : c.german) + offer).toStdString());
            EXPECT_EQ(contentOf(settingsFile.path()), settings);
        }
    }
    EXPECT_TRUE(made.empty());
    EXPECT_FALSE(QFile::exists(sample()));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(QDir(empty).isEmpty());
}

// The sample data are made in the user's data folder and named in the settings file (a folder
// named but missing stays as it is); the next start opens them without a word.
TEST_F(FirstStartTest, TheSampleDataChosenAreMadeNamedAndOpenedByTheNextStart)
{
    const QString missing = scratch.filePath(QStringLiteral("fehlt"));
    writeSettings("[General]\nDataPath=" + missing.toUtf8() + "\nLocale=de_DE\n");
    dialogs.choices = {1};
    ASSERT_TRUE(settle());
    EXPECT_EQ(made, std::vector<QString>{sample()});
    EXPECT_EQ(contentOf(settingsFile.path()), "[General]\nDataPath=" + sample().toUtf8() + "\nLocale=de_DE\n");
    EXPECT_FALSE(QFile::exists(missing));
    ASSERT_EQ(dialogs.shown.size(), 1u);

    dialogs.shown.clear();
    EXPECT_TRUE(settle());
    Init_Unit098_Global();
    Init_Unit098_Projekt_First();
    EXPECT_EQ(DatenPfad, sample());
    EXPECT_TRUE(DBK);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(made.size(), 1u);
}

// Nothing is made over a data file: one in the user's data folder already is taken as it is, and
// one spelled otherwise there is refused by the builder, which is told, and the choice comes again.
TEST_F(FirstStartTest, NothingIsMadeOverADataFileAlreadyThere)
{
    ASSERT_TRUE(QDir().mkpath(sample()));
    datatool::buildDataFolder(sample(), true);
    const QByteArray before = contentOf(inSample("Didirezu.MDB"));
    dialogs.choices = {1};
    ASSERT_TRUE(settle());
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(contentOf(inSample("Didirezu.MDB")), before);
    EXPECT_EQ(platform::readSetting(QStringLiteral("DataPath")), sample());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].text.endsWith(
        QStringLiteral("Sie liegen schon in \"%1\" und werden genommen, wie sie sind.").arg(sample())))
        << dialogs.shown[0].text.toStdString();

    ASSERT_TRUE(QFile::rename(inSample("Didirezu.MDB"), inSample("didirezu.mdb")));
    ASSERT_TRUE(platform::removeSetting(QStringLiteral("DataPath")));
    dialogs.shown.clear();
    dialogs.choices = {1};
    EXPECT_FALSE(settle());
    EXPECT_EQ(made, std::vector<QString>{sample()});
    EXPECT_EQ(contentOf(inSample("didirezu.mdb")), before);
    EXPECT_FALSE(QFile::exists(inSample("Didirezu.MDB")));
    EXPECT_EQ(platform::readSetting(QStringLiteral("DataPath"), QStringLiteral("none")), QStringLiteral("none"));
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[1].kind, QStringLiteral("message"));
    EXPECT_EQ(dialogs.shown[1].title, QStringLiteral(" Fehlermeldung "));
    EXPECT_TRUE(dialogs.shown[1].text.startsWith(
        QStringLiteral("Die Beispieldaten können nicht in \"%1\" angelegt werden:\n%2").arg(sample(), inSample("didirezu.mdb"))))
        << dialogs.shown[1].text.toStdString();
    EXPECT_EQ(dialogs.shown[2].kind, QStringLiteral("choose"));
}

// A folder the user picks must hold a data file of this system; one that does not is refused
// with the reason and the choice comes again, as after a cancelled folder dialog. A file that is
// no data file of the system stays as it was.
TEST_F(FirstStartTest, AChosenFolderMustHoldADataFileOfThisSystem)
{
    TempDataFolder good;
    const QString empty = scratch.filePath(QStringLiteral("leer"));
    const QString foreign = scratch.filePath(QStringLiteral("fremd"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(QDir().mkpath(foreign));
    const QString foreignFile = foreign + QStringLiteral("/Didirezu.MDB");
    platform::Database::create(foreignFile)->execute(QStringLiteral("CREATE TABLE TKunden (KDID INTEGER PRIMARY KEY)"));
    const QByteArray foreignBefore = contentOf(foreignFile);
    dialogs.choices = {0, 0, 0, 0};
    dialogs.files = {QString(), empty, foreign, good.path() + QStringLiteral("/")};

    ASSERT_TRUE(settle());
    EXPECT_EQ(platform::readSetting(QStringLiteral("DataPath")), good.path());
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(contentOf(foreignFile), foreignBefore);
    std::vector<std::string> kinds;
    for (const auto& shown : dialogs.shown)
        kinds.push_back(shown.kind.toStdString());
    EXPECT_EQ(kinds, (std::vector<std::string>{"choose", "openFolder", "choose", "openFolder", "message", "choose",
                                               "openFolder", "message", "choose", "openFolder"}));
    ASSERT_EQ(dialogs.shown.size(), 10u);
    EXPECT_EQ(dialogs.shown[1].title, QStringLiteral("Datenordner wählen"));
    EXPECT_EQ(dialogs.shown[4].text, QStringLiteral("Im Datenordner \"%1\" ist keine Datendatei Didirezu.MDB.").arg(empty));
    EXPECT_TRUE(dialogs.shown[7].text.startsWith(
        QStringLiteral("Die Datei \"%1\" ist keine Datendatei dieses Programms:\n").arg(foreignFile)))
        << dialogs.shown[7].text.toStdString();
}

// What cannot be done is told, and nothing is named then: sample data that cannot be made (the
// choice comes again), a settings file that cannot be written (the start ends).
TEST_F(FirstStartTest, WhatCannotBeDoneIsToldAndNothingIsNamed)
{
    failToMake = true;
    dialogs.choices = {1, 2};
    EXPECT_FALSE(settle());
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_EQ(dialogs.shown[1].text,
              QStringLiteral("Die Beispieldaten können nicht in \"%1\" angelegt werden:\nkein Platz auf dem Gerät")
                  .arg(sample()));
    EXPECT_FALSE(QFile::exists(settingsFile.path()));

    failToMake = false;
    ASSERT_TRUE(QDir().mkpath(settingsFile.path())); // a folder where the file should be
    dialogs.shown.clear();
    dialogs.choices = {1};
    EXPECT_FALSE(settle());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("Die Einstellungsdatei \"%1\" kann nicht geschrieben werden; der "
                                                    "Datenordner \"%2\" ist darum nicht eingestellt.")
                                         .arg(settingsFile.path(), sample()));
}

} // namespace
