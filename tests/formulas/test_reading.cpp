// Reading the formula list from the tables, finding a formula by name, the register numbers.
#include "core/base/database.h"
#include "formulas/formeln.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Currency;
using platform::Value;

namespace {

// Verb keys of the reference rows.
enum { kIF = 1, kDO = 2, kEL = 3, kEN = 4 };
// Operator keys.
enum { kGleich = 1, kPlus = 4, kMove = 8 };

// Fixture that writes head and line rows straight into the formula tables of a temporary data
// folder and then calls the global reading routines. Those routines keep their results in globals
// (the formula list with ActFS, FirstFS and LastFS, the Ergebnis registers, DBK), so each test
// starts from the database alone and TearDown resets the globals.
class Lesen : public ::testing::Test {
protected:
    Lesen()
        : data(false)
    {
    }
    // Points DBK at this folder's database, because the reading routines go through DBK;
    // StartUpClearsTheRegistersAndReadsTheList shows that with DBK reset nothing is read.
    void SetUp() override { DBK = data.db(); }
    // The globals outlive the fixture, so the formula set and the registers are reset first and
    // only then is DBK released.
    void TearDown() override
    {
        Init_FormelSet();
        Init_Ergebnis();
        DBK.reset();
    }

    // Inserts an active head (FKAktKZ -1 by default, 0 for inactive) whose text 'Text  ' carries
    // trailing spaces, so FieldsOfHeadAndLine can check that they are trimmed on reading.
    qint64 kopf(const QString& bez, const Value& grp, int aktiv = -1, const Value& mngeht = Value())
    {
        data.exec(QStringLiteral("INSERT INTO TFormelKopf (FKBez, FKGrp, FKTxt, FKKB, MNGEHTID, FKAktKZ) "
                                 "VALUES (?, ?, 'Text  ', NULL, ?, ?)"),
                  {Value(bez), grp, mngeht, Value(aktiv)});
        // The new head's FKID is taken as the largest FKID, which is right only while ids grow
        // with each insert; the optional from toInteger is dereferenced without a check.
        return *data.db()->scalar(QStringLiteral("SELECT MAX(FKID) FROM TFormelKopf")).toInteger();
    }
    // Inserts one definition line under head fkid. The verb key goes to FVTID and the operator key
    // to FOID, with MOVE as the default operator. The fixed values (field type 2, 'LBL  ', no
    // second field, 3, 1.5, '+x') are what FieldsOfHeadAndLine expects back as 2, "LBL", 0, "", 3,
    // 1.5 and '+'.
    void zeile(qint64 fkid, int seq, const Value& verb, const Value& op = Value(kMove), int aktiv = -1,
               const QString& erg = QStringLiteral("ERG1"))
    {
        data.exec(QStringLiteral("INSERT INTO TFormelDefinition (FKID, FDSeqNr, FDText, FVTID, FDFeldTyp1, FDFeld1, FOID, "
                                 "FDFeldTyp2, FDFeld2, FDErgFeld, FDNegErgebnis, FDRundMult, FDRundRegel, FDAktKZ) "
                                 "VALUES (?, ?, ?, ?, 2, 'LBL  ', ?, NULL, NULL, ?, 3, 1.5, '+x', ?)"),
                  {Value(fkid), Value(seq), Value(QStringLiteral("Zeile %1").arg(seq)), verb, op, Value(erg), Value(aktiv)});
    }
    // The FDSeqNr of the formula's lines in list order.
    static std::vector<int> folge(const TFormelSet* fs)
    {
        // Walks the singly linked line list from FirstFDS along NachFDS until it reaches null.
        std::vector<int> r;
        for (const TFormelDefinitionSet* fd = fs->FirstFDS; fd; fd = fd->NachFDS)
            r.push_back(fd->VFDSeqNr);
        return r;
    }

