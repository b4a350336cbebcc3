// Dates in every locale: a project, a customer and a band saved and read back, and the stamps
// Vantiko and Datrano write read back through the program's own date reader as the date and
// time they were written, under C and the locales people run the programs with.
#include "configurator/konfigurator_fixture.h"

#include "administration/einkaufspreise_import.h"
#include "administration/kommunikation.h"
#include "administration/kunde.h"
#include "administration/projekt.h"
#include "core/meldungen.h"
#include "core/navigation.h"
#include "core/startup.h"
#include "platform/locale.h"
#include "support/midnight_clock.h"
#include "support/program_start.h"
#include "transfer/transfer.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <clocale>
#include <functional>
#include <locale.h>
#include <vector>

using platform::Value;

namespace {

// The locale's name as the C library knows it, when the machine has it.
std::optional<QByteArray> installedLocale(const QString& name)
{
    // "C" is passed through unchanged; any other name gets the UTF-8 suffix, so "de_DE" becomes
    // "de_DE.UTF-8".
    const QByteArray system = name == QLatin1String("C") ? QByteArray("C") : name.toLatin1() + ".UTF-8";
    // The locale is created only to test that it exists and is freed at once; the name itself is
    // what the child process later gets as LC_ALL.
    locale_t locale = newlocale(LC_ALL_MASK, system.constData(), locale_t(nullptr));
    if (!locale)
        return std::nullopt;
    freelocale(locale);
    return system;
}

// A stamp read back as the program reads it: a DATETIME column through the record-set layer, a
// text column through the date reader. The time column carries the zero date.
std::optional<double> serial(const Value& v)
{
    // A date-typed value yields its day count including the fraction; a text goes through the
    // program's own reader; any other kind yields nothing, which the caller's assertion reports.
    if (v.date())
        return v.date()->days;
    if (v.kind() == Value::Kind::Text)
        return platform::parseSerialDate(v.toText());
    return std::nullopt;
}

// The program as a form finds it when it saves: the start-up data loaded, user 1, the project
// and customer records empty.
class SaveFixture : public testsupport::KonfiguratorFixture {
protected:
    void startSaving()
    {
        load();
        BenutzerSet.rliBEID = 1;
        Lese_KDIDStr_Halvex();
        Init_TProjekt(VProjekt);
        Init_TKundeSet(VKunde);
        Init_FromMask();
        Modul_End = false;
    }
    void TearDown() override
    {
        // The project and customer globals are cleared so the next test reads them as new.
        Init_TProjekt(VProjekt);
        Init_TKundeSet(VKunde);
    }
};

class DatesInEveryLocale : public SaveFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        const QString name = QString::fromLatin1(GetParam());
        // A missing locale skips the test instead of failing it, so machines without it still
        // pass.
        const auto system = installedLocale(name);
        if (!system)
            GTEST_SKIP() << "the locale " << GetParam()
                         << ".UTF-8 is not installed on this machine (Debian: the package locales-all)";
        systemLocale = *system;
        // The program locale is set before startSaving, so loading and every save in the test run
        // under it.
        platform::setProgramLocale(name);
        startSaving();
        before = QDateTime::currentDateTime();
        // Milliseconds are dropped because a stamp holding whole seconds would otherwise seem
        // older than the start. For example, a start at 10:00:00.700 followed by a stamp of
        // 10:00:00 would fail.
        before = before.addMSecs(-before.time().msec());
    }
    void TearDown() override
    {
        platform::setProgramLocale(QStringLiteral("de_DE"));
        SaveFixture::TearDown();
    }

    // The date and time of a stamp pair, checked to lie between the start of the test and now.
    void expectWrittenNow(const Value& date, const Value& time, const char* what)
    {
        SCOPED_TRACE(what);
        const auto day = serial(date);
        const auto clock = serial(time);
        // ASSERT rather than EXPECT, since the lines below dereference both optionals.
        ASSERT_TRUE(day && clock) << date.toText().toStdString() << " / " << time.toText().toStdString();
        const QDateTime zeroDay = platform::fromSerialDate(*clock);
        // The time column must carry the zero date, so its serial is a fraction of a day only.
        EXPECT_EQ(zeroDay.date(), QDate(1899, 12, 30)) << time.toText().toStdString();
        // The date column must hold no time of day.
        EXPECT_EQ(platform::fromSerialDate(*day).time(), QTime(0, 0)) << date.toText().toStdString();
        // The date of one column and the time of the other make up the moment that was written.
        const QDateTime written(platform::fromSerialDate(*day).date(), zeroDay.time());
        EXPECT_TRUE(written >= before && written <= QDateTime::currentDateTime())
            << written.toString(Qt::ISODate).toStdString() << " from " << date.toText().toStdString() << " / "
            << time.toText().toStdString();
    }
    Value cell(platform::Database& db, const QString& sql, const platform::Params& params = {})
    {
        return db.scalar(sql, params);
    }

    // Handed to the child process as LC_ALL.
    QByteArray systemLocale;
    QDateTime before;
};

