// verify: as many bytes as FILE holds (the whole chip with --whole, the rest
// held to 0xff), read from the chip in the reader socket and compared with
// it; with --repeat, only once every read agrees.
#include <span>

#include "cli/chiprun.h"
#include "cli/messages.h"
#include "text/printable.h"

namespace {

// Before the result of a FILE shorter than the chip: what was checked, and
// that the rest was not read.
void noteunread(const epromtype& t, std::uint32_t size)
{
    if (size >= t.size) return;
    note(wrapped("Checked " + hexof(0, 4) + " to " + hexof(size - 1, 4) + ", the file's " + grouped(size) +
                 " bytes; the rest of the " + std::string(t.name.s) + ", " + hexof(size, 4) + " to " +
                 hexof(t.size - 1, 4) + ", was not read: --whole reads it and holds it to 0xff."));
}

// With --whole, the bytes past FILE's end that are not erased.
std::string restline(const std::vector<std::uint8_t>& chip, std::uint32_t filesize)
{
    blankness b = blankcheck(std::span(chip).subspan(filesize));
    if (b.programmed == 0) return "";
    return std::to_string(b.programmed) + " of the " + std::to_string(chip.size() - filesize) +
           " bytes past the file's end are not 0xff, the first at " + hexof(filesize + b.first, 4) + "\n";
}

}  // namespace

outcome verifycommand(const devicejob& job, appstate& st)
{
    const epromtype& t = *job.args.chip;
    auto filesize = static_cast<std::uint32_t>(job.image.size());
    std::uint32_t size = job.args.whole ? t.size : filesize;
    std::vector<std::vector<std::uint8_t>> reads = readrepeated(job, st, size);
    std::string name = printable(job.args.files[0]);
    if (std::string v = unsteadyverdict(reads); !v.empty())
        return ended(chipend::unsteady, unsteadyreport(name + ": not compared", reads), "not compared: " + v);
    const std::vector<std::uint8_t>& chip = reads.back();
    // Past FILE's end, an erased chip.
    std::vector<std::uint8_t> image = job.image;
    image.resize(size, 0xFF);
    noteerased(chip);
    if (!job.args.whole) noteunread(t, filesize);
    comparison c = differences(image, chip);
    if (c.count == 0) {
        std::string rest = size > filesize ? ", the rest of the " + std::string(t.name.s) + " erased" : "";
        std::string phrase = std::to_string(filesize) + " bytes match" + rest + ", crc32 " + job.crc + agreement(job);
        return ended(chipend::good, name + ": " + phrase + "\n", phrase);
    }
    std::string differ = std::to_string(c.count) + " of " + std::to_string(size) + " bytes differ";
    std::string report = name + ": " + differ + agreement(job) + "\n" + mismatchlines(c, "expected", "found");
    report += std::to_string(c.readone) + " bits read 1 where the file has 0: not programmed, program again\n";
    report += std::to_string(c.readzero) + " bits read 0 where the file has 1: cannot be set back without erasing\n";
    std::string first = ", the first at " + hexof(c.first[0].address, 4);
    return ended(chipend::differs, report + restline(chip, filesize), differ + first + agreement(job));
}
