#include "support/program_start.h"

#include "core/base/database.h"
#include "platform/settings_file.h"

#include <stdexcept>

namespace testsupport {

ScopedSettingsFile::ScopedSettingsFile()
    : previous_(qgetenv("VANTIKO_CONFIG"))
    , hadPrevious_(qEnvironmentVariableIsSet("VANTIKO_CONFIG"))
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a folder for the settings file");
    path_ = dir_.filePath(QStringLiteral("vantiko.ini"));
    qputenv("VANTIKO_CONFIG", path_.toLocal8Bit());
}

ScopedSettingsFile::~ScopedSettingsFile()
{
    if (hadPrevious_)
        qputenv("VANTIKO_CONFIG", previous_);
    else
        qunsetenv("VANTIKO_CONFIG");
}

void ProgramStartTest::SetUp()
{
    ASSERT_TRUE(platform::writeSetting(QStringLiteral("DataPath"), data.path()));
}

void ProgramStartTest::TearDown()
{
    DBK.reset();
}

} // namespace testsupport
