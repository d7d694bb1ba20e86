// program: FILE into the chip in the programmer socket, up to its last byte
// that is not 0xff (every byte with --all); with --verify, the chip then
// moved to the reader socket and verified against FILE. One chip a call, so
// that a run over several chips repeats it.
#include "cli/chiprun.h"
#include "cli/messages.h"
#include "cli/progressbar.h"
#include "cli/pulses.h"
#include "cli/steps.h"
#include "programmer/chiploops.h"
#include "text/printable.h"

namespace {

// How much of FILE is programmed: a pulse only takes bits from 1 to 0, so
// the 0xff after the last other byte change nothing, and the counter needs
// no advance past the last byte programmed.
std::uint32_t programmedpart(const devicejob& job)
{
    auto size = static_cast<std::uint32_t>(job.image.size());
    return job.args.all ? size : programmedlength(job.image);
}

void notetrailing(const std::string& name, std::uint32_t size, std::uint32_t part)
{
    if (part == size || part == 0) return;
    std::uint32_t left = size - part;
    std::string what = left == 1 ? "the last byte is 0xff: left as the chip has it"
                                 : "the last " + grouped(left) + " bytes are 0xff: left as the chip has them";
    note(wrapped(name + ": " + what + "; --all programs them too."));
}

// What programming FILE's part came to: the result line; its word for the
// log and a batch's line, and the pulses' figures after it.
struct programming {
    std::string line;
    std::string verdict;
    std::string pulses;
};

// Programs the part of FILE, with its bar; the trailing 0xff noted where
// first (a batch's later chips have the same).
programming programimage(const devicejob& job, appstate& st, bool first)
{
    auto size = static_cast<std::uint32_t>(job.image.size());
    std::uint32_t part = programmedpart(job);
    std::string name = printable(job.args.files[0]), crc = ", crc32 " + job.crc;
    if (part == 0)
        return {name + ": " + std::to_string(size) + " bytes, all 0xff: none programmed, the chip left as it is" +
                    crc + "\n",
                "none programmed (all 0xff)", ""};
    if (first) notetrailing(name, size, part);
    std::copy(job.image.begin(), job.image.begin() + part, st.current.data());
    st.cursize = part;
    progressbar bar(part);
    pulserun run = programchip(st, [&bar](std::uint32_t done) { bar.update(done); });
    note(pulsenotes(run));
    std::string done = std::to_string(size) + " bytes programmed", pulses = "; " + pulseresult(run);
    if (part < size) done = std::to_string(part) + " of " + done + ", the rest 0xff";
    return {name + ": " + done + crc + pulses + "\n", "programmed", pulses};
}

}  // namespace

outcome programcommand(const devicejob& job, appstate& st, stepcount at)
{
    programming p = programimage(job, st, at.chip <= 1);
    const epromtype& t = *job.args.chip;
    std::string crc = ", crc32 " + job.crc;
    if (!job.args.verify) {
        std::string advice = wrapped("The programmer socket cannot read the chip back: move the chip to the " +
                                     std::string(socketname(chipsocket::reader).s) + " socket and run " +
                                     std::string(programname()) + " verify --chip=" + std::string(t.name.s) + " " +
                                     printable(job.args.files[0]) + ", or program with --verify.");
        outcome o = ended(chipend::good, p.line, p.verdict + crc + p.pulses);
        o.after = advice;
        return o;
    }
    // The move is a person's work in the middle of the run: asked even with
    // --yes.
    std::vector<step> move = movesteps(t);
    stepcount moving{at.total - move.size(), at.total, at.chip};
    if (!confirmsteps(move, job.tty.get(), moving, "the chip programmed, not verified"))
        return ended(chipend::unverified, p.line, p.verdict + ", not verified (the move was stopped)" + p.pulses);
    outcome v = verifycommand(job, st);
    std::string checked = v.end == chipend::good ? ", verified" + crc : ", " + v.verdict;
    outcome o = ended(v.end, p.line + v.result, p.verdict + checked + p.pulses);
    o.after = v.after;
    return o;
}
