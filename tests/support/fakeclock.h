#pragma once
// A virtual clock: sleeps return at once and move its time on; each reading
// of the time of day can move it on too, as a busy loop would.
#include <string>
#include <vector>

#include "platform/seams.h"

class fakeclock {
public:
    long long nowus = 0;                  // virtual time, microseconds
    long long tickus = 0;                 // added by every timeofday
    std::vector<unsigned> sleeps;         // every sleep, in ms
    std::vector<std::string>* log = nullptr;   // shared with a recording port, when set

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
        return c;
    }

    long long sleptms() const
    {
        long long n = 0;
        for (unsigned s : sleeps) n += s;
        return n;
    }
};
