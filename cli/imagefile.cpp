/*
 * Settles the files a command names, and puts each refusal into words. An input is read whole into
 * memory by readimage, from standard input or by name. An output takes two calls: settleoutput
 * judges the destination and fills an outputplace, then writeoutput takes that same outputplace
 * and lets its descriptor decide between writing through it and saving by name. Failures come back
 * as text for the caller to print, with names passed through printable first.
 */
#include "cli/imagefile.h"

#include <unistd.h>

#include <algorithm>
#include <limits>

#include "cli/messages.h"
#include "platform/filefacts.h"
#include "platform/owndescriptors.h"
#include "platform/streams.h"
#include "text/printable.h"

namespace {

// Why a name cannot be read at all, or "".
std::string kindproblem(filekind k)
{
    switch (k) {
    case filekind::regular: return "";
    case filekind::directory: return "is a directory";
    case filekind::other: return "is not a regular file";
    case filekind::missing: return "no such file";
    case filekind::denied: return "cannot be reached: permission denied";
    case filekind::unreachable: return "cannot be reached";
    }
    // Answers a value that none of the cases names, so that an unknown kind still counts as a
    // problem; an empty string here would let the read go ahead.
    return "cannot be reached";
}

std::string failedstep(savestep s)
{
    switch (s) {
    case savestep::create: return "cannot be created";
    case savestep::write: return "cannot be written";
    case savestep::flush: return "cannot be flushed to the disk";
    case savestep::replace: return "cannot take the place of the former file";
    case savestep::done: break;
    }
    // Also the answer for done, which is no failure: callers ask for these words only after a step
    // that failed.
    return "cannot be saved";
}

std::string reasonof(savereason r)
{
    switch (r) {
    case savereason::nodirectory: return "no such directory";
    case savereason::removed: return "its directory was removed";
    case savereason::nocreation: return "its directory takes no new file";
    case savereason::denied: return "permission denied";
    case savereason::readonly: return "read-only file system";
    case savereason::full: return "no space left";
    case savereason::toolarge: return "too large for the file system";
    case savereason::notafile: return "not a regular file";
    case savereason::badname: return "the name cannot be used";
    case savereason::ioerror: return "input/output error";
    case savereason::otherslink: return "a link of another user in a sticky directory, not followed";
    case savereason::rootslink: return "a link of another user, which root does not follow";
    case savereason::descriptor: return "a descriptor of the program, not a file to replace";
    case savereason::other:
    case savereason::none: break;
    }
    // Both other and none end here, so the text after the colon is never empty.
    return "the system refuses it";
}

// Why descriptor n cannot take a binary image, or "".
std::string fitproblem(int n)
{
    switch (imagefitness(n)) {
    case fdfitness::fits: return "";
    case fdfitness::notopen: return "descriptor " + std::to_string(n) + " is not open";
    case fdfitness::readonly: return "descriptor " + std::to_string(n) + " is not open for writing";
    case fdfitness::directory: return "is a directory";
    case fdfitness::terminal:
        return "is a terminal, which a binary image would garble; redirect it to a file or a pipe";
    }
    return "cannot be written";
}

// One of the process's own descriptors as the output.
bool settledescriptor(int n, outputplace& out, std::string& problem)
{
    // The fitness is asked first, so that a closed or read-only descriptor gets its own reason and
    // the failed copy is reported only for one that fits.
    problem = fitproblem(n);
    if (problem.empty()) out.fd = copyofdescriptor(n);
    if (problem.empty() && !out.fd) problem = "descriptor " + std::to_string(n) + " cannot be copied";
    if (!problem.empty()) return false;
    // Compared by where they lead, not by number: descriptor 3 opened on the same file as standard
    // output counts as shared too.
    out.sharesoutput = samefile(n, STDOUT_FILENO);
    out.shareserror = samefile(n, STDERR_FILENO);
    return true;
}

// Standard input to its end, at most past bytes.
bool readstandard(std::uint32_t past, std::vector<std::uint8_t>& bytes, std::string& why)
{
    // Asked before the first read, which on a terminal would wait for someone to type.
    if (isterminal(stream::input)) {
        why = "standard input is a terminal, on which a binary image cannot be given; pipe it or redirect it "
              "from a file";
        return false;
    }
    if (readinput(bytes, past).failed) {
        why = "standard input: cannot be read: a read failed";
        return false;
    }
    return true;
}

}  // namespace

std::string refusedname(const std::string& name, bool input)
{
    if (isstandard(name)) return input ? "standard input" : "standard output";
    return printable(name);
}

bool readimage(const std::string& name, std::uint64_t most, std::vector<std::uint8_t>& bytes, std::string& why)
{
    // One byte past the limit shows the excess: with a limit of 67108864, a longer file yields
    // 67108865 bytes, which the caller must compare itself, since this still returns true. The cap
    // keeps the casts below from losing bits; most must be below the largest 64-bit value, or the
    // sum wraps to 0.
    std::uint64_t past = std::min<std::uint64_t>(most + 1, std::numeric_limits<std::uint32_t>::max());
    if (isstandard(name)) return readstandard(static_cast<std::uint32_t>(past), bytes, why);
    filefacts f = lookfile(name);
    std::string problem = kindproblem(f.kind);
    // The kind comes first, so that a missing file is called missing and not unreadable.
    if (problem.empty() && !f.readable) problem = "cannot be read: permission denied";
    if (!problem.empty()) {
        why = printable(name) + ": " + problem;
        return false;
    }
    readresult r = readfile(name, bytes, static_cast<std::uint32_t>(past));
    // The look above does not replace this test: the file can change or fail between the two
    // calls.
    if (r.failed) {
        why = printable(name) + ": cannot be read: a read failed";
        return false;
    }
    return true;
}

bool settleoutput(const std::string& name, outputplace& out, std::string& why)
{
    std::string problem;
    // A number of 0 or more means one of the process's own descriptors, and "-" is taken as
    // descriptor 1. Otherwise the name is tried by checksave, and out is left as it came, without
    // a descriptor if it was fresh; writeoutput relies on that to save by name.
    if (int n = isstandard(name) ? STDOUT_FILENO : descriptornamed(name); n >= 0) {
        if (settledescriptor(n, out, problem)) return true;
    } else if (saveresult r = checksave(name); r.step != savestep::done) {
        problem = savewords(r);
    } else {
        return true;
    }
    why = refusedname(name, false) + ": " + problem;
    return false;
}

saveresult writeoutput(const std::string& name, const outputplace& out, const std::uint8_t* data, std::uint32_t size)
{
    // The name matters only without a descriptor.
    return out.fd ? writethrough(out.fd.get(), data, size) : writefile(name, data, size);
}

std::string savewords(saveresult r)
{
    return failedstep(r.step) + ": " + reasonof(r.reason);
}

std::string reasonwords(savereason r)
{
    return reasonof(r);
}
