// A change stamp's date and time of day come from one reading of the clock, in the forms the
// tables hold: the short date, and the time on the database's zero date.
#include "core/base/stamps.h"
#include "support/midnight_clock.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

#include <functional>

namespace {

QString valueOf(const core::StampColumns& columns, const char* name)
{
    for (const auto& [column, value] : columns)
        if (column == QLatin1String(name))
            return value.toText();
    return QStringLiteral("(no %1)").arg(QLatin1String(name));
}

TEST(Stamps, AStampTakenAtMidnightKeepsTheDayWithItsLastSecond)
{
    testsupport::MidnightClock clock(QDate(2024, 12, 31));
    const struct {
        const char* name;
        std::function<core::Stamp()> take;
    } routines[] = {
        {"the stamp", [] { return core::stampNow(); }},
        {"a new row's",
         [] {
             const core::StampColumns c = core::newRowStamps(QStringLiteral("P"));
             return core::Stamp{valueOf(c, "PErfDatum"), valueOf(c, "PErfZeit")};
         }},
        {"a changed row's",
         [] {
             const core::StampColumns c = core::changedRowStamps(QStringLiteral("P"));
             return core::Stamp{valueOf(c, "PAendDatum"), valueOf(c, "PAendZeit")};
         }},
    };
    for (const auto& r : routines) {
        SCOPED_TRACE(r.name);
        clock.rewind();
        const core::Stamp stamp = r.take();
        EXPECT_EQ(stamp.date.toStdString(), "31.12.2024");
        EXPECT_EQ(stamp.time.toStdString(), "30.12.1899 23:59:59");
    }
}

} // namespace
