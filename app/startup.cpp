#include "app/startup.h"

#include <memory>
#include <new>

#include "app/mainloop.h"
#include "console/screen.h"
#include "console/keydecoder.h"
#include "platform/shutdown.h"
#include "platform/terminal.h"
#include "viewer/showpage.h"

bool startup(appstate& st)
{
    st.current.reset(new (std::nothrow) std::uint8_t[buffersize]());
    st.previous.reset(new (std::nothrow) std::uint8_t[buffersize]());
    if (!st.current || !st.previous) return false;
    st.cursize = 1;
    st.prevsize = 1;
    for (st.position = 0; st.position < static_cast<std::int32_t>(maxdata); ++st.position)
        st.current[static_cast<std::size_t>(st.position)] = 0xFF;
    // The previous image is undefined until the first read or load; an erased
    // chip's value is as good as any.
    for (std::uint32_t i = 0; i < maxdata; ++i) st.previous[i] = 0xFF;
    // Again, with the other defaults: what a run starts from reads as one
    // list, whatever the fill above touched.
    st.cursize = 1;
    st.unsaved = 0;
    st.portnoticed = 0;
    st.mode = modehex;
    st.prog = prog{};   // bound to the start-up port
    st.position = 0;
    return true;
}

int runprogram()
{
    calibrate(100);
    appstate st;
    if (!startup(st)) {
        writetext("\n    Mémoire insuffisante : le logiciel ne peut pas démarrer.\n"_cp);
        return 1;
    }
    mainloop(st);
    st.previous.reset();
    st.current.reset();
    return 0;
}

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
