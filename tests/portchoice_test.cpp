// The way to a port and the reason it is unavailable, chosen from the answers
// of a fake system: which steps are taken, and which never are.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/directio.h"
#include "platform/portchoice.h"

namespace {

// The system's answer to each step; the steps taken are noted in order.
struct fakesystem {
    // Everything succeeds unless a case says otherwise, so a case sets only the answers that turn
    // the choice.
    answer open = answer::ok, lock = answer::ok, alone = answer::ok, shared = answer::ok, direct = answer::ok,
           directall = answer::ok;
    bool otherppdev = false;
    // Every step adds its word and a blank, so the expected strings end in a blank too.
    std::string taken;

    // The functions capture this, so they write to the object they were made from. It must outlive
    // them, and a copy made afterwards would not get their notes.
    portsteps steps()
    {
        portsteps s;
        s.open = [this] { return note("open", open); };
        s.lock = [this] { return note("lock", lock); };
        s.claimalone = [this] { return note("alone", alone); };
        // This step answers yes or no and not with an answer, so it makes its own note without
        // going through note.
        s.otherppdev = [this] {
            taken += "others ";
            return otherppdev;
        };
        s.claimshared = [this] { return note("shared", shared); };
        s.direct = [this] { return note("direct", direct); };
        s.directall = [this] { return note("all", directall); };
        return s;
    }

