// What the commands report beside their results: a programming run's
// pulses, reads of one chip that part, and the numbers the notes give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/chiprun.h"
#include "cli/messages.h"
#include "cli/pulses.h"

namespace {

// Feeds hand-made pulse lengths and chip reads to the functions that word the reports, and
// compares the text they return, so no programmer or real clock is needed. Lengths are in
// nanoseconds, and this constant lets the cases be written in milliseconds. Full sentences are
// compared where the numbers matter, and only fragments where longer advice follows. The limits
// are tried at their exact value as well as beyond it, since a pulse or a list right at a limit
// must not be reported as past it.
constexpr std::int64_t ms = 1'000'000;

// The index of a length is the address of its pulse, and -1 stands for a pulse that was not timed.
pulserun run(std::vector<std::int64_t> lengths, priority at = priority::fifo)
{
    return {at, std::move(lengths)};
}

TEST(pulseresult, themedianthelongestandhowmanyranpast52and5ms)
{
    struct pcase {
        const char* name;
        pulserun run;
        std::string result;
    };
    // With an even count the median is the lower middle value: 50, 51, 53 and 65.67 give 51.00,
    // and two of them exceed 52.5. Untimed pulses must be dropped before sorting, or -1, -1 and 51
    // would have -1 as their median.
    const pcase cases[] = {
        {"every pulse within 5 %", run({50 * ms + 80'000, 50 * ms + 120'000, 50 * ms + 90'000}),
         "pulses: median 50.09 ms, longest 50.12 ms, none past 52.5 ms, at SCHED_FIFO"},
        {"52.5 ms itself is within", run({52'500'000, 50 * ms}, priority::normal),
         "pulses: median 50.00 ms, longest 52.50 ms, none past 52.5 ms, at the normal priority"},
        {"two past, the median the lower of the middle two", run({50 * ms, 53 * ms, 51 * ms, 65'670'000}),
         "pulses: median 51.00 ms, longest 65.67 ms, 2 past 52.5 ms, at SCHED_FIFO"},
        {"the memory not locked", run({50 * ms}, priority::fifounlocked),
         "pulses: median 50.00 ms, longest 50.00 ms, none past 52.5 ms, at SCHED_FIFO, the memory not locked"},
        {"a pulse the clock could not time is left out", run({-1, 51 * ms, -1}),
         "pulses: median 51.00 ms, longest 51.00 ms, none past 52.5 ms, at SCHED_FIFO"},
        {"a real-time policy of the process's own", run({50 * ms}, priority::own),
         "pulses: median 50.00 ms, longest 50.00 ms, none past 52.5 ms, at the real-time policy it was started with"},
        {"none timed", run({-1, -1}, priority::normal),
         "pulses not timed (no monotonic clock), at the normal priority"},
    };
    for (const auto& c : cases) EXPECT_EQ(pulseresult(c.run), c.result) << c.name;
}

TEST(pulsenotes, eachpulsepast55mswithitsaddress)
{
    EXPECT_EQ(pulsenotes(run({50 * ms, 55 * ms, 54 * ms})), "") << "55 ms itself is no note";
    EXPECT_EQ(pulsenotes(run({50 * ms, 57'314'000, 50 * ms, 60 * ms})),
              "A pulse of 57.31 ms at 0x0001, past 55 ms.\nA pulse of 60.00 ms at 0x0003, past 55 ms.\n");
    // At the normal priority, what would keep them short.
    std::string normal = pulsenotes(run({56 * ms}, priority::normal));
    // Only the first line is compared exactly. Without a newline, npos + 1 wraps to 0 and the
    // empty string fails the comparison.
    EXPECT_EQ(normal.substr(0, normal.find('\n') + 1), "A pulse of 56.00 ms at 0x0000, past 55 ms.\n");
    EXPECT_NE(normal.find("The run had the normal priority"), std::string::npos) << normal;
    std::vector<std::int64_t> many(300, 50 * ms);
    // Twenty long pulses, from 0x100 to 0x113: the first 16 are listed, up to 0x10f, and a 17th
    // line counts the other 4.
    for (std::size_t a = 0x100; a < 0x100 + 20; ++a) many[a] = 70 * ms;
    std::string notes = pulsenotes(run(many));
    EXPECT_EQ(std::count(notes.begin(), notes.end(), '\n'), 17) << "the first 16 and how many more: " << notes;
    EXPECT_NE(notes.find("at 0x010f, past"), std::string::npos) << notes;
    EXPECT_NE(notes.find("And 4 more past 55 ms.\n"), std::string::npos) << notes;
}

TEST(unsteadyreport, theaddresseseachreadsbytesandthebitsthatchanged)
{
    using bytes = std::vector<std::uint8_t>;
    // Parentheses give 16 bytes of 0x12; braces would make a vector of just two bytes.
    std::vector<bytes> agree{bytes(16, 0x12), bytes(16, 0x12)};
    EXPECT_EQ(unsteadyreport("x.bin: not written", agree), "");
    std::vector<bytes> reads{bytes(0x200, 0x5A), bytes(0x200, 0x5A), bytes(0x200, 0x5A)};
    // The bits named are those that differ in at least one read. At 0x0124, 0x5b differs from 0x5a
    // in bit 0 and 0x7a in bit 5, so both are named; at 0x0125, 0x5a ^ 0xd3 is 0x89, bits 0, 3 and
    // 7.
    reads[2][0x0123] = 0x7A;
    reads[1][0x0124] = 0x5B;
    reads[2][0x0124] = 0x7A;
    reads[1][0x0125] = 0xD3;
    std::string report = unsteadyreport("x.bin: not written", reads);
    EXPECT_EQ(report.substr(0, report.find("A byte")),
              "x.bin: not written: the 3 reads differ at 3 of 512 addresses\n"
              "0x0123: 0x5a 0x5a 0x7a, bit 5 changed\n"
              "0x0124: 0x5a 0x5b 0x7a, bits 0 and 5 changed\n"
              "0x0125: 0x5a 0xd3 0x5a, bits 0, 3 and 7 changed\n");
    EXPECT_NE(report.find("the sign of a bad contact"), std::string::npos) << report;
    EXPECT_NE(report.find("LECTEUR"), std::string::npos) << "the socket is named: " << report;
    // Twenty more addresses now differ, 23 with the three above: 16 are listed and 7 only counted.
    for (std::size_t a = 0; a < 20; ++a) reads[0][a] = 0;
    report = unsteadyreport("x.bin: not written", reads);
    EXPECT_NE(report.find("\nand 7 more\n"), std::string::npos) << report;
}

TEST(grouped, thousandsapartasthenotessaythem)
{
    // Both sides of the first separator, then a number that needs two. The zeros of 1,000 must be
    // kept, and 0 still gives a digit.
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {24576, "24,576"}, {32768, "32,768"}, {1234567, "1,234,567"},
    };
    for (auto [n, text] : cases) EXPECT_EQ(grouped(n), text);
}

}  // namespace
