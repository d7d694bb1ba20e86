// read: the whole chip in the reader socket into FILE, by the save's rules.
#include <span>

#include "cli/checksums.h"
#include "cli/devicejob.h"
#include "cli/messages.h"
#include "platform/files.h"
#include "text/printable.h"

namespace {

std::string failedstep(savestep s)
{
    switch (s) {
    case savestep::create: return "cannot be created";
    case savestep::write: return "cannot be written";
    case savestep::flush: return "cannot be flushed to the disk";
    case savestep::replace: return "cannot take the place of the former file";
    case savestep::done: break;
    }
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
    case savereason::other:
    case savereason::none: break;
    }
    return "the system refuses it";
}

}  // namespace

outcome readcommand(const devicejob& job, appstate& st)
{
    std::uint32_t size = job.args.chip->size;
    readwithbar(st, size);
    std::span<const std::uint8_t> chip(st.current.data(), size);
    saveresult r = writefile(job.args.output, chip.data(), size);
    std::string name = printable(job.args.output);
    if (r.step != savestep::done) {
        complain(name + ": " + failedstep(r.step) + ": " + reasonof(r.reason) + "; the chip was read, not saved");
        return {2, "", ""};
    }
    checksums c = checksumsof(chip);
    return {0, name + ": " + std::to_string(size) + " bytes, crc32 " + c.crc32 + ", sha1 " + c.sha1 + "\n", ""};
}
