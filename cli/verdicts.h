#pragma once
// The judgements of verify, blank, info and program over bytes already in
// memory: where a chip departs from an image, where reads of one chip part,
// whether it is erased or can still take an image, where an image repeats
// itself and where its last byte to program is.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A byte where the chip parts from the image.
struct mismatch {
    std::uint32_t address;
    std::uint8_t expected;   // the image's
    std::uint8_t found;      // the chip's
    bool operator==(const mismatch&) const = default;
};

inline constexpr std::size_t shownmismatches = 16;   // the most that a report lists

struct comparison {
    std::uint32_t count = 0;         // bytes counted
    std::vector<mismatch> first;     // the first of them, at most shownmismatches
    std::uint64_t readone = 0;       // bits read 1 where the image has 0: not programmed
    std::uint64_t readzero = 0;      // bits read 0 where the image has 1: only erasing sets them back
};

// Every byte where chip differs from image, over image's length (chip is at
// least as long).
comparison differences(std::span<const std::uint8_t> image, std::span<const std::uint8_t> chip);

// The bytes where image needs a bit at 1 that chip has at 0: programming only
// clears bits, so the chip can take image without erasing when there is none.
comparison conflicts(std::span<const std::uint8_t> image, std::span<const std::uint8_t> chip);

// An address where the reads of one chip do not all give the same byte.
struct unsteady {
    std::uint32_t address;
    std::vector<std::uint8_t> bytes;   // each read's, in the order read
    std::uint8_t changed;              // the bits that are not the same in every read
    bool operator==(const unsteady&) const = default;
};

struct disagreement {
    std::uint32_t count = 0;       // addresses
    std::vector<unsteady> first;   // the first of them, at most shownmismatches
};

// Every address where the reads (of one length) part.
disagreement disagreements(std::span<const std::vector<std::uint8_t>> reads);

struct blankness {
    std::uint32_t programmed = 0;   // bytes other than 0xff
    std::uint32_t first = 0;        // the address of the first of them
};

blankness blankcheck(std::span<const std::uint8_t> chip);

// The bytes at 0xff.
std::uint32_t erasedcount(std::span<const std::uint8_t> bytes);

// How many bytes there are up to the last that is not 0xff: 0 when all are.
// Programming 0xff changes no bit, so what follows is left as it is.
std::uint32_t programmedlength(std::span<const std::uint8_t> bytes);

// The size an image repeats at: halved as long as its second half repeats
// the first and that half is a chip's size; 0 when it does not repeat so.
// A smaller chip read as a larger type repeats so.
std::uint32_t repeatsat(std::span<const std::uint8_t> bytes);
