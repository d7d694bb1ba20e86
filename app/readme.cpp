#include "app/readme.h"

void readme(appstate& st)
{
    (void)st;
}
