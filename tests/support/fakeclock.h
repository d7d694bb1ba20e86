#pragma once
// A virtual clock: sleeps return at once and move its time on; each reading
// of the time of day or of the monotonic clock can move it on too, as a busy
// loop would.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/seams.h"

class fakeclock {
public:
    long long nowus = 0;                  // virtual time, microseconds
    long long tickus = 0;                 // added by every timeofday
    long long readus = 1;                 // added by every monotonic reading; at least 1, so a busy wait ends
    bool nomonotonic = false;             // a machine whose monotonic clock cannot be read
    std::vector<unsigned> sleeps;         // every sleep, in ms
    // Shared with a recording port, when set. A run of monotonic readings with
    // nothing logged between them is one line, "wait N": the N us of virtual
    // time from its first reading to its last; a lone reading, "clock".
    std::vector<std::string>* log = nullptr;

    clockseam seam()
    {
        clockseam c;
        c.sleep = [this](unsigned ms) {
            sleeps.push_back(ms);
            nowus += static_cast<long long>(ms) * 1000;
            if (log != nullptr) log->push_back("sleep " + std::to_string(ms));
        };
        c.timeofday = [this] {
            nowus += tickus;
            long long s = nowus / 1000000;
            clocktime t;
            t.hour = static_cast<int>(s / 3600 % 24);
            t.minute = static_cast<int>(s / 60 % 60);
            t.second = static_cast<int>(s % 60);
            t.hundredths = static_cast<int>(nowus / 10000 % 100);
            return t;
        };
        c.monotonic = [this]() -> std::int64_t {
            if (nomonotonic) return -1;
            nowus += std::max(readus, 1LL);
            if (log != nullptr) logreading();
            return nowus * 1000;
        };
        return c;
    }

    long long sleptms() const
    {
        long long n = 0;
        for (unsigned s : sleeps) n += s;
        return n;
    }

private:
    std::size_t waitline_ = 0;   // the log's line of the current run of readings, plus one
    long long waitfrom_ = 0;

    void logreading()
    {
        if (waitline_ == 0 || waitline_ != log->size()) {
            log->push_back("");
            waitline_ = log->size();
            waitfrom_ = nowus;
        }
        log->back() = nowus == waitfrom_ ? "clock" : "wait " + std::to_string(nowus - waitfrom_);
    }
};
