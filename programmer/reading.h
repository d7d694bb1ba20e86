#pragma once
#include "state/appstate.h"

// Menu entry: reading an EPROM into the image (menu entry 5).
void readeprom(appstate& st);
