// The real length of shortwait over many calls, after a calibration made as
// start-up makes it on the idle machine and after one made while every core
// was busy, each measured idle and busy: one table row each, for the build
// type named on the command line.
#include <cstdio>
#include <cstdlib>

#include "benchsupport.h"

namespace {

constexpr int calls = 20000;

void row(const char* build, const char* calibrated, const char* measured)
{
    bench::waits w = bench::measurewaits(calls);
    std::printf("| %s | %s | %s | %d | %.2f | %.2f | %.2f |\n", build, calibrated, measured, waitcount, w.median, w.min,
                w.p99);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* build = argc > 1 ? argv[1] : "this build";
    wired().clock = realclock();
    calibrate(100);
    row(build, "idle", "idle");
    {
        bench::busycores load;
        row(build, "idle", "busy");
    }
    {
        bench::busycores load;
        calibrate(100);
    }
    row(build, "busy", "idle");
    {
        bench::busycores load;
        row(build, "busy", "busy");
    }
    return 0;
}
