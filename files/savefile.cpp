/*
 * Turns the CP437 name into a host path, then writes size bytes.
 */
#include "files/savefile.h"

#include "console/cp437.h"
#include "platform/drives.h"

saveresult savefile(const std::string& name, const std::uint8_t* buffer, std::uint32_t size)
{
    return writefile(hostpath(nametoutf8(name)), buffer, size);
}
