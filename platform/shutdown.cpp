#include "platform/shutdown.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

constexpr int maxsteps = 8;
void (*steps[maxsteps])() = {};
volatile std::sig_atomic_t count = 0;
volatile std::sig_atomic_t done = 0;
volatile std::sig_atomic_t ending = 0;

// Whether sig's default action ends the process and a handler may take it. The
// stops are the terminal's; the C library keeps the real-time signals below
// SIGRTMIN for itself.
bool endsprocess(int sig)
{
    switch (sig) {
    case SIGKILL: case SIGSTOP:
    case SIGTSTP: case SIGTTIN: case SIGTTOU:
    case SIGCONT: case SIGCHLD: case SIGURG: case SIGWINCH:
        return false;
    default:
        return sig > 0 && sig < NSIG && (sig < 32 || sig >= SIGRTMIN);
    }
}

void onsignal(int sig)
{
    // Only the first: the others wait until the steps are done.
    if (!done) ending = sig;
    shutdown();
    // SA_RESETHAND has put back the default action, and SA_NODEFER lets it
    // through at once: the process ends as the signal demands.
    std::raise(sig);
}

}  // namespace

void atshutdown(void (*step)())
{
    for (int i = 0; i < count; ++i) {
        if (steps[i] == step) return;
    }
    // A fixed table, since the handlers read it; a step that found no room
    // would leave the port or the terminal unrestored, so that is no run.
    if (count >= maxsteps) {
        static const char why[] = "kt63soft: too many shut-down steps\n";
        [[maybe_unused]] ssize_t w = write(STDERR_FILENO, why, sizeof why - 1);
        std::abort();
    }
    steps[count] = step;
    count = count + 1;
}

void shutdown()
{
    // A signal in the middle of the steps would find them done and end the
    // process before the rest ran: it waits until they are.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    if (!done) {
        done = 1;
        for (int i = count - 1; i >= 0; --i) steps[i]();
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

int endingsignal()
{
    return ending;
}

void endprogram(int status)
{
    shutdown();
    std::exit(status);
}

void catchsignals()
{
    for (int sig = 1; sig < NSIG; ++sig) {
        if (!endsprocess(sig)) continue;
        struct sigaction was {};
        if (sigaction(sig, nullptr, &was) != 0 || was.sa_handler == SIG_IGN) continue;
        struct sigaction sa {};
        sa.sa_handler = onsignal;
        // The other signals wait while the steps run; this one is let through
        // again, for its default action.
        sigfillset(&sa.sa_mask);
        sigdelset(&sa.sa_mask, sig);
        sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigaction(sig, &sa, nullptr);
    }
}
