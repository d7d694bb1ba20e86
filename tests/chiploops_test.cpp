// The reading and programming loops that the menu and the command line share:
// what each tells its caller after a byte, and what it leaves in the state.
#include <gtest/gtest.h>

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
