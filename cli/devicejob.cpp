#include "cli/devicejob.h"

#include <unistd.h>

#include "app/startup.h"
#include "cli/batch.h"
#include "cli/checksums.h"
#include "cli/imagefile.h"
#include "cli/joblog.h"
#include "cli/messages.h"
#include "cli/portcheck.h"
#include "cli/steps.h"
#include "link/prog.h"
#include "platform/clock.h"
#include "platform/lastwords.h"
#include "platform/owndescriptors.h"
#include "platform/shutdown.h"
#include "platform/streams.h"
#include "platform/terminal.h"

namespace {

// The image a command is given, no larger than the chip.
int imagefor(const std::string& name, const epromtype& t, std::vector<std::uint8_t>& image)
{
    std::string why;
    if (!readimage(name, t.size, image, why)) {
        complain(why);
        return 2;
    }
    if (image.size() > t.size) {
        std::string size = std::to_string(t.size);
        complain(refusedname(name, true) + ": larger than a " + std::string(t.name.s) + " (" + size + " bytes)");
        return 2;
    }
    if (image.empty()) {
        complain(refusedname(name, true) + ": empty");
        return 2;
    }
    return -1;
}

// The image comes from standard input ("-").
bool imageoninput(const commandargs& a)
{
    bool operand = (a.cmd == command::program || a.cmd == command::verify) && isstandard(a.files[0]);
    return operand || (a.cmd == command::blank && isstandard(a.forfile));
}

// The terminal the steps are asked on: standard input must be one, so that a
// script that gives its own input is refused rather than left waiting at a
// terminal, unless it carries the image; the steps themselves are asked on
// the controlling terminal, whatever the standard streams carry. use says
// what would do instead.
bool askable(devicejob& job, const std::string& use)
{
    bool image = imageoninput(job.args);
    if (!image && !isterminal(stream::input)) {
        complain("cannot confirm the steps: standard input is not a terminal" + use);
        return false;
    }
    job.tty = opencontrolling();
    std::string carries = image ? "standard input carries the image and there is " : "";
    if (!job.tty) complain("cannot confirm the steps: " + carries + "no terminal to ask them on (/dev/tty)" + use);
    return bool(job.tty);
}

// Whether the steps wait for Enter: without --yes; and, with it too, for the
// move of program --verify and a batch's next chips, a person's work in the
// middle of the run.
bool asks(const commandargs& a)
{
    return !a.yes || (a.cmd == command::program && a.verify) || (a.batch && a.chips != 1);
}

// What would do instead of a terminal that is not there.
std::string insteadof(const commandargs& a)
{
    bool moves = a.cmd == command::program && a.verify, next = a.batch && a.chips != 1;
    if (moves && next) return ", and --verify and --count wait for Enter, even with --yes";
    if (moves) return ", and --verify waits for Enter once the chip is moved, even with --yes";
    if (next) return ", and --count waits for Enter at each next chip, even with --yes";
    return "; use --yes once the chip is in place";
}

// read's output, settled: where it leads decides where the results and the
// notes go, so that neither lands in the image.
int outputfor(const std::string& name, outputplace& out)
{
    std::string why;
    if (!settleoutput(name, out, why)) {
        complain(why);
        return 2;
    }
    if (out.sharesoutput) resultsto(stream::error);
    if (out.shareserror) setspeaker(programname(), true);
    return -1;
}

// The files, the output and the terminal, settled as preparejob says.
int settlejob(const commandargs& a, devicejob& job)
{
    if (asks(a) && !askable(job, insteadof(a))) return 2;
    const epromtype& t = *a.chip;
    int status = -1;
    if (a.cmd == command::program || a.cmd == command::verify) status = imagefor(a.files[0], t, job.image);
    if (a.cmd == command::blank && !a.forfile.empty()) status = imagefor(a.forfile, t, job.image);
    if (a.cmd == command::read) status = outputfor(a.output, job.output);
    if (!job.image.empty()) job.crc = checksumsof(job.image).crc32;
    return status;
}

// Whether the log leads to the file of the image, which its lines would
// spoil.
bool logspoils(const commandargs& a, int log)
{
    const std::string& name = jobfile(a);
    if (name.empty()) return false;
    if (!isstandard(name)) return namesfile(name, log);
    return samefile(log, a.cmd == command::read ? STDOUT_FILENO : STDIN_FILENO);
}

}  // namespace

