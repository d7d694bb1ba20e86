#pragma once
// Binds a fake console, a virtual clock and a recording port for the life of
// a test, and a started-up state when the test wants one.
#include <gtest/gtest.h>

#include "app/startup.h"
#include "console/console.h"
#include "tests/support/fakeclock.h"
#include "tests/support/fakeconsole.h"
#include "tests/support/recordingport.h"

class fakes {
public:
    fakeconsole console;
    fakeclock clock;
    recordingport port;

    fakes() : saved_(wired()), savedwait_(waitcount)
    {
        wired().console = console.seam();
        wired().clock = clock.seam();
        wired().port = port.seam();
        consolereset();
        waitcount = 0;   // every short wait then sleeps 1 ms on the virtual clock
    }
    ~fakes()
    {
        wired() = saved_;
        waitcount = savedwait_;
        consolereset();
    }
    fakes(const fakes&) = delete;
    fakes& operator=(const fakes&) = delete;

    // Port accesses and sleeps in one list, in the order they happened.
    void logwire(std::vector<std::string>& log)
    {
        clock.log = &log;
        port.log = &log;
    }

private:
    seams saved_;
    std::int32_t savedwait_;
};

// A test with fakes and the state of a fresh start-up.
class withstate : public ::testing::Test {
protected:
    fakes io;
    appstate st;

    void SetUp() override { ASSERT_TRUE(startup(st)); }
};
