/*
 * Judges bytes already in memory and returns plain results, with no output of its own. Both image
 * comparisons run one loop with a different test, so a byte that fails the test adds nothing to
 * the count, the list or the bit tallies. Lists stop at shownmismatches entries while the counts
 * run on to the end.
 */
#include "cli/verdicts.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "programmer/epromtypes.h"

namespace {

// Counts the bytes where counted(image byte, chip byte) holds, and the bits
// of each kind where they differ.
template <class pred>
comparison compared(std::span<const std::uint8_t> image, std::span<const std::uint8_t> chip, pred counted)
{
    comparison c;
    for (std::size_t a = 0; a < image.size(); ++a) {
        std::uint8_t want = image[a], got = chip[a];
        if (!counted(want, got)) continue;
        ++c.count;
        if (c.first.size() < shownmismatches) c.first.push_back({static_cast<std::uint32_t>(a), want, got});
        // With want 0xF0 and got 0x3C, this adds 2 (mask 0x0C) and the next line adds 2 (mask
        // 0xC0).
        c.readone += static_cast<unsigned>(std::popcount(static_cast<std::uint8_t>(got & ~want)));
        c.readzero += static_cast<unsigned>(std::popcount(static_cast<std::uint8_t>(want & ~got)));
    }
    return c;
}

}  // namespace

comparison differences(std::span<const std::uint8_t> image, std::span<const std::uint8_t> chip)
{
    return compared(image, chip, [](std::uint8_t want, std::uint8_t got) { return want != got; });
}

comparison conflicts(std::span<const std::uint8_t> image, std::span<const std::uint8_t> chip)
{
    return compared(image, chip, [](std::uint8_t want, std::uint8_t got) { return (want & ~got) != 0; });
}

disagreement disagreements(std::span<const std::vector<std::uint8_t>> reads)
{
    disagreement d;
    if (reads.empty()) return d;
    for (std::size_t a = 0; a < reads[0].size(); ++a) {
        std::uint8_t changed = 0;
        // Comparing with the first read is enough: a bit that differs between any two reads
        // differs from the first in one of them. Reads 0x41, 0x43, 0x40 give 0x02 | 0x01 = 0x03.
        // Each read must be as long as the first.
        for (const std::vector<std::uint8_t>& r : reads) changed |= static_cast<std::uint8_t>(r[a] ^ reads[0][a]);
        if (changed == 0) continue;
        ++d.count;
        if (d.first.size() >= shownmismatches) continue;
        unsteady u{static_cast<std::uint32_t>(a), {}, changed};
        for (const std::vector<std::uint8_t>& r : reads) u.bytes.push_back(r[a]);
        d.first.push_back(std::move(u));
    }
    return d;
}

blankness blankcheck(std::span<const std::uint8_t> chip)
{
    blankness b;
    for (std::size_t a = 0; a < chip.size(); ++a) {
        if (chip[a] == 0xFF) continue;
        // Only the first hit stores its address; on a blank chip first stays 0, so test programmed
        // before using it.
        if (b.programmed++ == 0) b.first = static_cast<std::uint32_t>(a);
    }
    return b;
}

std::uint32_t erasedcount(std::span<const std::uint8_t> bytes)
{
    return static_cast<std::uint32_t>(std::count(bytes.begin(), bytes.end(), std::uint8_t{0xFF}));
}

std::uint32_t programmedlength(std::span<const std::uint8_t> bytes)
{
    // n stays one past the last byte kept: FF 12 FF FF gives 2.
    std::size_t n = bytes.size();
    while (n > 0 && bytes[n - 1] == 0xFF) --n;
    return static_cast<std::uint32_t>(n);
}

std::uint32_t repeatsat(std::span<const std::uint8_t> bytes)
{
    // Only a chip's size: 40,000 bytes of 0 repeat at 5,000, which no chip
    // holds.
    auto chipsize = [](std::size_t n) {
        return std::any_of(epromtypes.begin(), epromtypes.end(), [n](const epromtype& t) { return t.size == n; });
    };
    std::size_t size = bytes.size();
    // Each round compares only the first size bytes, because the round before proved that the rest
    // repeats them.
    while (size % 2 == 0 && chipsize(size / 2) &&
           std::equal(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size / 2),
                      bytes.begin() + static_cast<std::ptrdiff_t>(size / 2)))
        size /= 2;
    return size < bytes.size() ? static_cast<std::uint32_t>(size) : 0;
}
