#pragma once
// A print server on a slow network, as libcups meets it: a socket of its own (a unix socket, or a
// TCP port as a remote server has; named to libcups in CUPS_SERVER) in front of a scheduler's unix
// socket. It hands each request on at once and its answer back a set time late, or holds the
// answers until released. It reads the requests as the scheduler does (HTTP, then the IPP message
// and the document after it), so that a test can wait for a request of an operation, hold the
// answers to one, or hold a request's document after so many bytes of it.
#include <QByteArray>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

// The requests of one connection as they go by, read as the scheduler reads them: the HTTP head,
// the body (whole or in chunks), the IPP message at its start and the document after it.
class RequestReader {
public:
    // Where the reader is: the operation of the request under way (0 until its body has told
    // it), and how much of its document has gone.
    struct Place {
        int operation = 0;
        std::int64_t documentBytes = 0;
    };
    // A request's document held after so many bytes: of requests of an operation.
    using Held = std::optional<std::pair<int, std::int64_t>>;

    // Reads up to `n` bytes, stopping where a document `held` would pass its limit; the number
    // read is returned.
    std::size_t read(const char* data, std::size_t n, const Held& held)
    {
        std::size_t used = 0;
        for (; used < n; ++used) {
            if (held && ipp_ == Ipp::Document && place_.operation == held->first && place_.documentBytes >= held->second)
                break;
            step(data[used]);
        }
        return used;
    }
    // Reads up to `n` bytes as far as the end of the next piece libcups writes on its own (a
    // request's head, its IPP message, a chunk's size line, data or end): the number read, and
    // whether they begin a request.
    std::pair<std::size_t, bool> readPiece(const char* data, std::size_t n)
    {
        const bool begins = http_ == Http::Head && head_.empty();
        std::size_t used = 0;
        ended_ = false;
        while (used < n && !ended_)
            step(data[used++]);
        return {used, begins};
    }
    const Place& place() const { return place_; }
    // The operations of the requests begun since last asked.
    std::vector<int> takeBegun() { return std::exchange(begun_, {}); }

private:
    enum class Http { Head, Length, ChunkSize, ChunkData, ChunkDataEnd, Trailer };
    enum class Ipp { Header, Tag, NameLength, Name, ValueLength, Value, Document };

    void step(char c)
    {
        switch (http_) {
        case Http::Head:
            if (head_.empty())
                beginRequest();
            head_ += c;
            if (head_.size() >= 4 && head_.compare(head_.size() - 4, 4, "\r\n\r\n") == 0) {
                endHead();
                ended_ = true;
            }
            return;
        case Http::Length: {
            const bool inIpp = ipp_ != Ipp::Document;
            body(c);
            if (inIpp && ipp_ == Ipp::Document)
                ended_ = true;
            if (--remaining_ == 0) {
                endRequest();
                ended_ = true;
            }
            return;
        }
        case Http::ChunkSize:
            line_ += c;
            if (c == '\n') {
                remaining_ = std::strtoll(line_.c_str(), nullptr, 16);
                line_.clear();
                http_ = remaining_ > 0 ? Http::ChunkData : Http::Trailer;
                ended_ = remaining_ > 0;
            }
            return;
        case Http::ChunkData:
            body(c);
            if (--remaining_ == 0) {
                http_ = Http::ChunkDataEnd;
                ended_ = true;
            }
            return;
        case Http::ChunkDataEnd:
            if (c == '\n') {
                http_ = Http::ChunkSize;
                ended_ = true;
            }
            return;
        case Http::Trailer:
            line_ += c;
            if (c == '\n') {
                const bool blank = line_ == "\r\n" || line_ == "\n";
                line_.clear();
                if (blank) {
                    endRequest();
                    ended_ = true;
                }
            }
            return;
        }
    }

    void beginRequest()
    {
        place_ = Place{};
        ipp_ = Ipp::Header;
        field_ = 0;
        header_.clear();
    }

    void endHead()
    {
        std::string lower = head_;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
        head_.clear();
        if (lower.find("transfer-encoding: chunked") != std::string::npos) {
            http_ = Http::ChunkSize;
            return;
        }
        const std::size_t length = lower.find("content-length:");
        remaining_ = length == std::string::npos ? 0 : std::strtoll(lower.c_str() + length + 15, nullptr, 10);
        http_ = remaining_ > 0 ? Http::Length : Http::Head;
    }

