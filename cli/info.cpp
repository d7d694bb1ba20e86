// info: what a file is, at once and without the device: size, checksums,
// erased bytes, the types it fits, the size it repeats at.
#include "cli/checksums.h"
#include "cli/commands.h"
#include "cli/imagefile.h"
#include "cli/messages.h"
#include "cli/verdicts.h"
#include "text/printable.h"

namespace {

// The most info reads: far more than any chip of this kind.
constexpr std::uint64_t largest = 64u << 20;

// The types a file fits, or why it fits none: a chip is programmed from a
// byte at least, and holds at most the largest type's.
std::string fitting(std::size_t size)
{
    const epromtype& top = epromtypes.back();
    if (size == 0) return "fits no type (empty: nothing to program)";
    if (size > top.size)
        return "fits no type (larger than a " + std::string(top.name.s) + ", " + std::to_string(top.size) + " bytes)";
    std::string types = "fits";
    for (const epromtype& t : epromtypes) {
        if (size > t.size) continue;
        types += " ";
        types += t.name.s;
    }
    return types;
}

std::string infoline(const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    checksums c = checksumsof(bytes);
    std::string line = printable(name) + ": " + std::to_string(bytes.size()) + " bytes, crc32 " + c.crc32 + ", sha1 " + c.sha1 +
                       ", " + std::to_string(erasedcount(bytes)) + " erased, " + fitting(bytes.size());
    if (std::uint32_t at = repeatsat(bytes); at != 0) line += ", repeats at " + std::to_string(at);
    return line + "\n";
}

}  // namespace

int runinfo(const commandargs& a)
{
    int status = 0;
    for (const std::string& name : a.files) {
        std::vector<std::uint8_t> bytes;
        std::string why;
        if (!readimage(name, largest, bytes, why)) {
            complain(why);
            status = 2;
        } else if (bytes.size() > largest) {
            complain(printable(name) + ": larger than info looks at (64 MiB)");
            status = 2;
        } else if (!tell(infoline(name, bytes))) {
            return 2;
        }
    }
    return status;
}
