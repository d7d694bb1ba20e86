/*
 * Turns a job's arguments and outcome into lines on an owned descriptor. openlog yields the
 * descriptor, logfields builds the middle of a line, and logline puts the time before it and the
 * result and status after it. What goes wrong in openlog or logline passes through complain, so it
 * also replaces the last complaint.
 */
#include "cli/joblog.h"

#include <unistd.h>

#include "cli/imagefile.h"
#include "cli/messages.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/owndescriptors.h"
#include "text/isotime.h"
#include "text/printable.h"

namespace {

// Why descriptor n cannot take the log's lines, or "". A terminal can.
std::string logfitness(int n)
{
    switch (imagefitness(n)) {
    case fdfitness::fits:
    case fdfitness::terminal: return "";
    case fdfitness::notopen: return "descriptor " + std::to_string(n) + " is not open";
    case fdfitness::readonly: return "descriptor " + std::to_string(n) + " is not open for writing";
    case fdfitness::directory: return "is a directory";
    }
    // A fitness without a case of its own above ends here.
    return "cannot be written";
}

}  // namespace

const std::string& jobfile(const commandargs& a)
{
    if (a.cmd == command::read) return a.output;
    if (a.cmd == command::blank) return a.forfile;
    // This needs at least one operand: a command that takes none must not reach it.
    return a.files[0];
}

ownedfd openlog(const std::string& name)
{
    std::string problem;
    ownedfd fd;
    // A negative n means that name is no descriptor, and the name is then opened as a file.
    if (int n = isstandard(name) ? STDOUT_FILENO : descriptornamed(name); n >= 0) {
        problem = logfitness(n);
        if (problem.empty()) fd = copyofdescriptor(n);
        if (problem.empty() && !fd) problem = "descriptor " + std::to_string(n) + " cannot be copied";
    } else if (saveresult r = openappend(name, fd); r.step != savestep::done) {
        problem = "cannot be opened to append to: " + reasonwords(r.reason);
    }
    if (!problem.empty()) complain("--log: " + refusedname(name, false) + ": " + problem);
    return fd;
}

std::string logfields(const commandargs& a, const std::string& crc)
{
    std::string fields;
    // a.chip is dereferenced, so the type must be set by now. An empty crc still gets its tab,
    // which keeps the later fields in place.
    for (const std::string& v : {a.name, std::string(a.chip->name.s), porttext(a.base), jobfile(a), crc})
        fields.append("\t").append(printable(v));
    return fields + "\t";
}

bool logline(int fd, const std::string& fields, const std::string& result, int status)
{
    walltime now = wallnow();
    char time[isotimelength];
    isotime(now.seconds, now.offset, time);
    // fields brings a tab at both ends, so none is added around it.
    std::string line = std::string(time, isotimelength) + fields + printable(result) + "\t" + std::to_string(status) + "\n";
    saveresult r = writethrough(fd, reinterpret_cast<const std::uint8_t*>(line.data()), static_cast<std::uint32_t>(line.size()));
    if (r.step == savestep::done) return true;
    complain("the log " + savewords(r));
    return false;
}
