#include "cli/imagefile.h"

#include <algorithm>

#include "cli/messages.h"
#include "platform/filefacts.h"
#include "platform/files.h"
#include "text/printable.h"

namespace {

// Why a name cannot be used at all, or "".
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
    return "cannot be reached";
}

std::string directoryof(const std::string& name)
{
    std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : name.substr(0, slash);
}

}  // namespace

bool readimage(const std::string& name, std::uint64_t most, std::vector<std::uint8_t>& bytes, std::string& why)
{
    filefacts f = lookfile(name);
    std::string problem = kindproblem(f.kind);
    if (problem.empty() && !f.readable) problem = "cannot be read: permission denied";
    if (!problem.empty()) {
        why = printable(name) + ": " + problem;
        return false;
    }
    bytes.resize(static_cast<std::size_t>(std::min(f.size, most) + 1));
    readresult r = readfile(name, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    if (r.failed) {
        why = printable(name) + ": cannot be read: a read failed";
        return false;
    }
    bytes.resize(r.count);
    return true;
}

bool canwrite(const std::string& name, std::string& why)
{
    filefacts f = lookfile(name);
    std::string problem;
    if (f.kind == filekind::missing) {
        filefacts dir = lookfile(directoryof(name));
        if (dir.kind != filekind::directory)
            problem = "no such directory: " + printable(directoryof(name));
        else if (!dir.writable)
            problem = "cannot be written: permission denied in " + printable(directoryof(name));
    } else {
        problem = kindproblem(f.kind);
        if (problem.empty() && !f.writable) problem = "cannot be written: permission denied";
    }
    if (problem.empty()) return true;
    why = printable(name) + ": " + problem;
    return false;
}
