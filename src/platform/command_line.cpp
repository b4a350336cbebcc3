/*
 * Decides, before start-up, whether the command line ends the program at once. answerCommandLine
 * scans the arguments left to right. The first --help or --version is written to standard output
 * by answer. The first argument that TakenArguments does not cover is reported on standard error
 * by refuse, with status 2. When nothing decides, it returns no status and the program goes on.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace platform {

namespace {

bool listed(const std::vector<std::string_view>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void write(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Writes the text on standard output: 0 when it got there, else 1.
int answer(std::string_view text)
{
    write(stdout, text);
    // A write error may show only at the flush, so both the flush result and the stream's error
    // flag decide the status.
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

enum class Fault { UnknownOption, UnexpectedArgument, MissingValue };

int refuse(const ProgramTexts& t, Fault fault, std::string_view argument)
{
    // A missing value reads, in English, "prog: option '-platform' needs a value", then the usage
    // and a pointer to "prog --help".
    const char* open = t.german ? "\u201E" : "'";
    const char* close = t.german ? "\u201C" : "'";
    std::string message(t.program);
    switch (fault) {
    case Fault::UnknownOption: message += t.german ? ": unbekannte Option " : ": unknown option "; break;
    case Fault::UnexpectedArgument: message += t.german ? ": unerwartetes Argument " : ": unexpected argument "; break;
    case Fault::MissingValue: message += t.german ? ": der Option " : ": option "; break;
    }
    message += open;
    message += argument;
    message += close;
    if (fault == Fault::MissingValue)
        message += t.german ? " fehlt ihr Wert" : " needs a value";
    message += '\n';
    message += t.usage;
    message += open;
    message += t.program;
    message += " --help";
    message += close;
    message += t.german ? " zeigt die Hilfe.\n" : " shows the help.\n";
    write(stderr, message);
    std::fflush(stderr);
    return 2;
}

} // namespace

std::optional<int> answerCommandLine(int argc, const char* const* argv, const ProgramTexts& texts, const TakenArguments& taken)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--help")
            return answer(texts.help);
        if (arg == "--version")
            return answer(texts.version);
        // A lone "-" or any text without a leading dash counts as an operand and is skipped only
        // when the program takes operands.
        if (arg.size() < 2 || arg.front() != '-') {
            if (taken.operands)
                continue;
            return refuse(texts, Fault::UnexpectedArgument, arg);
        }
        // Qt takes its options with one dash or two.
        std::string_view name = arg.substr(arg.starts_with("--") ? 1 : 0);
        if (listed(taken.flags, name))
            continue;
        if (listed(taken.valued, name)) {
            // The value is consumed by advancing i, so "-platform" as the last argument is
            // refused.
            if (++i == argc)
                return refuse(texts, Fault::MissingValue, arg);
            continue;
        }
        const auto equals = name.find('=');
        // Only the part before the first "=" is looked up, so "-style=fusion" matches "-style".
        if (equals != std::string_view::npos && listed(taken.joined, name.substr(0, equals)))
            continue;
        return refuse(texts, Fault::UnknownOption, arg);
    }
    return std::nullopt;
}

} // namespace platform
