#pragma once
// Reading an image file: raw bytes in address order, no header.
#include <cstdint>
#include <string>

#include "platform/files.h"

// Stores the bytes of the file named (CP437, as typed) into buffer, at most
// 32,769 so that a file too long is recognised, and counts them: 0 for a file
// that is empty, missing or no regular file. A read that fails part-way says
// so; the buffer then holds no image.
readresult loadfile(const std::string& name, std::uint8_t* buffer);
