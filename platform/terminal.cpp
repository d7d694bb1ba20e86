#include "platform/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <memory>

#include "platform/descriptors.h"
#include "platform/shutdown.h"

namespace {

termios saved{};
termios rawmode{};
volatile std::sig_atomic_t raw = 0;
volatile std::sig_atomic_t resized = 0;

void onresize(int)
{
    resized = 1;
}

void restoreterminal()
{
    // Cleared first, so that a SIGCONT does not put raw mode back afterwards.
    bool was = raw;
    raw = 0;
    if (was) tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
}

// Keys one at a time, no echo; signals stay on so that Ctrl-C ends the
// program, but Ctrl-Z does not stop it in raw mode.
void makeraw()
{
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0) return;
    rawmode = saved;
    rawmode.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    rawmode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
    rawmode.c_lflag |= ISIG;
    rawmode.c_cc[VMIN] = 1;
    rawmode.c_cc[VTIME] = 0;
    rawmode.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &rawmode) == 0) raw = 1;
}

bool foreground()
{
    pid_t group = tcgetpgrp(STDIN_FILENO);
    return group != -1 && group == getpgrp();
}

// Set while the program runs in the background: the shell holds the terminal,
// in its own mode, and will give it back with "fg" without a signal when the
// program was not stopped then.
volatile std::sig_atomic_t away = 0;

// Back on the terminal (the shell that saw a stop took it in its own mode):
// raw mode again.
void regainterminal()
{
    away = 0;
    if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &rawmode);
}

void oncontinue(int)
{
    int e = errno;
    if (raw) {
        if (foreground())
            regainterminal();
        else
            away = 1;
    }
    errno = e;
}

// The screen has no one to tell of a failed write: it is dropped.
void show(std::string_view s)
{
    writeall(STDOUT_FILENO, s.data(), s.size());
}

constexpr int awaywait = 200;   // ms between two looks at the terminal while in the background

// Bytes of standard input, read in chunks.
class inputbytes {
public:
    int operator()(int timeoutms)
    {
        if (at_ < len_) return buf_[at_++];
        if (ended_) return endofinput;
        for (;;) {
            int wait = timeoutms;
            if (away) {
                if (foreground())
                    regainterminal();
                else if (wait < 0 || wait > awaywait)
                    wait = awaywait;
            }
            pollfd p{STDIN_FILENO, POLLIN, 0};
            int r = poll(&p, 1, wait);
            if (r < 0 && errno == EINTR) continue;
            if (r == 0) {
                if (timeoutms < 0) continue;
                return timedout;
            }
            ssize_t n = ::read(STDIN_FILENO, buf_, sizeof buf_);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n < 0 && errno == EIO && raw && !foreground()) {
                // In the background a read fails, SIGTTIN being refused: the
                // keys wait for the terminal, not taken for the end of input.
                away = 1;
                poll(nullptr, 0, awaywait);
                if (timeoutms >= 0) return timedout;
                continue;
            }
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

void refusestops()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) sigaction(sig, &ignore, nullptr);
    struct sigaction cont {};
    cont.sa_handler = oncontinue;
    sigemptyset(&cont.sa_mask);
    cont.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &cont, nullptr);
}

terminal openterminal()
{
    makeraw();
    atshutdown(restoreterminal);
    refusestops();
    // Shared, so that a copy of the source reads on from the same buffer.
    auto input = std::make_shared<inputbytes>();
    terminal t;
    t.console.write = show;
    t.console.erase = [] { show("\b \b"); };
    t.console.clear = [] { show("\x1b[H\x1b[2J"); };
    t.bytes = [input](int timeoutms) { return (*input)(timeoutms); };
    return t;
}

terminalwake waitterminal(int timeoutms)
{
    // SIGWINCH is let through only inside ppoll, so that a resize just
    // before it cannot be missed.
    struct sigaction catcher {}, former {};
    catcher.sa_handler = onresize;
    sigemptyset(&catcher.sa_mask);
    sigaction(SIGWINCH, &catcher, &former);
    sigset_t winch, during;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    sigprocmask(SIG_BLOCK, &winch, &during);
    sigset_t saved = during;
    sigdelset(&during, SIGWINCH);
    resized = 0;
    timespec limit{timeoutms / 1000, (timeoutms % 1000) * 1000000L};
    pollfd p{STDIN_FILENO, POLLIN, 0};
    int r = 0;
    do {
        r = ppoll(&p, 1, timeoutms < 0 ? nullptr : &limit, &during);
    } while (r < 0 && errno == EINTR && !resized);
    bool wasresized = resized;
    sigprocmask(SIG_SETMASK, &saved, nullptr);
    sigaction(SIGWINCH, &former, nullptr);
    if (wasresized) return terminalwake::resized;
    return r > 0 ? terminalwake::input : terminalwake::timedout;
}

termsize terminalsize(int fd)
{
    winsize w{};
    if (isatty(fd) != 1 || ioctl(fd, TIOCGWINSZ, &w) != 0) return {};
    return {w.ws_col, w.ws_row};
}
