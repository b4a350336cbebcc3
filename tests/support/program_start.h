#pragma once
// What the program finds when it starts: a data folder, a settings file naming it, and scripted
// dialogs. Tests that start the program (or its main window) derive from ProgramStartTest.
#include "platform/dialogs.h"
#include "support/fixture.h"
#include "support/kept_variable.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

// While it lives, VANTIKO_CONFIG names a settings file in a fresh folder, and XDG_CONFIG_DIRS
// a folder of its own for the machine's file, so that the machine the tests run on does not
// count (neither file is written yet); the variables' earlier values come back afterwards.
class ScopedSettingsFile {
public:
    ScopedSettingsFile();
    ScopedSettingsFile(const ScopedSettingsFile&) = delete;
    ScopedSettingsFile& operator=(const ScopedSettingsFile&) = delete;

    QString path() const { return path_; }
    QString machinePath() const { return machinePath_; }

private:
    QTemporaryDir dir_;
    QString path_;
    QString machinePath_;
    std::optional<KeptVariable> config_;
    std::optional<KeptVariable> machineFolders_;
};

// A data folder with the demo rows, a settings file whose DataPath names it, scripted dialogs;
// the program's connection is closed after each test.
class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDataFolder data;
    ScopedSettingsFile settingsFile;
    platform::ScriptedDialogs dialogs;
    platform::ScopedDialogs installed{dialogs};
};

} // namespace testsupport
