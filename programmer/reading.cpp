#include "programmer/reading.h"

void readeprom(appstate& st)
{
    (void)st;
}
