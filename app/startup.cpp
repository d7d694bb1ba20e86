#include "app/startup.h"

#include <algorithm>
#include <memory>

#include "app/firstscreen.h"
#include "app/mainloop.h"
#include "console/keydecoder.h"
#include "link/prog.h"
#include "platform/clock.h"
#include "platform/descriptors.h"
#include "platform/shutdown.h"
#include "platform/terminal.h"
#include "viewer/showpage.h"

namespace {

// The terminal, its bytes decoded into keys; the end of input ends the
// program with status 0.
consoleseam terminalconsole()
{
    terminal t = openterminal();
    auto decoder = std::make_shared<keydecoder>(std::move(t.bytes));
    consoleseam c = t.console;
    c.readkey = [decoder] {
        keyevent k;
        if (!decoder->next(k)) endprogram(0);
        return k;
    };
    return c;
}

// Calibrates, starts up and runs the main loop until the user quits.
void runprogram()
{
    calibrate(100);
    beforefirstscreen();
    appstate st;
    startup(st);
    mainloop(st);
}

}  // namespace

void prepareprocess()
{
    fillstandardfds();
    catchsignals();
}

int runon(const std::function<portseam()>& ports)
{
    wired().console = terminalconsole();
    wired().clock = realclock();
    wired().port = ports();
    runprogram();
    shutdown();
    return 0;
}

void startup(appstate& st)
{
    // The previous image is undefined until the first read or load; an erased
    // chip's value is as good as any.
    std::fill_n(st.current.data(), maxdata, 0xFF);
    std::fill_n(st.previous.data(), maxdata, 0xFF);
    st.cursize = 1;
    st.prevsize = 1;
    st.position = 0;
    st.mode = modehex;
    st.unsaved = 0;
    st.portnoticed = 0;
    st.prog = prog{};   // bound to the start-up port
}
