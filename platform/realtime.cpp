#include "platform/realtime.h"

#include <sched.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include "platform/shutdown.h"

namespace {

// What the run replaced, for the way out, which may run in a signal handler:
// plain values, set before held.
int formerpolicy = SCHED_OTHER;
sched_param formerparam{};
volatile std::sig_atomic_t held = 0;     // the policy is SCHED_FIFO
volatile std::sig_atomic_t locked = 0;   // the memory is locked

}  // namespace

priority takerealtime()
{
    if (held) return locked ? priority::fifo : priority::fifounlocked;
    int policy = sched_getscheduler(0);
    if (policy < 0 || policy == SCHED_FIFO || policy == SCHED_RR || sched_getparam(0, &formerparam) != 0)
        return priority::normal;
    formerpolicy = policy;
    atshutdown(givebackrealtime);
    sched_param fifo{};
    fifo.sched_priority = 1;
    // Refused unless the process may: then it runs on as it was.
    if (sched_setscheduler(0, SCHED_FIFO, &fifo) != 0) return priority::normal;
    held = 1;
    // Locked, no page of the run waits on the disk in the middle of a pulse;
    // a limit on locked memory below the process's size leaves it unlocked.
    if (mlockall(MCL_CURRENT | MCL_FUTURE) != 0) return priority::fifounlocked;
    locked = 1;
    return priority::fifo;
}

void givebackrealtime()
{
    if (locked) {
        munlockall();
        locked = 0;
    }
    if (held) {
        sched_setscheduler(0, formerpolicy, &formerparam);
        held = 0;
    }
}

void keeprealtime()
{
    rlimit r{};
    if (geteuid() != 0 || getrlimit(RLIMIT_RTPRIO, &r) != 0 || r.rlim_cur >= 1) return;
    r.rlim_cur = 1;
    if (r.rlim_max < 1) r.rlim_max = 1;
    setrlimit(RLIMIT_RTPRIO, &r);
}
