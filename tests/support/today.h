#pragma once
// Checks against today that hold at midnight too: the stamps' clock standing still, and the days
// a date the program took as today can be.
#include "core/base/stamps.h"

#include <QDate>
#include <QDateTime>

namespace testsupport {

// While it lives, every stamp is taken at `moment`: a stamp written as midnight passes cannot
// carry another day than the one the test compares it with.
class StoppedClock {
public:
    explicit StoppedClock(QDateTime moment)
    {
        core::setStampClock([moment] { return moment; });
    }
    ~StoppedClock() { core::setStampClock({}); }
    StoppedClock(const StoppedClock&) = delete;
    StoppedClock& operator=(const StoppedClock&) = delete;
};

// Whether `date` is today as read at some moment since `dayBefore` was: that day, or a later one
// once midnight has passed.
inline bool isTodaySince(QDate date, QDate dayBefore)
{
    return date >= dayBefore && date <= QDate::currentDate();
}

} // namespace testsupport
