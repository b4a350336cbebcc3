// Start-up, hand-overs, the maker's row, the key generators, the main window's menu and
// activation, and the shutdown during the first-activation loading.
#include "core/base/database.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/utility_unit.h"
#include "core/mask_records.h"
#include "core/startup.h"
#include "core/ui/form001.h"
#include "platform/data_file_lock.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/settings_file.h"
#include "support/fixture.h"
#include "support/program_start.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using platform::Value;
using testsupport::TempDataFolder;

namespace {

// A data folder, a settings file pointing at it, and the database opened as the start-up does.
class StartupTest : public testsupport::ProgramStartTest {
protected:
    // Runs the global initialisation and then the first project step, in that order. The tests
    // call it several times to act as successive program starts against the same data folder and
    // settings files. When the data file cannot be used, the tests expect it to throw
    // platform::DbError.
    void start()
    {
        Init_Unit098_Global();
        Init_Unit098_Projekt_First();
    }
    // Reads value number 1 of the definition with this title from the open database. A failed
    // lookup records a non-fatal failure naming the title, and the test goes on with whatever
    // Get_Definition left in value.
    QString setting(const QString& title)
    {
        QString value;
        EXPECT_TRUE(Get_Definition(title, 1, value)) << title.toStdString();
        return value;
    }
};

// Each case joins a folder and a stored value. Whatever separators meet at the join, exactly one
// is kept, so "/srv/logos/" and "/logo.jpg" give "/srv/logos/logo.jpg". An empty stored value
// gives the folder unchanged. A stored value that already begins with the folder, even in another
// case or with other separators, comes back as it stands.
TEST(LogoJoin, ExactlyOneBackslashBetweenFolderAndStoredValue)
{
    struct Case {
        const char* folder;
        const char* stored;
        const char* joined;
    };
    const Case cases[] = {
        {"C:\\Logos\\", "\\logo.bmp", "C:\\Logos\\logo.bmp"},
        {"C:\\Logos", "logo.bmp", "C:\\Logos\\logo.bmp"},
        {"C:\\Logos\\", "logo.bmp", "C:\\Logos\\logo.bmp"},
        {"C:\\Logos", "\\logo.bmp", "C:\\Logos\\logo.bmp"},
        {"C:\\Logos", "", "C:\\Logos"},
        {"/srv/logos/", "/logo.jpg", "/srv/logos/logo.jpg"},
        // Already joined at an earlier start whose settings file could not be changed.
        {"C:\\Logos", "C:\\Logos\\logo.bmp", "C:\\Logos\\logo.bmp"},
        {"c:/logos/", "C:\\Logos\\logo.bmp", "C:\\Logos\\logo.bmp"},
    };
    // On failure, the folder and stored value of the case are printed, so the failing row of the
    // table can be found.
    for (const Case& c : cases)
        EXPECT_EQ(core::joinLogoFolder(QString::fromUtf8(c.folder), QString::fromUtf8(c.stored)), QString::fromUtf8(c.joined))
            << c.folder << " + " << c.stored;
}

TEST_F(StartupTest, MakersOwnCustomerIsFoundByNameAndTownPattern)
{
    start();
    // Lese_KDIDStr_Halvex fills both the number and its text form, and the test checks that the
    // two agree.
    Lese_KDIDStr_Halvex();
    const auto expected =
        DBK->scalar(QStringLiteral("SELECT KDID FROM TKunden WHERE KDName1 = 'Halvex Didirezu GmbH'")).toInteger();
    // Stops the test if the fixture has no row with this name, since every later comparison would
    // then be meaningless.
    ASSERT_TRUE(expected);
    EXPECT_EQ(KDID_Halvex, *expected);
    EXPECT_EQ(KDIDStr_Halvex, QString::number(*expected));

    // Marks the same row inactive. The next lookup then gives 0 and an empty string, so an
    // inactive row is not taken as the maker's own customer.
    DBK->execute(QStringLiteral("UPDATE TKunden SET KDAktKZ = 0 WHERE KDID = ?"), {Value(*expected)});
    Lese_KDIDStr_Halvex();
    EXPECT_EQ(KDID_Halvex, 0);
    EXPECT_TRUE(KDIDStr_Halvex.isEmpty());
}

TEST_F(StartupTest, HandOversWriteTheSettingsOnceAndRemoveTheValues)
{
    // The shared connection is closed first, so that the test can write straight into the data
    // file through data.exec.
    DBK.reset();
    data.exec(QStringLiteral("UPDATE TDefinition SET DWert = 'logo.jpg' WHERE DTitel = "
                             "(SELECT DAID FROM TDefinitionsArt WHERE DATitel = 'Logo für Druckausgaben')"));
    // Both values carry trailing spaces. The expected "2", the joined "/srv/logos/logo.jpg" and
    // the title "English" show that they are trimmed before use.
    platform::writeSetting(QStringLiteral("Language"), QStringLiteral("English  "));
    platform::writeSetting(QStringLiteral("PrintLogoPath"), QStringLiteral("/srv/logos/  "));
    start();
    EXPECT_EQ(setting(QStringLiteral("Sprache")), QStringLiteral("2"));
    EXPECT_EQ(setting(QStringLiteral("Logo für Druckausgaben")), QStringLiteral("/srv/logos/logo.jpg"));
    // Reading back the "-" default shows that each handed-over key was removed from the settings
    // file.
    EXPECT_EQ(platform::readSetting(QStringLiteral("Language"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(platform::readSetting(QStringLiteral("PrintLogoPath"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(liLanguageID, 2);
    EXPECT_EQ(sLanguageTitel, QStringLiteral("English"));

    // A second start changes nothing, also when the value comes back (a file that could not
    // be written keeps it).
    platform::writeSetting(QStringLiteral("PrintLogoPath"), QStringLiteral("/srv/logos/"));
    // The logo stays "/srv/logos/logo.jpg" rather than being joined a second time, so a value that
    // reappears is not handed over again.
    start();
    EXPECT_EQ(setting(QStringLiteral("Logo für Druckausgaben")), QStringLiteral("/srv/logos/logo.jpg"));
}

// The machine's settings file, which an administrator writes and the user cannot change: what
// the user's own file does not set comes from it, the data folder too. Its installation values
// are handed over once per data file, whatever that file's settings are changed to afterwards;
// a value of the user's own file wins over the machine's, goes once handed over, and counts as
// that data file's hand-over.
TEST_F(StartupTest, TheMachinesValuesAreHandedOverOncePerDataFile)
{
    TempDataFolder second;
    const QString logoTitle = QStringLiteral("Logo für Druckausgaben");
    // Closes the connection and writes the language setting (DTitel 1, running number 1) and the
    // print logo into the data file of the given folder. Both files start as language "1" with
    // "logo.jpg".
    const auto changeSettings = [](TempDataFolder& folder, const char* language, const char* logo) {
        DBK.reset();
        folder.exec(QStringLiteral("UPDATE TDefinition SET DWert = ? WHERE DTitel = 1 AND DTitelLfdNr = 1"),
                    {QString::fromLatin1(language)});
        folder.exec(QStringLiteral("UPDATE TDefinition SET DWert = ? WHERE DTitel = "
                                   "(SELECT DAID FROM TDefinitionsArt WHERE DATitel = 'Logo für Druckausgaben')"),
                    {QString::fromLatin1(logo)});
    };
    changeSettings(data, "1", "logo.jpg");
    changeSettings(second, "1", "logo.jpg");
    // The machine file names the first folder as its data path and carries English and a logo
    // folder. The user's data path is removed so that the machine's applies, and the user's own
    // "Deutsch" is written so that it outranks the machine's "English".
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile.machinePath()).path()));
    QFile machine(settingsFile.machinePath());
    ASSERT_TRUE(machine.open(QIODevice::WriteOnly));
    const QByteArray machineText =
        QStringLiteral("[General]\nDataPath=%1\nLanguage=English\nPrintLogoPath=/srv/logos/\n").arg(data.path()).toUtf8();
    machine.write(machineText);
    machine.close();
    ASSERT_TRUE(platform::removeSetting(QStringLiteral("DataPath")));
    ASSERT_TRUE(platform::writeSetting(QStringLiteral("Language"), QStringLiteral("Deutsch")));

    start();
    EXPECT_EQ(DatenPfad, data.path());
    // Sprache stays "1" because the user's Deutsch wins over the machine's English. The logo
    // folder comes from the machine's file and is joined to "logo.jpg".
    EXPECT_EQ(setting(QStringLiteral("Sprache")), QStringLiteral("1"));
    EXPECT_EQ(setting(logoTitle), QStringLiteral("/srv/logos/logo.jpg"));
    EXPECT_EQ(platform::readSetting(QStringLiteral("Language")), QStringLiteral("English")); // the user's has gone

    changeSettings(data, "1", "anderes.jpg");
    // After the data file's own settings are changed, a further start hands nothing over again:
    // the logo stays "anderes.jpg".
    start();
    EXPECT_EQ(setting(QStringLiteral("Sprache")), QStringLiteral("1"));
    EXPECT_EQ(setting(logoTitle), QStringLiteral("anderes.jpg"));

    // A second data file, named in the user's own file, has them once as well.
    ASSERT_TRUE(platform::writeSetting(QStringLiteral("DataPath"), second.path()));
    start();
    EXPECT_EQ(DatenPfad, second.path());
    // The second file had no hand-over yet, so it receives the machine's English (id 2) and the
    // joined logo once.
    EXPECT_EQ(setting(QStringLiteral("Sprache")), QStringLiteral("2"));
    EXPECT_EQ(setting(logoTitle), QStringLiteral("/srv/logos/logo.jpg"));
    changeSettings(second, "1", "anderes.jpg");
    start();
    EXPECT_EQ(setting(QStringLiteral("Sprache")), QStringLiteral("1"));
    EXPECT_EQ(setting(logoTitle), QStringLiteral("anderes.jpg"));

    // Back on the first one, which keeps what it has.
    ASSERT_TRUE(platform::removeSetting(QStringLiteral("DataPath")));
    // Without a user data path the machine's applies again, and the first file keeps the values it
    // was changed to.
    start();
    EXPECT_EQ(DatenPfad, data.path());
    EXPECT_EQ(setting(QStringLiteral("Sprache")), QStringLiteral("1"));
    EXPECT_EQ(setting(logoTitle), QStringLiteral("anderes.jpg"));

    ASSERT_TRUE(machine.open(QIODevice::ReadOnly));
    // The machine file is byte for byte as written, so the starts only read it.
    EXPECT_EQ(machine.readAll(), machineText);
    // Puts the program language back to German for the tests that follow.
    platform::setProgramLanguage(QLocale::German);
}

TEST_F(StartupTest, ALanguageNotInTheDatabaseLeavesSettingAndValueAlone)
{
    // A normal first start gives the baseline value of Sprache to compare with.
    const QString before = [&] {
        start();
        return setting(QStringLiteral("Sprache"));
    }();
    platform::writeSetting(QStringLiteral("Language"), QStringLiteral("Klingonisch"));
    start();
    EXPECT_EQ(setting(QStringLiteral("Sprache")), before);
    // An unknown language is neither applied nor removed from the settings file.
    EXPECT_EQ(platform::readSetting(QStringLiteral("Language")), QStringLiteral("Klingonisch"));
}

TEST_F(StartupTest, AMissingDatabaseIsReportedAndNeverCreated)
{
    QTemporaryDir empty;
    platform::writeSetting(QStringLiteral("DataPath"), empty.path());
    // The start must fail with DbError. The check below shows that it does not leave an empty
    // database file behind in the folder.
    EXPECT_THROW(start(), platform::DbError);
    EXPECT_FALSE(QFile::exists(empty.filePath(QStringLiteral("Didirezu.MDB"))));
}

TEST_F(StartupTest, AFileThatIsNoDatabaseOfThisSystemIsReportedWithTheReason)
{
    QTemporaryDir folder;
    platform::writeSetting(QStringLiteral("DataPath"), folder.path());
    const QString file = folder.filePath(QStringLiteral("Didirezu.MDB"));
    struct Case {
        const char* what;
        QByteArray sql; // empty: a zero-byte file
        const char* reason;
    };
    // Three kinds of file that are no database of this system: zero bytes, an SQLite file with no
    // tables and only a version set, and one with an unrelated table. Each reason is expected
    // somewhere in the message, either "keine Tabellen" or the name of the missing table
    // "TDefinition".
    const Case cases[] = {
        {"zero bytes", QByteArray(), "keine Tabellen"},
        {"no tables", "PRAGMA user_version = 3", "keine Tabellen"},
        {"other tables", "CREATE TABLE TKunden (KDID INTEGER PRIMARY KEY)", "TDefinition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new empty file. The SQL is run only when given, which turns the
        // file into an SQLite database.
        QFile::remove(file);
        QFile empty(file);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        if (!c.sql.isEmpty())
            platform::Database::create(file)->execute(QString::fromUtf8(c.sql));
        // The file's bytes are taken before the start, so that any write by the failed opening
        // would show up below.
        const QByteArray before = [&] {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        try {
            start();
            // Reached only if start() returns normally, which counts as a failure of the case.
            FAIL() << "opened";
        } catch (const platform::DbError& e) {
            EXPECT_TRUE(e.messageText().contains(QString::fromUtf8(c.reason))) << e.what();
        }
        // A refused start leaves no open connection behind.
        EXPECT_FALSE(DBK);
        QFile after(file);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), before); // nothing written into it
    }
}

// A lock file that cannot be made (a folder stands in its place, which stops root too): the start
// is refused, and the user is told why in the language of the file, the system's reason as the
// system words it and no bare error code.
TEST_F(StartupTest, ALockFileThatCannotBeMadeIsToldInTheLanguageOfTheFile)
{
    // A directory is made where the lock file belongs, so creating the lock fails with EISDIR. The
    // expected reason is that error's system text, not its number.
    const QString lock = platform::dataFileLockPath(data.dbPath());
    ASSERT_TRUE(QDir().mkdir(lock));
    const QString reason = QString::fromLocal8Bit(std::strerror(EISDIR));
    struct Case {
        const char* languageId; // the setting "Sprache"
        const char* title;
        const char* text; // %1 the data file, %2 the lock file, %3 the reason
    };
    const Case cases[] = {
        {"1", " Fehlermeldung ",
         "Die Datenbank \"%1\" kann nicht geöffnet werden:\nDie Sperrdatei \"%2\" kann nicht angelegt werden: %3"},
        {"2", " E R R O R ", "The database \"%1\" cannot be opened:\nThe lock file \"%2\" cannot be created: %3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.languageId);
        // The database is not open at this point, so the language is written straight into the
        // data file. reportStartFailure must then word its single dialog in that language.
        data.exec(QStringLiteral("UPDATE TDefinition SET DWert = ? WHERE DTitel = 1 AND DTitelLfdNr = 1"),
                  {QString::fromLatin1(c.languageId)});
        // Only the dialog of this case is counted.
        dialogs.shown.clear();
        try {
            start();
            FAIL() << "started without its lock";
        } catch (const platform::DbError& e) {
            EXPECT_FALSE(DBK);
            core::reportStartFailure(e);
        }
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title.toStdString(), c.title);
        EXPECT_EQ(dialogs.shown[0].text.toStdString(),
                  QString::fromUtf8(c.text).arg(data.dbPath(), lock, reason).toStdString());
    }
    // Puts the program language back to German for the tests that follow, since one case ran in
    // English.
    platform::setProgramLanguage(QLocale::German);
}

TEST_F(StartupTest, KeyGeneratorsGiveTheNextFreeNumbers)
{
    start();
    // Clears every entry and every KomID reference in the four tables that hold one. The next
    // group key and the next running number of any group are then 1.
    DBK->execute(QStringLiteral("DELETE FROM TKommunikation"));
    DBK->execute(QStringLiteral("UPDATE TKunden SET KomID = NULL"));
    DBK->execute(QStringLiteral("UPDATE TFirma SET KomID = NULL"));
    DBK->execute(QStringLiteral("UPDATE TProjekt SET KomID = NULL"));
    DBK->execute(QStringLiteral("UPDATE TBenutzer SET KomID = NULL"));
    EXPECT_EQ(Get_Next_KomIDStr(), QStringLiteral("1"));
    EXPECT_EQ(Get_Next_KomID_LfdNrByStr(QStringLiteral("7")), QStringLiteral("1"));

    // Group 41 has running numbers 1 (active) and 3 (inactive). The next key is 41+1 = 42, and the
    // next running number in 41 is 3+1 = 4. The inactive row counts, and the gap at 2 is not
    // reused.
    DBK->execute(
        QStringLiteral("INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) VALUES (41, 1, 1, '0', -1)"));
    DBK->execute(
        QStringLiteral("INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) VALUES (41, 3, 1, '0', 0)"));
    EXPECT_EQ(Get_Next_KomIDStr(), QStringLiteral("42"));
    // The surrounding spaces of " 41 " are ignored.
    EXPECT_EQ(Get_Next_KomID_LfdNrByStr(QStringLiteral(" 41 ")), QStringLiteral("4")); // inactive rows count
    // An argument that is not a plain number gives an empty string instead of a number.
    EXPECT_EQ(Get_Next_KomID_LfdNrByStr(QStringLiteral("41) OR (1=1")), QString());

    // A group key already given to a customer that has no entries yet is not given again.
    DBK->execute(QStringLiteral("UPDATE TKunden SET KomID = 50 WHERE KDID = (SELECT MIN(KDID) FROM TKunden)"));
    EXPECT_EQ(Get_Next_KomIDStr(), QStringLiteral("51"));
    // None of the above made a dialog appear.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(StartupTest, RecordSetRoutinesAndReaderErrors)
{
    start();
    platform::Recordset none = DBK->openRecordset(QStringLiteral("SELECT * FROM TKunden WHERE KDID < 0"));
    // RMoveFirst is false on an empty result and on a default-constructed recordset, and
    // RFindFirst is false on the latter.
    EXPECT_FALSE(RMoveFirst(none));
    platform::Recordset closed;
    EXPECT_FALSE(RMoveFirst(closed));
    EXPECT_FALSE(RFindFirst(closed, QStringLiteral("KDID = 1")));

    platform::Recordset customers = DBK->openRecordset(QStringLiteral("TKunden"));
    EXPECT_FALSE(RFindFirst(customers, QStringLiteral("KDName1 = 'Niemand'")));
    // The doubled quote in the filter stands for a single quote inside the literal.
    ASSERT_TRUE(RFindFirst(customers, QStringLiteral("KDName1 = 'o''neil'")));

    // Uses the key of the row found above, leaving KDName2 NULL and KDName3 with trailing spaces.
    DBK->execute(QStringLiteral("UPDATE TKunden SET KDName2 = NULL, KDName3 = 'rechts  ' WHERE KDID = ?"),
                 {customers.field(QStringLiteral("KDID"))});
    platform::Recordset again =
        DBK->openRecordset(QStringLiteral("SELECT * FROM TKunden WHERE KDName1 = ?"), {Value("O'Neil")});
    // A NULL field reads as an empty string, and trailing spaces in a value are kept.
    EXPECT_EQ(GetFieldData(again, QStringLiteral("KDName2")), QString());
    EXPECT_EQ(GetFieldData(again, QStringLiteral("KDName3")), QStringLiteral("rechts  "));

    // A reader whose table is missing shows the code once and reads nothing.
    DBK->executeScript(QStringLiteral("DROP VIEW IF EXISTS ATProjekt; DROP TABLE TProjekt"));
    // With both the view and the table gone, the query cannot be prepared.
    platform::Recordset failed = core::openShown(QStringLiteral("SELECT * FROM TProjekt WHERE (PAktKZ=-1)"));
    EXPECT_FALSE(RMoveFirst(failed));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("1")); // SQLITE_ERROR as a signed decimal
}

TEST_F(StartupTest, ExitDuringTheFirstLoadingSkipsTheRestAndStillSetsTheFlag)
{
    start();
    // The step lambdas capture nothing, so they record into a static, which is cleared because the
    // test may run more than once.
    static std::vector<QString> ran;
    ran.clear();
    // The real steps are saved and restored after the call, so that other tests still load
    // normally.
    core::LoadSteps saved = core::loadSteps();
    // Five steps are used. The first one sets PGM_End, and the other four would each record their
    // name if they ran.
    core::loadSteps() = {[] {
                             ran.push_back(QStringLiteral("masks"));
                             PGM_End = true;
                         },
                         [] { ran.push_back(QStringLiteral("grids")); }, [] { ran.push_back(QStringLiteral("settings")); },
                         [] { ran.push_back(QStringLiteral("values")); }, [] { ran.push_back(QStringLiteral("bom")); }};
    Init_Unit098_Projekt_Second();
    core::loadSteps() = saved;
    // Only the first step ran, yet the loaded flag is set, so the next activation does not start
    // the loading again.
    EXPECT_EQ(ran, std::vector<QString>{QStringLiteral("masks")});
    EXPECT_TRUE(Unit098_Projekt_Second);
    Init_Unit098_Projekt_Second(); // loaded: nothing runs again
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(StartupTest, ALoadingRequestedWhileOneRunsIsIgnored)
{
    start();
    static int masks = 0;
    masks = 0;
    core::LoadSteps saved = core::loadSteps();
    core::loadSteps() = {[] {
                             ++masks;
                             // Asks for the loading again while the first step is still running.
                             // Since masks ends at 1, that inner request starts nothing.
                             Init_Unit098_Projekt_Second();
                         },
                         [] {}, [] {}, [] {}, [] {}};
    Init_Unit098_Projekt_Second();
    core::loadSteps() = saved;
    EXPECT_EQ(masks, 1);
    EXPECT_TRUE(Unit098_Projekt_Second);
}

TEST_F(StartupTest, ALoadingEndedByAnErrorIsTriedAgainAtTheNextActivation)
{
    start();
    static int masks = 0;
    masks = 0;
    core::LoadSteps saved = core::loadSteps();
    core::loadSteps() = {[] {
                             // Throws only on the first run, so the second activation can finish
                             // the loading.
                             if (++masks == 1)
                                 throw platform::DbError(1, QStringLiteral("no such column"));
                         },
                         [] {}, [] {}, [] {}, [] {}};
    EXPECT_THROW(Init_Unit098_Projekt_Second(), platform::DbError);
    // A loading that ends by an exception leaves the flag false, so it is attempted again.
    EXPECT_FALSE(Unit098_Projekt_Second);
    Init_Unit098_Projekt_Second();
    core::loadSteps() = saved;
    // The first step ran twice, once per activation, and the second run completed the loading.
    EXPECT_EQ(masks, 2);
    EXPECT_TRUE(Unit098_Projekt_Second);
}

TEST_F(StartupTest, SiblingItemsAreEnabledOnlyWhenTheirProgramsExist)
{
    // The database is closed before the window is built.
    DBK.reset();
    {
        TForm001 window;
        EXPECT_FALSE(window.Tarifex_drucken1->isEnabled());
        EXPECT_FALSE(window.Datenbank_aktualisieren1->isEnabled());
        for (QAction* a : {window.Projekte_verwalten1, window.Projekt_drucken1, window.Kopfzeile1, window.UmgebungsOptionen1,
                           window.Eingabe_EinkaufsPreise1, window.Info1, window.Ende1})
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
        // The caption is read from "Hauptmenü", and the program path is formed from the data
        // folder.
        EXPECT_EQ(window.Tarifex_drucken1->text(), QStringLiteral("&Tarifex drucken")); // from "Hauptmenü"
        EXPECT_EQ(VTarifexPath, data.path() + QStringLiteral("/Tarifex.Exe"));
        window.closeForTest();
    }
    // A small executable shell script at VTarifexPath. A window built afterwards enables its item,
    // while the database-update item stays disabled.
    QFile tool(data.path() + QStringLiteral("/Tarifex.Exe"));
    ASSERT_TRUE(tool.open(QIODevice::WriteOnly));
    tool.write("#!/bin/sh\nexit 0\n");
    tool.close();
    tool.setPermissions(tool.permissions() | QFile::ExeOwner);
    TForm001 window;
    EXPECT_TRUE(window.Tarifex_drucken1->isEnabled());
    EXPECT_FALSE(window.Datenbank_aktualisieren1->isEnabled());

    // Started directly once the data are loaded; the form stack is not touched.
    Unit098_Projekt_Second = true;
    window.Tarifex_drucken1Click();
    EXPECT_EQ(VExecAndWaitPath, VTarifexPath);
    EXPECT_TRUE(dialogs.shown.empty());
    window.closeForTest();
}

TEST_F(StartupTest, TheMainWindowFitsTheStartPictureOnActivation)
{
    DBK.reset();
    TForm001 window;
    window.show();
    // Activation must load the start picture and size Image1. The pixmap shown there keeps the
    // picture's width-to-height ratio within 0.02.
    window.FormActivate();
    ASSERT_FALSE(window.startPicture().isNull());
    EXPECT_GT(window.Image1->width(), 0);
    const QPixmap pixmap = window.Image1->pixmap();
    ASSERT_FALSE(pixmap.isNull());
    const double ratio = double(window.startPicture().width()) / window.startPicture().height();
    EXPECT_NEAR(double(pixmap.width()) / pixmap.height(), ratio, 0.02);
    // After activation the loaded flag is set.
    EXPECT_TRUE(Unit098_Projekt_Second);
    window.closeForTest();
}

} // namespace
