// verify: as many bytes as FILE holds, read from the chip in the reader
// socket and compared with it.
#include <span>

#include "cli/checksums.h"
#include "cli/devicejob.h"
#include "cli/messages.h"
#include "text/printable.h"

outcome verifycommand(const devicejob& job, appstate& st)
{
    auto size = static_cast<std::uint32_t>(job.image.size());
    readwithbar(st, size);
    comparison c = differences(job.image, std::span<const std::uint8_t>(st.current.data(), size));
    std::string name = printable(job.args.files[0]);
    if (c.count == 0) return {0, name + ": " + std::to_string(size) + " bytes match, crc32 " + checksumsof(job.image).crc32 + "\n", ""};
    std::string report = name + ": " + std::to_string(c.count) + " of " + std::to_string(size) + " bytes differ\n" +
                         mismatchlines(c, "expected", "found");
    report += std::to_string(c.readone) + " bits read 1 where the file has 0: not programmed, program again\n";
    report += std::to_string(c.readzero) + " bits read 0 where the file has 1: cannot be set back without erasing\n";
    return {1, report, ""};
}
