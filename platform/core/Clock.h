#pragma once

#include "platform/core/DateTime.h"

#include <mutex>

namespace platform {

// Where the wall-clock time comes from. The engine holds one; tests give it a ManualClock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime utcNow() const = 0;
    // Offset of local time from UTC at that moment.
    virtual TimeSpan utcOffset(DateTime utc) const = 0;
    DateTime localNow() const {
        const DateTime now = utcNow();
        return now + utcOffset(now);
    }
};

class SystemClock final : public Clock {
public:
    DateTime utcNow() const override;
    TimeSpan utcOffset(DateTime utc) const override;
};

// A clock that only moves when told to. Thread-safe, since network tests read it from other threads.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start = DateTime::fromCivil(2026, 1, 1), TimeSpan offset = {})
        : now_(start), offset_(offset) {}
    DateTime utcNow() const override;
    TimeSpan utcOffset(DateTime) const override;
    void set(DateTime utc);
    void advance(TimeSpan d);
    void setOffset(TimeSpan offset);

private:
    mutable std::mutex mutex_;
    DateTime now_;
    TimeSpan offset_;
};

} // namespace platform
