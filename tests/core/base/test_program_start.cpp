// What the start of the base units resets.
#include "core/base/benutzer.h"
#include "core/base/globals.h"
#include "core/base/item_sets.h"
#include "core/base/program_start.h"
#include "core/base/utility_unit.h"

#include <gtest/gtest.h>

namespace {

// Every value is first set to something other than its default, so any value the start routine
// leaves untouched fails the check. The exec-and-wait message is the one value that is not
// emptied; it is set to a fixed text.
TEST(UnitStart, InitUnit098GlobalResetsTheModuleState)
{
    // ActIS is checked after the start, so no item sets may be left over from other tests.
    ASSERT_EQ(FirstIS, nullptr);
    DatenPfad = QStringLiteral("/x");
    sLanguageTitel = QStringLiteral("Deutsch");
    sLanguageID = QStringLiteral("1");
    liLanguageID = 1;
    PGM_End = Modul_End = Create_Form = true;
    vHeaderTxt = QStringLiteral("Kopf");
    sSourceFile = sTargetFile = QStringLiteral("f");

    Init_Unit098_Global();

    EXPECT_TRUE(DatenPfad.isEmpty());
    EXPECT_TRUE(sLanguageTitel.isEmpty());
    EXPECT_TRUE(sLanguageID.isEmpty());
    EXPECT_EQ(liLanguageID, 0);
    EXPECT_FALSE(PGM_End);
    EXPECT_FALSE(Modul_End);
    EXPECT_FALSE(Create_Form);
    EXPECT_EQ(vExecAndWaitErrorMSG, QStringLiteral("Program \"&1\" could not be found!"));
    EXPECT_TRUE(vHeaderTxt.isEmpty());
    EXPECT_TRUE(sSourceFile.isEmpty());
    EXPECT_TRUE(sTargetFile.isEmpty());
    EXPECT_EQ(ActIS, nullptr);
    Exit_Unit098_Global();
}

TEST(UnitStart, EveryProgramStartsWithoutAUserAndRights)
{
    BenutzerSet.rliBEID = 7;
    BenutzerSet.rsBEID = QStringLiteral("7");
    ASSERT_TRUE(Crt_BRZSItem(true));
    TBenutzerRechteTabelleSet* right = ActBRZS;

    // The start resets the user's id to 0 and empty, and empties the rights list.
    core::startBaseUnits();

    EXPECT_EQ(BenutzerSet.rliBEID, 0);
    EXPECT_TRUE(BenutzerSet.rsBEID.isEmpty());
    EXPECT_EQ(FirstBRZS, nullptr);
    // startBaseUnits only nulls FirstBRZS, so the record kept in right is freed here.
    delete right; // the start forgets the list without freeing it
}

} // namespace
