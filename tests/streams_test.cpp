// Whether standard error is the terminal the steps are asked on: then a step
// written to both would show twice.
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/streams.h"

namespace {

// A new pseudo-terminal's other end, open; -1 where the system has none.
int terminalend(bool controlling)
{
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return -1;
    int end = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (end >= 0 && controlling && ::ioctl(end, TIOCSCTTY, 0) != 0) return -1;
    return end;   // the master stays open with the child: the terminal lives on
}

// In a session of its own with a controlling terminal: 0 when standard error
// on that terminal is found the same as /dev/tty, and standard error on
// another terminal is not; the number of the first that fails otherwise.
int sameterminal()
{
    if (::setsid() < 0) return 10;
    int controlling = terminalend(true);
    int other = terminalend(false);
    if (controlling < 0 || other < 0) return 11;
    ownedfd tty = opencontrolling();
    if (!tty) return 12;
    if (::dup2(controlling, STDERR_FILENO) < 0 || !isterminal(stream::error, tty.get())) return 1;
    if (::dup2(other, STDERR_FILENO) < 0 || isterminal(stream::error, tty.get())) return 2;
    int file = ::open("/dev/null", O_WRONLY);
    if (::dup2(file, STDERR_FILENO) < 0 || isterminal(stream::error, tty.get())) return 3;
    return 0;
}

}  // namespace

TEST(streams, standarderroristhecontrollingterminalopenasdevtty)
{
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(sameterminal());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) >= 10) GTEST_SKIP() << "no pseudo-terminal to be a controlling terminal here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: its own terminal taken for another; 2: another terminal, 3: a file taken "
                                         "for the controlling one";
}
