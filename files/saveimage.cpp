#include "files/saveimage.h"

void saveimage(appstate& st)
{
    (void)st;
}