    testsupport::TempDataFolder data;
};

// Head B is inserted before head A, but group A comes first, and A's lines, inserted as 30, 10,
// 20, are read back sorted by FDSeqNr as 10, 20, 30.
TEST_F(Lesen, GroupsOfOneNameAreSeparateFormulasAndTheFirstGroupIsFound)
{
    const qint64 b = kopf(QStringLiteral("STK"), Value("B"));
    const qint64 a = kopf(QStringLiteral("STK"), Value("A"));
    zeile(b, 10, kDO);
    zeile(a, 30, kDO);
    zeile(a, 10, kIF, kGleich);
    zeile(a, 20, kEN, Value());
    // Init_Unit100 serves here as the start-up that reads the list, as
    // StartUpClearsTheRegistersAndReadsTheList shows.
    Init_Unit100();

    EXPECT_EQ(core::formulas().count(), 2u);
    ASSERT_TRUE(Find_FormelByBez(QStringLiteral("STK")));
    EXPECT_EQ(ActFS->VFKGrp, QStringLiteral("A"));
    EXPECT_EQ(ActFS->NachFS->VFKGrp, QStringLiteral("B"));
    EXPECT_EQ(folge(ActFS), (std::vector<int>{10, 20, 30}));

    // With ActFS set to the last formula, the search still returns group A, so it does not go on
    // from the current formula.
    ActFS = LastFS; // even from the other group the first one is found
    ASSERT_TRUE(Find_FormelByBez(QStringLiteral("STK")));
    EXPECT_EQ(ActFS->VFKGrp, QStringLiteral("A"));
    // The match is case-sensitive, and a failed search leaves ActFS null.
    EXPECT_FALSE(Find_FormelByBez(QStringLiteral("stk"))); // exact name
    EXPECT_EQ(ActFS, nullptr);
    EXPECT_FALSE(Find_FormelByBez(QString()));
}

TEST_F(Lesen, HeadsOfOneNameAndGroupMergeWithTheirLinesInterleaved)
{
    const qint64 k1 = kopf(QStringLiteral("MRG"), Value("X"));
    const qint64 k2 = kopf(QStringLiteral("MRG"), Value("X"));
    const qint64 k3 = kopf(QStringLiteral("MRG"), Value()); // no group: sorts first
    const qint64 k4 = kopf(QStringLiteral("MRG"), Value());
    const qint64 k5 = kopf(QStringLiteral("MRG  "), Value("X  ")); // sorts after, the same when trimmed
    zeile(k1, 10, kDO);
    zeile(k2, 20, kDO);
    zeile(k1, 30, kDO);
    zeile(k5, 15, kDO);
    zeile(k3, 5, kDO);
    zeile(k4, 6, kDO);
    Read_Formeln();

    ASSERT_EQ(core::formulas().count(), 2u);
    EXPECT_EQ(FirstFS->VFKGrp, QString());
    EXPECT_EQ(folge(FirstFS), (std::vector<int>{5, 6}));
    EXPECT_EQ(LastFS->VFKGrp, QStringLiteral("X"));
    EXPECT_EQ(folge(LastFS), (std::vector<int>{10, 20, 30, 15}));
}

TEST_F(Lesen, OnlyActiveHeadsWithActiveLinesAreRead)
{
    const qint64 leer = kopf(QStringLiteral("LEER"), Value());
    zeile(leer, 10, kDO, kMove, 0);
    const qint64 aus = kopf(QStringLiteral("AUS"), Value(), 0);
    zeile(aus, 10, kDO);
    const qint64 gut = kopf(QStringLiteral("GUT"), Value());
    zeile(gut, 10, kDO);
    zeile(gut, 20, kDO, kMove, 0);
    Read_Formeln();

    EXPECT_FALSE(Find_FormelByBez(QStringLiteral("LEER")));
    EXPECT_FALSE(Find_FormelByBez(QStringLiteral("AUS")));
    ASSERT_TRUE(Find_FormelByBez(QStringLiteral("GUT")));
    EXPECT_EQ(folge(ActFS), std::vector<int>{10});
}

TEST_F(Lesen, UnknownOrInactiveVerbsAndOperatorsAreReadAsEmpty)
{
    data.exec(QStringLiteral("INSERT INTO TFormelVerarbeitungstyp (FVTID, FVTBez, FVTAktKZ) VALUES (7, 'ZZ', 0)"));
    data.exec(QStringLiteral("UPDATE TFormelOperation SET FOAktKZ = 0 WHERE FOBez = '+'"));
    const qint64 k = kopf(QStringLiteral("V"), Value());
    zeile(k, 10, 7); // inactive verb
    zeile(k, 20, 99, 99); // no such rows
    zeile(k, 30, Value(), kPlus);
    zeile(k, 40, kEL, Value());
    Read_Formeln();

    ASSERT_TRUE(Find_FormelByBez(QStringLiteral("V")));
    std::vector<QString> verben, operatoren;
    for (const TFormelDefinitionSet* fd = ActFS->FirstFDS; fd; fd = fd->NachFDS) {
        verben.push_back(fd->VFVTBez);
        operatoren.push_back(fd->VFOBez);
    }
    EXPECT_EQ(verben, (std::vector<QString>{"", "", "", "EL"}));
    EXPECT_EQ(operatoren, (std::vector<QString>{"MOVE", "", "", ""}));
}

// Text fields are read trimmed ("FLD  " is found as "FLD"), a NULL text reads as empty, a NULL
// number as 0, and the rounding rule '+x' as its first character '+'. FKID comes back as its
// decimal text.
TEST_F(Lesen, FieldsOfHeadAndLine)
{
    data.exec(QStringLiteral("INSERT INTO TMNGEHT (MNGEHTID, MNGEHT, MAktKZ) VALUES (3, 'Stück  ', -1)"));
    data.exec(QStringLiteral("INSERT INTO TMNGEHT (MNGEHTID, MNGEHT, MAktKZ) VALUES (4, 'Meter', 0)"));
    const qint64 k = kopf(QStringLiteral("FLD  "), Value("G1 "), -1, Value(3));
    zeile(k, 10, kDO, kMove, -1, QStringLiteral("ERG7  "));
    const qint64 ohne = kopf(QStringLiteral("OHNE"), Value(), -1, Value(4));
    zeile(ohne, 10, kDO);
    Read_Formeln();

    ASSERT_TRUE(Find_FormelByBez(QStringLiteral("FLD")));
    const TFormelSet& fs = *ActFS;
    EXPECT_EQ(fs.VFKIDStr, QString::number(k));
    EXPECT_EQ(fs.VFKGrp, QStringLiteral("G1"));
    EXPECT_EQ(fs.VFKTxt, QStringLiteral("Text"));
    EXPECT_EQ(fs.VFKKB, QString());
    EXPECT_EQ(fs.VMNGEHTID, 3);
    EXPECT_EQ(fs.VMNGEHT, QStringLiteral("Stück"));
    const TFormelDefinitionSet& fd = *fs.FirstFDS;
    EXPECT_EQ(fd.VFDText, QStringLiteral("Zeile 10"));
    EXPECT_EQ(fd.VFVTBez, QStringLiteral("DO"));
    EXPECT_EQ(fd.VFDFeldTyp1, 2);
    EXPECT_EQ(fd.VFDFeld1, QStringLiteral("LBL"));
    EXPECT_EQ(fd.VFDFeldTyp2, 0);
    EXPECT_EQ(fd.VFDFeld2, QString());
    EXPECT_EQ(fd.VFDErgFeld, QStringLiteral("ERG7"));
    EXPECT_EQ(fd.VFDNegErgebnis, 3);
    EXPECT_EQ(fd.VFDRundMult, 1.5);
    EXPECT_EQ(fd.VFDRundRegel, QChar(u'+'));

    ASSERT_TRUE(Find_FormelByBez(QStringLiteral("OHNE")));
    // Unit 4 exists, but MAktKZ 0 makes its name read as empty.
    EXPECT_EQ(ActFS->VMNGEHT, QString()); // inactive unit
}

// Every value too large for its field must read as 0 and must not match unit, verb or operator 1.
// For example, 4294967297 is 2^32 + 1, which cut to 32 bits would become 1.
TEST_F(Lesen, ANumberBeyondWhatItsFieldHoldsReadsAsNoNumber)
{
    // Unit 1 and verb and operator 1 are there to be found by a number that wraps around.
    data.exec(QStringLiteral("INSERT INTO TMNGEHT (MNGEHTID, MNGEHT, MAktKZ) VALUES (1, 'Stück', -1)"));
    const double inf = std::numeric_limits<double>::infinity();
    const Value zuGross[] = {Value(1e300), Value(inf),          Value(-inf),
                             Value(-1e19), Value(4294967297.5), Value(qint64(4294967297))};
    for (const Value& v : zuGross) {
        // Both tables are emptied each round, so that "N" refers only to this round's head.
        data.exec(QStringLiteral("DELETE FROM TFormelDefinition"));
        data.exec(QStringLiteral("DELETE FROM TFormelKopf"));
        const qint64 k = kopf(QStringLiteral("N"), Value(), -1, v);
        data.exec(QStringLiteral("INSERT INTO TFormelDefinition (FKID, FDSeqNr, FVTID, FDFeldTyp1, FOID, FDFeldTyp2, "
                                 "FDNegErgebnis, FDAktKZ) VALUES (?, ?, ?, ?, ?, ?, ?, -1)"),
                  {Value(k), v, v, v, v, v, v});
        // Init_FormelSet comes before every Read_Formeln, as it also does in TearDown, so each
        // round reads into a reset formula set.
        Init_FormelSet();
        Read_Formeln();

        // The value's text is streamed so that a failure names which of the six values caused it.
        ASSERT_TRUE(Find_FormelByBez(QStringLiteral("N"))) << v.toText().toStdString();
        EXPECT_EQ(ActFS->VMNGEHTID, 0);
        EXPECT_EQ(ActFS->VMNGEHT, QString());
        const TFormelDefinitionSet& fd = *ActFS->FirstFDS;
        EXPECT_EQ(fd.VFDSeqNr, 0);
        EXPECT_EQ(fd.VFVTID, 0);
        EXPECT_EQ(fd.VFVTBez, QString());
        EXPECT_EQ(fd.VFOBez, QString());
        EXPECT_EQ(fd.VFDFeldTyp1, 0);
        EXPECT_EQ(fd.VFDFeldTyp2, 0);
        EXPECT_EQ(fd.VFDNegErgebnis, 0);
    }
}

// Dropping TFormelOperation makes the operator lookup fail. A1's lines have NULL operators and are
// kept whole. B1 needs MOVE, so reading stops there, and C1, which comes after it, is never read.
TEST_F(Lesen, ADatabaseErrorKeepsWhatWasRead)
{
    const qint64 a = kopf(QStringLiteral("A1"), Value());
    zeile(a, 10, kEL, Value());
    zeile(a, 20, kEN, Value());
    const qint64 b = kopf(QStringLiteral("B1"), Value());
    zeile(b, 10, kDO, kMove);
    const qint64 c = kopf(QStringLiteral("C1"), Value());
    zeile(c, 10, kEL, Value());
    data.exec(QStringLiteral("DROP TABLE TFormelOperation"));
    Read_Formeln();

    ASSERT_TRUE(Find_FormelByBez(QStringLiteral("A1")));
    EXPECT_EQ(folge(ActFS), (std::vector<int>{10, 20}));
    EXPECT_FALSE(Find_FormelByBez(QStringLiteral("C1")));
}

// Register 5 is set beforehand so that the start-up can be seen clearing it. The second call must
// not double the list, and with DBK reset the list ends up empty.
TEST_F(Lesen, StartUpClearsTheRegistersAndReadsTheList)
{
    zeile(kopf(QStringLiteral("S"), Value()), 10, kDO);
    Ergebnis.set(5, Currency::fromRaw(70000));
    Init_Unit100();
    EXPECT_EQ(Ergebnis[5].raw(), 0);
    EXPECT_EQ(core::formulas().count(), 1u);
    Init_Unit100(); // a second start reads the list afresh
    EXPECT_EQ(core::formulas().count(), 1u);

    DBK.reset();
    Init_Unit100();
    EXPECT_TRUE(core::formulas().empty());
}

// RTV_ArrayNo joins every digit in the text into one number, whatever the letters around them:
// "E1R2G" gives 12 and "ERG01" gives 1. No digits gives 0, and so does 99999999999, which is
// larger than an int can hold.
TEST(RegisterNumber, DigitsOfTheText)
{
    struct Case {
        const char* text;
        int nr;
    };
    const Case cases[] = {
        {"ERG12", 12}, {"erg 7", 7},          {"ERG", 0}, {"", 0}, {"ERG0", 0}, {"ERG100", 100}, {"E1R2G", 12},
        {"ERG01", 1},  {"ERG99999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RTV_ArrayNo(QString::fromUtf8(c.text)), c.nr) << c.text;
}

} // namespace
