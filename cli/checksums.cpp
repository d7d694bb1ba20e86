/*
 * Computes both checksums over the same bytes in memory, each in its own pass, and writes them as
 * hexadecimal text of fixed width.
 */
#include "cli/checksums.h"

#include <nettle/sha1.h>
#include <zlib.h>

#include <algorithm>
#include <limits>

#include "text/numbers.h"

namespace {

std::string crc32of(std::span<const std::uint8_t> bytes)
{
    // The starting value is 0, so an empty span gives eight zeros.
    uLong crc = crc32(0L, Z_NULL, 0);
    // A call's length is a uInt: anything longer goes in pieces.
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t n = std::min<std::size_t>(bytes.size() - at, std::numeric_limits<uInt>::max());
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
        at += n;
    }
    return numeraltext(crc, 16, true, 8);
}

std::string sha1of(std::span<const std::uint8_t> bytes)
{
    sha1_ctx ctx;
    sha1_init(&ctx);
    sha1_update(&ctx, bytes.size(), bytes.data());
    std::uint8_t digest[SHA1_DIGEST_SIZE];
    sha1_digest(&ctx, SHA1_DIGEST_SIZE, digest);
    std::string s;
    // Two digits a byte keep the leading zeros: 0x0a becomes 0a, and the 20 bytes make 40 digits.
    for (std::uint8_t b : digest) s += numeraltext(b, 16, true, 2);
    return s;
}

}  // namespace

checksums checksumsof(std::span<const std::uint8_t> bytes)
{
    return {crc32of(bytes), sha1of(bytes)};
}
