// The programming pulse's own length: from the control write that starts it
// to the one that ends it, as programbyte makes it through the millisecond
// sleep, on the simulated KT63. Over many pulses, idle, with every core busy
// twice over, and, where the system grants it, busy again at a real-time
// priority: the sleep's overshoot is the scheduler's wake-up delay, which
// load stretches. One table row each.
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "benchsupport.h"

namespace {

constexpr std::int16_t pulsems = 50;

// The lengths of count pulses, milliseconds, timed at the port's writes.
std::vector<double> pulses(prog& p, int count)
{
    std::vector<double> ms;
    ms.reserve(static_cast<std::size_t>(count));
    portseam inner = wired().port;
    bench::clocktype::time_point start;
    wired().port.out = [&](std::uint16_t address, std::uint8_t value) {
        auto now = bench::clocktype::now();
        if (address == p.controlport && value != 0) start = now;
        if (address == p.controlport && value == 0)
            ms.push_back(std::chrono::duration<double, std::milli>(now - start).count());
        inner.out(address, value);
    };
    for (int i = 0; i < count; ++i) p.programbyte(static_cast<std::uint8_t>(i), pulsems);
    wired().port = inner;
    return ms;
}

void row(const char* load, prog& p, int count)
{
    bench::waits w = bench::spread(pulses(p, count));
    std::printf("| %s | %d | %.3f | %.3f | %.3f | %.3f | %s |\n", load, count, w.min, w.median, w.p99, w.max,
                w.max <= pulsems * 1.05 ? "met" : "not met");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    int count = argc > 1 ? std::atoi(argv[1]) : 3000;
    kt63 device({"", "", ""}, bench::nowms);
    bench::wiresimulated(device);
    calibrate(100);
    prog p;
    row("idle", p, count);
    {
        bench::busycores load(2);
        row("every core busy twice over", p, count);
        sched_param fifo{};
        fifo.sched_priority = 1;
        if (sched_setscheduler(0, SCHED_FIFO, &fifo) == 0) {
            row("every core busy twice over, SCHED_FIFO 1", p, count);
        } else {
            std::printf("| every core busy twice over, SCHED_FIFO 1 | not granted here | | | | | |\n");
        }
    }
    return 0;
}