TEST_P(DatesInEveryLocale, ProjectCustomerAndBandAreSavedAndTheStampsReadBack)
{
    using namespace administration;
    platform::Database& db = *DBK;

    // A new project, saved, read back, changed and saved again.
    Get_MaskSetByBez(QStringLiteral("Projekt bearbeiten"));
    ProjectEdits project;
    // The record is new because startSaving cleared the project globals.
    ASSERT_EQ(Lese_Projekt(db, project), ProjectRead::New);
    project.name1 = QStringLiteral("Halle Gebietsschema");
    project.bearbeiter = QStringLiteral("B. Ort");
    project.datum = QDate(2024, 11, 23);
    ASSERT_EQ(Speichere_Projekt(db, project, ActMS), ProjectSave::Saved);
    // The streamed message is only evaluated when the expectation fails, so front() is only called
    // on a non-empty list.
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    // The saved project's id is taken from the global that the save filled in.
    const int pid = VProjekt.VPID;
    ProjectEdits read;
    ASSERT_EQ(Lese_Projekt(db, read), ProjectRead::Read);
    EXPECT_EQ(read.name1, project.name1);
    EXPECT_EQ(read.datum, project.datum);
    read.name2 = QStringLiteral("Halle B");
    // The second save is what sets the change stamps checked below.
    ASSERT_EQ(Speichere_Projekt(db, read, ActMS), ProjectSave::Saved);
    const QString projectRow = QStringLiteral("FROM TProjekt WHERE PID = %1").arg(pid);
    expectWrittenNow(cell(db, QStringLiteral("SELECT PErfDatum ") + projectRow),
                     cell(db, QStringLiteral("SELECT PErfZeit ") + projectRow), "project created");
    expectWrittenNow(cell(db, QStringLiteral("SELECT PAendDatum ") + projectRow),
                     cell(db, QStringLiteral("SELECT PAendZeit ") + projectRow), "project changed");

    // Its customer.
    Get_MaskSetByBez(QStringLiteral("Kunden bearbeiten"));
    const KomArten kinds = Lese_Kommunikationsarten(db);
    CustomerEdits customer;
    ASSERT_EQ(Lese_Kunde(db, customer, kinds), CustomerRead::New);
    // The snapshot is taken while the record is still as read, before the edits below.
    takeSnapshot(customer);
    customer.name1 = QStringLiteral("Kunde Gebietsschema");
    customer.kom.telefon = QStringLiteral("0711 4");
    ASSERT_EQ(Speichere_Kunde(db, customer, kinds, ActMS), CustomerSave::Saved);
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    CustomerEdits customerRead;
    ASSERT_EQ(Lese_Kunde(db, customerRead, kinds), CustomerRead::Read);
    EXPECT_EQ(customerRead.name1, customer.name1);
    EXPECT_EQ(customerRead.kom.telefon, customer.kom.telefon);
    // The customer row is found through the id string that the save left in VKDIDStr.
    const QString customerRow = QStringLiteral("FROM TKunden WHERE KDID = %1").arg(VKDIDStr);
    expectWrittenNow(cell(db, QStringLiteral("SELECT KDErfDatum ") + customerRow),
                     cell(db, QStringLiteral("SELECT KDErfZeit ") + customerRow), "customer created");

    // A band of the project with two lines.
    create(pid);
    k->chain.AnzEinheitenEdit.text = QStringLiteral("3");
    k->chain.AnzLBEdit.text = QStringLiteral("1");
    // The band's article, as the series choice sets it: the maker's own customer article.
    ActPLB->VArtNr = QStringLiteral("1500-158-GT-RIR");
    ActPLB->VKDIDStr = QStringLiteral("1");
    ActPLB->VAFVariantNr = 0;
    ActPLB->VVDBez = QStringLiteral("5x1,5");
    ActPLB->VEinheiten = 3;
    ActPLB->VModified = true;
    int row = 0;
    // The walk follows the line chain through Nach and fills at most its first two lines, stopping
    // early if the chain is shorter.
    for (auto* line = ActPLB->FirstPLBSL; line && row < 2; line = line->Nach, ++row) {
        line->VUsed = true;
        line->VArtNr = row == 0 ? QStringLiteral("1500-158-GT-RIR") : QStringLiteral("TS1500-SI");
        line->VMengePosition = 3;
    }
    ASSERT_TRUE(k->Speichere_Lichtbaender());
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
    const int band = ActPLB->VPLBID;
    // The bands are dropped from memory and read again, so the check below sees what the database
    // holds, including a text with a comma.
    deleteAllBands();
    k->Lese_Lichtbaender();
    ASSERT_NE(ActPLB, nullptr);
    EXPECT_EQ(ActPLB->VVDBez, QStringLiteral("5x1,5"));
    const QString bandRow = QStringLiteral("FROM TProjektLichtband WHERE PLBID = %1").arg(band);
    expectWrittenNow(cell(db, QStringLiteral("SELECT PLBErfDatum ") + bandRow),
                     cell(db, QStringLiteral("SELECT PLBErfZeit ") + bandRow), "band created");
    const QString lineRow =
        QStringLiteral("FROM TProjektLichtbandStuecklisten WHERE PLBID = %1 ORDER BY PLBSLID LIMIT 1").arg(band);
    expectWrittenNow(cell(db, QStringLiteral("SELECT PLBSLErfDatum ") + lineRow),
                     cell(db, QStringLiteral("SELECT PLBSLErfZeit ") + lineRow), "line created");

    // Datrano, started the way a cron job or a service starts it: the locale from the
    // environment alone, no Locale setting. It merges this file into a fresh one and stamps the
    // setting whose value differs.
    db.execute(QStringLiteral("UPDATE TDefinition SET DWert = '5' WHERE DTitel = 6"));
    testsupport::TempDataFolder target(true);
    // Settings files of the test's own, the user's without a Locale; the machine's none.
    const testsupport::ScopedSettingsFile settings;
    const QString ini = settings.path();
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file holds only an empty [General] section, so no Locale key is found.
        f.write("[General]\n");
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every LC_ variable, LANG and LANGUAGE is removed, and LC_ALL alone is set, so the child
    // takes its locale from that variable only.
    for (const QString& variable : env.keys())
        if (variable.startsWith(QLatin1String("LC_")) || variable == QLatin1String("LANG")
            || variable == QLatin1String("LANGUAGE"))
            env.remove(variable);
    env.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(systemLocale));
    // Without a display and a platform plugin setting, the child runs as it would without a
    // desktop.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess datrano;
    datrano.setProcessEnvironment(env);
    datrano.start(QStringLiteral(DATRANO_EXE),
                  {QStringLiteral("SourceFile==") + data.dbPath(), QStringLiteral("TargetFile==") + target.dbPath()});
    // The wait is two minutes; if the child has not finished by then, the test stops here.
    ASSERT_TRUE(datrano.waitForFinished(120000));
    // On a non-zero exit code, the child's error output is shown.
    EXPECT_EQ(datrano.exitCode(), 0) << datrano.readAllStandardError().toStdString();

    auto merged = platform::Database::open(target.dbPath());
    const QString setting = QStringLiteral("FROM TDefinition WHERE DTitel = 6");
    EXPECT_EQ(cell(*merged, QStringLiteral("SELECT DWert ") + setting), Value("5"));
    expectWrittenNow(cell(*merged, QStringLiteral("SELECT DAendDatum ") + setting),
                     cell(*merged, QStringLiteral("SELECT DAendZeit ") + setting), "setting changed by Datrano");
    // The new project arrives with its stamps as Vantiko wrote them.
    const QString mergedProject = QStringLiteral("FROM TProjekt WHERE PName1 = 'Halle Gebietsschema'");
    expectWrittenNow(cell(*merged, QStringLiteral("SELECT PErfDatum ") + mergedProject),
                     cell(*merged, QStringLiteral("SELECT PErfZeit ") + mergedProject), "project merged");
    // The band is found through the project's name, not through pid, so the check holds whatever
    // id the target gives the merged project.
    const QString mergedBand = QStringLiteral("FROM TProjektLichtband WHERE PID = (SELECT PID %1)").arg(mergedProject);
    expectWrittenNow(cell(*merged, QStringLiteral("SELECT PLBErfDatum ") + mergedBand),
                     cell(*merged, QStringLiteral("SELECT PLBErfZeit ") + mergedBand), "band merged");
}

