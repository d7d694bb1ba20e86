#pragma once
// The catalogues the program is built with: one for each .po file of po/,
// named after it, French (fr) being the source's own texts.
#include <span>

#include "console/language.h"

std::span<const catalogue> catalogues();
