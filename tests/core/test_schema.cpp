// The database as data/ builds it: tables, the AT... views, demo rows, and the data tool's
// refusal to overwrite a database.
#include "support/fixture.h"

#include "datafolder.h"
#include "platform/database.h"
#include "platform/locale.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Params;
using platform::Recordset;
using platform::Value;
using testsupport::TempDataFolder;

namespace {

constexpr bool kDemoRows = true;
constexpr bool kSchemaOnly = false;

QStringList columnsOf(Recordset& rs)
{
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    return names;
}

QStringList column(platform::Database& db, const QString& source, const QString& name, const Params& params = {})
{
    QStringList values;
    for (Recordset rs = db.openRecordset(source, params); !rs.eof(); rs.moveNext())
        values << rs.field(name).toText();
    return values;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// One demo folder for the read-only checks; building it is the slow part.
class DemoFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new TempDataFolder(kDemoRows);
        // A right for user 1, so that every view has a row to show.
        folder->exec(QStringLiteral("INSERT INTO TBenutzerRechte (BRID, BRTitel) VALUES (1, 'Preise')"));
        folder->exec(QStringLiteral("INSERT INTO TBenutzerRechteZuordnung (BRZID, BenutzerNr, BRID, "
                                    "BRZAuswahl) VALUES (1, 1, 1, 'Ja')"));
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static platform::Database& db() { return *folder->db(); }
    static TempDataFolder* folder;
};
TempDataFolder* DemoFolder::folder = nullptr;

} // namespace

TEST_F(DemoFolder, HoldsTheDatabaseAndTheStartAndMakerPicturesTheToolDrewItself)
{
    EXPECT_TRUE(QFile::exists(folder->dbPath()));
    struct Case {
        const char* file;
        QSize size;
        QPoint band; // on the band's glowing diffuser
    };
    const Case cases[] = {
        {"BMP/Vantiko.jpg", {1200, 800}, {600, 463}}, // the main window's start picture
        {"BMP/Halvex.jpg", {500, 279}, {250, 165}}, // the maker's picture of the information box
    };
    for (const Case& c : cases) {
        const QString picture = QDir(folder->path()).filePath(QString::fromLatin1(c.file));
        EXPECT_TRUE(fileBytes(picture).startsWith("\xFF\xD8\xFF")) << c.file; // a JPEG stream
        const QImage image(picture);
        ASSERT_FALSE(image.isNull()) << c.file;
        EXPECT_EQ(image.size(), c.size) << c.file;
        // Not a blank canvas: the light band is far brighter than the room above it.
        EXPECT_GT(qGray(image.pixel(c.band)), qGray(image.pixel(c.band.x(), c.size.height() / 20)) + 100) << c.file;
    }
}

// Indexes on text columns are ordered by the layer's collation. An index built in another order
// puts the demo customer "Ärztehaus..." elsewhere and fails this check on the layer's connection.
TEST_F(DemoFolder, IndexesAgreeWithTheLayersTextOrder)
{
    EXPECT_EQ(db().scalar(QStringLiteral("PRAGMA integrity_check")).toText(), QStringLiteral("ok"));
}

