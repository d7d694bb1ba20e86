// The cost a byte of reading and of programming on the simulated KT63, against
// the floors set by the waits the wire protocol needs: 17 short waits a byte
// read, one 50 ms pulse and two short waits a byte programmed.
#include <cstdio>

#include "bench/benchsupport.h"
#include "platform/clock.h"
#include "programmer/prog.h"
#include "sim/kt63.h"

namespace {

using bench::since;

double shortwaitus()
{
    constexpr int n = 20000;
    auto start = bench::clocktype::now();
    for (int i = 0; i < n; ++i) shortwait();
    return since(start) / n;
}

double programus(prog& p, std::uint32_t size)
{
    std::int16_t pulse = 0;
    auto start = bench::clocktype::now();
    for (std::uint32_t a = 0; a < size; ++a) {
        pulse = 50;
        p.programbyte(static_cast<std::uint8_t>(a), pulse);
    }
    return since(start) / size;
}

void report(const char* what, double us, double floorus)
{
    std::printf("%-34s %10.1f us a byte, floor %10.1f us, %+6.2f %%\n", what, us, floorus,
                100.0 * (us - floorus) / floorus);
}

}  // namespace

int main()
{
    kt63 device({"", "", ""}, bench::nowms);
    wired().console = bench::discard();
    wired().clock = realclock();
    wired().port = simports(device);
    calibrate(100);
    prog p;

    double wait = shortwaitus();
    std::printf("waitcount %d, short wait %.2f us\n", waitcount, wait);
    double read = bench::readus(p, 32768);
    double waitafter = shortwaitus();
    std::printf("short wait after the read %.2f us\n", waitafter);
    report("reading, 32768 bytes", read, 17 * wait);
    constexpr std::uint32_t programmed = 2048;
    double program = programus(p, programmed);
    report("programming, 2048 bytes", program, 50000 + 2 * wait);
    return 0;
}
