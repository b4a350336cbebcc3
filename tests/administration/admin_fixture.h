#pragma once
// A demo database with the administration's masks, grid layouts and settings loaded, user 1,
// the maker's customer found, German captions, and a scripted dialog seam.
#include "core/base/benutzer.h"
#include "core/base/database.h"
#include "core/base/dates.h"
#include "core/base/definitionen.h"
#include "core/base/globals.h"
#include "core/base/key_generators.h"
#include "core/base/stamps.h"
#include "core/base/strings.h"
#include "core/grid.h"
#include "core/masks.h"
#include "core/navigation.h"
#include "core/projekt_records.h"
#include "core/startup.h"
#include "platform/dialogs.h"
#include "support/fixture.h"
#include "support/mask_rows.h"

#include <gtest/gtest.h>

namespace admintest {

class AdminTest : public ::testing::Test {
protected:
    AdminTest()
    {
        DBK = data.db();
        DatenPfad = data.path(); // the pictures are found there
        liLanguageID = 1;
        Read_Masken(false);
        Read_Grid();
        Read_DefinitionSet();
        BenutzerSet.rliBEID = 1;
        Lese_KDIDStr_Halvex();
        Init_Unit098_PGM_Variable();
        Init_TProjekt(VProjekt);
        Init_TKundeSet(VKunde);
        Init_FromMask();
        Modul_End = false;
    }
    ~AdminTest() override
    {
        testsupport::clearMasks();
        core::definitions().clear();
        Init_TProjekt(VProjekt);
        Init_Unit098_PGM_Variable();
        DBK.reset();
        DatenPfad.clear();
    }
    platform::Database& db() { return *DBK; }
    platform::Value scalar(const QString& sql, const platform::Params& params = {}) { return db().scalar(sql, params); }
    QStringList shownTexts() const
    {
        QStringList out;
        for (const auto& s : dialogs.shown)
            out << s.text;
        return out;
    }

    testsupport::TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
};

// Texts that must come back exactly as they went in.
inline const QString kHostile[] = {
    QStringLiteral("O'Neil \"Elektro\""),
    QStringLiteral("x'); DROP TABLE TProjekt; --"),
    QStringLiteral("Ärztehaus Öl Über straße ß"),
    QStringLiteral("  leading and trailing  "),
    QString(10000, QLatin1Char('w')),
};

} // namespace admintest
