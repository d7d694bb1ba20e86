#include "platform/streams.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptors.h"

namespace {

int descriptor(stream s)
{
    switch (s) {
    case stream::input: return STDIN_FILENO;
    case stream::output: return STDOUT_FILENO;
    case stream::error: return STDERR_FILENO;
    }
    return STDERR_FILENO;
}

// The next line of fd without its line end; false at the end of input or
// when it cannot be read (in the background, stops refused).
bool readline(int fd, std::string& line)
{
    // One byte at a time: nothing after the line end is taken from the
    // stream, which the next step reads.
    constexpr std::size_t longest = 4096;
    line.clear();
    for (;;) {
        char c = 0;
        ssize_t n = read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (c == '\n') return true;
        // What is longer than any answer is some other answer all the same.
        if (line.size() < longest) line += c;
    }
}

}  // namespace

bool isterminal(stream s)
{
    return isatty(descriptor(s)) == 1;
}

bool writeto(stream s, std::string_view text)
{
    return writewhole(descriptor(s), text).empty();
}

ownedfd opencontrolling()
{
    return ownedfd(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC));
}

bool isterminal(stream s, int tty)
{
    struct stat a{}, b{};
    int fd = descriptor(s);
    if (isatty(fd) != 1 || fstat(fd, &a) != 0 || fstat(tty, &b) != 0) return false;
    if (a.st_rdev == b.st_rdev) return true;
    // Open as /dev/tty, tty shows that device, not the terminal behind it:
    // both are one terminal where both are this session's controlling one.
    pid_t session = getsid(0);
    return session != -1 && tcgetsid(fd) == session && tcgetsid(tty) == session;
}

bool writetty(int tty, std::string_view text)
{
    return writewhole(tty, text).empty();
}

bool ask(int tty, std::string_view question, std::string& answer)
{
    if (!writetty(tty, question)) return false;
    // Once the question is out on the screen: an Enter typed before it could
    // be read would confirm a step never seen.
    tcdrain(tty);
    tcflush(tty, TCIFLUSH);
    return readline(tty, answer);
}
