// read: the whole chip in the reader socket into FILE, by the save's rules,
// or through the descriptor FILE names; with --repeat, only once every read
// agrees.
#include <span>

#include "cli/checksums.h"
#include "cli/chiprun.h"
#include "cli/imagefile.h"
#include "cli/messages.h"
#include "text/printable.h"

outcome readcommand(const devicejob& job, appstate& st)
{
    std::uint32_t size = job.args.chip->size;
    std::vector<std::vector<std::uint8_t>> reads = readrepeated(job, st, size);
    std::string name = printable(job.args.output);
    // Reads that part leave no file: none of them can be taken for the chip.
    if (std::string v = unsteadyverdict(reads); !v.empty())
        return ended(chipend::unsteady, unsteadyreport(name + ": not written", reads), "not written: " + v);
    std::span<const std::uint8_t> chip(st.current.data(), size);
    saveresult r = writeoutput(job.args.output, job.output, chip.data(), size);
    if (r.step != savestep::done) {
        complain(refusedname(job.args.output, false) + ": " + savewords(r) + "; the chip was read, not saved");
        outcome o;
        o.status = 2;
        o.verdict = lastcomplaint();
        return o;
    }
    noteerased(chip);
    checksums c = checksumsof(chip);
    std::string phrase = std::to_string(size) + " bytes, crc32 " + c.crc32 + ", sha1 " + c.sha1 + agreement(job);
    outcome o = ended(chipend::good, name + ": " + phrase + "\n", phrase);
    o.crc = c.crc32;
    return o;
}
