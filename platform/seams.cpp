/*
 * Holds the process's one seams object, built on first call.
 */
#include "platform/seams.h"

seams& wired()
{
    static seams s;
    return s;
}
