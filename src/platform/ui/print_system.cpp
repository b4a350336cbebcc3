#include "platform/ui/print_system.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QtGlobal>

#include <condition_variable>
#include <deque>
#include <thread>
#include <utility>

namespace platform {

std::chrono::milliseconds printSystemPatience()
{
    bool given = false;
    const int ms = qEnvironmentVariableIntValue("VANTIKO_PRINT_SYSTEM_WAIT_MS", &given);
    return std::chrono::milliseconds(given && ms > 0 ? ms : 30000);
}

bool PrintSystemCall::giveUp()
{
    const std::lock_guard lock(mutex_);
    givenUp_ = true;
    interrupt();
    return committed_;
}

bool PrintSystemCall::stop()
{
    const std::lock_guard lock(mutex_);
    stopped_ = true;
    if (!committed_)
        interrupt();
    return committed_;
}

bool PrintSystemCall::givenUp() const
{
    const std::lock_guard lock(mutex_);
    return givenUp_;
}

bool PrintSystemCall::stopped() const
{
    const std::lock_guard lock(mutex_);
    return givenUp_ || stopped_;
}

bool PrintSystemCall::commit()
{
    const std::lock_guard lock(mutex_);
    committed_ = !givenUp_ && !stopped_;
    return committed_;
}

bool PrintSystemCall::begin()
{
    const std::lock_guard lock(mutex_);
    return !givenUp_;
}

int PrintSystemCall::whenInterrupted(std::function<void()> interrupt)
{
    const std::lock_guard lock(mutex_);
    if (givenUp_ || (stopped_ && !committed_)) {
        interrupt();
        return 0;
    }
    interrupts_.emplace(++registered_, std::move(interrupt));
    return registered_;
}

void PrintSystemCall::withdraw(int registration)
{
    const std::lock_guard lock(mutex_);
    interrupts_.erase(registration);
}

void PrintSystemCall::interrupt()
{
    for (auto& registered : std::exchange(interrupts_, {}))
        registered.second();
}

namespace {

// Guards the way from the print system's thread to the receivers of answers: an answer is handed
// to a receiver only while it and the application are there.
std::mutex& deliveryMutex()
{
    static auto* const mutex = new std::mutex; // never destroyed: the thread may use it at the end
    return *mutex;
}
// Guarded by deliveryMutex.
bool applicationEnded = true;

// Notes the end of the application the answers go to.
void watchApplicationEnd()
{
    // The GUI thread's own.
    static const QCoreApplication* watched = nullptr;
    const QCoreApplication* application = QCoreApplication::instance();
    if (application == watched)
        return;
    watched = application;
    const std::lock_guard lock(deliveryMutex());
    applicationEnded = application == nullptr;
    if (application)
        qAddPostRoutine([] {
            const std::lock_guard ending(deliveryMutex());
            applicationEnded = true;
        });
}

// An answer on its way to its receiver, in the receiver's event queue: it goes with the receiver.
class AnswerEvent : public QEvent {
public:
    static QEvent::Type type()
    {
        static const auto registered = QEvent::Type(QEvent::registerEventType());
        return registered;
    }
    explicit AnswerEvent(std::function<void()> answer)
        : QEvent(type())
        , answer_(std::move(answer))
    {
    }
    const std::function<void()>& answer() const { return answer_; }

private:
    std::function<void()> answer_;
};

// Takes the answers of one question for its context, a child of it: it goes with the context, and
// the print system's thread then hands it nothing more. Its timer tells the context when the print
// system keeps it waiting too long.
class Receiver : public QObject {
public:
    struct Link {
        // Guarded by deliveryMutex; none once the receiver is gone.
        Receiver* receiver;
    };

    Receiver(QObject* context, std::function<void()> silent)
        : QObject(context)
        , link(std::make_shared<Link>(Link{this}))
        , silent_(std::move(silent))
    {
        if (!silent_)
            return;
        auto* patience = new QTimer(this);
        patience->setSingleShot(true);
        patience->setTimerType(Qt::PreciseTimer);
        connect(patience, &QTimer::timeout, this, [this] {
            if (!call_->givenUp())
                silent_();
        });
        patience->start(printSystemPatience());
    }
    ~Receiver() override
    {
        {
            const std::lock_guard lock(deliveryMutex());
            link->receiver = nullptr;
        }
        // Nobody takes the answer now: a question still waiting for it stops where it can.
        if (call_)
            call_->giveUp();
    }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    void setCall(std::shared_ptr<PrintSystemCall> call) { call_ = std::move(call); }

    // In the context's thread: the answer, unless the question was given up; then the receiver goes.
    void take(const std::function<void()>& answer)
    {
        const auto call = call_;
        deleteLater();
        if (!call->givenUp())
            answer();
    }

    const std::shared_ptr<Link> link;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != AnswerEvent::type())
            return QObject::event(event);
        take(static_cast<AnswerEvent*>(event)->answer());
        return true;
    }

private:
    std::function<void()> silent_;
    std::shared_ptr<PrintSystemCall> call_;
};

struct Question {
    std::shared_ptr<PrintSystemCall> call;
    std::function<std::function<void()>(PrintSystemCall&)> ask;
    std::shared_ptr<Receiver::Link> link;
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

    void ask(Question question)
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(question));
        changed_.notify_all();
    }

private:
    PrintSystemThread()
    {
        std::thread([this] { run(); }).detach();
    }

    [[noreturn]] void run()
    {
        for (;;) {
            Question question = next();
            if (question.call->begin())
                answer(question);
            // What the question holds goes here, outside every lock: its captures may take their
            // time, and the asker never waits for them.
        }
    }

    Question next()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !queue_.empty(); });
        Question question = std::move(queue_.front());
        queue_.pop_front();
        return question;
    }

    static void answer(Question& question)
    {
        std::function<void()> answer;
        try {
            answer = question.ask(*question.call);
        } catch (...) {
            // The typed questions catch their own; nothing thrown here ends the thread.
            return;
        }
        const std::lock_guard lock(deliveryMutex());
        if (Receiver* receiver = question.link->receiver; receiver && !applicationEnded)
            QCoreApplication::postEvent(receiver, new AnswerEvent(std::move(answer)));
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Question> queue_;
};

} // namespace

namespace detail {

std::shared_ptr<PrintSystemCall> askPrintSystem(QObject* context,
                                                std::function<std::function<void()>(PrintSystemCall&)> question,
                                                std::function<void()> silent)
{
    watchApplicationEnd();
    auto call = std::make_shared<PrintSystemCall>();
    auto* receiver = new Receiver(context, std::move(silent));
    receiver->setCall(call);
    PrintSystemThread::instance().ask({call, std::move(question), receiver->link});
    return call;
}

} // namespace detail

} // namespace platform