// A save at midnight: each stamp that Vantiko's and Datrano's writers put down carries the date
// and the time of one reading of the clock, never the day before with the time after midnight.
class StampsAtMidnight : public SaveFixture {
protected:
    // No locale is set here; the writers run under the program locale in effect.
    void SetUp() override { startSaving(); }
};

TEST_F(StampsAtMidnight, EveryWriterTakesDateAndTimeFromOneReadingOfTheClock)
{
    using namespace administration;
    platform::Database& db = *DBK;
    testsupport::TempDataFolder target(true);
    testsupport::MidnightClock clock(QDate(2024, 12, 31));
    // A stamp: the database, the row, and its date and time columns.
    struct Written {
        platform::Database* in;
        QString row; // "FROM ... WHERE ..."
        const char* date;
        const char* time;
    };
    // Each writer couples an action with the stamps that action should leave, listed after it has
    // run.
    struct Writer {
        const char* name;
        std::function<void()> write;
        std::function<std::vector<Written>()> stamps;
    };
    ProjectEdits project;
    const KomArten kinds = Lese_Kommunikationsarten(db);
    // A lambda, so VProjekt.VPID is read when the stamps are listed, after the first writer has
    // saved.
    const auto projectRow = [] { return QStringLiteral("FROM TProjekt WHERE PID = %1").arg(VProjekt.VPID); };
    // The writers run in this order and build on each other: the change and the customer need the
    // saved project, and the band is added to it.
    const Writer writers[] = {
        {"a new project",
         [&] {
             Get_MaskSetByBez(QStringLiteral("Projekt bearbeiten"));
             ASSERT_EQ(Lese_Projekt(db, project), ProjectRead::New);
             project.name1 = QStringLiteral("Halle Mitternacht");
             project.bearbeiter = QStringLiteral("B. Ort");
             ASSERT_EQ(Speichere_Projekt(db, project, ActMS), ProjectSave::Saved);
         },
         [&] {
             return std::vector<Written>{{&db, projectRow(), "PErfDatum", "PErfZeit"}};
         }},
        {"the project changed",
         [&] {
             project.name2 = QStringLiteral("Halle B");
             ASSERT_EQ(Speichere_Projekt(db, project, ActMS), ProjectSave::Saved);
         },
         [&] {
             return std::vector<Written>{{&db, projectRow(), "PAendDatum", "PAendZeit"}};
         }},
        {"its new customer with a telephone number",
         [&] {
             Get_MaskSetByBez(QStringLiteral("Kunden bearbeiten"));
             CustomerEdits customer;
             ASSERT_EQ(Lese_Kunde(db, customer, kinds), CustomerRead::New);
             takeSnapshot(customer);
             customer.name1 = QStringLiteral("Kunde Mitternacht");
             customer.kom.telefon = QStringLiteral("0711 4");
             ASSERT_EQ(Speichere_Kunde(db, customer, kinds, ActMS), CustomerSave::Saved);
         },
         [&] {
             return std::vector<Written>{{&db, QStringLiteral("FROM TKunden WHERE KDID = %1").arg(VKDIDStr), "KDErfDatum",
                                          "KDErfZeit"},
                                         {&db, QStringLiteral("FROM TKommunikation WHERE KomID = %1").arg(VKDKomIDStr),
                                          "KomErfDatum", "KomErfZeit"},
                                         {&db, projectRow(), "PAendDatum", "PAendZeit"}};
         }},
        {"a new band with a line",
         [&] {
             create(VProjekt.VPID);
             k->chain.AnzEinheitenEdit.text = QStringLiteral("3");
             k->chain.AnzLBEdit.text = QStringLiteral("1");
             ActPLB->VArtNr = QStringLiteral("1500-158-GT-RIR");
             ActPLB->VKDIDStr = QStringLiteral("1");
             ActPLB->VVDBez = QStringLiteral("5x1,5");
             ActPLB->VEinheiten = 3;
             ActPLB->VModified = true;
             // Only the first line of the band is used.
             ActPLB->FirstPLBSL->VUsed = true;
             ActPLB->FirstPLBSL->VArtNr = QStringLiteral("TS1500-SI");
             ActPLB->FirstPLBSL->VMengePosition = 3;
             ASSERT_TRUE(k->Speichere_Lichtbaender());
         },
         [&] {
             const QString band = QStringLiteral("PLBID = %1").arg(ActPLB->VPLBID);
             return std::vector<Written>{{&db, QStringLiteral("FROM TProjektLichtband WHERE ") + band, "PLBErfDatum",
                                          "PLBErfZeit"},
                                         {&db, QStringLiteral("FROM TProjektLichtbandStuecklisten WHERE ") + band,
                                          "PLBSLErfDatum", "PLBSLErfZeit"}};
         }},
        {"imported purchase prices",
         [&] {
             const PurchasePriceKeys keys = readPurchasePriceKeys(db, QStringLiteral("EUR"), QStringLiteral("1"));
             // A header and one row, the price written with a decimal comma.
             ASSERT_EQ(importPurchasePrices(db, keys, "ArtNr;Preis\nTS1500-SI;12,50\n").status,
                       ImportResult::Status::Imported);
         },
         [&] {
             const QString row = QStringLiteral("FROM TPreis WHERE PAID = 2 AND PRSErfZeit IS NOT NULL");
             // The same time column is paired with both date columns of the price row.
             return std::vector<Written>{{&db, row, "PRSErfDatum", "PRSErfZeit"}, {&db, row, "PRSDatum", "PRSErfZeit"}};
         }},
        {"a message's protocol row",
         [&] { ASSERT_TRUE(core::writeProtocolRow(db, core::MessageKind::Meldung02, QDateTime::currentDateTime())); },
         [&] {
             return std::vector<Written>{{&db, QStringLiteral("FROM TProtokollDaten"), "PDErfDatum", "PDErfZeit"}};
         }},
        {"Datrano's changed setting",
         [&] {
             db.execute(QStringLiteral("UPDATE TDefinition SET DWert = '5' WHERE DTitel = 6"));
             // The transfer runs in this process this time, straight into the target database.
             ASSERT_TRUE(transfer::runTransfer(db, *target.db()).complete);
         },
         [&] {
             return std::vector<Written>{
                 {target.db().get(), QStringLiteral("FROM TDefinition WHERE DTitel = 6"), "DAendDatum", "DAendZeit"}};
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        // Each writer meets the clock from its start again, not where the previous writer left it.
        clock.rewind();
        w.write();
        // An ASSERT inside a write lambda only returns from the lambda; this stops the test before
        // the stamps of a failed write are read.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
        // The stamps are listed only after the write, so ids set by the save are current.
        for (const Written& s : w.stamps()) {
            SCOPED_TRACE(s.date);
            const Value date = s.in->scalar(QStringLiteral("SELECT %1 ").arg(QLatin1String(s.date)) + s.row);
            const Value time = s.in->scalar(QStringLiteral("SELECT %1 ").arg(QLatin1String(s.time)) + s.row);
            const auto day = serial(date);
            const auto clockTime = serial(time);
            ASSERT_TRUE(day && clockTime) << date.toText().toStdString() << " / " << time.toText().toStdString();
            const QDateTime written(platform::fromSerialDate(*day).date(), platform::fromSerialDate(*clockTime).time());
            // The date and the time together must come from one reading of the clock, and never
            // from two readings on either side of midnight.
            EXPECT_TRUE(clock.isOneReading(written)) << date.toText().toStdString() << " / " << time.toText().toStdString();
        }
    }
}

// Each instance is named after its locale string, so a skip or failure shows which locale it was.
INSTANTIATE_TEST_SUITE_P(Locales, DatesInEveryLocale, ::testing::Values("C", "en_US", "en_GB", "de_DE", "fr_FR", "ja_JP"),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

} // namespace
