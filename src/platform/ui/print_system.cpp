#include "platform/ui/print_system.h"

#include "platform/end_signals.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {

namespace {

struct Question {
    std::function<void()> ask;
    // Guarded by the thread's mutex.
    bool begun = false;
    bool answered = false;
    bool givenUp = false;
};

class PrintSystemThread {
public:
    // Made on first use and never destroyed: its thread may wait in a call while the program
    // ends, and must find its queue and mutex still there when the call comes back.
    static PrintSystemThread& instance()
    {
        static PrintSystemThread* const thread = new PrintSystemThread;
        return *thread;
    }

    PrintSystemAnswer ask(std::function<void()> question, std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        auto q = std::make_shared<Question>();
        q->ask = std::move(question);
        std::unique_lock lock(mutex_);
        queue_.push_back(q);
        changed_.notify_all();
        // A signal asking the program to end is not kept waiting: it is looked for every so often
        // (its handler can only note it).
        constexpr std::chrono::milliseconds kSignalLook{50};
        while (!q->answered && endSignal() == 0) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= deadline)
                break;
            changed_.wait_until(lock, std::min(deadline, now + kSignalLook));
        }
        if (q->answered)
            return PrintSystemAnswer::Answered;
        q->givenUp = true;
        return q->begun ? PrintSystemAnswer::Pending : PrintSystemAnswer::Dropped;
    }

private:
    PrintSystemThread()
    {
        std::thread([this] { run(); }).detach();
    }

    void run()
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return !queue_.empty(); });
            std::shared_ptr<Question> q = std::move(queue_.front());
            queue_.pop_front();
            // What a question holds goes with the last of this thread and the one who asked it.
            if (q->givenUp)
                continue;
            q->begun = true;
            lock.unlock();
            q->ask();
            lock.lock();
            q->answered = true;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Question>> queue_;
};

} // namespace

PrintSystemAnswer askPrintSystem(std::function<void()> question, std::chrono::milliseconds wait)
{
    return PrintSystemThread::instance().ask(std::move(question), wait);
}

} // namespace platform
