// Communication groups: reading the kinds and a party's entries, saving into an existing group
// and into a new one, key allocation over active and inactive rows and the parties' columns,
// and a missing kind.
#include "admin_fixture.h"

#include "administration/kommunikation.h"

using namespace administration;
using platform::Value;

namespace {

class KomTest : public admintest::AdminTest {
protected:
    KomTest()
    {
        // Customer 2's group 3: telephone (1), e-mail (2), and an inactive fax (3).
        data.exec(QStringLiteral("INSERT INTO TKommunikation (KomID, KomLfdnr, KomNrArt, KomNr, KomAktKZ) "
                                 "VALUES (3, 3, 2, 'old fax', 0)"));
        kinds = Lese_Kommunikationsarten(db());
    }
    Value entry(int komID, int kind, const char* column = "KomNr")
    {
        return scalar(QStringLiteral("SELECT %1 FROM TKommunikation WHERE KomID=? AND KomNrArt=? AND KomAktKZ=-1")
                          .arg(QLatin1String(column)),
                      {Value(komID), Value(kind)});
    }
    KomArten kinds;
};

TEST_F(KomTest, KindsAndEntries)
{
    EXPECT_EQ(kinds.telefon, QStringLiteral("1"));
    EXPECT_EQ(kinds.fax, QStringLiteral("2"));
    EXPECT_EQ(kinds.email, QStringLiteral("3"));
    EXPECT_TRUE(dialogs.shown.empty());
    const KomEntries e = readEntries(db(), QStringLiteral("3"), kinds);
    EXPECT_EQ(e, (KomEntries{"+353 1 555 0142", "", "p.oneil@oneil-electrical.example"})); // the inactive fax is not shown
    for (const char* key : {"", "0", "99", "3 or 1=1"})
        EXPECT_EQ(readEntries(db(), QString::fromUtf8(key), kinds), KomEntries{}) << key;
}

TEST_F(KomTest, ExistingGroupTable)
{
    // Telephone found and changed, fax not found and entered (number after the inactive row),
    // e-mail found and emptied (deleted).
    const QString group = QStringLiteral("3");
    QString key = group;
    saveEntries(db(), customerParty(), QStringLiteral("2"), key, kinds,
                {QStringLiteral("+353 1 999"), QStringLiteral("+353 1 998"), QString()});
    EXPECT_EQ(key, group);
    EXPECT_EQ(entry(3, 1), Value("+353 1 999"));
    EXPECT_FALSE(entry(3, 1, "KomAendDatum").isNull());
    EXPECT_EQ(entry(3, 2), Value("+353 1 998"));
    EXPECT_EQ(entry(3, 2, "KomLfdnr"), Value(4));
    EXPECT_TRUE(entry(3, 2, "KomAendDatum").isNull());
    EXPECT_EQ(entry(3, 2, "KomErfUser"), Value(1));
    EXPECT_TRUE(entry(3, 3).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKommunikation WHERE KomID=3 AND KomAktKZ=0")), Value(1));

    // Unchanged non-empty entries are stamped again; nothing empty is added.
    data.exec(QStringLiteral("UPDATE TKommunikation SET KomAendDatum = NULL WHERE KomID = 3"));
    saveEntries(db(), customerParty(), QStringLiteral("2"), key, kinds,
                {QStringLiteral("+353 1 999"), QStringLiteral("+353 1 998"), QString()});
    EXPECT_FALSE(entry(3, 1, "KomAendDatum").isNull());
    EXPECT_FALSE(entry(3, 2, "KomAendDatum").isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKommunikation WHERE KomID=3")), Value(3));
}

TEST_F(KomTest, NewGroupTakesTheNextKeyAndTheCustomerRowIsStamped)
{
    // Customer 4 has no group. Highest key so far: 4 (TKommunikation).
    QString key;
    saveEntries(db(), customerParty(), QStringLiteral("4"), key, kinds, {QString(), QString(), QStringLiteral("a@b.example")});
    EXPECT_EQ(key, QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KomID FROM TKunden WHERE KDID=4")), Value(5));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT KDAendDatum FROM TKunden WHERE KDID=4")).isNull());
    EXPECT_EQ(entry(5, 3, "KomLfdnr"), Value(1));
    EXPECT_EQ(entry(5, 3, "KomAktKZ"), Value(-1));

    // The company's row gets the key without stamps.
    data.exec(QStringLiteral("UPDATE TFirma SET KomID = NULL WHERE FID = 2"));
    key = QStringLiteral("0"); // a "0" key has no rows: a new group
    saveEntries(db(), companyParty(), QStringLiteral("2"), key, kinds,
                {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_EQ(key, QStringLiteral("6"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KomID FROM TFirma WHERE FID=2")), Value(6));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT FAendDatum FROM TFirma WHERE FID=2")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(KomLfdnr || ':' || KomNrArt) FROM TKommunikation WHERE KomID=6")),
              Value("1:1,2:2,3:3"));
}

TEST_F(KomTest, PartiesSavedEmptyNeverShareAKey)
{
    QString first, second;
    saveEntries(db(), customerParty(), QStringLiteral("4"), first, kinds, {});
    data.exec(QStringLiteral("INSERT INTO TKunden (KDID, KDName1, KDAktKZ) VALUES (9, 'Neu', -1)"));
    saveEntries(db(), customerParty(), QStringLiteral("9"), second, kinds, {});
    EXPECT_EQ(first, QStringLiteral("5"));
    EXPECT_EQ(second, QStringLiteral("6"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TKommunikation WHERE KomID IN (5, 6)")), Value(0));
    // Without a party key nothing happens.
    QString none;
    saveEntries(db(), customerParty(), QString(), none, kinds, {QStringLiteral("x"), {}, {}});
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(KomTest, AMissingKindIsReportedOnceAndSkipped)
{
    data.exec(QStringLiteral("UPDATE TKommunikationsarten SET KomArtAktKZ = 0 WHERE KomArt = 'Fax'"));
    const KomArten without = Lese_Kommunikationsarten(db());
    EXPECT_TRUE(without.fax.isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, missingKindMessage(QStringLiteral("Fax")));

    QString key = QStringLiteral("2"); // the demo company's group has a fax row
    saveEntries(db(), companyParty(), QStringLiteral("2"), key, without,
                {QStringLiteral("+49 40 1"), QString(), QStringLiteral("x@y.example")});
    EXPECT_EQ(entry(2, 2), Value("+49 40 5550 129")); // left alone, not deleted
    EXPECT_EQ(entry(2, 1), Value("+49 40 1"));
    EXPECT_EQ(readEntries(db(), key, without).fax, QString());
}

TEST_F(KomTest, HostileTextsComeBackUnchanged)
{
    for (const QString& text : admintest::kHostile) {
        QString key = QStringLiteral("3");
        saveEntries(db(), customerParty(), QStringLiteral("2"), key, kinds, {text, text, text});
        EXPECT_EQ(readEntries(db(), key, kinds), (KomEntries{text, text, text})) << text.left(40).toStdString();
    }
}

} // namespace
