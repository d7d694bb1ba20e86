#pragma once
#include "platform/files.h"
#include "state/appstate.h"

// Menu entry: saving the image to a file (menu entry 3).
void saveimage(appstate& st);

// What the menu says of a failed save, its step and its reason, then the key
// prompt.
void reportfailure(saveresult r);
