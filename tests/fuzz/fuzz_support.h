#pragma once
// What the fuzz tests share: a seeded source of random and mutated inputs, the number of rounds
// and the time one call may take.
//
// Each target (one test program per input kind: formula rows, find criteria and LIKE patterns,
// the text and number routines, the CSV import of purchase prices) runs a short round in the
// normal test run. Environment:
//   VANTIKO_FUZZ_ITERATIONS  rounds per test when more than the short run's (the long run)
//   VANTIKO_FUZZ_SEED        another seed (the default is fixed, so a run can be repeated)
//   VANTIKO_FUZZ_CALL_MS     the processor time one call may take (default 1000)
//   VANTIKO_FUZZ_TRACE       when set, every input is written to stderr before its call, so
//                            that the input of a crash is the last one written
#include "support/thread_time.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>

namespace fuzz {

inline long long environmentNumber(const char* name, long long fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return fallback;
    char* end = nullptr;
    const long long value = std::strtoll(text, &end, 0);
    return end && *end == '\0' ? value : fallback;
}

// The rounds of one test: the short run's, or VANTIKO_FUZZ_ITERATIONS when that is more.
inline int rounds(int shortRun)
{
    const long long n = environmentNumber("VANTIKO_FUZZ_ITERATIONS", shortRun);
    return int(std::clamp<long long>(n, shortRun, std::numeric_limits<int>::max()));
}

inline std::uint64_t seed()
{
    return std::uint64_t(environmentNumber("VANTIKO_FUZZ_SEED", 20240611));
}

inline std::chrono::milliseconds callBound()
{
    return std::chrono::milliseconds(environmentNumber("VANTIKO_FUZZ_CALL_MS", 1000));
}

// An input as readable text: control characters and everything outside ASCII as \u escapes.
inline std::string shown(const QString& text)
{
    std::string out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f) {
            out += char(u);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u));
            out += buf;
        }
    }
    return out;
}

inline void trace(const QString& what)
{
    static const bool on = std::getenv("VANTIKO_FUZZ_TRACE") != nullptr;
    if (on)
        std::fprintf(stderr, "fuzz: %s\n", shown(what).c_str());
}

