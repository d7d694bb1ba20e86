#include "programmer/programming.h"

void programeprom(appstate& st)
{
    (void)st;
}
