// A point in time, as seconds since 1970-01-01 00:00 UTC.
#pragma once

#include <compare>

namespace fnd {

struct Date {
    double since1970 = 0.0;

    // Now, on the main run loop's clock (manual in tests).
    static Date now();
    static Date distantFuture() { return Date{64092211200.0}; }  // 4001-01-01
    static Date distantPast() { return Date{-62135769600.0}; }   // 0001-01-01

    double timeIntervalSinceNow() const;
    double timeIntervalSince(Date other) const { return since1970 - other.since1970; }
    Date addingTimeInterval(double seconds) const { return Date{since1970 + seconds}; }

    auto operator<=>(const Date&) const = default;
};

}  // namespace fnd