// A call that does not come back at all is reported as well: once it has run ten times the
// bound by the wall clock, the watchdog writes its input and ends the program.
class Watchdog {
public:
    static Watchdog& instance()
    {
        static Watchdog watchdog;
        return watchdog;
    }
    void begin(const QString& what)
    {
        std::lock_guard lock(mutex_);
        what_ = shown(what);
        start_ = std::chrono::steady_clock::now();
        running_ = true;
    }
    void end()
    {
        std::lock_guard lock(mutex_);
        running_ = false;
    }

private:
    Watchdog()
        : thread_([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stop_; })) {
            if (running_ && std::chrono::steady_clock::now() - start_ > 10 * callBound()) {
                std::fprintf(stderr, "fuzz: a call has not come back after ten times the bound: %s\n", what_.c_str());
                std::abort();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::string what_;
    std::chrono::steady_clock::time_point start_;
    bool running_ = false;
    bool stop_ = false;
    std::thread thread_;
};

// Runs one call and fails the test when it took more of the processor than the bound (the wall
// clock would count the waits of a busy machine); `what` names the input.
template <class F> decltype(auto) timed(const QString& what, F&& call)
{
    trace(what);
    struct Clock {
        const QString& what;
        std::chrono::nanoseconds start = testsupport::threadTime();
        Clock(const QString& w)
            : what(w)
        {
            Watchdog::instance().begin(what);
        }
        ~Clock()
        {
            Watchdog::instance().end();
            const auto took = testsupport::threadTime() - start;
            if (took > callBound())
                ADD_FAILURE() << "a call took " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                              << " ms: " << shown(what);
        }
    } clock{what};
    return call();
}

// Random and mutated inputs from one seeded generator; each target mixes its name into the
// seed so that targets do not share their sequences.
class Source {
public:
    explicit Source(std::string_view target)
        : rng_(seed() ^ std::hash<std::string_view>{}(target))
    {
    }

    std::uint64_t bits() { return rng_(); }
    // 0 .. n-1 (0 when n <= 0).
    int below(int n) { return n <= 0 ? 0 : int(rng_() % std::uint64_t(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T> T pick(std::initializer_list<T> items) { return items.begin()[below(int(items.size()))]; }
    const QString& pick(const QStringList& items) { return items.at(below(int(items.size()))); }

    // A whole number: the edges of the integer types often, else any 64 bits or a small one.
    std::int64_t integer()
    {
        switch (below(4)) {
        case 0:
            return pick<std::int64_t>({0, 1, -1, 2, 255, 256, 32767, 32768, 65535, 2147483647, -2147483647 - 1, 2147483648LL,
                                       4294967295LL, 4294967297LL, std::numeric_limits<std::int64_t>::max(),
                                       std::numeric_limits<std::int64_t>::min(), 922337203685477LL, -922337203685478LL});
        case 1: return std::int64_t(bits());
        default: return between(-1000, 100000);
        }
    }

    // A double: the edges (infinities, NaN, the ends of the integer types, denormals) often,
    // else any bit pattern, or a plain number with a few decimals.
    double real()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        switch (below(5)) {
        case 0:
            return pick<double>({0.0,
                                 -0.0,
                                 1.0,
                                 -1.0,
                                 0.5,
                                 -0.5,
                                 2.5,
                                 1e300,
                                 -1e300,
                                 inf,
                                 -inf,
                                 std::numeric_limits<double>::quiet_NaN(),
                                 5e-324,
                                 -5e-324,
                                 2.2250738585072014e-308,
                                 std::numeric_limits<double>::max(),
                                 -std::numeric_limits<double>::max(),
                                 2147483647.5,
                                 2147483648.0,
                                 -2147483649.0,
                                 9.2e18,
                                 9223372036854775808.0,
                                 -9223372036854775808.0,
                                 1e19,
                                 1.8446744073709552e19,
                                 922337203685477.5807,
                                 0.1 + 0.2,
                                 1.005,
                                 2.675,
                                 999999999999999.9,
                                 1e15,
                                 1e16,
                                 4.35,
                                 0.29});
        case 1: {
            const std::uint64_t b = bits();
            double d;
            std::memcpy(&d, &b, sizeof d);
            return d;
        }
        default: {
            const double whole = double(between(-2000000, 2000000));
            return whole + double(between(0, 9999)) / std::pow(10.0, between(0, 6));
        }
        }
    }

    // One character: letters and digits mostly, then the target's own special characters,
    // umlauts, control characters, NUL, and characters outside the Latin range (a surrogate
    // pair, lone surrogates, characters whose case folding is special).
    QChar character(const QString& specials = QString())
    {
        static const QString letters = QStringLiteral("abcxyzABCXYZ0123456789 ");
        static const QString umlauts = QStringLiteral("äöüÄÖÜßéÉ€");
        static const char16_t odd[] = {0x0000, 0x0009, 0x000A, 0x000D, 0x001F, 0x007F, 0x00A0, 0x0130, 0x0131,
                                       0x017F, 0x212A, 0x1E9E, 0xD800, 0xDC00, 0xDBFF, 0xFFFD, 0xFFFF, 0xFEFF};
        const int k = below(100);
        if (k < 50 || (specials.isEmpty() && k < 70))
            return letters.at(below(int(letters.size())));
        if (k < 70)
            return specials.at(below(int(specials.size())));
        if (k < 85)
            return umlauts.at(below(int(umlauts.size())));
        return QChar(odd[below(int(std::size(odd)))]);
    }

    // A text of 0 .. maxLength characters, mostly short unless `anyLength`; sometimes one
    // character repeated, as runs are what wildcards and separators trip on.
    QString text(int maxLength, const QString& specials = QString(), bool anyLength = false)
    {
        const int n = !anyLength && chance(80) ? below(std::min(maxLength, 24) + 1) : below(maxLength + 1);
        QString out;
        out.reserve(n);
        if (chance(10)) {
            const QChar c = character(specials);
            out.fill(c, n);
            return out;
        }
        for (int i = 0; i < n; ++i)
            out += character(specials);
        if (chance(5))
            out += QString::fromUtf16(u"\U0001F600"); // a character outside the 16-bit range
        return out;
    }

    // `from` changed one to four times: a character put in, taken out or replaced, a piece
    // doubled or cut off, a word of the dictionary put in.
    QString mutated(QString from, const QStringList& dictionary, const QString& specials = QString())
    {
        const int steps = between(1, 4);
        for (int s = 0; s < steps; ++s) {
            const int at = below(int(from.size()) + 1);
            switch (below(6)) {
            case 0: from.insert(at, character(specials)); break;
            case 1:
                if (!from.isEmpty())
                    from.remove(std::min(at, int(from.size()) - 1), between(1, 3));
                break;
            case 2:
                if (!from.isEmpty())
                    from[std::min(at, int(from.size()) - 1)] = character(specials);
                break;
            case 3: {
                const QString piece = from.mid(at, between(1, 8));
                from.insert(at, piece.repeated(between(1, chance(10) ? 200 : 3)));
                break;
            }
            case 4: from.truncate(at); break;
            default:
                if (!dictionary.isEmpty())
                    from.insert(at, pick(dictionary));
            }
        }
        return from;
    }

private:
    std::mt19937_64 rng_;
};

} // namespace fuzz
