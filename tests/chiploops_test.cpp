// The reading and programming loops that the menu and the command line share:
// what each tells its caller after a byte, what it leaves in the state, and
// that programming alone takes the real-time priority and times its pulses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "programmer/chiploops.h"
#include "tests/support/fixture.h"
#include "tests/support/pattern.h"
#include "tests/support/readerchip.h"

namespace {

// Each progress call with the number of port accesses made by then.
struct told {
    std::uint32_t done;
    std::size_t accesses;
    bool operator==(const told&) const = default;
};

class chiploops : public withstate {
protected:
    std::vector<told> calls;

    byteprogress recorder()
    {
        return [this](std::uint32_t done) { calls.push_back({done, io.port.ops.size()}); };
    }
};

TEST_F(chiploops, areadtellseachbyteonceitsaccessesanditsadvancearemade)
{
    readerchip chip(io, pattern(3, 7));
    st.cursize = 3;
    readchip(st, recorder());
    // The reset (2 writes), then 8 selections and 8 status reads a byte, and
    // an advance (2 writes) after every byte but the last.
    EXPECT_EQ(calls, (std::vector<told>{{1, 2 + 16 + 2}, {2, 2 + 2 * 18}, {3, 2 + 3 * 16 + 2 * 2}}));
    EXPECT_EQ(std::vector<std::uint8_t>(st.current.data(), st.current.data() + 3), chip.bytes);
    EXPECT_EQ(st.position, 3);
}

TEST_F(chiploops, programmingalonetakesthepriorityanditspulsesaretimed)
{
    std::vector<std::string> log;
    io.logwire(log);
    wired().clock.holdpriority = [&log] {
        log.push_back("hold");
        return priority::fifo;
    };
    wired().clock.droppriority = [&log] { log.push_back("drop"); };
    readerchip chip(io, pattern(2, 3));
    st.cursize = 2;
    readchip(st, [](std::uint32_t) {});
    EXPECT_EQ(std::count(log.begin(), log.end(), "hold"), 0) << "a read's busy waits at a real-time priority";
    log.clear();
    pulserun run = programchip(st, [&log](std::uint32_t) { log.push_back("told"); });
    // Taken before the first pulse, given back after the last one was told.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "hold");
    char first[16];
    std::snprintf(first, sizeof first, "W 378 %x", st.current[0]);
    EXPECT_EQ(log[1], first);
    EXPECT_EQ(log.back(), "drop");
    EXPECT_EQ(log[log.size() - 2], "told");
    EXPECT_EQ(run.at, priority::fifo);
    // Each pulse, its sleep and the microsecond of the virtual clock's reading.
    EXPECT_EQ(run.lengths, (std::vector<std::int64_t>{50'001'000, 50'001'000}));
    log.clear();
    st.cursize = 0;
    EXPECT_TRUE(programchip(st, [](std::uint32_t) {}).lengths.empty());
    EXPECT_TRUE(log.empty()) << "nothing to program, and the priority taken";
}

TEST_F(chiploops, programmingtellseachbyteonceitspulsehasended)
{
    st.cursize = 2;
    st.current[0] = 0x12;
    st.current[1] = 0x34;
    programchip(st, recorder());
    EXPECT_EQ(calls, (std::vector<told>{{1, 3}, {2, 6}}));
    EXPECT_EQ(io.port.ops.back(), (portop{'W', 0x37A, 0}));
    EXPECT_EQ(st.position, 2);
    EXPECT_EQ(st.pulse, 50);
}

}  // namespace
