#pragma once
// The stamps' clock at a change of day, for what a save at that moment writes.
#include "core/base/stamps.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace testsupport {

// While it lives, the stamps' clock stands at midnight after `day`: its first reading is the
// last millisecond of the day, every later one the first of the next day (the moment passes
// while a save runs). A stamp whose date and time come from two readings carries the day with
// the time after midnight.
class MidnightClock {
public:
    explicit MidnightClock(QDate day)
        : last_(day, QTime(23, 59, 59, 999))
        , next_(day.addDays(1), QTime(0, 0))
    {
        core::setStampClock([this] { return readings_++ == 0 ? last_ : next_; });
    }
    ~MidnightClock() { core::setStampClock({}); }
    MidnightClock(const MidnightClock&) = delete;
    MidnightClock& operator=(const MidnightClock&) = delete;

    // The next reading is the day's last millisecond again.
    void rewind() { readings_ = 0; }
    // The date and time a stamp of one reading carries: the day's last second, or the next
    // day's first.
    bool isOneReading(const QDateTime& stamp) const
    {
        return stamp == QDateTime(last_.date(), QTime(23, 59, 59)) || stamp == next_;
    }

private:
    QDateTime last_;
    QDateTime next_;
    int readings_ = 0;
};

} // namespace testsupport
