// The registry routines read and delete values of the settings file.
#include "core/base/registry.h"
#include "platform/settings_file.h"
#include "support/program_start.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, RegistryValuesComeFromTheSettingsFile)
{
    // The scoped settings file gives the test its own settings store for its lifetime, so the
    // first read and delete find neither DataPath nor Language.
    testsupport::ScopedSettingsFile settingsFile;

    const auto root = core::RegistryRoot::LocalMachine;
    const QString key = core::kRegistryKeyPath;
    // With no such value the read returns the default it was given, and deleting a value that is
    // not there reports false.
    EXPECT_EQ(Lese_Registry_String(root, key, QStringLiteral("DataPath"), QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_FALSE(Loesche_Registry_Value(root, key, QStringLiteral("Language")));

    ASSERT_TRUE(platform::writeSetting(QStringLiteral("DataPath"), QStringLiteral("/srv/vantiko")));
    ASSERT_TRUE(platform::writeSetting(QStringLiteral("Language"), QStringLiteral("Deutsch")));
    EXPECT_EQ(Lese_Registry_String(root, key, QStringLiteral("DataPath"), QString()), QStringLiteral("/srv/vantiko"));
    // Deleting reports true only while the value exists, so the second delete gives false. The
    // later read of Language falls back to its default while DataPath is left untouched.
    EXPECT_TRUE(Loesche_Registry_Value(root, key, QStringLiteral("Language")));
    EXPECT_FALSE(Loesche_Registry_Value(root, key, QStringLiteral("Language")));
    EXPECT_EQ(Lese_Registry_String(root, key, QStringLiteral("Language"), QStringLiteral("leer")), QStringLiteral("leer"));
    EXPECT_EQ(Lese_Registry_String(root, key, QStringLiteral("DataPath"), QString()), QStringLiteral("/srv/vantiko"));
}

} // namespace
