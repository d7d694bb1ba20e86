#pragma once
// Binds a fake console, a virtual clock and a recording port for the life of
// a test, and a started-up state when the test wants one.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeconsole.h"
#include "tests/support/freshconsole.h"
#include "tests/support/recordingport.h"

class fakes {
public:
    fakeconsole console;
    fakeclock clock;
    recordingport port;

    fakes() : saved_(wired()), savedwait_(waitcount), savedus_(waitus), savedclocktimed_(clocktimed)
    {
        wired().console = console.seam();
        wired().clock = clock.seam();
        wired().port = port.seam();
        freshconsole();
        // As calibrated on a fast machine: every short wait then busy-waits on
        // the virtual monotonic clock, and logs as "wait 100".
        waitcount = 2000;
        waitus = 100;
        clocktimed = false;
    }
    ~fakes()
    {
        wired() = saved_;
        waitcount = savedwait_;
        waitus = savedus_;
        clocktimed = savedclocktimed_;
        freshconsole();
    }
    fakes(const fakes&) = delete;
    fakes& operator=(const fakes&) = delete;

    // Port accesses, waits and sleeps in one list, in the order they happened.
    void logwire(std::vector<std::string>& log)
    {
        clock.log = &log;
        port.log = &log;
    }

private:
    seams saved_;
    std::int32_t savedwait_, savedus_;
    bool savedclocktimed_;
};

// The run started on base, as --port sets it; 0x378 again afterwards.
class startingon {
public:
    explicit startingon(std::uint16_t base) { setstartbase(base); }
    ~startingon() { setstartbase(portbases[1]); }
    startingon(const startingon&) = delete;
    startingon& operator=(const startingon&) = delete;
};

// A former image of five bytes 1 to 5, marked unsaved: what a load must
// either keep or make the previous image.
inline void unsavedimage(appstate& st)
{
    for (std::uint8_t i = 0; i < 5; ++i) st.current[i] = static_cast<std::uint8_t>(i + 1);
    st.cursize = 5;
    st.unsaved = 1;
}

// A test with fakes and the state of a fresh start-up.
class withstate : public ::testing::Test {
protected:
    fakes io;
    appstate st;

    void SetUp() override { startup(st); }
};
