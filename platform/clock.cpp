/*
 * Wraps the system's clocks in a table of captureless functions. Sleeps and interval timing use
 * CLOCK_MONOTONIC, which a change of the date does not move; the times of day use CLOCK_REALTIME.
 * sleepms goes through the wired table, not straight to these functions.
 */
#include "platform/clock.h"

#include <cerrno>
#include <ctime>

#include "platform/realtime.h"

clockseam realclock()
{
    clockseam c;
    c.sleep = [](unsigned ms) {
        timespec until{};
        clock_gettime(CLOCK_MONOTONIC, &until);
        until.tv_sec += static_cast<time_t>(ms / 1000);
        until.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
        // clock_nanosleep refuses a nanosecond field of a full second or more. Both parts are
        // below one second, so one carry suffices: 10.7 s plus 1500 ms gives 11 s and 1200000000
        // ns, then 12.2 s.
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        // An absolute deadline: a signal that interrupts the sleep resumes it
        // for the rest of the time.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
        }
    };
    c.timeofday = [] {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        tm local{};
        localtime_r(&now.tv_sec, &local);
        clocktime t;
        t.hour = local.tm_hour;
        t.minute = local.tm_min;
        t.second = local.tm_sec;
        t.hundredths = static_cast<int>(now.tv_nsec / 10000000L);
        return t;
    };
    // Through the vDSO: cheap enough to read in a busy loop.
    c.monotonic = [] {
        timespec now{};
        if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) return std::int64_t{-1};
        return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
    };
    c.holdpriority = takerealtime;
    c.droppriority = givebackrealtime;
    return c;
}

walltime wallnow()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    walltime w;
    w.seconds = now.tv_sec;
    // Where the conversion fails the offset stays 0, which reads as UTC.
    if (localtime_r(&now.tv_sec, &local) != nullptr) w.offset = static_cast<std::int32_t>(local.tm_gmtoff);
    return w;
}

void sleepms(std::uint16_t ms)
{
    wired().clock.sleep(ms);
}
