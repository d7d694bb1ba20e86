// The wire operations and the timing, on a recording port and a virtual clock.
#include <gtest/gtest.h>

#include <optional>

#include "platform/clock.h"
#include "tests/support/fixture.h"

namespace {

using ops = std::vector<portop>;

// Checks prog's port operations and the timing behind shortwait() on a recorded port and a virtual
// clock, with one test on the real clock. In the wire tests logwire() merges port accesses, waits
// and sleeps into one ordered list that is compared whole, so a missing wait or two swapped writes
// fail. The calibrate, shortwait and timeonclock tests work on the globals waitcount and waitus,
// which a later wait reads, so calibration, override and wait must come in that order. Addresses
// follow one layout: data at the base, status at +1, control at +2.
TEST(prog, readbyteselectseachbitwaitsandreadsstatusbit6)
{
    fakes io;
    std::vector<std::string> log;
    io.logwire(log);
    prog p;
    // Bit i of 0xA5 on status bit 6, noise on every other status bit.
    std::uint8_t select = 0;
    // The two answers differ in bit 6 alone. With select 0 the bit of 0xA5 is 1 and the answer
    // 0xFF; with select 1 it is 0 and the answer 0xBF.
    io.port.reads = [&](std::uint16_t) {
        return static_cast<std::uint8_t>(((0xA5 >> select) & 1) ? 0xFF : 0xBF);
    };
    // Taken before out is replaced: the new out notes the selected bit and then forwards, so the
    // write still reaches the log.
    auto remember = io.port.seam();
    wired().port.out = [&](std::uint16_t a, std::uint8_t v) {
        select = v & 7;
        remember.out(a, v);
    };
    EXPECT_EQ(p.readbyte(), 0xA5);
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i) {
        expected.push_back("W 378 " + std::to_string(i));
        expected.push_back("wait 100");
        expected.push_back(((0xA5 >> i) & 1) ? "R 379 ff" : "R 379 bf");
        expected.push_back("wait 100");
    }
    EXPECT_EQ(log, expected);
}

// The status stays the same for all eight selections, so the byte is all ones or all zeros.
TEST(prog, readbytetakesbit6only)
{
    struct rcase {
        const char* name;
        std::uint8_t status;
        std::uint8_t byte;
    };
    const rcase cases[] = {
        {"bit 6 set, others set", 0xFF, 0xFF},
        {"bit 6 set, others clear", 0x40, 0xFF},
        {"bit 6 clear, others set", 0xBF, 0x00},
        {"all clear", 0x00, 0x00},
    };
    for (const auto& c : cases) {
        fakes io;
        io.port.reads = [&](std::uint16_t) { return c.status; };
        prog p;
        EXPECT_EQ(p.readbyte(), c.byte) << c.name;
        EXPECT_EQ(io.port.ops.back().address, 0x379);
        EXPECT_EQ(io.port.writes().back(), (portop{'W', 0x378, 7})) << "data is left holding 7";
    }
}

// Bit 6 (0x40) resets and bit 5 (0x20) advances. The line goes up, stays up for one wait and
// returns to 0, with no wait after the fall.
TEST(prog, resetandadvancepulsebits6and5)
{
    fakes io;
    std::vector<std::string> log;
    io.logwire(log);
    prog p;
    p.resetaddress();
    p.nextaddress();
    EXPECT_EQ(log, (std::vector<std::string>{"W 378 40", "wait 100", "W 378 0", "W 378 20", "wait 100", "W 378 0"}));
}

TEST(prog, programbytepresentsthebytethenpulses)
{
    fakes io;
    std::vector<std::string> log;
    io.logwire(log);
    prog p;
    p.setport(3);
    // The pulse timed between its two control writes: the sleep, and the
    // microsecond that the virtual clock's second reading adds.
    EXPECT_EQ(p.programbyte(0x5A, 50), 50'001'000);
    EXPECT_EQ(log, (std::vector<std::string>{"W 278 5a", "wait 100", "W 27a 3", "clock", "sleep 50", "clock",
                                             "W 27a 0", "wait 100"}));
    io.clock.nomonotonic = true;
    EXPECT_EQ(p.programbyte(0x5A, 50), -1) << "a pulse the clock cannot time";
}

// On port 1 the control register is 0x3BC + 2 = 0x3BE. Eight on/off pairs share 4000 ms of sleep,
// 500 ms a pair.
TEST(prog, testblinkseighttimesthenclearsdata)
{
    fakes io;
    prog p;
    p.setport(1);
    p.test();
    ops expected;
    for (int i = 0; i < 8; ++i) {
        expected.push_back({'W', 0x3BE, 0x02});
        expected.push_back({'W', 0x3BE, 0x00});
    }
    expected.push_back({'W', 0x3BC, 0x00});
    EXPECT_EQ(io.port.ops, expected);
    EXPECT_EQ(io.clock.sleptms(), 4000);
}

