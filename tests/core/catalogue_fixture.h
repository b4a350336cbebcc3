#pragma once
// A data folder with the core rows (maker's customer 1, the seven price types, currency 1),
// opened as the program's database, with a scripted dialog seam; catalogue rows are added by
// each test.
#include "core/base/database.h"
#include "core/base/globals.h"
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace testsupport {

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DBK = data.db();
        DatenPfad = data.path();
        KDIDStr_Halvex = QStringLiteral("1");
        KDID_Halvex = 1;
    }
    void TearDown() override
    {
        countStatements(false);
        DBK.reset();
        DatenPfad.clear();
        KDIDStr_Halvex.clear();
        KDID_Halvex = 0;
    }
    int exec(const QString& sql, const platform::Params& params = {}) { return data.exec(sql, params); }

    // Counts the statements run on the database from now on (statements() reads the count).
    void countStatements(bool on = true)
    {
        statementCount = 0;
        sqlite3_trace_v2(DBK->handle(), on ? SQLITE_TRACE_STMT : 0, on ? &onStatement : nullptr,
                         on ? &statementCount : nullptr);
    }
    int statements() const { return statementCount; }

    TempDataFolder data;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};

private:
    static int onStatement(unsigned, void* counter, void*, void*)
    {
        ++*static_cast<int*>(counter);
        return 0;
    }
    int statementCount = 0;
};

} // namespace testsupport
