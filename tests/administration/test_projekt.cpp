// The project form without widgets: reading, the change check, saving with compare-and-set and
// stamps, the resubmission date, required fields, and the delete with the project's customer.
#include "admin_fixture.h"

#include "administration/projekt.h"
#include "platform/locale.h"
#include "support/today.h"

#include <QDate>
#include <QDateTime>

using namespace administration;
using platform::Value;

namespace {

// Fixture for the project logic called without widgets. Each test opens a project through open(),
// which also keeps the read edits in `shown` as the snapshot that projectChanged compares against.
class ProjektTest : public admintest::AdminTest {
protected:
    // Selects the project form's mask set by its title before any read or save; save() passes the
    // resulting ActMS on to Speichere_Projekt.
    ProjektTest() { Get_MaskSetByBez(QStringLiteral("Projekt bearbeiten")); }
    // Sets the key text the reader takes, reads into fresh edits and checks the outcome (Read,
    // NotFound or New). The result is returned and also copied to `shown`, so a later
    // projectChanged(e, shown) compares against exactly what the form got.
    ProjectEdits open(const QString& key, ProjectRead expected = ProjectRead::Read)
    {
        VProjekt.VPIDStr = key;
        ProjectEdits e;
        EXPECT_EQ(Lese_Projekt(db(), e), expected);
        shown = e;
        return e;
    }
    ProjectEdits shown; // as the form showed them after the last open()
    // The column name is spliced into the SQL text, so only the fixed names of these tests are
    // passed; the key is bound.
    Value column(int pid, const char* name)
    {
        return scalar(QStringLiteral("SELECT %1 FROM TProjekt WHERE PID=?").arg(QLatin1String(name)), {Value(pid)});
    }
    ProjectSave save(const ProjectEdits& e) { return Speichere_Projekt(db(), e, ActMS); }
    // Turns a date into the serial day number the date columns hold, so expected values can be
    // built from a QDate.
    static double day(const QDate& d) { return platform::toSerialDate(d); }
    // Fills only the fields a save requires, the bearbeiter, the first name and the date; every
    // other field stays empty.
    static ProjectEdits required(const QString& name1, const QString& bearbeiter, const QDate& datum)
    {
        ProjectEdits e;
        e.name1 = name1;
        e.bearbeiter = bearbeiter;
        e.datum = datum;
        return e;
    }
};

TEST_F(ProjektTest, ReadsTheProjectAndItsKeyTexts)
{
    const ProjectEdits e = open(QStringLiteral("1"));
    EXPECT_EQ(e.name1, QStringLiteral("Logistikhalle Nord"));
    EXPECT_EQ(e.name3, QString());
    EXPECT_EQ(e.datum, QDate(2024, 6, 1));
    // The key text holds the serial day of the read date as stored, not a formatted date.
    EXPECT_EQ(VProjekt.VPDatumStr, QStringLiteral("45444"));
    EXPECT_EQ(VPKomIDStr, QString()); // Null
    EXPECT_EQ(VFIDStr, QStringLiteral("2"));
    EXPECT_EQ(VKDIDStr, QStringLiteral("3"));
    // Straight after a read the edits equal the snapshot, so nothing counts as changed.
    EXPECT_FALSE(projectChanged(e, shown));

    // Not found (inactive, unknown, not a number): a cleared form for a new project.
    for (const char* key : {"4", "99", "1 or 1=1"}) {
        // Set before each read so the check below shows that a failed read clears the company key
        // rather than leaving it.
        VFIDStr = QStringLiteral("2");
        // The key "1 or 1=1" is no whole number and reads nothing, like an inactive or unknown
        // key.
        const ProjectEdits cleared = open(QString::fromUtf8(key), ProjectRead::NotFound);
        EXPECT_EQ(cleared.name1, QString());
        EXPECT_EQ(VProjekt.VPIDStr, QString());
        EXPECT_EQ(VFIDStr, QString());
    }
    // A new project takes the company of the setting "Default Firma".
    open(QString(), ProjectRead::New);
    EXPECT_EQ(VFIDStr, QStringLiteral("2"));
    EXPECT_TRUE(projectChanged(required({}, {}, QDate::currentDate()), shown)); // a new project always asks
}

TEST_F(ProjektTest, ChangeCheckSeesCaseAndANullDate)
{
    ProjectEdits e = open(QStringLiteral("1"));
    // Only the case of the first letter differs, and that alone counts as a change.
    e.name1 = QStringLiteral("logistikhalle Nord");
    EXPECT_TRUE(projectChanged(e, shown));
    // With a Null date the reader puts today in its place. The check accepts any day from the one
    // before the read up to today, so a run across midnight passes, and the substituted date
    // counts as a change.
    data.exec(QStringLiteral("UPDATE TProjekt SET PDatum = NULL WHERE PID = 5"));
    const QDate dayBefore = QDate::currentDate();
    e = open(QStringLiteral("5"));
    EXPECT_TRUE(testsupport::isTodaySince(e.datum, dayBefore)) << e.datum.toString(Qt::ISODate).toStdString();
    EXPECT_TRUE(projectChanged(e, shown));
    // The remark is compared with CRLF line ends as stored.
    e = open(QStringLiteral("5"));
    // With a stored date again, the reopened form holds the remark with its CRLF, and against its
    // own snapshot it shows no change.
    data.exec(QStringLiteral("UPDATE TProjekt SET PDatum = 45566 WHERE PID = 5"));
    e = open(QStringLiteral("5"));
    EXPECT_TRUE(e.bemerk.contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(projectChanged(e, shown));
}

TEST_F(ProjektTest, NewProjectWithOnlyTheRequiredFields)
{
    open(QString(), ProjectRead::New);
    ProjectEdits e;
    // Blanks around a required field still count as filled, and the save stores them untrimmed, as
    // the column checks below show.
    e.bearbeiter = QStringLiteral("  C. Yilmaz ");
    e.name1 = QStringLiteral(" Neubau");
    e.datum = QDate(2024, 7, 1);
    // The creation date stamp is then checked against this stopped clock, not the real one.
    const testsupport::StoppedClock clock(QDateTime(QDate(2024, 6, 3), QTime(9, 30)));
    ASSERT_EQ(save(e), ProjectSave::Saved);
    const int pid = VProjekt.VPID;
    // The fixture holds five project rows (see the count in RequiredFieldsBearbeiterFirst), so the
    // added row gets key 6 and the key text follows it.
    EXPECT_EQ(pid, 6);
    EXPECT_EQ(VProjekt.VPIDStr, QStringLiteral("6"));
    EXPECT_EQ(column(pid, "PBearbeiter"), Value("  C. Yilmaz ")); // as typed
    EXPECT_EQ(column(pid, "PName1"), Value(" Neubau"));
    // Fields left empty are written as Null, and a new row gets no change stamps and no customer
    // or group key.
    for (const char* c : {"PNr", "PName2", "PName3", "PStrasse", "PPLZ", "PPostfach", "PPFPLZ", "PLand", "POrt", "PBemerk",
                          "KomID", "KDID", "PAendDatum", "PAendZeit", "PAendUser"})
        EXPECT_TRUE(column(pid, c).isNull()) << c;
    // The company key comes from the key text that the New read set, shown above as 2.
    EXPECT_EQ(column(pid, "FID"), Value(2));
    EXPECT_EQ(column(pid, "PDatum").toText(), QStringLiteral("01.07.2024"));
    EXPECT_EQ(column(pid, "PWVorDatum").toText(), QStringLiteral("15.07.2024")); // + 14 days
    // -1 marks an active row in these tests; a delete sets 0.
    EXPECT_EQ(column(pid, "PAktKZ"), Value(-1));
    EXPECT_EQ(column(pid, "PErfUser"), Value(1));
    EXPECT_EQ(column(pid, "PErfDatum").toText(), QStringLiteral("03.06.2024"));
    EXPECT_FALSE(projectChanged(e, e)); // what was saved
}

TEST_F(ProjektTest, FidWithoutTheSettingAndResubmissionFallback)
{
    // Definition row 12 gets a value that is no number and row 5 is deactivated. After the
    // definitions are reloaded, a new project has no company key, and its resubmission date falls
    // back to the save day.
    data.exec(QStringLiteral("UPDATE TDefinition SET DWert = 'zwei Wochen' WHERE DTitel = 12"));
    data.exec(QStringLiteral("UPDATE TDefinition SET DAktKZ = 0 WHERE DTitel = 5"));
    core::definitions().clear();
    Read_DefinitionSet();
    open(QString(), ProjectRead::New);
    EXPECT_EQ(VFIDStr, QString());
    ProjectEdits e = required(QStringLiteral("X"), QStringLiteral("Y"), QDate(2024, 7, 1));
    const QDate dayBefore = QDate::currentDate();
    ASSERT_EQ(save(e), ProjectSave::Saved);
    EXPECT_TRUE(column(VProjekt.VPID, "FID").isNull());
    const Value resubmission = column(VProjekt.VPID, "PWVorDatum");
    // Both days are accepted because the save may land on either side of midnight.
    EXPECT_TRUE(resubmission == Value(platform::SerialDate{day(dayBefore)})
                || resubmission == Value(platform::SerialDate{day(QDate::currentDate())}))
        << resubmission.toText().toStdString();

    // A company key that is no whole number is never written.
    open(QString(), ProjectRead::New);
    // A key text that is no whole number leaves FID Null instead of reaching the SQL.
    VFIDStr = QStringLiteral("2 OR 1");
    ASSERT_EQ(save(e), ProjectSave::Saved);
    EXPECT_TRUE(column(VProjekt.VPID, "FID").isNull());
}

TEST_F(ProjektTest, RequiredFieldsBearbeiterFirst)
{
    struct Case {
        const char* bearbeiter;
        const char* name;
        ProjectSave result;
        const char* message;
    };
    // The bearbeiter is checked before the name: the first case lacks both and still reports the
    // bearbeiter. Blanks alone count as missing.
    const Case cases[] = {
        {"", "", ProjectSave::MissingBearbeiter, "Bitte geben Sie den Bearbeiter des Projekts ein!"},
        {"   ", "Name", ProjectSave::MissingBearbeiter, "Bitte geben Sie den Bearbeiter des Projekts ein!"},
        {"B", "  ", ProjectSave::MissingName, "Bitte geben Sie den Namen des Projekts ein!"},
    };
    open(QString(), ProjectRead::New);
    for (const Case& c : cases) {
        dialogs.shown.clear();
        const ProjectEdits e = required(QString::fromUtf8(c.name), QString::fromUtf8(c.bearbeiter), QDate::currentDate());
        EXPECT_EQ(save(e), c.result);
        // Each refused save shows exactly one message box, always with the same title.
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" M E L D U N G "));
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
    }
    // No refused save added a row; the fixture's five projects remain.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt")), Value(5));
}