    void endRequest() { http_ = Http::Head; }

    // A byte of the body: the IPP message (version, operation, request id, then attributes until
    // the end tag), then the document.
    void body(char ch)
    {
        const auto c = static_cast<unsigned char>(ch);
        switch (ipp_) {
        case Ipp::Header:
            header_ += char(c);
            if (header_.size() == 4) {
                place_.operation = (static_cast<unsigned char>(header_[2]) << 8) | static_cast<unsigned char>(header_[3]);
                begun_.push_back(place_.operation);
            }
            if (header_.size() == 8)
                ipp_ = Ipp::Tag;
            return;
        case Ipp::Tag:
            if (c == 0x03)
                ipp_ = Ipp::Document;
            else if (c >= 0x10) {
                ipp_ = Ipp::NameLength;
                field_ = 0;
                fieldBytes_ = 0;
            }
            return;
        case Ipp::NameLength:
        case Ipp::ValueLength:
            field_ = (field_ << 8) | c;
            if (++fieldBytes_ == 2) {
                fieldBytes_ = 0;
                const bool name = ipp_ == Ipp::NameLength;
                ipp_ = field_ > 0 ? (name ? Ipp::Name : Ipp::Value) : (name ? Ipp::ValueLength : Ipp::Tag);
                field_ = field_ > 0 ? field_ : 0;
            }
            return;
        case Ipp::Name:
            if (--field_ == 0)
                ipp_ = Ipp::ValueLength;
            return;
        case Ipp::Value:
            if (--field_ == 0)
                ipp_ = Ipp::Tag;
            return;
        case Ipp::Document: ++place_.documentBytes; return;
        }
    }

    Http http_ = Http::Head;
    Ipp ipp_ = Ipp::Header;
    std::string head_, line_, header_;
    std::int64_t remaining_ = 0;
    int field_ = 0;
    int fieldBytes_ = 0;
    Place place_;
    std::vector<int> begun_;
    bool ended_ = false;
};

class DelayingProxy {
public:
    enum class Transport { Unix, Tcp };
    // IPP operations a test may name.
    static constexpr int kPrintJob = 0x0002;
    static constexpr int kGetPrinterAttributes = 0x000b;

    explicit DelayingProxy(QByteArray scheduler, Transport transport = Transport::Unix)
        : scheduler_(std::move(scheduler))
    {
        if (transport == Transport::Unix) {
            address_ = dir_.filePath(QStringLiteral("cups.sock")).toLocal8Bit();
            listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un address = unixAddress(address_);
            listening_ =
                listener_ >= 0 && ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        } else {
            listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof(address);
            listening_ = listener_ >= 0 && ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0
                         && ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0;
            address_ = "127.0.0.1:" + QByteArray::number(ntohs(address.sin_port));
        }
        listening_ = listening_ && ::pipe2(stop_, O_CLOEXEC) == 0 && ::listen(listener_, 64) == 0;
        if (listening_)
            acceptor_ = std::thread([this] { takeConnections(); });
    }
    ~DelayingProxy()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        if (acceptor_.joinable()) {
            (void)!::write(stop_[1], "x", 1);
            acceptor_.join();
        }
        for (std::thread& relay : relays_)
            relay.join();
        for (int fd : {listener_, stop_[0], stop_[1]})
            if (fd >= 0)
                ::close(fd);
        if (!address_.contains(':'))
            ::unlink(address_.constData());
    }
    DelayingProxy(const DelayingProxy&) = delete;
    DelayingProxy& operator=(const DelayingProxy&) = delete;

    bool listening() const { return listening_; }
    // What CUPS_SERVER names it by: the socket's path, or "127.0.0.1:port".
    const QByteArray& address() const { return address_; }
    // The answers each request gets, this late from now on.
    void setDelay(std::chrono::milliseconds delay)
    {
        change([&] { delay_ = delay; });
    }
    // No answer goes back until release(): a print system that does not answer.
    void hold()
    {
        change([&] { held_ = true; });
    }
    // No answer to a request of `operation` goes back until release().
    void holdAnswersTo(int operation)
    {
        change([&] { heldAnswers_ = operation; });
    }
    // The document of a request of `operation` goes on only as far as `bytes` until release().
    void holdDocument(int operation, std::int64_t bytes)
    {
        change([&] { heldDocument_ = std::make_pair(operation, bytes); });
    }
    // Every other piece of what libcups sends (as it writes them: a request's head, its IPP
    // message, a chunk's size line, data and end, a document as it comes) reaches the scheduler
    // this late, the first of each request on time and none overtaking another: a network that
    // loses pieces and sends them again.
    void setLatePieces(std::chrono::milliseconds delay)
    {
        change([&] { latePieces_ = delay; });
    }
    // Lets every answer and document go on; holds nothing more.
    void release()
    {
        change([&] {
            held_ = false;
            heldAnswers_ = 0;
            heldDocument_.reset();
        });
    }
    // The requests libcups has sent through it.
    int requests() const { return requests_.load(); }
    // The requests of `operation` begun so far.
    int requestsOf(int operation) const
    {
        const std::lock_guard lock(mutex_);
        const auto it = begun_.find(operation);
        return it == begun_.end() ? 0 : it->second;
    }
    // Whether a held answer or document waits in it now.
    bool holding() const { return holding_.load() > 0; }

