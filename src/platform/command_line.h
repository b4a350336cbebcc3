#pragma once
// What a program answers about itself before it begins its work, with no application object and
// no display: --help and --version on standard output (status 0); an option it does not take,
// named with its usage, on standard error (status 2).
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// A program's texts in one language, as its manual page has them.
struct ProgramTexts {
    std::string_view program; // the command's name, in front of a message
    std::string_view help;
    std::string_view usage;
    std::string_view version;
    bool german = true; // the language of the messages here
};

// What the program takes besides --help and --version. An option is written with one dash or two.
struct TakenArguments {
    std::vector<std::string_view> flags; // options alone ("-reverse")
    std::vector<std::string_view> valued; // options with the next argument their value ("-platform xcb")
    std::vector<std::string_view> joined; // options of `valued` also taking "=value" ("-style=fusion")
    bool operands = false; // arguments that are no option ("SourceFile==...")
};

// Goes through the arguments in order; the first --help, --version or argument the program does
// not take decides. Returns the status the program ends with now, or nothing when it goes on.
// A help or version that cannot be written (standard output closed, a full disk) ends with 1.
std::optional<int> answerCommandLine(int argc, const char* const* argv, const ProgramTexts& texts,
                                     const TakenArguments& taken);

} // namespace platform
