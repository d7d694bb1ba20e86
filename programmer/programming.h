#pragma once
#include "state/appstate.h"

// Menu entry: programming the image into an EPROM (menu entry 6).
void programeprom(appstate& st);
