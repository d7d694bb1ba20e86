#pragma once
#include "state/appstate.h"

// Menu entry: loading an image file (menu entry 2).
void loadimage(appstate& st);
