#pragma once
#include "state/appstate.h"

// Menu entry: the port setup screen (menu entry 4).
void portsetup(appstate& st);

// Binds port n, 1 to 3; any other number changes nothing and says so.
void bindport(prog& port, int n);
