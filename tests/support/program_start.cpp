/*
 * Sets up what a starting program reads: a temporary folder that the two variables point at, and a
 * fixture that writes DataPath for the test's data folder and drops the program's connection
 * afterwards.
 */
#include "support/program_start.h"

#include "core/base/database.h"
#include "platform/settings_file.h"

#include <stdexcept>

namespace testsupport {

ScopedSettingsFile::ScopedSettingsFile()
{
    // Throws before either variable is set, so a folder that could not be made leaves the
    // environment untouched.
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a folder for the settings file");
    path_ = dir_.filePath(QStringLiteral("vantiko.ini"));
    machinePath_ = dir_.filePath(QStringLiteral("machine/vantiko.ini"));
    config_.emplace("VANTIKO_CONFIG", path_.toLocal8Bit());
    machineFolders_.emplace("XDG_CONFIG_DIRS", dir_.filePath(QStringLiteral("machine")).toLocal8Bit());
}

void ProgramStartTest::SetUp()
{
    // The ASSERT in SetUp stops the test before its body runs when the setting cannot be written.
    ASSERT_TRUE(platform::writeSetting(QStringLiteral("DataPath"), data.path()));
}

void ProgramStartTest::TearDown()
{
    DBK.reset();
}

} // namespace testsupport
