#pragma once
// The print system (libcups) asked on a thread of its own, so that the GUI thread never waits for
// it: a print server on a slow network answers in seconds, one out of reach or a hung scheduler
// not at all, and a call into libcups ends only with its connection (PrintSystemCall's interrupt).
//
// The questions run on that thread one after the other. The answer of each is handed to its
// context's thread (the GUI thread) and taken there in the event loop; it is dropped when the
// context is gone by then, when the question was given up, or when the application has ended. A
// context that goes gives its questions up: one still waiting for the print system then stops
// waiting where it can, so that the questions after it are not held.
// A question works with libcups and with what it owns alone (nothing of Qt's printer support, no
// object of the application), so that it may run on after the application has ended; what it
// captures is destroyed on that thread, outside every lock. A question that throws is answered
// with nothing.
//
// The thread is never joined: one still waiting in a call when the program ends does not hold the
// end.
#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// How long the print system may take before it counts as not answering and the user is told (an
// answer that comes later is still taken): more than a print server on a slow network takes.
// VANTIKO_PRINT_SYSTEM_WAIT_MS gives another bound in milliseconds (the tests' shorter one).
std::chrono::milliseconds printSystemPatience();

// A question asked: what its asker and the question itself know of each other.
class PrintSystemCall {
public:
    // From the asker: the answer is no longer wanted (the asker has gone, or waited long
    // enough). A question not begun never is; one under way sees it (stopped), its waits are
    // interrupted, and it stops where it can. True when it had passed its point of no return
    // (commit): what it does may still happen.
    bool giveUp();
    // From the asker: the question is to stop where it can, and its answer still comes, telling
    // what it did; its waits are interrupted until its point of no return. True when it had passed
    // that point.
    bool stop();
    // From the question: whether its asker has given it up.
    bool givenUp() const;
    // From the question: whether it is to stop where it can (given up or stopped).
    bool stopped() const;
    // From the question: what follows is done even if it is stopped meanwhile (given up, its
    // waits are still interrupted). False, and nothing is to be done, when it was stopped or given
    // up before.
    bool commit();
    // From the print system's thread, as the question begins; false when it was given up before.
    bool begin();

    // From the question: `interrupt` ends what the question waits for (a connection shut). It runs
    // once, on the asker's thread as the asker stops the question before its point of no return or
    // gives it up, or at once where that has happened; never once its registration is withdrawn.
    // It must not wait, nor come back to the call.
    int whenInterrupted(std::function<void()> interrupt);
    void withdraw(int registration);

private:
    // With the mutex held.
    void interrupt();

    mutable std::mutex mutex_;
    bool committed_ = false;
    bool givenUp_ = false;
    bool stopped_ = false;
    int registered_ = 0;
    std::map<int, std::function<void()>> interrupts_;
};

namespace detail {
// Runs `question` on the print system's thread; what it returns runs in `context`'s event loop.
// `silent` runs there once when printSystemPatience() has passed without the answer.
std::shared_ptr<PrintSystemCall> askPrintSystem(QObject* context,
                                                std::function<std::function<void()>(PrintSystemCall&)> question,
                                                std::function<void()> silent);

// A question put: with its call where it takes it.
template <class Question> decltype(auto) put(Question& question, PrintSystemCall& call)
{
    if constexpr (std::is_invocable_v<Question&, PrintSystemCall&>)
        return question(call);
    else
        return question();
}
} // namespace detail

// Asks `question` (a callable without arguments, or taking the PrintSystemCall) on the print
// system's thread; `answered` gets its answer in `context`'s event loop, nullopt when it threw.
// `silent`, where given, runs there once when printSystemPatience() has passed without the answer;
// the question goes on, and its answer is still handed over when it comes.
template <class Question, class Answered>
std::shared_ptr<PrintSystemCall> askPrintSystem(QObject* context, Question question, Answered answered,
                                                std::function<void()> silent = {})
{
    using Answer = std::decay_t<decltype(detail::put(std::declval<Question&>(), std::declval<PrintSystemCall&>()))>;
    return detail::askPrintSystem(
        context,
        [question = std::move(question), answered = std::move(answered)](PrintSystemCall& call) mutable {
            std::optional<Answer> answer;
            try {
                answer.emplace(detail::put(question, call));
            } catch (...) {
                // A question that throws has no answer; it never ends the program.
                answer.reset();
            }
            return std::function<void()>(
                [answered = std::move(answered), answer = std::move(answer)]() mutable { answered(std::move(answer)); });
        },
        std::move(silent));
}

} // namespace platform