    // Notes the step even when the answer is a refusal: taken shows what was tried, not what
    // succeeded.
    answer note(const char* step, answer a)
    {
        taken += std::string(step) + " ";
        return a;
    }
};

TEST(portchoice, wayandreasonfromthesystemsanswers)
{
    struct ccase {
        const char* name;
        fakesystem sys;
        portaccess access;
        via way;
        const char* taken;
    };
    // Starts from a system where all succeeds and applies one change, so that a row of the table
    // can hold its system as a single expression.
    auto sys = [](auto change) {
        fakesystem s;
        change(s);
        return s;
    };
    // Two paths begin at open. If it succeeds, lock and a claim alone follow, then a look for
    // other ppdev users and a shared claim if the first is held. If the node is absent, direct is
    // asked, and directall only when direct answers beyond. Any other answer ends the walk.
    const ccase cases[] = {
        {"ppdev, the port to ourselves", sys([](fakesystem&) {}), portaccess::ready, via::ppdev, "open lock alone "},
        {"ppdev shared with the printer driver", sys([](fakesystem& s) { s.alone = answer::held; }), portaccess::ready,
         via::ppdev, "open lock alone others shared "},
        {"another of ours holds the node", sys([](fakesystem& s) { s.lock = answer::held; }), portaccess::busy,
         via::none, "open lock "},
        {"another ppdev user: no claim that would freeze it",
         sys([](fakesystem& s) {
             s.alone = answer::held;
             // Tells this case from the printer driver's: the claim alone is held in both, but
             // another ppdev user ends the walk before shared is asked.
             s.otherppdev = true;
         }),
         portaccess::busy, via::none, "open lock alone others "},
        {"the shared claim runs out of time",
         sys([](fakesystem& s) {
             s.alone = answer::held;
             s.shared = answer::held;
         }),
         portaccess::busy, via::none, "open lock alone others shared "},
        {"a held port is never reached behind the kernel's back",
         sys([](fakesystem& s) {
             s.lock = answer::held;
             // Already the default, written out because it is the point: direct access would
             // succeed, and still is not asked for.
             s.direct = answer::ok;
         }),
         portaccess::busy, via::none, "open lock "},
        {"no ppdev port, root", sys([](fakesystem& s) { s.open = answer::absent; }), portaccess::ready, via::direct,
         "open direct "},
        {"no ppdev port, not root: iopl is not tried either",
         sys([](fakesystem& s) {
             s.open = answer::absent;
             // With no node there, the reason is nodevice and not denied: a refused direct step
             // does not hide that the port has no device.
             s.direct = answer::refused;
         }),
         portaccess::nodevice, via::none, "open direct "},
        {"the node refused to this account",
         sys([](fakesystem& s) {
             s.open = answer::refused;
             // Not reached, as taken ends at open. The next case leaves direct at ok and must come
             // out the same.
             s.direct = answer::refused;
         }),
         portaccess::denied, via::none, "open "},
        {"a node refused is never gone around by direct I/O (CAP_SYS_RAWIO outside lp)",
         sys([](fakesystem& s) { s.open = answer::refused; }), portaccess::denied, via::none, "open "},
        {"the kernel's lockdown refuses direct I/O to root",
         sys([](fakesystem& s) {
             s.open = answer::absent;
             s.direct = answer::locked;
         }),
         portaccess::locked, via::none, "open direct "},
        {"the lockdown refuses iopl too",
         sys([](fakesystem& s) {
             s.open = answer::absent;
             s.direct = answer::beyond;
             // Beyond sends the walk on to directall, whose own answer then gives the reason:
             // locked here, nodevice where it is refused further down.
             s.directall = answer::locked;
         }),
         portaccess::locked, via::none, "open direct all "},
        {"a kernel without ioperm",
         sys([](fakesystem& s) {
             s.open = answer::absent;
             // Unsupported gives noportio, while absent in the last case gives nodevice, so the
             // two must not be merged.
             s.direct = answer::unsupported;
         }),
         portaccess::noportio, via::none, "open direct "},
        {"a base beyond ioperm's reach, root: iopl",
         sys([](fakesystem& s) {
             s.open = answer::absent;
             s.direct = answer::beyond;
         }),
         portaccess::ready, via::directall, "open direct all "},
        {"a base beyond ioperm's reach, not root",
         sys([](fakesystem& s) {
             s.open = answer::absent;
             s.direct = answer::beyond;
             s.directall = answer::refused;
         }),
         portaccess::nodevice, via::none, "open direct all "},
        {"no direct I/O on this machine",
         sys([](fakesystem& s) {
             s.open = answer::absent;
             s.direct = answer::absent;
         }),
         portaccess::nodevice, via::none, "open direct "},
    };
    for (const auto& c : cases) {
        // The table is const and the steps write their notes, so each case runs on a copy; steps()
        // is called on that copy and not on the original.
        fakesystem s = c.sys;
        // Starts at a value that no refusal expects, so chooseport must set way to none itself
        // when it fails.
        via way = via::direct;
        EXPECT_EQ(chooseport(s.steps(), way), c.access) << c.name;
        EXPECT_EQ(way, c.way) << c.name;
        // The exact order is compared, so a step too many fails the case even when access and way
        // are right.
        EXPECT_EQ(s.taken, c.taken) << c.name;
    }
}

// What a failed ioperm or iopl is to the choice: root under the kernel's
// lockdown, or a process with CAP_SYS_RAWIO refused all the same, learns
// that the kernel refuses it, not that it should run as root.
TEST(portchoice, afailedpermissionsanswer)
{
    struct acase {
        const char* name;
        int err;
        // Matters for EPERM alone: it turns refused into locked. ENOSYS stays unsupported with
        // either value.
        bool kernelrefuses;
        answer a;
    };
    // The answers feed the choice above: EINVAL becomes beyond, which leads on to directall, and
    // an error not listed, such as ENOMEM, becomes absent, which ends as nodevice.
    const acase cases[] = {
        {"EPERM to an ordinary account", EPERM, false, answer::refused},
        {"EPERM under lockdown", EPERM, true, answer::locked},
        {"EINVAL: past ioperm's bitmap", EINVAL, false, answer::beyond},
        {"ENOSYS: no ioperm in this kernel", ENOSYS, false, answer::unsupported},
        {"ENOSYS, whatever else holds", ENOSYS, true, answer::unsupported},
        {"anything else", ENOMEM, false, answer::absent},
    };
    for (const auto& c : cases) EXPECT_EQ(permitanswer(c.err, c.kernelrefuses), c.a) << c.name;
}

}  // namespace
