// The one decision behind the menu's and the commands' words for a port that
// cannot be driven: which reason, and the system's ports it rests on.
#include <gtest/gtest.h>

#include "programmer/portdiagnosis.h"
#include "tests/support/fixture.h"

namespace {

TEST(diagnose, thereasonandtheportsitnames)
{
    struct dcase {
        const char* name;
        portaccess access;
        std::vector<systemport> system;
        portfault fault;
        unsigned there;                // nodriver: the number of the port at the base
        std::vector<unsigned> known;   // elsewhere: the numbers of the ports listed
    };
    const dcase cases[] = {
        {"ready", portaccess::ready, {{0, 0x378}}, portfault::none, 0, {}},
        {"refused, though the system has the port", portaccess::denied, {{0, 0x378}}, portfault::refused, 0, {}},
        {"busy", portaccess::busy, {}, portfault::busy, 0, {}},
        {"the system's port, without ppdev: the one at the base, not the first", portaccess::nodevice,
         {{0, 0xD010}, {3, 0x378}}, portfault::nodriver, 3, {}},
        {"ports elsewhere, listed in order", portaccess::nodevice, {{1, 0x278}, {4, 0xD010}}, portfault::elsewhere, 0,
         {1, 4}},
        {"no port at all", portaccess::nodevice, {}, portfault::noport, 0, {}},
        {"the kernel's lockdown: the system's ports, for its driver", portaccess::locked, {{0, 0x378}, {2, 0xD010}},
         portfault::lockdown, 0, {0, 2}},
        {"no direct I/O on this system", portaccess::noportio, {{1, 0x278}}, portfault::noportio, 0, {1}},
        {"no direct I/O, no port either", portaccess::noportio, {}, portfault::noportio, 0, {}},
    };
    for (const auto& c : cases) {
        fakes io;
        io.port.access = c.access;
        io.port.system = c.system;
        prog port;
        portdiagnosis d = diagnose(port);
        EXPECT_EQ(d.fault, c.fault) << c.name;
        EXPECT_EQ(d.base, 0x378) << c.name;
        if (c.fault == portfault::nodriver) {
            EXPECT_EQ(d.there.number, c.there) << c.name;
            EXPECT_EQ(d.there.base, 0x378) << c.name;
        }
        std::vector<unsigned> known;
        for (const systemport& p : d.known) known.push_back(p.number);
        EXPECT_EQ(known, c.known) << c.name;
        EXPECT_EQ(io.port.reaches, 1) << c.name;
        EXPECT_TRUE(io.port.ops.empty()) << c.name;
    }
}

}  // namespace
