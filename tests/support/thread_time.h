#pragma once
// The processor time the calling thread has used. A bound on it tells how much work a call did
// whatever else the machine runs: the wall clock also counts the time the thread waits for a
// processor, which on a busy machine is most of it.
#include <chrono>
#include <ctime>

namespace testsupport {

inline std::chrono::nanoseconds threadTime()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// The processor time `call` takes on the calling thread.
template <class F> std::chrono::duration<double, std::milli> threadTimeOf(F&& call)
{
    const std::chrono::nanoseconds start = threadTime();
    call();
    return threadTime() - start;
}

} // namespace testsupport
