#include "help.h"

#include "help_text.h"
#include "platform/command_line.h"

std::optional<int> answerCommandLine(int argc, char** argv)
{
    // German, as every message of the program. Its own arguments ("SourceFile==...") are no
    // options; which of them it needs the merge's start says.
    const platform::ProgramTexts texts{help_text::kProgram, help_text::kGermanHelp, help_text::kGermanUsage,
                                       help_text::kGermanVersion, true};
    return platform::answerCommandLine(argc, argv, texts, platform::TakenArguments{{}, {}, {}, true});
}
