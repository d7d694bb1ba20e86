#include "platform/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/keys.h"
#include "platform/shutdown.h"

namespace {

termios saved{};
volatile bool raw = false;

void restoreterminal()
{
    if (raw) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
    raw = false;
}

// Keys one at a time, no echo; signals stay on so that Ctrl-C ends the
// program, but Ctrl-Z does not stop it in raw mode.
void makeraw()
{
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios t = saved;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    t.c_lflag |= ISIG;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    t.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &t) == 0) raw = true;
}

void writeall(const char* p, std::size_t n)
{
    while (n > 0) {
        ssize_t w = ::write(STDOUT_FILENO, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<std::size_t>(w);
    }
}

// Bytes of standard input, read in chunks.
class inputbytes {
public:
    int operator()(int timeoutms)
    {
        if (at_ < len_) return buf_[at_++];
        if (ended_) return endofinput;
        for (;;) {
            pollfd p{STDIN_FILENO, POLLIN, 0};
            int r = poll(&p, 1, timeoutms);
            if (r < 0 && errno == EINTR) continue;
            if (r == 0) return timedout;
            ssize_t n = ::read(STDIN_FILENO, buf_, sizeof buf_);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                ended_ = true;
                return endofinput;
            }
            len_ = n;
            at_ = 0;
            return buf_[at_++];
        }
    }

private:
    unsigned char buf_[256]{};
    ssize_t len_ = 0, at_ = 0;
    bool ended_ = false;
};

}  // namespace

consoleseam openterminal()
{
    makeraw();
    atshutdown(restoreterminal);
    auto decoder = std::make_shared<keydecoder>(inputbytes{});
    consoleseam c;
    c.write = [](std::string_view s) { writeall(s.data(), s.size()); };
    c.erase = [] { writeall("\b \b", 3); };
    c.clear = [] { writeall("\x1b[H\x1b[2J", 7); };
    c.readkey = [decoder] {
        keyevent k;
        if (!decoder->next(k)) endprogram(0);
        return k;
    };
    return c;
}
