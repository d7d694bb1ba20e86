#pragma once
// What the console keeps from one test to the next, the cursor's column and
// the second code of a key without a character, let go through the console's
// own calls, on a console that shows nothing: each test starts on a new
// screen and a new keyboard.
#include "console/keyboard.h"
#include "console/screen.h"
#include "platform/seams.h"

inline void freshconsole()
{
    consoleseam saved = wired().console;
    wired().console.clear = [] {};
    wired().console.readkey = [] { return keyevent{U' ', 0}; };
    clearscreen();   // the cursor back at column 0
    readkey();       // the pending second code, or a blank of its own
    wired().console = saved;
}