TEST_F(ProjektTest, ATableThatCannotBeOpenedIsShownByItsCode)
{
    open(QString(), ProjectRead::New);
    // Renaming the table makes the save fail when it opens the table. The form then shows only the
    // database error code as the message text.
    data.exec(QStringLiteral("ALTER TABLE TProjekt RENAME TO TProjektWeg"));
    dialogs.shown.clear();
    EXPECT_EQ(save(required(QStringLiteral("Neubau"), QStringLiteral("B"), QDate(2024, 7, 1))), ProjectSave::Failed);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("1")); // SQLITE_ERROR: no such table
}

TEST_F(ProjektTest, UnchangedSaveWritesOnlyNullKeysAndANewResubmissionDate)
{
    struct Case {
        const char* setup;
        bool stamped;
        const char* expectKomID; // text of KomID after the save
    };
    // Each case clears the change stamps first, so `stamped` tells whether this save wrote
    // anything at all.
    const Case cases[] = {
        // Project 1: KomID Null becomes 0 with stamps.
        {"", true, "0"},
        // Keys already 0 and the resubmission date as computed: nothing is written.
        {"UPDATE TProjekt SET KomID = 0 WHERE PID = 1", false, "0"},
        // Another resubmission date is recomputed and rewritten.
        {"UPDATE TProjekt SET KomID = 0, PWVorDatum = 45500 WHERE PID = 1", true, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        if (*c.setup)
            data.exec(QString::fromUtf8(c.setup));
        data.exec(QStringLiteral("UPDATE TProjekt SET PAendDatum = NULL, PAendZeit = NULL, PAendUser = NULL WHERE PID = 1"));
        const ProjectEdits e = open(QStringLiteral("1"));
        ASSERT_EQ(save(e), ProjectSave::Saved);
        EXPECT_EQ(!column(1, "PAendDatum").isNull(), c.stamped);
        EXPECT_EQ(column(1, "KomID").toText(), QString::fromUtf8(c.expectKomID));
        // Project 1's date is serial 45444. Adding the fourteen days gives 45458 in every case,
        // whether the save had to rewrite it or not.
        EXPECT_EQ(column(1, "PWVorDatum"), Value(platform::SerialDate{45458}));
        // The remark with umlauts passes every save unchanged.
        EXPECT_EQ(column(1, "PBemerk"), Value("Lichtbänder über den Regalgassen"));
    }
}

TEST_F(ProjektTest, ChangesAreWrittenExactlyAndAGoneKeyAddsARow)
{
    ProjectEdits e = open(QStringLiteral("3"));
    e.name2 = QStringLiteral("Halle B");
    // An empty string is stored as Null, not as an empty text.
    e.ort = QString(); // cleared: Null
    e.bemerk = QStringLiteral("eins\r\nzwei");
    ASSERT_EQ(save(e), ProjectSave::Saved);
    EXPECT_EQ(column(3, "PName2"), Value("Halle B"));
    EXPECT_TRUE(column(3, "POrt").isNull());
    EXPECT_EQ(column(3, "PBemerk"), Value("eins\r\nzwei"));
    EXPECT_FALSE(column(3, "PAendDatum").isNull());
    // A successful save also copies the fields into the global project record.
    EXPECT_EQ(VProjekt.VPName2, QStringLiteral("Halle B"));

    // Each text from the fixture's hostile list is bound as a value, so it comes back unchanged
    // through both the save and the next read.
    for (const QString& text : admintest::kHostile) {
        e.name3 = text;
        e.bemerk = text;
        ASSERT_EQ(save(e), ProjectSave::Saved);
        EXPECT_EQ(column(3, "PName3"), Value(text));
        EXPECT_EQ(open(QStringLiteral("3")).name3, text);
    }

    // The key names a row that no longer exists: the save adds one.
    VProjekt.VPIDStr = QStringLiteral("77");
    // Because no row has key 77, the save inserts a new active row with the next key, 6, and the
    // key text follows it.
    ASSERT_EQ(save(e), ProjectSave::Saved);
    EXPECT_EQ(VProjekt.VPIDStr, QStringLiteral("6"));
    EXPECT_EQ(column(6, "PAktKZ"), Value(-1));
}

TEST_F(ProjektTest, DeleteCascadesToACustomerNoOtherProjectUses)
{
    // Project 1's customer 3 (group 4) is used by no other project.
    open(QStringLiteral("1"));
    // The delete sets PAktKZ to 0 and stamps the row. It reaches customer 3 and its communication
    // group 4 because no other project uses that customer.
    deleteProject(db());
    EXPECT_EQ(column(1, "PAktKZ"), Value(0));
    EXPECT_FALSE(column(1, "PAendDatum").isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDAktKZ FROM TKunden WHERE KDID=3")), Value(0));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KDAendDatum FROM TKunden WHERE KDID=3")).isNull());
    // group_concat returning a single "0" means group 4 has one row, and that row was deactivated.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(KomAktKZ) FROM TKommunikation WHERE KomID=4")), Value("0"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KomAendDatum FROM TKommunikation WHERE KomID=4")).isNull());

    // Project 2's customer 2 is shared with project 3: only the project goes.
    data.exec(QStringLiteral("UPDATE TProjekt SET KDID = 2 WHERE PID = 3"));
    open(QStringLiteral("2"));
    deleteProject(db());
    EXPECT_EQ(column(2, "PAktKZ"), Value(0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDAktKZ FROM TKunden WHERE KDID=2")), Value(-1));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKommunikation WHERE KomID=3 AND KomAktKZ=-1")), Value(2));

    // Project 3 then takes the customer with it; a customer without a group is fine too.
    data.exec(QStringLiteral("UPDATE TKunden SET KomID = NULL WHERE KDID = 2"));
    open(QStringLiteral("3"));
    deleteProject(db());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDAktKZ FROM TKunden WHERE KDID=2")), Value(0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKommunikation WHERE KomID=3 AND KomAktKZ=-1")), Value(2));

    // A new, unsaved project changes nothing: project 5 stays.
    open(QString(), ProjectRead::New);
    // With an empty key nothing is deleted, and only project 5 is still active after the three
    // deletes.
    deleteProject(db());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TProjekt WHERE PAktKZ=-1")), Value(1));
}

