// demochip FILE: writes the demo chip, a 27c32 (4,096 bytes) in which every
// viewer mode shows something: a French text on the first page, a ramp of
// every byte value, walking ones, alternating bits, an erased stretch, and a
// closing text on the last page, where the viewer opens after a read.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/cp437.h"

namespace {

constexpr std::size_t chipsize = 4096;
constexpr std::size_t page = 128;   // one viewer page: 16 lines of 8 bytes

using chip = std::array<unsigned char, chipsize>;

constexpr std::string_view opening =
    "Bonjour ! Voici l'EPROM de démonstration du KT63 : une 27c32 de 4096 octets. "
    "Suivent une rampe, un motif, puis la fin.";
constexpr std::string_view closing =
    "Fin de l'EPROM de démonstration. Le menu 6 grave cette image dans la puce vierge du graveur, "
    "le menu 3 la sauve dans un fichier.";

// The text at offset at, in code page 437, padded with spaces to a whole
// page. False when a character has no code (a "?" the text does not hold) or
// the text does not fit the page: the build stops rather than write a chip
// other than the one the README and the tests show.
bool puttext(chip& c, std::size_t at, std::string_view text)
{
    std::string codes = fromutf8(text);
    auto marks = [](std::string_view s) { return std::count(s.begin(), s.end(), '?'); };
    if (codes.size() > page || marks(codes) != marks(text)) return false;
    std::copy(codes.begin(), codes.end(), c.begin() + static_cast<std::ptrdiff_t>(at));
    std::fill_n(c.begin() + static_cast<std::ptrdiff_t>(at + codes.size()), page - codes.size(), ' ');
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: demochip FILE\n");
        return 2;
    }
    chip c{};
    if (!puttext(c, 0, opening) || !puttext(c, chipsize - page, closing)) {
        std::fprintf(stderr, "demochip: a text does not fit a page of code page 437\n");
        return 1;
    }
    for (std::size_t a = 0x080; a < 0x180; ++a) c[a] = static_cast<unsigned char>(a - 0x080);
    for (std::size_t a = 0x180; a < 0x800; ++a) c[a] = static_cast<unsigned char>(1u << (a % 8));
    for (std::size_t a = 0x800; a < 0xF00; ++a) c[a] = a % 2 == 0 ? 0x55 : 0xAA;
    for (std::size_t a = 0xF00; a < chipsize - page; ++a) c[a] = 0xFF;

    std::FILE* f = std::fopen(argv[1], "wb");
    bool written = f != nullptr && std::fwrite(c.data(), 1, c.size(), f) == c.size();
    if (f != nullptr && std::fclose(f) != 0) written = false;
    if (!written) {
        std::perror(argv[1]);
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
