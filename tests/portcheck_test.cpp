// The command line's check of the port before any step: each reason in
// English with what would change it, the system's ports named, and nothing
// driven on a port that cannot be had.
#include <gtest/gtest.h>

#include "cli/portcheck.h"
#include "tests/support/fixture.h"

namespace {

// The whole text is compared, line breaks included, so a change of wording in portreason has to be
// made here too.
TEST(portreason, eachreasonandwhatwouldchangeit)
{
    struct pcase {
        const char* name;
        portaccess access;
        // Each is a number and a base address: {3, 0x278} is written as /dev/parport3 (0x278).
        std::vector<systemport> system;
        std::string reason;
    };
    // Begins the text for nodevice when none of the system's ports has the base asked for.
    const std::string elsewhere = "the system knows no parallel port at 0x378\n"
                                  "For direct I/O, run as root; or name another port with --port.\n";
    // Shared by locked and noportio, where running as root would not help, so the advice is ppdev
    // and the group lp.
    const std::string driver = "Root cannot change that. The kernel's own driver still reaches the ports it\n"
                               "knows: load it (modprobe parport_pc ppdev), and use the port through\n"
                               "/dev/parportN as a member of the group lp; or name another port with --port.\n";
    // With nodevice the base decides: 0x378 is found as {1, 0x378}, so the text names
    // /dev/parport1 and asks for ppdev. With only 0xD010 and 0x278 there, it lists those and
    // proposes the first, /dev/parport0. An empty list gets its own sentence under nodevice, but
    // adds nothing under noportio.
    const pcase cases[] = {
        {"refused", portaccess::denied, {},
         "the parallel port at 0x378 is refused to this account\n"
         "To reach it, add the account to the group lp (then log in again), or run as\n"
         "root for direct I/O; or name another port with --port.\n"},
        {"held by another program", portaccess::busy, {{0, 0x378}},
         "the parallel port at 0x378 is in use by another program\n"
         "Wait until that program lets it go, then try again; or name another port with\n"
         "--port.\n"},
        {"the system's port, without ppdev", portaccess::nodevice, {{0, 0xD010}, {1, 0x378}},
         "the parallel port at 0x378 (/dev/parport1) has no ppdev driver loaded\n"
         "Load it (modprobe ppdev), or run as root for direct I/O; or name another port\n"
         "with --port.\n"},
        {"no port there, others elsewhere", portaccess::nodevice, {{0, 0xD010}, {3, 0x278}},
         elsewhere + "The system's parallel ports: /dev/parport0 (0xD010), /dev/parport3 (0x278)\n"
                     "To use one: --port=/dev/parport0\n"},
        {"no port at all", portaccess::nodevice, {},
         elsewhere + "The system knows no parallel port: no driver has found one, or none is loaded\n"
                     "(as root: modprobe parport_pc ppdev).\n"},
        {"root under the kernel's lockdown", portaccess::locked, {{0, 0xD010}},
         "the parallel port at 0x378: the kernel refuses direct I/O (lockdown)\n" + driver +
             "The system's parallel ports: /dev/parport0 (0xD010)\nTo use one: --port=/dev/parport0\n"},
        {"no direct I/O, and no port", portaccess::noportio, {},
         "the parallel port at 0x378: this system has no direct I/O\n" + driver},
    };
    for (const auto& c : cases) {
        // Made before the call and anew for each case: portreason is handed no list of ports, so
        // it has to find this one through the fake, and the record of operations starts empty.
        fakes io;
        io.port.system = c.system;
        EXPECT_EQ(portreason(c.access, 0x378), c.reason) << c.name;
        EXPECT_TRUE(io.port.ops.empty()) << c.name;
    }
}

TEST(portusable, reachestheportonceanddrivesnothing)
{
    // Only ready may give true; the five others are reasons for refusal.
    for (portaccess a : {portaccess::ready, portaccess::denied, portaccess::busy, portaccess::nodevice,
                         portaccess::locked, portaccess::noportio}) {
        fakes io;
        io.port.access = a;
        prog p;
        EXPECT_EQ(portusable(p), a == portaccess::ready);
        // Once for a refusal too: the port is not tried again, and a success is not confirmed by a
        // second try.
        EXPECT_EQ(io.port.reaches, 1);
        // Holds for ready as well: a port that can be had is still left untouched by the check.
        EXPECT_TRUE(io.port.ops.empty());
    }
}

}  // namespace
