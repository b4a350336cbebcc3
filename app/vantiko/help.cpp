#include "help.h"

#include "help_text.h"
#include "platform/command_line.h"
#include "platform/language.h"
#include "platform/settings_file.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

namespace {

// The language of the help: the settings file's Language (an installation's, not yet moved into
// the data file), else that of its Locale, else that of the locale the environment names for
// messages (the first of LC_ALL, LC_MESSAGES and LANG that is set). The data file, which sets
// the language of the windows, is not read. German where none names a language, as the program.
bool helpInGerman()
{
    QString named = platform::readSetting(QStringLiteral("Language"));
    if (named.trimmed().isEmpty())
        named = platform::readSetting(QStringLiteral("Locale"));
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!named.trimmed().isEmpty())
            break;
        named = qEnvironmentVariable(variable);
    }
    const QLocale::Language language = platform::languageNamed(named);
    return language == QLocale::AnyLanguage || language == QLocale::German;
}

} // namespace

std::optional<int> answerCommandLine(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;
    const bool german = helpInGerman();
    const platform::ProgramTexts texts{help_text::kProgram, german ? help_text::kGermanHelp : help_text::kEnglishHelp,
                                       german ? help_text::kGermanUsage : help_text::kEnglishUsage,
                                       german ? help_text::kGermanVersion : help_text::kEnglishVersion, german};
    // Qt's own options, which the application takes out of the arguments when it is made.
    const platform::TakenArguments qtOptions{{"-reverse", "-widgetcount"},
                                             {"-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-display",
                                              "-style", "-stylesheet", "-qwindowgeometry", "-geometry", "-qwindowtitle",
                                              "-qwindowicon", "-session"},
                                             {"-style", "-stylesheet"},
                                             false};
    return platform::answerCommandLine(argc, argv, texts, qtOptions);
}
