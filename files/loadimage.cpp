#include "files/loadimage.h"

void loadimage(appstate& st)
{
    (void)st;
}