TEST_F(ProjektTest, DeleteNeverDeactivatesTheMakersCustomer)
{
    // The maker's customer 1, with a group of its own, as a project's customer.
    data.exec(QStringLiteral("INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) "
                             "VALUES (9, 1, 1, '05171 1', -1)"));
    data.exec(QStringLiteral("UPDATE TKunden SET KomID = 9 WHERE KDID = 1"));
    // Customer 1 gets a group 9 of its own and becomes project 5's customer, so a cascade would
    // reach it.
    data.exec(QStringLiteral("UPDATE TProjekt SET KDID = 1 WHERE PID = 5"));
    open(QStringLiteral("5"));
    deleteProject(db());
    EXPECT_EQ(column(5, "PAktKZ"), Value(0));
    // The customer and its group stay active and keep no change stamp.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDAktKZ FROM TKunden WHERE KDID=1")), Value(-1));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KDAendDatum FROM TKunden WHERE KDID=1")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KomAktKZ FROM TKommunikation WHERE KomID=9")), Value(-1));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KomAendDatum FROM TKommunikation WHERE KomID=9")).isNull());
    // The next start still finds the customer the prices are stored under.
    Lese_KDIDStr_Halvex();
    EXPECT_EQ(KDIDStr_Halvex, QStringLiteral("1"));
}

} // namespace
