#include "programmer/portsetup.h"

void portsetup(appstate& st)
{
    (void)st;
}
