#pragma once
#include "state/appstate.h"

// Menu entry: the image viewer (menu entry 1).
void viewimage(appstate& st);