// The first loop ends on port 3, which is why the refused numbers must leave 0x278 bound. Binding
// performs no port access.
TEST(prog, setportbindsthreetriples)
{
    fakes io;
    prog p;
    EXPECT_EQ(p.portnumber(), 2);
    const struct {
        int n;
        std::uint16_t data;
    } ports[] = {{1, 0x3BC}, {2, 0x378}, {3, 0x278}};
    for (auto [n, data] : ports) {
        p.setport(n);
        EXPECT_EQ(p.dataport, data);
        EXPECT_EQ(p.statusport, data + 1);
        EXPECT_EQ(p.controlport, data + 2);
        EXPECT_EQ(p.portnumber(), n);
    }
    // A number past the three leaves the last binding, never a stray base.
    for (int bad : {0, 4, -1, 1000}) {
        p.setport(bad);
        EXPECT_EQ(p.dataport, 0x278) << bad;
    }
    EXPECT_TRUE(io.port.ops.empty());
}

TEST(prog, theportstartedonstandsinforporttwo)
{
    struct scase {
        const char* name;
        std::uint16_t start;
        int startnumber;
        // What setport(2) must bind: the starting address, unless that is already port 1 or port
        // 3, in which case 0x378 stays.
        std::uint16_t port2;
    };
    // 0xFFFD is the highest base that fits: its control register is 0xFFFD + 2 = 0xFFFF, the last
    // 16-bit address.
    const scase cases[] = {
        {"no --port", 0x378, 2, 0x378},
        {"a card", 0xD010, 2, 0xD010},
        {"the last base with room", 0xFFFD, 2, 0xFFFD},
        {"port 1 of the PC: port 2 stays", 0x3BC, 1, 0x378},
        {"port 3 of the PC: port 2 stays", 0x278, 3, 0x378},
    };
    for (const auto& c : cases) {
        fakes io;
        // Set before prog is built, because prog takes its first binding from it.
        startingon start(c.start);
        prog p;
        EXPECT_EQ(p.dataport, c.start) << c.name;
        EXPECT_EQ(p.controlport, c.start + 2) << c.name;
        EXPECT_EQ(p.portnumber(), c.startnumber) << c.name;
        const std::uint16_t bases[] = {0x3BC, c.port2, 0x278};
        for (int n = 1; n <= 3; ++n) {
            p.setport(n);
            EXPECT_EQ(p.dataport, bases[n - 1]) << c.name << ", port " << n;
            EXPECT_EQ(p.statusport, bases[n - 1] + 1) << c.name << ", port " << n;
            EXPECT_EQ(p.controlport, bases[n - 1] + 2) << c.name << ", port " << n;
            EXPECT_EQ(p.portnumber(), n) << c.name << ", port " << n;
            // The back ends find a register's port by its address.
            for (int r = 0; r < 3; ++r) EXPECT_EQ(baseof(static_cast<std::uint16_t>(bases[n - 1] + r)), bases[n - 1]);
        }
        EXPECT_TRUE(io.port.ops.empty()) << c.name;
    }
    startingon card(0xD010);
    // An address outside the bound ports comes back unchanged. 0xD013 is the base + 3, one past
    // control.
    EXPECT_EQ(baseof(0xD013), 0xD013) << "past the card's registers";
    EXPECT_EQ(baseof(0x37A), 0x37A) << "0x378 is no port while a card stands in for it";
}

TEST(prog, bitvalues)
{
    for (std::uint8_t n = 0; n < 8; ++n) EXPECT_EQ(bitvalue(n), 1 << n);
}

// The table implies 1000 iterations to a pass: 100 us x 20,000 passes / 1000 = 2000. With 5
// passes, 500 / 1000 truncates to 0.
TEST(calibrate, countspassesofonesecond)
{
    struct ccase {
        const char* name;
        long long tickus;      // virtual time of one pass, its clock reading included
        std::int32_t waitcount;
    };
    const ccase cases[] = {
        // 20,000 passes a second: 100 us is 2,000 iterations.
        {"fast machine", 50, 2000},
        {"slow machine", 1000, 100},
        // Fewer than 10 passes a second: 100 x passes is below 1000.
        {"too slow to count", 200000, 0},
    };
    for (const auto& c : cases) {
        fakes io;
        // Counting just the rest of the current second would see 0.6 s, or 12,000 passes of 50 us,
        // and give 1200 instead of 2000.
        io.clock.nowus = 400000;   // starts within a second
        io.clock.tickus = c.tickus;
        calibrate(100);
        // The tolerance is one per cent plus one: 21 around 2000, 2 around 100. Around 0 it lets 1
        // through; the last test pins the exact zero.
        EXPECT_NEAR(waitcount, c.waitcount, c.waitcount / 100 + 1) << c.name;
    }
}

