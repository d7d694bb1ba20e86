// blank: whether the chip in the reader socket is erased, or can still take
// FILE without erasing.
#include <span>

#include "cli/devicejob.h"
#include "cli/messages.h"
#include "text/printable.h"

namespace {

outcome erased(appstate& st, const epromtype& t)
{
    readwithbar(st, t.size);
    std::span<const std::uint8_t> chip(st.current.data(), t.size);
    noteerased(chip);
    blankness b = blankcheck(chip);
    std::string name(t.name.s), size = std::to_string(t.size);
    if (b.programmed == 0) return {0, name + ": blank, " + size + " bytes at 0xff\n", ""};
    return {1, name + ": not blank, " + std::to_string(b.programmed) + " of " + size + " bytes programmed, the first at " +
                   hexof(b.first, 4) + "\n", ""};
}

outcome cantake(const devicejob& job, appstate& st)
{
    const std::vector<std::uint8_t>& image = job.image;
    auto size = static_cast<std::uint32_t>(image.size());
    readwithbar(st, size);
    std::span<const std::uint8_t> chip(st.current.data(), size);
    noteerased(chip);
    comparison c = conflicts(image, chip);
    std::string head = std::string(job.args.chip->name.s) + ": ", name = printable(job.args.forfile);
    if (c.count == 0) return {0, head + "can take " + name + " without erasing, " + std::to_string(size) + " bytes\n", ""};
    return {1, head + "cannot take " + name + " without erasing, " + std::to_string(c.count) + " of " +
                   std::to_string(size) + " bytes conflict\n" + mismatchlines(c, "needs", "holds") +
                   std::to_string(c.readzero) + " bits at 0 where the file has 1: only erasing sets them back\n", ""};
}

}  // namespace

outcome blankcommand(const devicejob& job, appstate& st)
{
    return job.args.forfile.empty() ? erased(st, *job.args.chip) : cantake(job, st);
}
