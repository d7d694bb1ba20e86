// The cost a byte of reading and of programming on the simulated KT63, against
// the floors set by the waits the wire protocol needs: 17 short waits a byte
// read, one 50 ms pulse and two short waits a byte programmed.
#include <cstdio>

#include "benchsupport.h"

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

void report(const char* what, double us, double floorus, const char* goal)
{
    std::printf("| %s | %.1f µs, floor %.1f µs (%+.2f %%) | %s |\n", what, us, floorus,
                100.0 * (us - floorus) / floorus, goal);
}

}  // namespace

int main()
{
    kt63 device({"", "", ""}, bench::nowms);
    bench::wiresimulated(device);
    calibrate(100);
    prog p;

    // The floors take the short wait as measured in this run.
    double wait = shortwaitus();
    double read = bench::readus(p, 32768);
    report("read time a byte, 32,768-byte chip (floor: 17 short waits)", read, 17 * wait, "within 3 % of the floor");
    constexpr std::uint32_t programmed = 2048;
    double program = programus(p, programmed);
    report("programming time a byte, 2,048 bytes (floor: 50 ms + 2 short waits)", program, 50000 + 2 * wait,
           "within 1 % of the floor");
    return 0;
}
