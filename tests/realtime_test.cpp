// The real-time priority of a programming run, on a process of the test's
// own (each case in a child, so that the test keeps its policy): SCHED_FIFO
// with the memory locked where the process may, the former policy given back
// at the run's end or by the way out, a policy already real-time left alone,
// and a user without the right left as it is.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/realtime.h"
#include "platform/shutdown.h"

namespace {

// Ends the child with a reason that the test shows.
void failed(const char* why)
{
    std::fprintf(stderr, "%s (policy %d)\n", why, sched_getscheduler(0));
    std::_Exit(1);
}

void setpolicy(int policy, int level = 0)
{
    sched_param p{};
    p.sched_priority = level;
    if (sched_setscheduler(0, policy, &p) != 0) failed("the test's own policy was refused");
}

// Whether this process may have SCHED_FIFO: tried, then put back.
bool fifoallowed()
{
    int was = sched_getscheduler(0);
    sched_param fifo{};
    fifo.sched_priority = 1;
    if (sched_setscheduler(0, SCHED_FIFO, &fifo) != 0) return false;
    setpolicy(was);
    return true;
}

// AddressSanitizer takes mlockall over and locks nothing, so that its vast
// shadow memory is never locked: there, the lock cannot be seen.
#ifdef __SANITIZE_ADDRESS__
constexpr bool lockseen = false;
#else
constexpr bool lockseen = true;
#endif

long lockedkb()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmLck:")) return std::stol(line.substr(6));
    }
    return -1;
}

// A run from SCHED_BATCH, given back by end (the run's end or the way out).
void runfrombatch(void (*end)())
{
    setpolicy(SCHED_BATCH);
    bool may = fifoallowed();
    priority got = takerealtime();
    if (!may) {
        if (got != priority::normal || sched_getscheduler(0) != SCHED_BATCH)
            failed("refused, yet the policy changed");
        std::_Exit(0);
    }
    if (got != priority::fifo || sched_getscheduler(0) != SCHED_FIFO) failed("not at SCHED_FIFO during the run");
    if (lockseen && lockedkb() <= 0) failed("the memory not locked during the run");
    end();
    if (sched_getscheduler(0) != SCHED_BATCH) failed("the former policy not given back");
    if (lockedkb() != 0) failed("the memory still locked");
    std::_Exit(0);
}

TEST(realtime, arungetsfifowithitsmemorylockedthengivesbacktheformerpolicy)
{
    if (!lockseen) std::printf("the memory lock is not checked: AddressSanitizer ignores mlockall\n");
    EXPECT_EXIT(runfrombatch(givebackrealtime), ::testing::ExitedWithCode(0), "");
}

TEST(realtime, thewayoutgivesbacktheformerpolicy)
{
    // A signal's handler runs the same steps.
    EXPECT_EXIT(runfrombatch(shutdown), ::testing::ExitedWithCode(0), "");
}

void leftalone()
{
    setpolicy(SCHED_RR, 20);
    if (takerealtime() != priority::normal) failed("a real-time policy taken over");
    givebackrealtime();
    sched_param p{};
    sched_getparam(0, &p);
    if (sched_getscheduler(0) != SCHED_RR || p.sched_priority != 20) failed("the process's own policy changed");
    std::_Exit(0);
}

TEST(realtime, apolicyalreadyrealtimeisleftasitis)
{
    if (!fifoallowed()) GTEST_SKIP() << "this process may not have a real-time policy";
    EXPECT_EXIT(leftalone(), ::testing::ExitedWithCode(0), "");
}

// As root, becomes uid 1000 without CAP_SYS_NICE and with an RLIMIT_RTPRIO
// of 0; as such a user, it is one already.
void withouttheright()
{
    if (geteuid() == 0) {
        rlimit none{0, 0};
        bool become = setrlimit(RLIMIT_RTPRIO, &none) == 0 && setresgid(1000, 1000, 1000) == 0 &&
                      setresuid(1000, 1000, 1000) == 0;
        if (!become) failed("could not become uid 1000");
    }
    if (takerealtime() != priority::normal || sched_getscheduler(0) != SCHED_OTHER) failed("a policy taken");
    givebackrealtime();
    if (sched_getscheduler(0) != SCHED_OTHER || lockedkb() != 0) failed("the policy changed");
    std::_Exit(0);
}

TEST(realtime, auserwithouttherightkeepsthenormalpriority)
{
    rlimit r{};
    getrlimit(RLIMIT_RTPRIO, &r);
    if (geteuid() != 0 && (r.rlim_cur > 0 || fifoallowed()))
        GTEST_SKIP() << "this user has the right (rtprio " << r.rlim_cur << ")";
    EXPECT_EXIT(withouttheright(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
