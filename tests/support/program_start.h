#pragma once
// What the program finds when it starts: a data folder, a settings file naming it, and scripted
// dialogs. Tests that start the program (or its main window) derive from ProgramStartTest.
#include "platform/dialogs.h"
#include "support/fixture.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

// While it lives, VANTIKO_CONFIG names a settings file in a fresh folder (the file itself is
// not written yet); the variable's earlier value comes back afterwards.
class ScopedSettingsFile {
public:
    ScopedSettingsFile();
    ~ScopedSettingsFile();
    ScopedSettingsFile(const ScopedSettingsFile&) = delete;
    ScopedSettingsFile& operator=(const ScopedSettingsFile&) = delete;

    QString path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
    QByteArray previous_;
    bool hadPrevious_ = false;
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
