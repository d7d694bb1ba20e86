// The real length of shortwait after a calibration made as start-up makes it:
// median and 1st percentile over many calls, against the 100 us it aims at.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform/clock.h"
#include "programmer/prog.h"

int main(int argc, char** argv)
{
    int calls = argc > 1 ? std::atoi(argv[1]) : 20000;
    wired().clock = realclock();
    calibrate(100);
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(calls));
    using clock = std::chrono::steady_clock;
    for (int i = 0; i < calls; ++i) {
        auto t0 = clock::now();
        shortwait();
        auto t1 = clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[static_cast<std::size_t>(q * (us.size() - 1))]; };
    std::printf("shortwait: waitcount %d, %d calls\n", waitcount, calls);
    std::printf("  median %.1f us (%+.1f %% of 100 us), 1st percentile %.1f us, min %.1f us, 99th %.1f us\n",
                at(0.5), at(0.5) - 100.0, at(0.01), us.front(), at(0.99));
    std::printf("  waits under 90 us: %ld\n", static_cast<long>(std::count_if(us.begin(), us.end(), [](double v) { return v < 90.0; })));
    return 0;
}