private:
    static sockaddr_un unixAddress(const QByteArray& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
        return address;
    }

    template <class Change> void change(Change&& apply)
    {
        const std::lock_guard lock(mutex_);
        apply();
        for (const int wake : wakes_)
            (void)!::write(wake, "x", 1);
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
            const sockaddr_un address = unixAddress(scheduler_);
            int wake[2] = {-1, -1};
            if (server < 0 || ::connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0
                || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
                for (int fd : {client, server, wake[0], wake[1]})
                    if (fd >= 0)
                        ::close(fd);
                continue;
            }
            {
                const std::lock_guard lock(mutex_);
                wakes_.push_back(wake[1]);
            }
            relays_.emplace_back([this, client, server, wake] { relay(client, server, wake); });
        }
    }

    // What a relay may do now, as the test has set it: whether the answer waiting may go back, and
    // how far the document of the request under way may go.
    struct Allowed {
        bool answer = true;
        std::optional<std::chrono::steady_clock::time_point> answerAt;
        RequestReader::Held document;
        bool stopping = false;
    };
    Allowed allowed(bool awaiting, std::chrono::steady_clock::time_point asked, int operation) const
    {
        const std::lock_guard lock(mutex_);
        Allowed a;
        a.stopping = stopping_;
        if (held_ || (heldAnswers_ != 0 && heldAnswers_ == operation))
            a.answer = false;
        else if (awaiting && std::chrono::steady_clock::now() < asked + delay_) {
            a.answer = false;
            a.answerAt = asked + delay_;
        }
        a.document = heldDocument_;
        return a;
    }

    // Hands a connection's bytes on both ways: a request's bytes at once, or every other piece of
    // them late (its document only up to where it is held), the first bytes of its answer once the
    // delay has passed since the request came (or once the answers are released).
    void relay(int client, int server, const int wake[2])
    {
        using Clock = std::chrono::steady_clock;
        struct Piece {
            std::vector<char> bytes;
            Clock::time_point due;
        };
        RequestReader reader; // as the bytes go on
        RequestReader splitter; // as they come
        bool awaiting = false;
        Clock::time_point asked;
        std::list<Piece> pieces; // of the client, on their way
        int piece = 0; // of the request under way
        char buffer[65536];
        bool holdingNow = false;
        for (;;) {
            const Allowed a = allowed(awaiting, asked, reader.place().operation);
            if (a.stopping)
                break;
            // The client's pieces that are due go on, as far as a held document lets them.
            bool documentHeld = false;
            bool failed = false;
            while (!pieces.empty() && pieces.front().due <= Clock::now()) {
                std::vector<char>& bytes = pieces.front().bytes;
                const std::size_t n = reader.read(bytes.data(), bytes.size(), a.document);
                noteBegun(reader);
                if (n > 0 && !writeAll(server, bytes.data(), ssize_t(n))) {
                    failed = true;
                    break;
                }
                bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(n));
                if (!bytes.empty()) {
                    documentHeld = true;
                    break;
                }
                pieces.pop_front();
            }
            if (failed)
                break;
            const bool nowHolding = documentHeld || (!a.answer && !a.answerAt);
            if (nowHolding != holdingNow) {
                holding_ += nowHolding ? 1 : -1;
                holdingNow = nowHolding;
            }
            std::optional<Clock::time_point> next = a.answerAt;
            if (!pieces.empty() && !documentHeld)
                next = next ? std::min(*next, pieces.front().due) : pieces.front().due;
            const int timeout =
                next ? int(
                    std::max<std::int64_t>(1,
                                           std::chrono::duration_cast<std::chrono::milliseconds>(*next - Clock::now()).count()
                                               + 1))
                     : -1;
            pollfd fds[] = {{client, short(documentHeld ? 0 : POLLIN), 0},
                            {server, short(a.answer ? POLLIN : 0), 0},
                            {stop_[0], POLLIN, 0},
                            {wake[0], POLLIN, 0}};
            if (::poll(fds, 4, timeout) < 0 || fds[2].revents)
                break;
            if (fds[3].revents)
                while (::read(wake[0], buffer, sizeof(buffer)) > 0) { }
            if (fds[0].revents) {
                const ssize_t n = ::read(client, buffer, sizeof(buffer));
                if (n <= 0)
                    break;
                const Clock::time_point now = Clock::now();
                if (!awaiting) {
                    awaiting = true;
                    asked = now;
                    ++requests_;
                }
                // The bytes in the pieces libcups wrote them in, each request's first on time,
                // every other one after it late, none overtaking the one before it.
                for (std::size_t at = 0; at < std::size_t(n);) {
                    const auto [length, begins] = splitter.readPiece(buffer + at, std::size_t(n) - at);
                    if (begins)
                        piece = 0;
                    const bool late = piece >= 2 && piece % 2 == 0;
                    ++piece;
                    Clock::time_point due = now + (late ? lateBy() : std::chrono::milliseconds(0));
                    if (!pieces.empty())
                        due = std::max(due, pieces.back().due);
                    pieces.push_back({std::vector<char>(buffer + at, buffer + at + length), due});
                    at += length;
                }
                continue;
            }
            // A request begun just now may have its answers held.
            if (fds[1].revents && allowed(awaiting, asked, reader.place().operation).answer) {
                const ssize_t n = ::read(server, buffer, sizeof(buffer));
                if (n <= 0 || !writeAll(client, buffer, n))
                    break;
                awaiting = false;
            }
        }
        if (holdingNow)
            --holding_;
        {
            const std::lock_guard lock(mutex_);
            wakes_.erase(std::remove(wakes_.begin(), wakes_.end(), wake[1]), wakes_.end());
        }
        for (int fd : {client, server, wake[0], wake[1]})
            ::close(fd);
    }

    std::chrono::milliseconds lateBy() const
    {
        const std::lock_guard lock(mutex_);
        return latePieces_;
    }

    // Counts the requests whose operations the reader has come to know.
    void noteBegun(RequestReader& reader)
    {
        const std::vector<int> begun = reader.takeBegun();
        if (begun.empty())
            return;
        const std::lock_guard lock(mutex_);
        for (const int operation : begun)
            ++begun_[operation];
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
    QByteArray address_;
    int listener_ = -1;
    int stop_[2] = {-1, -1};
    bool listening_ = false;
    std::thread acceptor_;
    std::list<std::thread> relays_; // the acceptor's own until it has ended
    std::atomic<int> requests_{0};
    std::atomic<int> holding_{0};
    mutable std::mutex mutex_;
    std::vector<int> wakes_;
    std::map<int, int> begun_;
    std::chrono::milliseconds delay_{0};
    std::chrono::milliseconds latePieces_{0};
    bool held_ = false;
    int heldAnswers_ = 0;
    std::optional<std::pair<int, std::int64_t>> heldDocument_;
    bool stopping_ = false;
};

} // namespace testsupport
