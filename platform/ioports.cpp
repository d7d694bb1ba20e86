/*
 * Reads the whole listing into memory, cuts it at line ends and parses each line into a region.
 * Both entry points end in the same parser, which works on views of the text and copies out only
 * the owner.
 */
#include "platform/ioports.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "platform/owned.h"
#include "text/numbers.h"

namespace {

// The digits of one end of a region, moved past; false without any.
bool address(std::string_view& s, unsigned long& value)
{
    numeral n = parsenumeral(s, 16);
    // A failure leaves s unmoved; the bound holds addresses to 32 bits even where unsigned long is
    // wider.
    if (n.length == 0 || n.huge || n.value > 0xFFFFFFFFul) return false;
    value = static_cast<unsigned long>(n.value);
    s.remove_prefix(n.length);
    return true;
}

// "  0060-0060 : keyboard", or false.
bool region(std::string_view line, ioregion& r)
{
    std::size_t blanks = line.find_first_not_of(' ');
    if (blanks == std::string_view::npos) return false;
    line.remove_prefix(blanks);
    // Two blanks a level: four give depth 2, and an odd one is rounded away.
    r.depth = static_cast<int>(blanks / 2);
    if (!address(line, r.first) || line.substr(0, 1) != "-") return false;
    line.remove_prefix(1);
    constexpr std::string_view colon = " : ";
    if (!address(line, r.last) || line.substr(0, colon.size()) != colon) return false;
    r.owner = std::string(line.substr(colon.size()));
    return true;
}

}  // namespace

std::vector<ioregion> ioregions(const std::string& file)
{
    ownedfile f(std::fopen(file.c_str(), "re"));
    if (f == nullptr) return {};
    // The kernel gives the list a page at a time: read to its end.
    std::string text;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, f.get())) > 0;) text.append(chunk, got);
    return ioregionsin(text);
}

std::vector<ioregion> ioregionsin(std::string_view rest)
{
    std::vector<ioregion> regions;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        ioregion r;
        if (region(rest.substr(0, end), r)) regions.push_back(std::move(r));
        // A last line without a line end gives npos; npos + 1 would wrap to 0 and loop forever.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return regions;
}