void finalstep(const devicejob& job, const std::string& text)
{
    note(text);
    if (job.tty && !job.args.quiet && !isterminal(stream::error, job.tty.get())) writetty(job.tty.get(), text);
}

int preparejob(const commandargs& a, devicejob& job)
{
    job.args = a;
    // First, so that every refusal after it is a job the log keeps.
    if (!a.log.empty()) {
        job.log = openlog(a.log);
        if (!job.log) return 2;
        // Refused with no line in it: the line would go into the image.
        if (logspoils(a, job.log.get())) {
            complain("--log: " + refusedname(a.log, false) + ": is " + refusedname(jobfile(a), a.cmd != command::read) +
                     ", the image's own file");
            return 2;
        }
    }
    // Before the port's step, which then runs first: what a signal leaves
    // unsaid is said with the port at rest.
    keeplastwords();
    int status = settlejob(a, job);
    return status < 0 ? status : logged(job, status, lastcomplaint(), job.crc);
}

int rundevicejob(const devicejob& job, const std::function<portseam()>& ports)
{
    if (job.log) setlastword(lastword::jobline, job.log.get(), logfields(job.args, job.crc) + "interrupted\t");
    wired().clock = realclock();
    wired().port = ports();
    // The waits rest on the monotonic clock: the calibration's second is
    // spent only where it cannot be read.
    if (!timeonclock(100)) calibrate(100);
    appstate st;
    startup(st);
    if (!portusable(st.prog)) return logged(job, 2, lastcomplaint(), job.crc);
    // The steps wait only without --yes; those of the move, in programcommand,
    // and of a batch's next chips always.
    int tty = job.args.yes ? -1 : job.tty.get();
    std::vector<step> first = stepsfor(socketof(job.args.cmd), *job.args.chip, st.prog.dataport);
    stepcount at{0, stepsin(job, first.size()), job.args.batch ? 1u : 0u};
    if (!confirmsteps(first, tty, at)) return logged(job, 2, lastcomplaint(), job.crc);
    // From here the device runs: a stop during a pulse would hold it on.
    refusestops();
    if (job.args.batch) return runbatch(job, st, at);
    outcome o = runcommand(job, st, at);
    shutdown();
    finalstep(job, offstep() + o.after);
    int status = o.status;
    if (!o.result.empty() && !tell(o.result)) status = 2;
    return logged(job, status, o.verdict, o.crc.empty() ? job.crc : o.crc);
}

int logged(const devicejob& job, int status, const std::string& result, const std::string& crc)
{
    if (!job.log) return status;
    // The job's own line said, a signal from here on has nothing to add.
    setlastword(lastword::jobline, job.log.get(), "");
    return logline(job.log.get(), logfields(job.args, crc), result, status) ? status : 2;
}

outcome runcommand(const devicejob& job, appstate& st, stepcount at)
{
    switch (job.args.cmd) {
    case command::read: return readcommand(job, st);
    case command::program: return programcommand(job, st, at);
    case command::verify: return verifycommand(job, st);
    case command::blank: return blankcommand(job, st);
    case command::menu:
    case command::chips:
    case command::info: break;
    }
    outcome o;
    o.status = 2;
    return o;
}

chipsocket socketof(command c)
{
    return c == command::program ? chipsocket::programmer : chipsocket::reader;
}

std::size_t stepsin(const devicejob& job, std::size_t given)
{
    bool moves = job.args.cmd == command::program && job.args.verify;
    return moves ? given + movesteps(*job.args.chip).size() : given;
}
