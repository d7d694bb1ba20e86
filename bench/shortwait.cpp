// The real length of shortwait after a calibration made as start-up makes it:
// median and 1st percentile over many calls, against the 100 us it aims at.
#include <cstdio>
#include <cstdlib>

#include "benchsupport.h"

int main(int argc, char** argv)
{
    int calls = argc > 1 ? std::atoi(argv[1]) : 20000;
    wired().clock = realclock();
    calibrate(100);
    bench::waits w = bench::measurewaits(calls);
    std::printf("| shortwait median (waitcount %d, %d calls) | %.1f µs (%+.1f %%) | 100 µs ± 10 %% |\n", waitcount,
                w.calls, w.median, w.median - 100.0);
    std::printf("| shortwait 1st percentile (min %.1f µs, %ld under 90 µs) | %.1f µs | no wait under 90 µs |\n",
                w.min, w.under90, w.p1);
    return 0;
}
