#pragma once
// The calls into libcups that talk to a print system (connecting, writing, reading, waiting for
// an answer, looking for printers), counted on one thread: the test program has its own
// definitions of those entry points, which count and hand on to the library. libcups calls them
// itself from every question it asks, so whatever the program asks of the print system shows
// here, however soon the print system answers. The definitions are in cups_calls.cpp, which a
// test program lists among its sources.
#include <string>

namespace testsupport {

// While it lives: the calls that talk to the print system made on the thread that made it.
class CupsCallsOnThisThread {
public:
    CupsCallsOnThisThread();
    ~CupsCallsOnThisThread();
    CupsCallsOnThisThread(const CupsCallsOnThisThread&) = delete;
    CupsCallsOnThisThread& operator=(const CupsCallsOnThisThread&) = delete;

    int count() const;
    // The entry point called first; empty when there was none.
    std::string first() const;
};

} // namespace testsupport
