#pragma once
#include <cstdint>

#include "state/appstate.h"

// Draws the menu, runs the entry of each key, until the user has quit.
void mainloop(appstate& st);

void writemenu();

// Key "0": asks first when an EPROM image is unsaved; leaves menukey at "0"
// when the user quits, sets it to 1 when not.
void quitentry(appstate& st, std::uint8_t& menukey);

void writeendscreen();
