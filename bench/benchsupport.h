#pragma once
// What the benchmarks of the wire share: the real length of shortwait over
// many calls, a read on the simulated KT63 as the read procedure makes it, the
// seams wired to it with a console that swallows the screen, every core kept
// busy.
#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "busycores.h"
#include "spread.h"
#include "link/prog.h"
#include "platform/clock.h"
#include "sim/kt63.h"

namespace bench {

using clocktype = std::chrono::steady_clock;

inline double since(clocktype::time_point start)
{
    return std::chrono::duration<double, std::micro>(clocktype::now() - start).count();
}

inline long long nowms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

inline consoleseam discard()
{
    consoleseam c;
    c.write = [](std::string_view) {};
    c.erase = [] {};
    c.clear = [] {};
    c.readkey = [] { return keyevent{}; };
    return c;
}

// The program's seams as kt63soft-sim wires them, with the screen swallowed.
inline void wiresimulated(kt63& device)
{
    wired().console = discard();
    wired().clock = realclock();
    wired().port = simports(device);
}

// Each call timed on its own.
inline waits measurewaits(int calls)
{
    std::vector<double> us;
    us.reserve(static_cast<std::size_t>(calls));
    for (int i = 0; i < calls; ++i) {
        auto t0 = clocktype::now();
        shortwait();
        us.push_back(since(t0));
    }
    return spread(std::move(us));
}

// The read loop: one reset, then every byte followed by an advance but the
// last. Microseconds a byte.
inline double readus(prog& p, std::uint32_t size)
{
    auto start = clocktype::now();
    p.resetaddress();
    for (std::uint32_t a = 0; a < size; ++a) {
        p.readbyte();
        if (a + 1 < size) p.nextaddress();
    }
    return since(start) / size;
}

}  // namespace bench
