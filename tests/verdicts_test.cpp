// The judgements of verify, blank, info and program: which bytes differ and
// how their bits do, where reads of one chip part, what an erased chip or one
// that can still take an image is, where an image repeats and where its last
// byte to program is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/verdicts.h"
#include "tests/support/pattern.h"

namespace {

using bytes = std::vector<std::uint8_t>;

// Takes each char as a raw byte: one above 0x7F keeps its bit pattern even where char is signed,
// because the conversion to uint8_t is modulo 256.
bytes of(const std::string& s)
{
    return {s.begin(), s.end()};
}

// size bytes of fill, with the bytes given set.
bytes with(std::size_t size, std::uint8_t fill, std::vector<std::pair<std::size_t, std::uint8_t>> set)
{
    // Braces would pick the list constructor, with size and fill as two elements, instead of size
    // copies of fill. The addresses in set have to lie below size, as the writes that follow are
    // unchecked.
    bytes b(size, fill);
    for (auto [at, v] : set) b[at] = v;
    return b;
}

// One row for both differences and conflicts, which return the same comparison. A mismatch is the
// address, the image's byte, then the chip's; readone counts bits that are 0 in the image and 1 in
// the chip, readzero the reverse.
struct ccase {
    const char* name;
    bytes image, chip;
    std::uint32_t count;
    std::vector<mismatch> first;
    std::uint64_t readone, readzero;
};

// count and first are compared apart because first stops at 16 entries while count goes on.
void check(const ccase& c, const comparison& got)
{
    EXPECT_EQ(got.count, c.count) << c.name;
    EXPECT_EQ(got.first, c.first) << c.name;
    EXPECT_EQ(got.readone, c.readone) << c.name;
    EXPECT_EQ(got.readzero, c.readzero) << c.name;
}

TEST(differences, eachbytethatdiffersanditsbitsinbothways)
{
    // 0x55 and 0x54 differ in bit 0 alone, so the 20 bytes at 40 to 59 add exactly 20 to readzero;
    // the list ends with address 55, the sixteenth.
    bytes twenty = with(64, 0x55, {});
    bytes twentychip = twenty;
    for (std::size_t a = 40; a < 60; ++a) twentychip[a] = 0x54;
    std::vector<mismatch> sixteen;
    for (std::uint32_t a = 40; a < 56; ++a) sixteen.push_back({a, 0x55, 0x54});
    // Bits are counted by direction, not by byte: 0xF0 read as 0x0F has four high bits read as 0
    // and four low ones read as 1, which gives 4 and 4 from a single mismatch.
    const ccase cases[] = {
        {"the same", of(pattern(300)), of(pattern(300)), 0, {}, 0, 0},
        {"a byte not programmed", with(32, 0x00, {}), with(32, 0x00, {{0x10, 0xFF}}), 1, {{0x10, 0x00, 0xFF}}, 8, 0},
        {"a byte with bits lost", with(32, 0xFF, {}), with(32, 0xFF, {{0x1F, 0x0F}}), 1, {{0x1F, 0xFF, 0x0F}}, 0, 4},
        {"both at once in one byte", with(4, 0xF0, {}), with(4, 0xF0, {{0, 0x0F}}), 1, {{0, 0xF0, 0x0F}}, 4, 4},
        {"more than are shown: the first 16, every bit counted", twenty, twentychip, 20, sixteen, 0, 20},
        {"the chip beyond the image is not looked at", with(8, 0x12, {}), with(16, 0x12, {{12, 0}}), 0, {}, 0, 0},
    };
    for (const auto& c : cases) check(c, differences(c.image, c.chip));
}

TEST(conflicts, onlythebitstheimageneedsat1thatthechiphaslost)
{
    // Programming only turns 1 into 0, so a conflict is a bit set in the image and clear in the
    // chip. 0x1F over 0x0F lacks bit 4 and counts 1; 0x07 over 0x0F needs only bit 3 cleared and
    // counts nothing. readone therefore stays 0 in these rows, even where the chip holds a 1 that
    // the image wants 0.
    const ccase cases[] = {
        {"an erased chip takes anything", of(pattern(100)), with(100, 0xFF, {}), 0, {}, 0, 0},
        {"the image itself", of(pattern(100)), of(pattern(100)), 0, {}, 0, 0},
        {"programming can still clear a bit", with(4, 0x07, {}), with(4, 0x0F, {}), 0, {}, 0, 0},
        {"a bit the image needs is lost", with(4, 0x0F, {{2, 0x1F}}), with(4, 0x0F, {}), 1, {{2, 0x1F, 0x0F}}, 0, 1},
        {"a programmed chip, an erased image", with(2, 0xFF, {}), with(2, 0x00, {{1, 0xFF}}), 1, {{0, 0xFF, 0x00}}, 0, 8},
        {"past the image, nothing counts", with(2, 0xFF, {}), with(4, 0xFF, {{3, 0}}), 0, {}, 0, 0},
    };
    for (const auto& c : cases) check(c, conflicts(c.image, c.chip));
}

TEST(blankcheck, thebytesotherthan0xffandthefirstofthem)
{
    struct bcase {
        const char* name;
        bytes chip;
        std::uint32_t programmed, first;
    };
    const bcase cases[] = {
        {"erased", with(4096, 0xFF, {}), 0, 0},
        {"one bit down at the end", with(4096, 0xFF, {{4095, 0xFE}}), 1, 4095},
        {"two, the first at 0", with(4096, 0xFF, {{0, 0x00}, {100, 0x7F}}), 2, 0},
        {"all programmed", with(8, 0x00, {}), 8, 0},
    };
    for (const auto& c : cases) {
        blankness got = blankcheck(c.chip);
        EXPECT_EQ(got.programmed, c.programmed) << c.name;
        // With nothing programmed there is no first address, so the 0 in the erased row is only a
        // filler and is not compared.
        if (c.programmed > 0) {
            EXPECT_EQ(got.first, c.first) << c.name;
        }
    }
}

TEST(disagreements, theaddresseswherereadspartwitheachreadsbyteandthebitsthatchanged)
{
    bytes chip = of(pattern(64));
    // Edits a copy, so chip stays the reference that the other reads and the expected bytes are
    // taken from.
    auto changed = [&](std::vector<std::pair<std::size_t, std::uint8_t>> set) {
        bytes b = chip;
        for (auto [at, v] : set) b[at] = v;
        return b;
    };
    bytes many = chip;
    // Flipping bit 7 makes each of these bytes differ whatever the pattern holds there, with 0x80
    // as the mask of changed bits.
    for (std::size_t a = 0; a < 20; ++a) many[a] ^= 0x80;
    std::vector<unsteady> sixteen;
    for (std::uint32_t a = 0; a < 16; ++a) sixteen.push_back({a, {chip[a], many[a]}, 0x80});
    struct dcase {
        const char* name;
        std::vector<bytes> reads;
        std::uint32_t count;
        std::vector<unsteady> first;
    };
    // An unsteady entry holds the address, one byte for each read in read order, and a mask of the
    // bits that were not the same in all reads. For 0x5A, 0x7A, 0x5B the second read changes 0x20
    // and the third 0x01, so the mask is 0x21. The rows at 5 and 63 need a pattern byte other than
    // 0x7A and 0x00 there, or the reads would agree.
    const dcase cases[] = {
        {"three reads that agree", {chip, chip, chip}, 0, {}},
        {"the second read alone parts", {chip, changed({{5, 0x7A}}), chip}, 1,
         {{5, {chip[5], 0x7A, chip[5]}, static_cast<std::uint8_t>(chip[5] ^ 0x7A)}}},
        {"bits that change in different reads all count",
         {changed({{9, 0x5A}}), changed({{9, 0x7A}}), changed({{9, 0x5B}})}, 1, {{9, {0x5A, 0x7A, 0x5B}, 0x21}}},
        {"the last read parts from the others", {chip, chip, changed({{63, 0x00}})}, 1,
         {{63, {chip[63], chip[63], 0x00}, chip[63]}}},
        {"more than are shown: the first 16, every address counted", {chip, many}, 20, sixteen},
    };
    for (const auto& c : cases) {
        disagreement got = disagreements(c.reads);
        EXPECT_EQ(got.count, c.count) << c.name;
        EXPECT_EQ(got.first, c.first) << c.name;
    }
}

TEST(programmedlength, uptothelastbytethatisnot0xff)
{
    struct pcase {
        const char* name;
        bytes image;
        std::uint32_t length;
    };
    // The length is the address of the last byte other than 0xFF, plus one: 8191 gives 8192, and
    // 60 gives 61 although 0xFF fills the gap after address 0.
    const pcase cases[] = {
        {"no 0xff at the end", with(4096, 0x00, {}), 4096},
        {"24,576 bytes of 0xff after 8192 others", with(32768, 0xFF, {{8191, 0x00}}), 8192},
        {"0xff inside are kept", with(100, 0xFF, {{0, 0x12}, {60, 0x34}}), 61},
        {"a last byte of 0xfe", with(8, 0xFF, {{7, 0xFE}}), 8},
        {"every byte 0xff", with(4096, 0xFF, {}), 0},
        {"empty", {}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(programmedlength(c.image), c.length) << c.name;
}

TEST(repeatsat, asmallerchipreadasalargertype)
{
    auto times = [](const std::string& s, int n) {
        std::string r;
        for (int i = 0; i < n; ++i) r += s;
        return of(r);
    };
    // Only the final byte of the eighth copy is off, by one bit, so a comparison that stopped
    // before the end would still answer 4096.
    bytes lastdiffers = times(pattern(4096), 8);
    lastdiffers.back() ^= 1;
    struct rcase {
        const char* name;
        bytes image;
        std::uint32_t at;
    };
    // The answer is the smallest chip size at which the whole image repeats, or 0. Eight copies of
    // 4096 also repeat at 8192 and 16384, yet give 4096. Eight copies of 1024 give 4096 too, as
    // shorter periods are not reported, and for the same reason two halves of 2048 give 0. The
    // 40,000 zeros give 0 because 40,000 is no whole multiple of 4096.
    const rcase cases[] = {
        {"a 27c32 alone", of(pattern(4096)), 0},
        {"a 27c32 read as a 27c64", times(pattern(4096), 2), 4096},
        {"a 27c32 read as a 27c256", times(pattern(4096), 8), 4096},
        {"a 27c128 read as a 27c256", times(pattern(16384), 2), 16384},
        {"one byte differs in the last copy", lastdiffers, 0},
        {"not below the smallest chip", times(pattern(1024), 8), 4096},
        {"a 27c32 whose halves repeat", times(pattern(2048), 2), 0},
        {"halves of no chip's size", times(pattern(3000), 2), 0},
        {"40,000 bytes of 0, whose halves are of no chip's size", bytes(40000, 0), 0},
        {"a 27c256 twice", times(pattern(32768), 2), 32768},
        {"a 27c32 sixteen times", times(pattern(4096), 16), 4096},
        {"an odd size", of(pattern(8193)), 0},
        {"empty", {}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(repeatsat(c.image), c.at) << c.name;
}

}  // namespace
