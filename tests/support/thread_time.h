#pragma once
// The processor time a call takes on the calling thread. A bound on it tells how much work the
// call did whatever else the machine runs: the wall clock also counts the time the thread waits
// for a processor, which on a busy machine is most of it.
#include <chrono>
#include <ctime>

namespace testsupport {

template <class F> std::chrono::duration<double, std::milli> threadTimeOf(F&& call)
{
    const auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    };
    const auto start = now();
    call();
    return now() - start;
}

} // namespace testsupport
