#include "platform/shutdown.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr int maxsteps = 8;
void (*steps[maxsteps])() = {};
volatile std::sig_atomic_t count = 0;
volatile std::sig_atomic_t done = 0;

void onsignal(int sig)
{
    shutdown();
    // SA_RESETHAND has put back the default action: end as the signal demands.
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
    if (done) return;
    done = 1;
    for (int i = count - 1; i >= 0; --i) steps[i]();
}

void endprogram(int status)
{
    shutdown();
    std::exit(status);
}

void catchsignals()
{
    struct sigaction sa {};
    sa.sa_handler = onsignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(sig, &sa, nullptr);
}
