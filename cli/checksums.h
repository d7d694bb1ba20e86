#pragma once
// The checksums that name an image against the known dumps: CRC32 (zlib's)
// and SHA-1 (nettle's), as lower-case hexadecimal.
#include <cstdint>
#include <span>
#include <string>

struct checksums {
    std::string crc32;   // 8 digits
    std::string sha1;    // 40 digits
};

checksums checksumsof(std::span<const std::uint8_t> bytes);
