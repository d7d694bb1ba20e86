#include "cli/ioowners.h"

namespace {

bool hexdigits(std::string_view s)
{
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return !s.empty();
}

// A PCI function's address as the kernel writes it: domain (four hex digits
// or more), bus, device and function, "0000:05:00.0".
bool pciaddress(std::string_view s)
{
    std::size_t colon = s.find(':');
    if (colon == std::string_view::npos || colon < 4 || s.size() != colon + 8) return false;
    std::string_view tail = s.substr(colon);
    return hexdigits(s.substr(0, colon)) && tail[0] == ':' && hexdigits(tail.substr(1, 2)) && tail[3] == ':' &&
           hexdigits(tail.substr(4, 2)) && tail[6] == '.' && tail[7] >= '0' && tail[7] <= '7';
}

}  // namespace

std::string ownerof(const std::vector<ioregion>& regions, unsigned long address)
{
    const ioregion* inner = nullptr;
    for (const ioregion& r : regions) {
        if (address >= r.first && address <= r.last && (inner == nullptr || r.depth > inner->depth)) inner = &r;
    }
    return inner != nullptr ? inner->owner : "";
}

bool portmaylie(std::string_view owner)
{
    constexpr std::string_view port = "parport", bus = "PCI Bus ";
    return owner.substr(0, port.size()) == port ||
           (owner.size() > bus.size() && owner.substr(0, bus.size()) == bus) || pciaddress(owner);
}
