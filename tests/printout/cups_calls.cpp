/*
 * Counts the calls made on one thread into the libcups entry points defined below. Each definition
 * here stands in front of the library's own, records its name through note() and hands the same
 * arguments on to the library, returning its result. The counters are globals shared by every
 * thread, but note() only counts on the thread whose kernel id a CupsCallsOnThisThread put into
 * watched. Constructing one resets the count and the first name, and destroying it stops the
 * counting.
 */
#include "cups_calls.h"

#include <atomic>

#include <cups/cups.h>
#include <cups/http.h>
#include <dlfcn.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// The thread whose calls are counted (its kernel id), none while no count runs.
std::atomic<pid_t> watched{0};
// Calls noted on the watched thread since the last construction.
std::atomic<int> calls{0};
// The name passed to the first counted note(). Every caller passes a string literal, so the
// pointer stays valid.
std::atomic<const char*> firstCall{nullptr};

// Calls from any other thread return without touching the counters, so other threads using libcups
// at the same time leave the count alone.
void note(const char* entry)
{
    if (watched.load() != ::gettid())
        return;
    const char* none = nullptr;
    // Stores the name only while the slot is still null, so later calls never replace the first
    // one.
    firstCall.compare_exchange_strong(none, entry);
    ++calls;
}

// The library's own definition of the entry point the program's definition stands in front of.
template <class Function> Function library(const char* name)
{
    // RTLD_NEXT looks the name up in the objects loaded after this one, so it finds libcups'
    // definition and not the wrapper that is asking.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

namespace testsupport {

// Clears both counters before setting watched, so the first call counted on this thread already
// sees a zeroed count.
CupsCallsOnThisThread::CupsCallsOnThisThread()
{
    calls = 0;
    firstCall = nullptr;
    watched = ::gettid();
}

CupsCallsOnThisThread::~CupsCallsOnThisThread()
{
    watched = 0;
}

int CupsCallsOnThisThread::count() const
{
    return calls.load();
}

std::string CupsCallsOnThisThread::first() const
{
    const char* entry = firstCall.load();
    return entry ? entry : "";
}

} // namespace testsupport

// The entry points, as libcups declares them.
extern "C" {

// Each wrapper looks up the real function once, in a function-local static on its first call. It
// counts only after that lookup.
http_addrlist_t* httpAddrConnect2(http_addrlist_t* addrlist, int* sock, int msec, int* cancel)
{
    static const auto real = library<decltype(&httpAddrConnect2)>("httpAddrConnect2");
    note("httpAddrConnect2");
    return real(addrlist, sock, msec, cancel);
}

http_t* httpConnect2(const char* host, int port, http_addrlist_t* addrlist, int family, http_encryption_t encryption,
                     int blocking, int msec, int* cancel)
{
    static const auto real = library<decltype(&httpConnect2)>("httpConnect2");
    note("httpConnect2");
    return real(host, port, addrlist, family, encryption, blocking, msec, cancel);
}

int httpReconnect2(http_t* http, int msec, int* cancel)
{
    static const auto real = library<decltype(&httpReconnect2)>("httpReconnect2");
    note("httpReconnect2");
    return real(http, msec, cancel);
}

ssize_t httpWrite2(http_t* http, const char* buffer, size_t length)
{
    static const auto real = library<decltype(&httpWrite2)>("httpWrite2");
    note("httpWrite2");
    return real(http, buffer, length);
}

ssize_t httpRead2(http_t* http, char* buffer, size_t length)
{
    static const auto real = library<decltype(&httpRead2)>("httpRead2");
    note("httpRead2");
    return real(http, buffer, length);
}

int httpWait(http_t* http, int msec)
{
    static const auto real = library<decltype(&httpWait)>("httpWait");
    note("httpWait");
    return real(http, msec);
}

http_status_t httpUpdate(http_t* http)
{
    static const auto real = library<decltype(&httpUpdate)>("httpUpdate");
    note("httpUpdate");
    return real(http);
}

int cupsEnumDests(unsigned flags, int msec, int* cancel, cups_ptype_t type, cups_ptype_t mask, cups_dest_cb_t cb,
                  void* user_data)
{
    static const auto real = library<decltype(&cupsEnumDests)>("cupsEnumDests");
    note("cupsEnumDests");
    return real(flags, msec, cancel, type, mask, cb, user_data);
}

} // extern "C"
