// The real length of shortwait after a calibration made as start-up makes it:
// median and 1st percentile over many calls, against the 100 us it aims at.
#include <cstdio>
#include <cstdlib>

#include "bench/benchsupport.h"
#include "platform/clock.h"

int main(int argc, char** argv)
{
    int calls = argc > 1 ? std::atoi(argv[1]) : 20000;
    wired().clock = realclock();
    calibrate(100);
    bench::waits w = bench::measurewaits(calls);
    std::printf("shortwait: waitcount %d, %d calls\n", waitcount, w.calls);
    std::printf("  median %.1f us (%+.1f %% of 100 us), 1st percentile %.1f us, min %.1f us, 99th %.1f us\n",
                w.median, w.median - 100.0, w.p1, w.min, w.p99);
    std::printf("  waits under 90 us: %ld\n", w.under90);
    return 0;
}