TEST_F(DemoFolder, ViewsDeliverTheColumnsTheirReadersUse)
{
    struct Case {
        const char* view;
        QStringList columns;
        bool exact;
    };
    const Case cases[] = {
        {"ATDefinition", {"DID", "DAID", "DATitel", "DTitelLfdNr", "DWert"}, true},
        {"ATBenutzerRechteZuordnung",
         {"BRZID", "BenutzerNr", "Benutzer", "BenutzerBeschreib", "BRID", "BRTitel", "BRZAuswahl"},
         true},
        {"ATProjekt",
         {"PID",       "PNr",    "PName1", "PName2", "PName3",  "PBearbeiter", "PStrasse", "PPLZ",
          "PPostfach", "PPFPLZ", "PLand",  "POrt",   "PDatum",  "PWVorDatum",  "PBemerk",  "KomID",
          "FID",       "KDID",   "PLID",   "PAktKZ", "KDName1", "KDOrt"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        Recordset rs = db().openRecordset(QString::fromLatin1(c.view));
        EXPECT_GT(rs.recordCount(), 0);
        EXPECT_FALSE(rs.editable());
        if (c.exact) {
            EXPECT_EQ(columnsOf(rs), c.columns);
        } else {
            for (const QString& name : c.columns)
                EXPECT_TRUE(rs.hasField(name)) << name.toStdString();
        }
    }

    // The rights reader asks the view by user number.
    Recordset rights = db().openRecordset(QStringLiteral("SELECT * FROM ATBenutzerRechteZuordnung WHERE BenutzerNr=?"), {1});
    ASSERT_EQ(rights.recordCount(), 1);
    EXPECT_EQ(rights.field(QStringLiteral("Benutzer")).toText(), QStringLiteral("Admin"));
    EXPECT_EQ(rights.field(QStringLiteral("BRTitel")).toText(), QStringLiteral("Preise"));
}

TEST_F(DemoFolder, MakersOwnRowsAreFoundWithJetPatternsInAnyLetterCase)
{
    struct Case {
        const char* name;
        const char* town;
        int rows;
    };
    const Case cases[] = {
        {"Halvex Didirezu*", "Orlanfeld*", 1},    {"HALVEX DIDIREZU*", "orlanfeld*", 1},
        {"Halvex?Didirezu GmbH", "Orlanfeld", 1}, {"Didirezu*", "Orlanfeld*", 0}, // a prefix pattern, not a substring test
        {"Halvex Didirezu", "Orlanfeld*", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " / " + c.town);
        const Params params{Value(c.name), Value(c.town)};
        Recordset customers =
            db().openRecordset(QStringLiteral(
                                   "SELECT * FROM TKunden WHERE (KDName1 LIKE ?) AND (KDOrt LIKE ?) AND (KDAktKZ=-1)"),
                               params);
        EXPECT_EQ(customers.recordCount(), c.rows);
        Recordset companies =
            db().openRecordset(QStringLiteral("SELECT * FROM TFirma WHERE (FName1 LIKE ?) AND (FOrt LIKE ?) AND (FAktKZ=-1)"),
                               params);
        EXPECT_EQ(companies.recordCount(), c.rows);
    }

    // The maker's company carries all four communication kinds the information box shows.
    const QStringList kinds =
        column(db(),
               QStringLiteral("SELECT b.KomArt FROM TKommunikation a, TKommunikationsarten b, TFirma c "
                              "WHERE (a.KomNrArt=b.KomArtID) AND (a.KomID=c.KomID) AND (c.FName1 LIKE ?) "
                              "AND (a.KomAktKZ=-1) AND (b.KomArtAktKZ=-1) AND (c.FAktKZ=-1) ORDER BY b.KomArt"),
               QStringLiteral("KomArt"), {Value("Halvex Didirezu*")});
    EXPECT_EQ(kinds, (QStringList{"e-Mail", "Fax", "Internet", "Telefon"}));
}

TEST_F(DemoFolder, CustomerWithApostropheIsFoundByNameInAnyCase)
{
    for (const char* name : {"O'Neil", "o'NEIL"}) {
        SCOPED_TRACE(name);
        Recordset rs =
            db().openRecordset(QStringLiteral("SELECT * FROM TKunden WHERE KDName1=? AND KDAktKZ=-1"), {Value(name)});
        ASSERT_EQ(rs.recordCount(), 1);
        EXPECT_EQ(rs.field(QStringLiteral("KDOrt")).toText(), QStringLiteral("Dublin"));
    }
    Recordset rs = db().openRecordset(QStringLiteral("TKunden"));
    EXPECT_TRUE(rs.findFirst(QStringLiteral("KDName1 LIKE ?"), {Value("o'neil*")}));
}

// Every setting the programs read exists once under sequence number 1, and the ones that name
// other rows name rows that exist and are active.
TEST_F(DemoFolder, SettingsNameRowsThatExist)
{
    const auto setting = [&](const QString& title) -> QStringList {
        return column(db(), QStringLiteral("SELECT * FROM ATDefinition WHERE DATitel=? AND DTitelLfdNr=1"),
                      QStringLiteral("DWert"), {Value(title)});
    };

    struct Case {
        const char* title;
        const char* lookup; // one row must answer the setting's value; null: value only
        const char* value; // expected value; null: any
    };
    const Case cases[] = {
        {"Sprache", "SELECT SPID FROM TSprachen WHERE SPID=? AND SPAktKZ=-1", "1"},
        {"Logo für Druckausgaben", nullptr, ""},
        {"Version", nullptr, "3.99"},
        {"Copyright", nullptr, nullptr},
        {"Default Firma",
         "SELECT FID FROM TFirma WHERE FID=? AND FAktKZ=-1 "
         "AND NOT (FName1 LIKE 'Halvex Didirezu*' AND FOrt LIKE 'Orlanfeld*')",
         nullptr},
        {"Rabatt", nullptr, "0"},
        {"MWST", nullptr, "19"},
        {"Rand oben", nullptr, "20"},
        {"Rand links", nullptr, "10"},
        {"Rand unten", nullptr, "20"},
        {"Rand rechts", nullptr, "10"},
        {"Anzahl Tage bis Wiedervorlage", nullptr, nullptr},
        {"aktuelle Preisart", "SELECT PAID FROM TPreisart WHERE PABez=? AND PAAktKZ=-1", "I3"},
        {"Maximal mögliche Preisart", "SELECT PAID FROM TPreisart WHERE PABez=? AND PAAktKZ=-1", "I1"},
        {"Standardwährung", "SELECT PWID FROM TPreisWaehrung WHERE PWWaehrungBanken=? AND PWAktKZ=-1", "EUR"},
        {"Letzte Lichtbandserie", "SELECT LSID FROM TLeuchtenserie WHERE LSBez=? AND LSAktKZ=-1", "VOMAR 1500"},
        {"Lichtband", nullptr, "Lichtband"},
        {"Default Blindeinheit", nullptr, "BLE1500"},
        // Asked in other capitals by the option chain: the database comparison ignores case.
        {"Maximale anzahl Felder in TLichtbandFelder", nullptr, "4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const QStringList values = setting(QString::fromUtf8(c.title));
        ASSERT_EQ(values.size(), 1);
        if (c.value) {
            EXPECT_EQ(values.front(), QString::fromUtf8(c.value));
        }
        if (c.lookup) {
            const Params key{Value(values.front())};
            EXPECT_EQ(db().openRecordset(QString::fromUtf8(c.lookup), key).recordCount(), 1);
        }
    }
    EXPECT_FALSE(setting(QStringLiteral("Copyright")).front().isEmpty());
}

TEST_F(DemoFolder, ReferenceRowsTheProgramsRelyOn)
{
    // Price types with their fixed keys.
    EXPECT_EQ(column(db(), QStringLiteral("SELECT * FROM TPreisart WHERE PAAktKZ=-1 ORDER BY PAID"), QStringLiteral("PABez")),
              (QStringList{"IB", "EK", "I5", "I4", "I3", "I2", "I1"}));
    // The maker's highest price type admits all seven: key of "I1" is the highest.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT MAX(PAID) FROM TPreisart")).toText(), QStringLiteral("7"));

    struct Case {
        const char* sql;
        const char* value;
    };
    const Case cases[] = {
        {"SELECT COUNT(*) FROM TBenutzer WHERE BenutzerNr=1 AND BAktKZ=-1 "
         "AND Benutzer IS NOT NULL AND BenutzerBeschreib IS NOT NULL",
         "1"},
        {"SELECT COUNT(*) FROM TSprachen WHERE SPAktKZ=-1 AND ((SPID=1 AND SPBez='Deutsch') "
         "OR (SPID=2 AND SPBez='English'))",
         "2"},
        {"SELECT COUNT(*) FROM TKommunikationsarten WHERE KomArtAktKZ=-1 "
         "AND KomArt IN ('Telefon', 'Fax', 'e-Mail', 'Internet')",
         "4"},
        {"SELECT COUNT(*) FROM TKundenTypen WHERE KDTypBez='Projektkunden' AND KDTypAktKZ=-1", "1"},
        {"SELECT COUNT(*) FROM TPreisWaehrung WHERE PWID=1 AND PWWaehrungBanken='EUR' AND PWAktKZ=-1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db().scalar(QString::fromUtf8(c.sql)).toText(), QString::fromUtf8(c.value));
    }
}

// The readers rely on the declared kinds: the project's dates are Jet dates converted from the
// local date text, other stamps stay the text written, money keeps four decimals.
TEST(CoreSchema, WritersTextsBecomeTheColumnsDeclaredKinds)
{
    TempDataFolder folder(kSchemaOnly);
    auto db = folder.db();
    const QDate date(2024, 6, 1);
    const QString dateText = platform::formatDate(date); // "01.06.2024" in de_DE

    {
        Recordset projects = db->openRecordset(QStringLiteral("TProjekt"));
        projects.addNew();
        EXPECT_GT(projects.field(QStringLiteral("PID")).toInteger().value_or(0), 0);
        projects.setField(QStringLiteral("PName1"), Value("Halle"));
        projects.setField(QStringLiteral("PDatum"), Value(dateText));
        projects.update();

        Recordset customers = db->openRecordset(QStringLiteral("TKunden"));
        customers.addNew();
        customers.setField(QStringLiteral("KDName1"), Value("Kunde"));
        customers.setField(QStringLiteral("KDErfDatum"), Value(dateText));
        customers.update();

        Recordset prices = db->openRecordset(QStringLiteral("TPreis"));
        prices.addNew();
        prices.setField(QStringLiteral("PRSWert"), Value(platform::Currency::fromRaw(123456)));
        prices.update();
    }

    Recordset project = db->openRecordset(QStringLiteral("ATProjekt"));
    ASSERT_EQ(project.recordCount(), 1);
    const Value pdatum = project.field(QStringLiteral("PDatum"));
    ASSERT_NE(pdatum.date(), nullptr);
    EXPECT_DOUBLE_EQ(pdatum.date()->days, double(QDate(1899, 12, 30).daysTo(date)));
    EXPECT_EQ(project.field(QStringLiteral("PAktKZ")).toInteger(), -1); // new rows are active

    Recordset customer = db->openRecordset(QStringLiteral("TKunden"));
    ASSERT_NE(customer.field(QStringLiteral("KDErfDatum")).text(), nullptr);
    EXPECT_EQ(*customer.field(QStringLiteral("KDErfDatum")).text(), dateText);
    EXPECT_EQ(customer.field(QStringLiteral("KDAktKZ")).toInteger(), -1);

    const Value price = db->openRecordset(QStringLiteral("TPreis")).field(QStringLiteral("PRSWert"));
    ASSERT_NE(price.money(), nullptr);
    EXPECT_EQ(*price.money(), platform::Currency::fromRaw(123456));

    // A text that is no number does not go into a number column.
    Recordset kinds = db->openRecordset(QStringLiteral("TKommunikation"));
    kinds.addNew();
    EXPECT_THROW(kinds.setField(QStringLiteral("KomID"), Value("zwei")), platform::DbError);
}

TEST(CoreSchema, ATDefinitionShowsActiveValuesInGermanTitleOrder)
{
    TempDataFolder folder(kSchemaOnly);
    // Titles chosen so that code-point order, SQLite's ASCII NOCASE and the German order all
    // differ. DAID 6 is an inactive title, DID 8 an inactive value.
    const char* titles[] = {"Zeta", "Äz", "b", "Ab", "aa", "Inaktiv"};
    int daid = 0;
    for (const char* title : titles) {
        ++daid;
        folder.exec(QStringLiteral("INSERT INTO TDefinitionsArt (DAID, DATitel, DAAktKZ) VALUES (?, ?, ?)"),
                    {daid, Value(title), daid == 6 ? 0 : -1});
    }
    struct Row {
        int did, title, lfdNr, active;
        const char* value;
    };
    const Row rows[] = {
        {1, 1, 1, -1, "z"},   {2, 2, 1, -1, "ä"},  {3, 3, 1, -1, "b1"}, {4, 4, 2, -1, "ab2"},
        {5, 4, 1, -1, "ab1"}, {6, 5, 1, -1, "aa"}, {7, 6, 1, -1, "x"},  {8, 3, 2, 0, "b2"},
    };
    for (const Row& r : rows)
        folder.exec(QStringLiteral("INSERT INTO TDefinition (DID, DTitel, DTitelLfdNr, DWert, DAktKZ) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {r.did, r.title, r.lfdNr, Value(r.value), r.active});

    EXPECT_EQ(column(*folder.db(), QStringLiteral("ATDefinition"), QStringLiteral("DWert")),
              (QStringList{"aa", "ab1", "ab2", "ä", "b1", "z"}));
    Recordset first = folder.db()->openRecordset(QStringLiteral("ATDefinition"));
    EXPECT_EQ(first.field(QStringLiteral("DID")).toInteger(), 6);
    EXPECT_EQ(first.field(QStringLiteral("DAID")).toInteger(), 5);
    EXPECT_EQ(first.field(QStringLiteral("DATitel")).toText(), QStringLiteral("aa"));
    EXPECT_EQ(first.field(QStringLiteral("DTitelLfdNr")).toInteger(), 1);
}

// The project list finds a project by a binary search by character codes over the first
// name line, so the view must come in exactly that order.
TEST(CoreSchema, ATProjektListsActiveProjectsInCharacterCodeOrder)
{
    TempDataFolder folder(kSchemaOnly);
    folder.exec(QStringLiteral("INSERT INTO TKunden (KDID, KDName1, KDOrt) VALUES (1, 'Kunde Eins', 'Kassel')"));
    folder.exec(QStringLiteral("INSERT INTO TKunden (KDID, KDName1, KDOrt, KDAktKZ) VALUES (2, 'Weg', 'Bonn', 0)"));
    struct Project {
        const char* name;
        int customer; // 0: none
        int active;
    };
    const Project projects[] = {
        {"Zoo", 1, -1}, {"apfel", 0, -1}, {"Äther", 1, -1}, {"Bahn", 2, -1}, {"Alt", 1, 0}, {"Bau", 0, -1},
    };
    for (const Project& p : projects) {
        folder.exec(QStringLiteral("INSERT INTO TProjekt (PName1, KDID, PAktKZ) VALUES (?, ?, ?)"),
                    {Value(p.name), p.customer ? Value(p.customer) : Value(), p.active});
    }

    Recordset rs = folder.db()->openRecordset(QStringLiteral("ATProjekt"));
    QStringList names, customers;
    for (; !rs.eof(); rs.moveNext()) {
        names << rs.field(QStringLiteral("PName1")).toText();
        customers << rs.field(QStringLiteral("KDName1")).toText();
    }
    EXPECT_EQ(names, (QStringList{"Bahn", "Bau", "Zoo", "apfel", "Äther"}));
    // An inactive customer is not shown, and a project without customer still is.
    EXPECT_EQ(customers, (QStringList{"", "", "Kunde Eins", "", "Kunde Eins"}));
}

TEST(DataTool, NeverOverwritesAnExistingDatabase)
{
    for (const char* name : {"Didirezu.MDB", "didirezu.mdb"}) {
        SCOPED_TRACE(name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString existing = dir.filePath(QString::fromLatin1(name));
        {
            QFile file(existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept as it is");
        }
        try {
            datatool::buildDataFolder(dir.path(), true);
            ADD_FAILURE() << "an existing database was accepted";
        } catch (const std::exception& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromLatin1(name)));
        }
        EXPECT_EQ(fileBytes(existing), QByteArray("kept as it is"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QString::fromLatin1(name)});
    }
}

// A failing script names its file, and inside the build's transaction nothing of the earlier
// files stays behind.
TEST(DataTool, FailedScriptRollsBackAndNamesTheFile)
{
    QTemporaryDir sql;
    ASSERT_TRUE(sql.isValid());
    const auto write = [&](const char* name, const char* text) {
        QFile file(sql.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write("10_a.sql", "CREATE TABLE TEins (ID INTEGER PRIMARY KEY AUTOINCREMENT);");
    write("20_b.sql", "INSERT INTO TEins (ID) VALUES (1); INSERT INTO TFehlt (ID) VALUES (1);");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto db = platform::Database::create(dir.filePath(QStringLiteral("x.db")));
    {
        platform::Transaction transaction(*db);
        try {
            datatool::applySqlFolder(*db, sql.path());
            ADD_FAILURE() << "the failing script was accepted";
        } catch (const platform::DbError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("20_b.sql")));
        }
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='TEins'")).toText(),
              QStringLiteral("0"));
}
