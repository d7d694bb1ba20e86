#pragma once
// The two commands that need no device: they answer at once.
#include "cli/arguments.h"

int runchips();
int runinfo(const commandargs& a);
