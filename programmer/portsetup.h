#pragma once
#include "state/appstate.h"

// Menu entry: the port setup screen (menu entry 4).
void portsetup(appstate& st);
