// Timing under load: shortwait and the read time a byte after a calibration
// made on an idle machine and after one made while every core is busy, each
// measured idle and busy.
#include <cstdio>

#include "benchsupport.h"

namespace {

constexpr int calls = 20000;
constexpr std::uint32_t readbytes = 2048;

void measure(const char* calibration, const char* machine, prog& p)
{
    bench::waits w = bench::measurewaits(calls);
    double read = bench::readus(p, readbytes);
    std::printf("| %s | %s | %d | %.1f | %.1f | %ld | %.0f |\n", calibration, machine, waitcount, w.median, w.p1,
                w.under90, read);
}

}  // namespace

int main()
{
    kt63 device({"", "", ""}, bench::nowms);
    bench::wiresimulated(device);
    prog p;
    std::printf("| calibrated | measured | waitcount | shortwait median (us) | 1st percentile (us) | "
                "waits under 90 us of %d | read a byte (us) |\n|---|---|---|---|---|---|---|\n",
                calls);
    calibrate(100);
    measure("idle", "idle", p);
    {
        bench::busycores load;
        measure("idle", "busy", p);
    }
    {
        bench::busycores load;
        calibrate(100);
    }
    measure("busy", "idle", p);
    {
        bench::busycores load;
        measure("busy", "busy", p);
    }
    return 0;
}
