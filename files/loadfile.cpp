/*
 * Reads at most buffersize bytes into buffer, which must have room for them all.
 */
#include "files/loadfile.h"

#include "state/appstate.h"
#include "console/cp437.h"
#include "platform/drives.h"
#include "platform/files.h"

readresult loadfile(const std::string& name, std::uint8_t* buffer)
{
    return readfile(hostpath(nametoutf8(name)), buffer, buffersize);
}
