// The project information without widgets: initial values, stamps from the project row, the
// users who wrote them, and an unsaved project.
#include "admin_fixture.h"

#include "administration/projektinfo.h"

using namespace administration;

namespace {

using ProjektInfoTest = admintest::AdminTest;

TEST_F(ProjektInfoTest, StampsUsersAndInitialValues)
{
    // Project 1: created 01.06.2024 09:00 by user 1, never changed.
    ProjectInfo info = Lese_Projektdaten(db(), QStringLiteral("1"));
    EXPECT_EQ(info.name1, QStringLiteral("Logistikhalle Nord"));
    EXPECT_EQ(info.ort, QStringLiteral("Hamburg"));
    EXPECT_EQ(info.erfDatum, QDate(2024, 6, 1));
    EXPECT_EQ(info.erfZeit, QTime(9, 0, 0));
    EXPECT_FALSE(info.erfUser.isEmpty());
    EXPECT_FALSE(info.erfUser.contains(QLatin1Char('?')));
    EXPECT_EQ(info.aendDatum, QDate(1900, 1, 1));
    EXPECT_EQ(info.aendZeit, QTime(0, 0, 1));
    EXPECT_EQ(info.aendUser, QString());

    // Change stamps, an inactive creator and a changer who does not exist.
    data.exec(QStringLiteral("UPDATE TProjekt SET PAendDatum=45500, PAendZeit=0.5, PAendUser=7 WHERE PID=1"));
    data.exec(QStringLiteral("UPDATE TBenutzer SET BAktKZ=0 WHERE BenutzerNr=1"));
    info = Lese_Projektdaten(db(), QStringLiteral("1"));
    EXPECT_EQ(info.erfUser, QStringLiteral("1  ? ? ? ? ?"));
    EXPECT_EQ(info.aendDatum, QDate(2024, 7, 27));
    EXPECT_EQ(info.aendZeit, QTime(12, 0, 0));
    EXPECT_EQ(info.aendUser, QStringLiteral("7  ? ? ? ? ?"));

    // An unsaved project, or a key that is no number: initial values and no message.
    for (const char* key : {"", "  ", "1) OR (1=1"}) {
        info = Lese_Projektdaten(db(), QString::fromUtf8(key));
        EXPECT_EQ(info.name1, QString());
        EXPECT_EQ(info.erfDatum, QDate(1900, 1, 1));
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

} // namespace
