// The customer form without widgets: reading, the snapshot, saving a new or an existing
// customer with the project link and the communication group in one transaction, and the
// delete; the maker's own customer is never touched.
#include "admin_fixture.h"

#include "administration/kunde.h"

using namespace administration;
using platform::Value;

namespace {

class KundeTest : public admintest::AdminTest {
protected:
    KundeTest()
    {
        Get_MaskSetByBez(QStringLiteral("Kunden bearbeiten"));
        kinds = Lese_Kommunikationsarten(db());
    }
    CustomerEdits open(const QString& key, CustomerRead expected = CustomerRead::Read)
    {
        VKDIDStr = key;
        CustomerEdits e;
        EXPECT_EQ(Lese_Kunde(db(), e, kinds), expected);
        takeSnapshot(e);
        return e;
    }
    Value column(int kdid, const char* name)
    {
        return scalar(QStringLiteral("SELECT %1 FROM TKunden WHERE KDID=?").arg(QLatin1String(name)), {Value(kdid)});
    }
    CustomerSave save(const CustomerEdits& e) { return Speichere_Kunde(db(), e, kinds, ActMS); }
    // The open project as the project form leaves it.
    void openProject(int pid)
    {
        VProjekt.VPIDStr = QString::number(pid);
        VProjekt.VPID = pid;
    }
    KomArten kinds;
};

TEST_F(KundeTest, ReadsTheCustomerWithItsEntries)
{
    const CustomerEdits e = open(QStringLiteral("2"));
    EXPECT_EQ(e.name1, QStringLiteral("O'Neil"));
    EXPECT_EQ(e.strasse, QStringLiteral("14 Harbour Road"));
    EXPECT_EQ(e.kom.telefon, QStringLiteral("+353 1 555 0142"));
    EXPECT_EQ(VKDKomIDStr, QStringLiteral("3"));
    EXPECT_EQ(VKunde.VKomID, 3);
    EXPECT_FALSE(customerChanged(e));
    CustomerEdits changed = e;
    changed.kom.fax = QStringLiteral("1");
    EXPECT_TRUE(customerChanged(changed));

    open(QString(), CustomerRead::New);
    open(QStringLiteral("0"), CustomerRead::New);
    EXPECT_TRUE(dialogs.shown.empty());
    // Inactive, unknown, not a number, or the maker's own customer: box and an empty form.
    data.exec(QStringLiteral("UPDATE TKunden SET KDAktKZ = 0 WHERE KDID = 4"));
    for (const char* key : {"4", "99", "2 or 1=1", "1"}) {
        dialogs.shown.clear();
        const CustomerEdits none = open(QString::fromUtf8(key), CustomerRead::NotFound);
        EXPECT_EQ(none.name1, QString());
        EXPECT_EQ(VKDIDStr, QString());
        ASSERT_EQ(dialogs.shown.size(), 1u) << key;
        EXPECT_EQ(dialogs.shown[0].title, QStringLiteral(" F E H L E R "));
        EXPECT_EQ(dialogs.shown[0].text, kCustomerNotFound);
    }
}

TEST_F(KundeTest, ContinueFromAProjectWithoutCustomer)
{
    openProject(3);
    CustomerEdits e = open(QString(), CustomerRead::New);
    e.name1 = QStringLiteral("Stadt Hannover");
    e.ort = QStringLiteral("Hannover");
    e.kom.email = QStringLiteral("sport@hannover.example");
    ASSERT_EQ(save(e), CustomerSave::Saved);
    EXPECT_EQ(VKDIDStr, QStringLiteral("5"));
    EXPECT_EQ(column(5, "KDTyp"), Value(1));
    for (const char* c : {"KDNr", "KDName2", "KDName4", "KDBem"})
        EXPECT_TRUE(column(5, c).isNull()) << c;
    EXPECT_EQ(column(5, "KDErfUser"), Value(1));
    EXPECT_EQ(column(5, "KDAktKZ"), Value(-1));
    // The new group: key 5, one e-mail row; the customer row holds the key, with stamps.
    EXPECT_FALSE(column(5, "KDAendDatum").isNull());
    EXPECT_EQ(column(5, "KomID"), Value(5));
    EXPECT_EQ(VKDKomIDStr, QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KomNr FROM TKommunikation WHERE KomID=5 AND KomNrArt=3")),
              Value("sport@hannover.example"));
    // The project is linked, with stamps, and the record knows it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDID FROM TProjekt WHERE PID=3")), Value(5));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT PAendDatum FROM TProjekt WHERE PID=3")).isNull());
    EXPECT_EQ(VProjekt.VKDID, 5);
    EXPECT_EQ(VProjekt.VKDIDStr, QStringLiteral("5"));
}

TEST_F(KundeTest, ExistingCustomerCompareAndSet)
{
    data.exec(QStringLiteral(
        "UPDATE TKunden SET KDName4 = 'Abteilung 4', KDBem = 'Notiz', KDNr = 'K-7', KDTyp = 2 WHERE KDID = 2"));
    openProject(2);
    CustomerEdits e = open(QStringLiteral("2"));
    // Unchanged: the customer row is not stamped, the columns the form does not show stay.
    ASSERT_EQ(save(e), CustomerSave::Saved);
    EXPECT_TRUE(column(2, "KDAendDatum").isNull());
    EXPECT_EQ(column(2, "KDName4"), Value("Abteilung 4"));
    EXPECT_EQ(column(2, "KDBem"), Value("Notiz"));
    EXPECT_EQ(column(2, "KDNr"), Value("K-7"));
    EXPECT_EQ(column(2, "KDTyp"), Value(2));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT PAendDatum FROM TProjekt WHERE PID=2")).isNull()); // still linked
    // ... but its communication rows are stamped.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KomAendDatum FROM TKommunikation WHERE KomID=3 AND KomLfdnr=1")).isNull());

    // A cleared edit stores Null and counts as a change.
    e.name2 = QString();
    ASSERT_EQ(save(e), CustomerSave::Saved);
    EXPECT_TRUE(column(2, "KDName2").isNull());
    EXPECT_FALSE(column(2, "KDAendDatum").isNull());

    for (const QString& text : admintest::kHostile) {
        e.name3 = text;
        e.kom.fax = text;
        ASSERT_EQ(save(e), CustomerSave::Saved);
        const CustomerEdits back = open(QStringLiteral("2"));
        EXPECT_EQ(back.name3, text);
        EXPECT_EQ(back.kom.fax, text);
    }
}

TEST_F(KundeTest, MissingNameAndAnInactiveCustomerIsReplaced)
{
    openProject(2);
    CustomerEdits e = open(QStringLiteral("2"));
    e.name1 = QStringLiteral("   ");
    EXPECT_EQ(save(e), CustomerSave::MissingName);
    EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Bitte geben Sie den Namen des Kunden ein!"));
    EXPECT_EQ(column(2, "KDName1"), Value("O'Neil"));

    // The project's customer became inactive: the form opens empty and the save adds a new
    // customer, relinked to the project.
    data.exec(QStringLiteral("UPDATE TKunden SET KDAktKZ = 0 WHERE KDID = 2"));
    e = open(QStringLiteral("2"), CustomerRead::NotFound);
    e.name1 = QStringLiteral("O'Neil neu");
    ASSERT_EQ(save(e), CustomerSave::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDID FROM TProjekt WHERE PID=2")), Value(5));

    // The maker's customer linked to a project is never changed: a new customer replaces it.
    data.exec(QStringLiteral("UPDATE TProjekt SET KDID = 1 WHERE PID = 1"));
    openProject(1);
    e = open(QStringLiteral("1"), CustomerRead::NotFound);
    e.name1 = QStringLiteral("Kunde statt Hersteller");
    ASSERT_EQ(save(e), CustomerSave::Saved);
    EXPECT_EQ(column(1, "KDName1"), Value("Halvex Didirezu GmbH"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDID FROM TProjekt WHERE PID=1")), Value(6));
}

TEST_F(KundeTest, TheSaveIsOneTransaction)
{
    openProject(5);
    CustomerEdits e = open(QString(), CustomerRead::New);
    e.name1 = QStringLiteral("Halb gespeichert");
    e.kom.telefon = QStringLiteral("123");
    // The communication step fails: neither the customer nor the project link may stay.
    data.exec(QStringLiteral("CREATE TRIGGER failKom BEFORE INSERT ON TKommunikation BEGIN SELECT RAISE(ABORT, 'no'); END"));
    EXPECT_THROW(save(e), platform::DbError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden")), Value(4));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KDID FROM TProjekt WHERE PID=5")).isNull());
}

TEST_F(KundeTest, DeleteRemovesTheGroupAndUnlinksOnlyTheOpenProject)
{
    data.exec(QStringLiteral("UPDATE TProjekt SET KDID = 2 WHERE PID = 3"));
    data.exec(
        QStringLiteral("INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) VALUES (3, 9, 2, 'x', 0)"));
    openProject(2);
    CustomerEdits e = open(QStringLiteral("2"));
    deleteCustomer(db(), e);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden WHERE KDID=2")), Value(0));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKommunikation WHERE KomID=3")), Value(0));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT KDID FROM TProjekt WHERE PID=2")).isNull());
    EXPECT_FALSE(scalar(QStringLiteral("SELECT PAendDatum FROM TProjekt WHERE PID=2")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT KDID FROM TProjekt WHERE PID=3")), Value(2)); // keeps its link
    EXPECT_EQ(e.name1, QString());
    EXPECT_EQ(VKDIDStr, QString());

    // A new customer: nothing is deleted.
    const Value before = scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden"));
    e = open(QString(), CustomerRead::New);
    deleteCustomer(db(), e);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKunden")), before);
}

} // namespace
