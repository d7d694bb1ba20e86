// read: the whole chip in the reader socket into FILE, by the save's rules,
// or through the descriptor FILE names; with --repeat, only once every read
// agrees.
#include <span>

#include "cli/checksums.h"
#include "cli/devicejob.h"
#include "cli/imagefile.h"
#include "cli/messages.h"
#include "text/printable.h"

outcome readcommand(const devicejob& job, appstate& st)
{
    std::uint32_t size = job.args.chip->size;
    std::vector<std::vector<std::uint8_t>> reads = readrepeated(job, st, size);
    std::string name = printable(job.args.output);
    // Reads that part leave no file: none of them can be taken for the chip.
    if (std::string report = unsteadyreport(name + ": not written", reads); !report.empty()) return {1, report, ""};
    std::span<const std::uint8_t> chip(st.current.data(), size);
    saveresult r = writeoutput(job.args.output, job.output, chip.data(), size);
    if (r.step != savestep::done) {
        complain(refusedname(job.args.output, false) + ": " + savewords(r) + "; the chip was read, not saved");
        return {2, "", ""};
    }
    noteerased(chip);
    checksums c = checksumsof(chip);
    std::string result = name + ": " + std::to_string(size) + " bytes, crc32 " + c.crc32 + ", sha1 " + c.sha1;
    return {0, result + agreement(job) + "\n", ""};
}
