// Must not compile: the euro sign has no code page 437 code.
#include "console/cptext.h"

cptext t = "5 €"_cp;
