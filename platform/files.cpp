#include "platform/files.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <string>
#include <utility>

#include "platform/descriptors.h"
#include "platform/filesizesignal.h"
#include "platform/heldsignals.h"
#include "platform/owned.h"
#include "platform/owndescriptors.h"
#include "platform/pathwalk.h"
#include "platform/shutdown.h"

namespace {

savereason reasonof(int err)
{
    switch (err) {
    case ENOENT: case ENOTDIR: return savereason::nodirectory;
    case EACCES: case EPERM: return savereason::denied;
    case EROFS: case ETXTBSY: return savereason::readonly;
    case ENOSPC: case EDQUOT: return savereason::full;
    case EFBIG: return savereason::toolarge;
    case EISDIR: return savereason::notafile;
    case ENAMETOOLONG: case EINVAL: case ELOOP: return savereason::badname;
    case EIO: return savereason::ioerror;
    default: return savereason::other;
    }
}

saveresult failed(savestep step, int err)
{
    return {step, reasonof(err)};
}

// A step that failed in the directory the walk found: there, a name not
// found is no missing directory. The directory was removed since, or it
// takes no new file (/proc).
saveresult failedin(int dirfd, savestep step, int err)
{
    struct stat d{};
    if (err == ENOENT && fstat(dirfd, &d) == 0 && d.st_nlink == 0) return {step, savereason::removed};
    if (err == ENOENT && step == savestep::create) return {step, savereason::nocreation};
    return failed(step, err);
}

// The temporary file of the save under way, for the way out: fixed storage,
// since a signal handler reads it.
struct pendingfile {
    int dirfd = -1;   // plain, for the handler: the walk's own, which outlives the save
    char name[32] = {};
};
pendingfile pending;
volatile std::sig_atomic_t pendingset = 0;

void removepending()
{
    if (pendingset) unlinkat(pending.dirfd, pending.name, 0);
}

// A fresh file in the directory, created with the mode a new file gets here,
// under a name of fixed length: the target's name may be as long as the file
// system allows. Signals are held meanwhile: the file is registered with
// the way out exactly while it exists under its name.
ownedfd createtemp(int dirfd)
{
    atshutdown(removepending);
    for (int n = 0; n < 100; ++n) {
        std::string name = ".kt63-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".tmp";
        heldsignals hold;
        constexpr int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW;
        ownedfd fd(openat(dirfd, name.c_str(), flags, 0666));
        if (fd) {
            pending.dirfd = dirfd;
            name.copy(pending.name, sizeof pending.name - 1);
            pending.name[name.size()] = '\0';
            pendingset = 1;
            return fd;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

// Puts the temporary file under the target's name, or removes it.
int settle(const char* target, bool keep)
{
    heldsignals hold;
    int r = keep ? renameat(pending.dirfd, pending.name, pending.dirfd, target) : 0;
    int err = errno;
    if (!keep || r != 0) unlinkat(pending.dirfd, pending.name, 0);
    pendingset = 0;
    errno = err;
    return r;
}

// The former file's owner and group for the new one: root gives both, so
// that a user's file root replaced is still the user's; another saver keeps
// at least the group, where it is one of theirs. Whether either was given;
// neither is a failure of the save.
bool keepowner(int fd, const struct stat& former)
{
    return fchown(fd, former.st_uid, former.st_gid) == 0 || fchown(fd, static_cast<uid_t>(-1), former.st_gid) == 0;
}

// Gives the new file the owner and the permission bits of the one it
// replaces (the bits as cp keeps them when the owner changes: a set-uid or
// set-gid bit would hand the saver's rights to the image), writes, flushes
// and closes it; the step that failed, or done.
saveresult fill(ownedfd fd, const struct stat* former, const std::uint8_t* data, std::uint32_t size)
{
    // The owner first: a change of owner clears the mode's set-id bits.
    if (former != nullptr) keepowner(fd.get(), *former);
    if (former != nullptr && fchmod(fd.get(), former->st_mode & 0777) != 0) return failed(savestep::create, errno);
    if (int err = writeall(fd.get(), data, size); err != 0) return failed(savestep::write, err);
    if (fsync(fd.get()) != 0) return failed(savestep::flush, errno);
    // Some file systems report a failed write only at the close.
    if (int err = fd.close(); err != 0) return failed(savestep::flush, err);
    return {};
}

// Best effort: the rename itself is on the disk once its directory is.
void flushdirectory(int dirfd)
{
    ownedfd fd(openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) fsync(fd.get());
}

// The save proper, into the directory dirfd, under the name base.
saveresult savein(int dirfd, const std::string& base, const struct stat* former, const std::uint8_t* data,
                  std::uint32_t size)
{
    nofilesizesignal guard;
    ownedfd fd = createtemp(dirfd);
    if (!fd) return failedin(dirfd, savestep::create, errno);
    saveresult r = fill(std::move(fd), former, data, size);
    bool written = r.step == savestep::done;
    if (settle(base.c_str(), written) != 0 && written) r = failedin(dirfd, savestep::replace, errno);
    if (r.step == savestep::done) flushdirectory(dirfd);
    return r;
}

// A regular file open for reading, or none. A FIFO or a device is never
// opened: the open could block or act on it.
ownedfd openregular(std::string_view name)
{
    std::string path(name);
    struct stat s{};
    if (stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return {};
    ownedfd fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    // The name may have been replaced between the look and the open.
    if (!fd || fstat(fd.get(), &s) != 0 || !S_ISREG(s.st_mode)) return {};
    return fd;
}

// At most limit bytes of fd into buffer, up to its end.
readresult readinto(int fd, std::uint8_t* buffer, std::uint32_t limit)
{
    readresult r;
    while (r.count < limit) {
        ssize_t got = read(fd, buffer + r.count, limit - r.count);
        if (got < 0 && errno == EINTR) continue;
        // A pipe left non-blocking by the writer's side: wait for its bytes.
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, -1) >= 0 || errno == EINTR) continue;
        }
        if (got < 0) r.failed = true;
        if (got <= 0) break;
        r.count += static_cast<std::uint32_t>(got);
    }
    return r;
}

// fd read to its end, but no further than limit bytes, in chunks: what it
// holds is known only once a read meets its end.
readresult readtoend(int fd, std::vector<std::uint8_t>& bytes, std::uint32_t limit)
{
    constexpr std::uint32_t chunk = 64 * 1024;
    readresult r;
    while (r.count < limit) {
        bytes.resize(r.count + std::min(chunk, limit - r.count));
        auto room = static_cast<std::uint32_t>(bytes.size()) - r.count;
        readresult part = readinto(fd, bytes.data() + r.count, room);
        r.count += part.count;
        r.failed = part.failed;
        if (part.failed || r.count < bytes.size()) break;
    }
    bytes.resize(r.count);
    return r;
}

// What a save to a name finds: the directory walked to and the last name,
// and the file it would replace.
struct savetarget {
    walkedpath w;
    bool replaces = false;
    struct stat former{};
};

// The path to a file that is written, walked under the link rule: done and
// the directory with the last name, and what is there now (exists), or the
// failure. Anything there but a regular file is refused: renaming over a
// directory or a device would destroy it, opening a device or a FIFO may
// act or wait, and a link there now was swapped in since the walk.
saveresult walkto(const std::string& target, walkedpath& w, struct stat& there, bool& exists)
{
    if (target.empty()) return {savestep::create, savereason::badname};
    w = walkpath(target);
    if (w.otherslink) return {savestep::create, w.rootslink ? savereason::rootslink : savereason::otherslink};
    if (!w.walked()) return failed(savestep::create, w.error);
    exists = fstatat(w.dir.get(), w.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(there.st_mode)) return {savestep::create, savereason::notafile};
    return {};
}

// The save's rules, judged on the name as it is now: done, or the failure a
// save would meet before it makes its file.
saveresult judge(const std::string& target, savetarget& t)
{
    // A descriptor's link in /proc shows the file it is open on: renamed
    // over, that file would be gone and the image in the unlinked one.
    if (!target.empty() && descriptornamed(target) >= 0) return {savestep::create, savereason::descriptor};
    if (saveresult r = walkto(target, t.w, t.former, t.replaces); r.step != savestep::done) return r;
    const char* base = t.w.name.c_str();
    // The rename needs only the directory's permission: a file that may not
    // be written must not be replaced all the same.
    if (t.replaces && faccessat(t.w.dir.get(), base, W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
        return failed(savestep::create, errno);
    return {};
}

}  // namespace

readresult readfile(std::string_view name, std::uint8_t* buffer, std::uint32_t limit)
{
    ownedfd fd = openregular(name);
    return fd ? readinto(fd.get(), buffer, limit) : readresult{};
}

readresult readfile(std::string_view name, std::vector<std::uint8_t>& bytes, std::uint32_t limit)
{
    bytes.clear();
    ownedfd fd = openregular(name);
    return fd ? readtoend(fd.get(), bytes, limit) : readresult{};
}

readresult readinput(std::vector<std::uint8_t>& bytes, std::uint32_t limit)
{
    bytes.clear();
    return readtoend(STDIN_FILENO, bytes, limit);
}

saveresult writefile(std::string_view name, const std::uint8_t* data, std::uint32_t size)
{
    savetarget t;
    if (saveresult r = judge(std::string(name), t); r.step != savestep::done) return r;
    return savein(t.w.dir.get(), t.w.name, t.replaces ? &t.former : nullptr, data, size);
}

saveresult checksave(std::string_view name)
{
    savetarget t;
    if (saveresult r = judge(std::string(name), t); r.step != savestep::done) return r;
    // Whether the directory takes a new file is known only by making one: the
    // save's own, removed at once.
    int dirfd = t.w.dir.get();
    ownedfd fd = createtemp(dirfd);
    if (!fd) return failedin(dirfd, savestep::create, errno);
    fd.reset();
    settle("", false);
    return {};
}

saveresult writethrough(int fd, const std::uint8_t* data, std::uint32_t size)
{
    nofilesizesignal guard;
    if (int err = writeall(fd, data, size); err != 0) return failed(savestep::write, err);
    struct stat s{};
    if (fstat(fd, &s) == 0 && S_ISREG(s.st_mode) && fsync(fd) != 0) return failed(savestep::flush, errno);
    return {};
}

saveresult openappend(std::string_view name, ownedfd& fd)
{
    walkedpath w;
    struct stat there{};
    bool exists = false;
    if (saveresult r = walkto(std::string(name), w, there, exists); r.step != savestep::done) return r;
    // Non-blocking, should a FIFO be swapped in since: it is then refused
    // below, never waited on.
    constexpr int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    ownedfd f(openat(w.dir.get(), w.name.c_str(), flags, 0666));
    if (!f) return failedin(w.dir.get(), savestep::create, errno);
    struct stat s{};
    if (fstat(f.get(), &s) != 0 || !S_ISREG(s.st_mode)) return {savestep::create, savereason::notafile};
    fd = std::move(f);
    return {};
}
