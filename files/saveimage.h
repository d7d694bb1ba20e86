#pragma once
#include "state/appstate.h"

// Menu entry: saving the image to a file (menu entry 3).
void saveimage(appstate& st);
