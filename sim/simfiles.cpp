/*
 * Turns the names from the environment into absolute paths of files checked for use, before the
 * device is built. Each name passes through one walk of its path, and the steps after it work
 * relative to the directory that walk opened, so a path changed meanwhile cannot lead them
 * elsewhere. An empty string means success throughout, and the first refusal ends the run.
 */
#include "sim/simfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/filesizesignal.h"
#include "platform/owned.h"
#include "platform/pathwalk.h"

namespace {

enum class role { reader, writer, trace };

std::string kindof(mode_t mode)
{
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string refused(const char* variable, const std::string& name, const std::string& why)
{
    return std::string("kt63soft-sim: ") + variable + "=" + name + ": " + why + "\n";
}

// An existing file of 0 bytes is refused here, although the device refills a chip file that is
// emptied while it runs.
bool chipsized(off_t size)
{
    return size == 4096 || size == 8192 || size == 16384 || size == 32768;
}

// Makes the missing writer or trace in the directory walked: a writer whole,
// an erased chip, or not at all, for a part-made one would pass for a smaller
// chip at the next start.
std::string make(const char* variable, const std::string& name, const walkedpath& w, role r)
{
    // With O_EXCL a file that appeared since the look in prepare fails the open instead of being
    // overwritten, so the unlinkat below removes only what was made here.
    constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    ownedfd fd(openat(w.dir.get(), w.name.c_str(), flags, 0644));
    if (!fd) return refused(variable, name, std::string("cannot be created: ") + std::strerror(errno));
    nofilesizesignal guard;
    bool made = r == role::trace || (writeerased(fd.get()) && fsync(fd.get()) == 0);
    // Kept now, because close and unlinkat may change errno; a failure of close is reported only
    // when nothing failed before it.
    int err = errno;
    if (int closed = fd.close(); closed != 0 && made) {
        made = false;
        err = closed;
    }
    if (made) return "";
    unlinkat(w.dir.get(), w.name.c_str(), 0);
    return refused(variable, name, std::string("cannot be written: ") + std::strerror(err));
}

// The one file of a role: absolute and free of links, existing or made,
// usable; empty or why not. Walked as a save walks its path, so that another
// user's planted link is refused.
std::string prepare(const char* variable, std::string& name, role r, const std::string& cwd)
{
    if (name.empty()) return "";
    // In /home/u, chip.bin becomes /home/u/chip.bin; in the root the directory is dropped, or the
    // name would begin with two slashes.
    if (name[0] != '/') name = (cwd == "/" ? "" : cwd) + "/" + name;
    walkedpath w = walkpath(name);
    if (w.rootslink) return refused(variable, name, "another user's link, which root does not follow");
    if (w.otherslink) return refused(variable, name, "another user's link in a sticky world-writable directory");
    // A directory missing on the way leaves the reader an empty socket, but refuses a writer or
    // trace: only the file itself is ever created.
    if (!w.walked() && w.error == ENOENT && r == role::reader) return "";
    if (!w.walked() && w.error == ENOENT)
        return refused(variable, name, std::string("cannot be created: ") + std::strerror(w.error));
    if (!w.walked()) return refused(variable, name, std::strerror(w.error));
    struct stat s{};
    if (fstatat(w.dir.get(), w.name.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) return refused(variable, name, std::strerror(errno));
        std::string why = r == role::reader ? "" : make(variable, name, w, r);
        if (why.empty()) name = w.path;
        return why;
    }
    if (!S_ISREG(s.st_mode)) return refused(variable, name, kindof(s.st_mode) + ", not a regular file");
    if (r == role::writer && !chipsized(s.st_size))
        return refused(variable, name,
                       std::to_string(s.st_size) + " bytes, not a chip's size (4096, 8192, 16384 or 32768)");
    // The writer must also be readable, since ending a pulse reads the old byte and ANDs the
    // latched one into it; the trace is only appended to.
    int access = r == role::reader ? R_OK : r == role::writer ? R_OK | W_OK : W_OK;
    if (faccessat(w.dir.get(), w.name.c_str(), access, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return refused(variable, name, std::strerror(errno));
    name = w.path;
    return "";
}

}  // namespace

std::string preparefiles(kt63::filenames& f)
{
    struct entry {
        const char* variable;
        std::string* name;
        role r;
    };
    const entry entries[] = {{"KT63SIM_READER", &f.reader, role::reader},
                             {"KT63SIM_WRITER", &f.writer, role::writer},
                             {"KT63SIM_TRACE", &f.trace, role::trace}};
    std::string cwd;
    // The current directory is asked for once, and only if some name is relative, so an unreadable
    // one does not stop a start with absolute names.
    for (const entry& e : entries) {
        if (e.name->empty() || (*e.name)[0] == '/' || !cwd.empty()) continue;
        std::unique_ptr<char, decltype(&std::free)> here(getcwd(nullptr, 0), &std::free);
        if (here == nullptr)
            return std::string("kt63soft-sim: the current directory cannot be read: ") + std::strerror(errno) + "\n";
        cwd = here.get();
    }
    // A refused trace comes after the writer is settled, so a writer made in this run stays on
    // disk.
    for (const entry& e : entries) {
        if (std::string why = prepare(e.variable, *e.name, e.r, cwd); !why.empty()) return why;
    }
    return "";
}
