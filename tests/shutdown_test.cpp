// The way out: each step once, no step silently lost, and every signal whose
// default ends the process going through the steps first.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/shutdown.h"

namespace {

int runs = 0;

template <int N>
void step()
{
    ++runs;
}

template <int... N>
void registerall(std::integer_sequence<int, N...>)
{
    (atshutdown(step<N>), ...);
}

TEST(shutdown, astepgiventwiceisregisteredonce)
{
    // In a child: the way out runs once a process.
    EXPECT_EXIT(
        {
            atshutdown(step<0>);
            atshutdown(step<0>);
            shutdown();
            std::exit(runs);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST(shutdown, morestepsthanthetableholdsendtherun)
{
    EXPECT_DEATH(registerall(std::make_integer_sequence<int, 9>{}), "too many shut-down steps");
}

void say(const char* what)
{
    [[maybe_unused]] ssize_t w = write(STDERR_FILENO, what, std::char_traits<char>::length(what));
}

void rest() { say("at rest;"); }

// The signals that dump core would leave a file for each row.
void nocore()
{
    rlimit none{0, 0};
    setrlimit(RLIMIT_CORE, &none);
}

// Each of them ends the process unless it is caught; each must first bring
// the port to rest, then end the process as itself.
std::vector<int> endingsignals()
{
    std::vector<int> sigs = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGTRAP, SIGABRT, SIGBUS, SIGFPE,
                             SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT,
                             SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR, SIGSYS};
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) sigs.push_back(sig);
    return sigs;
}

TEST(shutdown, everysignalthatendstheprocessrunsthestepsfirst)
{
    for (int sig : endingsignals()) {
        EXPECT_EXIT(
            {
                nocore();
                atshutdown(rest);
                catchsignals();
                std::raise(sig);
                say("survived");
                std::exit(0);
            },
            ::testing::KilledBySignal(sig), "^at rest;$")
            << strsignal(sig);
    }
}

TEST(shutdown, asignalignoredatstartstaysignored)
{
    EXPECT_EXIT(
        {
            atshutdown(rest);
            std::signal(SIGHUP, SIG_IGN);
            catchsignals();
            std::raise(SIGHUP);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "^$");
}

// A signal that comes while the steps run must not end the process before
// the rest of them have run.
void first() { say("first;"); }
void signalled()
{
    std::raise(SIGTERM);
    say("signalled;");
}

TEST(shutdown, asignalduringthestepswaitsuntiltheyaredone)
{
    EXPECT_EXIT(
        {
            atshutdown(first);
            atshutdown(signalled);
            catchsignals();
            shutdown();
            say("survived");
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "^signalled;first;$");
}

}  // namespace
