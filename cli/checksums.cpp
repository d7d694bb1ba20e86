#include "cli/checksums.h"

#include <nettle/sha1.h>
#include <zlib.h>

#include <limits>

namespace {

std::string hexdigits(std::uint64_t v, int digits)
{
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = "0123456789abcdef"[v & 15];
    return s;
}

std::string crc32of(std::span<const std::uint8_t> bytes)
{
    // An image is at most 32 KiB, far below what one call of crc32 takes.
    static_assert(std::numeric_limits<uInt>::max() >= 32768);
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, bytes.data(), static_cast<uInt>(bytes.size()));
    return hexdigits(crc, 8);
}

std::string sha1of(std::span<const std::uint8_t> bytes)
{
    sha1_ctx ctx;
    sha1_init(&ctx);
    sha1_update(&ctx, bytes.size(), bytes.data());
    std::uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&ctx, SHA1_DIGEST_SIZE, digest);
    std::string s;
    for (std::uint8_t b : digest) s += hexdigits(b, 2);
    return s;
}

}  // namespace

checksums checksumsof(std::span<const std::uint8_t> bytes)
{
    return {crc32of(bytes), sha1of(bytes)};
}
