/*
 * Reads a chip into st.current through readchip while a bar follows, and turns what the
 * comparisons count into text and an outcome. Repeated reads are copied out one by one and handed
 * to the unsteady functions, which give an empty string when all of them agree, so a caller can
 * test for that. The text functions only build strings; the hint about an erased chip goes out
 * through note instead.
 */
#include "cli/chiprun.h"

#include <utility>

#include "cli/messages.h"
#include "cli/progressbar.h"
#include "programmer/chiploops.h"

outcome ended(chipend end, std::string result, std::string verdict)
{
    outcome o;
    // Good is 0 and unverified 2; differs and unsteady share 1, so only the end field tells those
    // two apart.
    o.status = end == chipend::good ? 0 : end == chipend::unverified ? 2 : 1;
    o.result = std::move(result);
    o.verdict = std::move(verdict);
    o.end = end;
    return o;
}

void readwithbar(appstate& st, std::uint32_t size)
{
    // readchip is passed no size, so cursize has to be set before the call.
    st.cursize = size;
    progressbar bar(size);
    readchip(st, [&bar](std::uint32_t done) { bar.update(done); });
}

std::vector<std::vector<std::uint8_t>> readrepeated(const devicejob& job, appstate& st, std::uint32_t size)
{
    unsigned times = job.args.repeat;
    st.cursize = size;
    progressbar bar(size * times);
    std::vector<std::vector<std::uint8_t>> reads;
    for (unsigned n = 0; n < times; ++n) {
        // One bar spans all the reads: with three of 4096 bytes, the second starts at 4096 of
        // 12288.
        std::uint32_t before = n * size;
        readchip(st, [&bar, before](std::uint32_t done) { bar.update(before + done); });
        // Copied out because the next read overwrites st.current.
        reads.emplace_back(st.current.data(), st.current.data() + size);
    }
    return reads;
}

std::string unsteadyverdict(std::span<const std::vector<std::uint8_t>> reads)
{
    disagreement d = disagreements(reads);
    if (d.count == 0) return "";
    return "the " + std::to_string(reads.size()) + " reads differ at " + std::to_string(d.count) + " of " +
           std::to_string(reads[0].size()) + " addresses";
}

std::string unsteadyreport(const std::string& head, std::span<const std::vector<std::uint8_t>> reads)
{
    disagreement d = disagreements(reads);
    if (d.count == 0) return "";
    std::string report = head + ": " + unsteadyverdict(reads) + "\n";
    for (const unsteady& u : d.first) {
        std::string bytes;
        // Appended, not added to a literal: GCC 12 at -O3 takes " " + a
        // string for an overlapping copy.
        for (std::uint8_t b : u.bytes) bytes.append(" ").append(hexof(b, 2));
        report += hexof(u.address, 4) + ":" + bytes + ", " + bitnames(u.changed) + " changed\n";
    }
    // d.count covers the addresses found, d.first those listed: with 20 found and 8 listed, the
    // report ends in "and 12 more".
    if (d.count > d.first.size()) report += "and " + std::to_string(d.count - d.first.size()) + " more\n";
    std::string socket(socketname(chipsocket::reader).s);
    return report + wrapped("A byte that changes between reads is the sign of a bad contact: seat the chip again in "
                            "the " + socket + " socket (clean its pins if need be) and read again.",
                            0);
}

std::string agreement(const devicejob& job)
{
    return job.args.repeat > 1 ? ", " + std::to_string(job.args.repeat) + " reads agree" : "";
}

void noteerased(std::span<const std::uint8_t> chip)
{
    // Without the test for empty, zero erased bytes out of zero would pass for an erased chip.
    if (chip.empty() || erasedcount(chip) != chip.size()) return;
    note(wrapped("Every byte read is 0xff: an empty " + std::string(socketname(chipsocket::reader).s) +
                 " socket, or a KT63 switched off, reads the same."));
}

std::string mismatchlines(const comparison& c, const std::string& want, const std::string& got)
{
    std::string lines;
    for (const mismatch& m : c.first)
        lines += hexof(m.address, 4) + ": " + want + " " + hexof(m.expected, 2) + ", " + got + " " + hexof(m.found, 2) + "\n";
    if (c.count > c.first.size()) lines += "and " + std::to_string(c.count - c.first.size()) + " more\n";
    return lines;
}
