#pragma once
// Writing an image file: the first size bytes of buffer, nothing before or
// after them.
#include <cstdint>
#include <string>

#include "platform/files.h"

// Replaces or creates the file named (CP437, as typed); a failure leaves a
// former file of that name as it was.
saveresult savefile(const std::string& name, const std::uint8_t* buffer, std::uint32_t size);
