#include "app/firstscreen.h"

#include "console/screen.h"
#include "platform/seams.h"
#include "platform/terminal.h"

namespace {

constexpr int screencolumns = 80;
constexpr int screenlines = 25;

unsigned holdms = 0;

bool isterminal(int fd)
{
    termsize s = terminalsize(fd);
    return s.columns != 0 || s.lines != 0;
}

bool toosmall(termsize s)
{
    return s.columns < screencolumns || s.lines < screenlines;
}

// Takes the key that said to go on, whole, so that it chooses nothing.
void dropkey()
{
    wired().console.readkey();
}

// One line in both languages, shown as it is whatever the language chosen;
// then the wait, which a resize to a large enough terminal or any key ends.
void reportsmallterminal(termsize s)
{
    writetext("Écran %dx%d < 80x25 : agrandissez ou tapez une touche / resize or press a key\n"_asis, s.columns,
              s.lines);
    for (;;) {
        if (waitterminal(-1) == terminalwake::input) {
            dropkey();
            return;
        }
        if (!toosmall(terminalsize(1))) return;
    }
}

}  // namespace

void holdfirstscreen(unsigned ms)
{
    holdms = ms;
}

void beforefirstscreen()
{
    if (!isterminal(0) || !isterminal(1)) return;
    termsize s = terminalsize(1);
    if (toosmall(s)) {
        reportsmallterminal(s);
        return;
    }
    if (holdms != 0 && isterminal(2) && waitterminal(static_cast<int>(holdms)) == terminalwake::input) dropkey();
}