TEST(shortwait, lastsitslengthonthemonotonicclockwhateverwaitcountsays)
{
    struct wcase {
        const char* name;
        std::int32_t us;                        // given to calibrate
        std::optional<std::int32_t> waitcount;  // what the calibration is then made to say
        long long readus;                       // virtual time between two monotonic readings
        bool nomonotonic;
        std::vector<std::string> log;
    };
    // The coarse clock moves 30 us a reading: 90 is still short of 100, so that wait ends at 120.
    const wcase cases[] = {
        {"as calibrated", 100, std::nullopt, 1, false, {"wait 100"}},
        {"waitcount far too small", 100, 1, 1, false, {"wait 100"}},
        {"waitcount far too large", 100, 1000000, 1, false, {"wait 100"}},
        {"waitcount 0: the 1 ms sleep", 100, 0, 1, false, {"sleep 1"}},
        {"another calibrated length", 250, std::nullopt, 1, false, {"wait 250"}},
        {"a coarse clock: longer, never shorter", 100, std::nullopt, 30, false, {"wait 120"}},
        {"no monotonic clock: the counted loop", 100, std::nullopt, 1, true, {}},
        {"no monotonic clock, waitcount 0", 100, 0, 1, true, {"sleep 1"}},
    };
    for (const auto& c : cases) {
        fakes io;
        io.clock.tickus = 50;
        calibrate(c.us);
        // calibrate() sets waitcount itself, so the override has to follow it.
        if (c.waitcount) waitcount = *c.waitcount;
        io.clock.readus = c.readus;
        io.clock.nomonotonic = c.nomonotonic;
        std::vector<std::string> log;
        io.logwire(log);
        long long before = io.clock.nowus;
        shortwait();
        EXPECT_EQ(log, c.log) << c.name;
        if (c.nomonotonic && waitcount != 0) {
            EXPECT_EQ(io.clock.nowus, before) << c.name << ": no sleep and no reading";
        }
    }
}

TEST(shortwait, lastsitslengthontherealclock)
{
    fakes io;
    wired().clock = realclock();
    waitcount = 1;   // a count that alone would last a few nanoseconds
    auto now = wired().clock.monotonic;
    ASSERT_TRUE(now);
    for (int i = 0; i < 100; ++i) {
        std::int64_t start = now();
        ASSERT_GE(start, 0);
        shortwait();
        // Readings are in nanoseconds, so 100000 is the 100 us wait.
        ASSERT_GE(now() - start, 100000) << "call " << i;
    }
}

// After timeonclock() succeeds, waitcount 0 no longer forces the 1 ms sleep, as it does after
// calibrate(); the sleep comes back if the clock fails at the wait. Without a clock the call
// returns false and leaves waitus alone.
TEST(timeonclock, waitsonthemonotonicclockwithoutacalibration)
{
    struct tcase {
        const char* name;
        bool readable;    // the monotonic clock at timeonclock
        bool later;       // and at the wait
        std::vector<std::string> log;
    };
    const tcase cases[] = {
        {"a clock: the length given, with no count at all", true, true, {"wait 250"}},
        {"a clock that fails later: the 1 ms sleep, never shorter", true, false, {"sleep 1"}},
        {"no clock: nothing changes, the start-up's count still rules", false, false, {}},
    };
    for (const auto& c : cases) {
        fakes io;
        waitcount = 0;
        io.clock.nomonotonic = !c.readable;
        EXPECT_EQ(timeonclock(250), c.readable) << c.name;
        // The 100 of the last case also needs waitus put back between passes, since the earlier
        // cases set it to 250.
        EXPECT_EQ(waitus, c.readable ? 250 : 100) << c.name;
        EXPECT_EQ(waitcount, 0) << c.name << ": no calibration";
        // What the calibration that follows gives where there is no clock.
        if (!c.readable) waitcount = 50;
        io.clock.nomonotonic = !c.later;
        std::vector<std::string> log;
        io.logwire(log);
        shortwait();
        EXPECT_EQ(log, c.log) << c.name;
    }
}

// At 200,000 us a pass the second holds 5 passes, too few for a count.
TEST(calibrate, nowaitcountmakestheshortwaitsleeponems)
{
    fakes io;
    io.clock.tickus = 200000;
    calibrate(100);
    ASSERT_EQ(waitcount, 0);
    io.clock.sleeps.clear();
    shortwait();
    EXPECT_EQ(io.clock.sleeps, std::vector<unsigned>{1});
    waitcount = 50;
    io.clock.sleeps.clear();
    shortwait();
    EXPECT_TRUE(io.clock.sleeps.empty()) << "a calibrated wait is busy, it never sleeps";
}

}  // namespace
