#include "viewer/viewimage.h"

void viewimage(appstate& st)
{
    (void)st;
}
