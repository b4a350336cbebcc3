#pragma once
// A print server on a slow network, as libcups meets it: a unix socket of its own (named to libcups
// in CUPS_SERVER) in front of a scheduler's, which hands each request on at once and its answer
// back a set time late, or holds the answers until released.
#include <QByteArray>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

class DelayingProxy {
public:
    explicit DelayingProxy(QByteArray scheduler)
        : scheduler_(std::move(scheduler))
    {
        path_ = dir_.filePath(QStringLiteral("cups.sock")).toLocal8Bit();
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = addressOf(path_);
        listening_ = listener_ >= 0 && ::pipe2(stop_, O_CLOEXEC) == 0
                     && ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                     && ::listen(listener_, 16) == 0;
        if (listening_)
            acceptor_ = std::thread([this] { takeConnections(); });
    }
    ~DelayingProxy()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            held_ = false;
        }
        changed_.notify_all();
        if (acceptor_.joinable()) {
            (void)!::write(stop_[1], "x", 1);
            acceptor_.join();
        }
        for (std::thread& relay : relays_)
            relay.join();
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0)
                ::close(fd);
        ::unlink(path_.constData());
    }
    DelayingProxy(const DelayingProxy&) = delete;
    DelayingProxy& operator=(const DelayingProxy&) = delete;

    bool listening() const { return listening_; }
    const QByteArray& path() const { return path_; }
    // The answers each request gets, this late from now on.
    void setDelay(std::chrono::milliseconds delay)
    {
        const std::lock_guard lock(mutex_);
        delay_ = delay;
    }
    // No answer goes back until release(): a print system that does not answer.
    void hold()
    {
        const std::lock_guard lock(mutex_);
        held_ = true;
    }
    void release()
    {
        {
            const std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }
    // The requests libcups has sent through it.
    int requests() const { return requests_.load(); }

private:
    static sockaddr_un addressOf(const QByteArray& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        return address;
    }

    void takeConnections()
    {
        for (;;) {
            pollfd fds[] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0 || fds[1].revents)
                return;
            const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un address = addressOf(scheduler_);
            if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
                ::close(client);
                if (server >= 0)
                    ::close(server);
                continue;
            }
            relays_.emplace_back([this, client, server] { relay(client, server); });
        }
    }

    // Hands a connection's bytes on both ways: a request at once, the first bytes of its answer
    // once the delay has passed since the request came (or the proxy is released).
    void relay(int client, int server)
    {
        bool awaiting = false;
        std::chrono::steady_clock::time_point asked;
        char buffer[65536];
        for (;;) {
            pollfd fds[] = {{client, POLLIN, 0}, {server, POLLIN, 0}, {stop_[0], POLLIN, 0}};
            if (::poll(fds, 3, -1) < 0 || fds[2].revents)
                break;
            if (fds[0].revents) {
                const ssize_t n = ::read(client, buffer, sizeof(buffer));
                if (n <= 0 || !writeAll(server, buffer, n))
                    break;
                if (!awaiting) {
                    awaiting = true;
                    asked = std::chrono::steady_clock::now();
                    ++requests_;
                }
            }
            if (fds[1].revents) {
                if (awaiting && !waitFor(asked))
                    break;
                awaiting = false;
                const ssize_t n = ::read(server, buffer, sizeof(buffer));
                if (n <= 0 || !writeAll(client, buffer, n))
                    break;
            }
        }
        ::close(client);
        ::close(server);
    }

    // Waits until an answer to a request made at `asked` may go back; false when the proxy stops.
    bool waitFor(std::chrono::steady_clock::time_point asked)
    {
        std::unique_lock lock(mutex_);
        for (;;) {
            if (stopping_)
                return false;
            const auto due = asked + delay_;
            if (!held_ && std::chrono::steady_clock::now() >= due)
                return true;
            if (held_)
                changed_.wait(lock);
            else
                changed_.wait_until(lock, due);
        }
    }

    static bool writeAll(int fd, const char* data, ssize_t size)
    {
        while (size > 0) {
            const ssize_t n = ::write(fd, data, std::size_t(size));
            if (n <= 0)
                return false;
            data += n;
            size -= n;
        }
        return true;
    }

    QTemporaryDir dir_;
    QByteArray scheduler_;
    QByteArray path_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    bool listening_ = false;
    std::thread acceptor_;
    std::list<std::thread> relays_; // the acceptor's own until it has ended
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::chrono::milliseconds delay_{0};
    bool held_ = false;
    bool stopping_ = false;
};

} // namespace testsupport
