#pragma once
#include "state/appstate.h"

// Menu entry: the read-me pages (menu entry 7).
void readme(appstate& st);
