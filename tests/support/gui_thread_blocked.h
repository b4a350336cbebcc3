#pragma once
// How long a thread was blocked: asleep in a wait or a call that does not return, as the GUI
// thread is while it waits for another thread, a lock or a socket. The wall clock counts more: the
// time the thread ran, and the time it was ready to run and waited for a processor, which on a
// busy machine is most of it. The kernel counts that wait per thread (/proc/thread-self/schedstat:
// the time run, the time waited in the run queue, in nanoseconds); what is left of the wall clock
// is the time the thread was blocked, whatever else the machine runs. A kernel without those
// figures leaves every moment off the processor counted as blocked.
#include "support/thread_time.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace testsupport {

// Where the calling thread's time has gone so far.
struct ThreadClocks {
    std::chrono::steady_clock::time_point now;
    std::chrono::nanoseconds ran;
    std::chrono::nanoseconds queued;

    // Read while the thread did not wait for a processor: a wait between the readings would be
    // counted on the wrong side of them.
    static ThreadClocks read()
    {
        for (;;) {
            const std::chrono::nanoseconds before = queuedSoFar();
            const ThreadClocks c{std::chrono::steady_clock::now(), threadTime(), before};
            if (queuedSoFar() == before)
                return c;
        }
    }

    // The time the calling thread has waited for a processor; none where the kernel does not say.
    static std::chrono::nanoseconds queuedSoFar()
    {
        unsigned long long run = 0;
        unsigned long long waited = 0;
        if (std::FILE* f = std::fopen("/proc/thread-self/schedstat", "re")) {
            if (std::fscanf(f, "%llu %llu", &run, &waited) != 2)
                waited = 0;
            std::fclose(f);
        }
        return std::chrono::nanoseconds(waited);
    }

    // The time the thread was blocked between `earlier` and this.
    std::chrono::milliseconds blockedSince(const ThreadClocks& earlier) const
    {
        const auto blocked = (now - earlier.now) - (ran - earlier.ran) - (queued - earlier.queued);
        return std::max(std::chrono::duration_cast<std::chrono::milliseconds>(blocked), std::chrono::milliseconds(0));
    }
};

// The time the calling thread was blocked in `call`.
template <class F> std::chrono::milliseconds blockedIn(F&& call)
{
    const ThreadClocks start = ThreadClocks::read();
    call();
    return ThreadClocks::read().blockedSince(start);
}

// While it lives: the longest time the GUI thread was blocked between two rounds of its event loop
// (a timer on it comes every 10 ms), that is the longest the form could not answer for a wait of
// its own. Beside it the longest time between two rounds on the wall clock, for the record.
class GuiThreadBlocked {
public:
    GuiThreadBlocked()
        : last_(ThreadClocks::read())
    {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [this] { round(); });
        timer_.start(10);
    }

    // The longest, up to now.
    std::chrono::milliseconds longest()
    {
        round();
        return longest_;
    }
    std::chrono::milliseconds largestGap()
    {
        round();
        return largestGap_;
    }

private:
    void round()
    {
        const ThreadClocks now = ThreadClocks::read();
        longest_ = std::max(longest_, now.blockedSince(last_));
        largestGap_ = std::max(largestGap_, std::chrono::duration_cast<std::chrono::milliseconds>(now.now - last_.now));
        last_ = now;
    }

    QTimer timer_;
    ThreadClocks last_;
    std::chrono::milliseconds longest_{0};
    std::chrono::milliseconds largestGap_{0};
};

} // namespace testsupport
