#pragma once
// The print system (libcups, and Qt's printer support on top of it) asked on a thread of its own,
// so that a print system that does not answer never holds the program: a scheduler that takes
// the connection and never answers, or a print server named in the configuration that is out of
// reach, keeps a call waiting for minutes. Whoever asks waits kPrintSystemWait at most, and not
// at all once a signal has asked the program to end (end_signals.h).
//
// The questions are answered one after the other. One given up before its turn is dropped; one
// under way runs on (a call into libcups cannot be stopped) and its answer is thrown away. The
// thread is never joined: one still waiting in a call when the program ends does not hold the
// end, and a question owns everything it touches, nothing that the end tears down.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace platform {

// How long the program waits for the print system: long enough for a print server on the
// network to list its printers, short enough that a form asking it opens at once.
inline constexpr std::chrono::milliseconds kPrintSystemWait{2000};

// What became of a question.
enum class PrintSystemAnswer {
    Answered,
    // Not answered in time, and not begun: it never will be.
    Dropped,
    // Not answered in time, but begun: what it does may still happen.
    Pending,
};

// Asks `question` on the print system's thread and waits for its answer within `wait`. What the
// question captures is its own: it may run, and be destroyed, after the caller has gone on.
PrintSystemAnswer askPrintSystem(std::function<void()> question, std::chrono::milliseconds wait = kPrintSystemWait);

// The answer of `question`; nullopt when it did not come in time (`what` tells whether the
// question may still run).
template <class Answer>
std::optional<Answer> askPrintSystem(std::function<Answer()> question, PrintSystemAnswer* what = nullptr)
{
    auto answer = std::make_shared<std::optional<Answer>>();
    const PrintSystemAnswer got = askPrintSystem([question = std::move(question), answer] { answer->emplace(question()); });
    if (what)
        *what = got;
    if (got != PrintSystemAnswer::Answered)
        return std::nullopt;
    return std::move(*answer);
}

} // namespace platform
