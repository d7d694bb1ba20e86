// blank: whether the chip in the reader socket is erased, or can still take
// FILE without erasing.
#include <span>

#include "cli/chiprun.h"
#include "cli/messages.h"
#include "text/printable.h"

namespace {

// Reads the whole chip into st.current and judges it there; the phrase is built once and used
// twice, after the chip's name as the result and bare as the verdict.
outcome erased(appstate& st, const epromtype& t)
{
    readwithbar(st, t.size);
    std::span<const std::uint8_t> chip(st.current.data(), t.size);
    // This speaks up only when the read is all 0xff, the very case reported as blank below, since
    // the bytes alone cannot rule out an empty socket.
    noteerased(chip);
    blankness b = blankcheck(chip);
    std::string name(t.name.s), size = std::to_string(t.size);
    if (b.programmed == 0) {
        std::string phrase = "blank, " + size + " bytes at 0xff";
        return ended(chipend::good, name + ": " + phrase + "\n", phrase);
    }
    std::string phrase = "not blank, " + std::to_string(b.programmed) + " of " + size +
                         " bytes programmed, the first at " + hexof(b.first, 4);
    return ended(chipend::differs, name + ": " + phrase + "\n", phrase);
}

// Only the image's length is read and compared, so what the chip holds beyond it has no say in the
// answer.
outcome cantake(const devicejob& job, appstate& st)
{
    const std::vector<std::uint8_t>& image = job.image;
    auto size = static_cast<std::uint32_t>(image.size());
    readwithbar(st, size);
    std::span<const std::uint8_t> chip(st.current.data(), size);
    noteerased(chip);
    // Programming can only turn a 1 into a 0: a file byte 0x0f can go over 0x3f, but not over
    // 0x07, whose bit 3 is already 0.
    comparison c = conflicts(image, chip);
    std::string head = std::string(job.args.chip->name.s) + ": ", name = printable(job.args.forfile);
    if (c.count == 0) {
        std::string phrase = "can take " + name + " without erasing, " + std::to_string(size) + " bytes";
        return ended(chipend::good, head + phrase + "\n", phrase);
    }
    std::string phrase = "cannot take " + name + " without erasing, " + std::to_string(c.count) + " of " +
                         std::to_string(size) + " bytes conflict";
    std::string bits = std::to_string(c.readzero) + " bits at 0 where the file has 1: only erasing sets them back\n";
    return ended(chipend::differs, head + phrase + "\n" + mismatchlines(c, "needs", "holds") + bits, phrase);
}

}  // namespace

outcome blankcommand(const devicejob& job, appstate& st)
{
    return job.args.forfile.empty() ? erased(st, *job.args.chip) : cantake(job, st);
}
