#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/drives.h"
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

// The directory part of a path, with its last slash; empty for a bare name.
std::string directoryof(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// name in directory dir ("" for the current one).
std::string joined(const std::string& dir, const std::string& name)
{
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

// The kernel's protected_symlinks rule, kept whatever its sysctl says: in a
// sticky world-writable directory (/tmp) another user may plant a link where
// a file is expected, so only the follower's links and the directory owner's
// are followed there.
bool mayfollow(const std::string& dir, const struct stat& link)
{
    struct stat d{};
    if (stat(dir.empty() ? "." : dir.c_str(), &d) != 0) return false;
    if ((d.st_mode & S_ISVTX) == 0 || (d.st_mode & S_IWOTH) == 0) return true;
    return link.st_uid == geteuid() || link.st_uid == d.st_uid;
}

// Walks path one name at a time as the kernel does, replacing each symbolic
// link by what it names, into a path that holds no link; its last name need
// not exist yet. none, or why the walk stopped.
savereason followlinks(std::string& path)
{
    std::string done = path[0] == '/' ? "/" : "";   // walked, free of links
    std::string rest = path;                          // still to walk
    std::size_t at = 0;
    for (int hops = 0;;) {
        while (at < rest.size() && rest[at] == '/') ++at;
        if (at == rest.size()) break;
        std::size_t end = rest.find('/', at);
        if (end == std::string::npos) end = rest.size();
        std::string candidate = joined(done, rest.substr(at, end - at));
        at = end;
        bool dirwanted = at < rest.size();   // a slash follows: a directory, or a link to one
        struct stat s{};
        if (lstat(candidate.c_str(), &s) != 0) {
            if (errno == ENOENT && !dirwanted) {
                done = candidate;
                break;
            }
            return reasonof(errno);
        }
        if (S_ISLNK(s.st_mode)) {
            if (++hops > 40) return reasonof(ELOOP);
            if (!mayfollow(done, s)) return savereason::otherslink;
            std::string link(4096, '\0');
            ssize_t n = readlink(candidate.c_str(), link.data(), link.size());
            if (n <= 0) return reasonof(n == 0 ? ENOENT : errno);
            if (static_cast<std::size_t>(n) == link.size()) return reasonof(ENAMETOOLONG);
            link.resize(static_cast<std::size_t>(n));
            rest.replace(0, at, link);   // what the link names, then the rest of the path
            at = 0;
            if (link[0] == '/') done.assign(1, '/');   // not = "/", which GCC 12 takes for an overlap
            continue;
        }
        if (dirwanted && !S_ISDIR(s.st_mode)) return reasonof(ENOTDIR);
        done = candidate;
    }
    path = done.empty() ? "." : done;
    return savereason::none;
}

// The temporary file of the save under way, for the way out: fixed storage,
// since a signal handler reads it.
struct pendingfile {
    int dirfd = -1;
    char name[32] = {};
};
pendingfile pending;
volatile std::sig_atomic_t pendingset = 0;

void removepending()
{
    if (pendingset) unlinkat(pending.dirfd, pending.name, 0);
}

// Holds every signal for its life: the temporary file is registered with the
// way out exactly while it exists under its name.
class heldsignals {
public:
    heldsignals()
    {
        sigset_t all;
        sigfillset(&all);
        sigprocmask(SIG_BLOCK, &all, &saved_);
    }
    ~heldsignals()
    {
        int err = errno;
        sigprocmask(SIG_SETMASK, &saved_, nullptr);
        errno = err;
    }
    heldsignals(const heldsignals&) = delete;
    heldsignals& operator=(const heldsignals&) = delete;

private:
    sigset_t saved_{};
};

// A fresh file in the directory, created with the mode a new file gets here,
// under a name of fixed length: the target's name may be as long as the file
// system allows.
int createtemp(int dirfd)
{
    atshutdown(removepending);
    for (int n = 0; n < 100; ++n) {
        std::string name = ".kt63-" + std::to_string(getpid()) + "-" + std::to_string(n) + ".tmp";
        heldsignals hold;
        int fd = openat(dirfd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            pending.dirfd = dirfd;
            name.copy(pending.name, sizeof pending.name - 1);
            pending.name[name.size()] = '\0';
            pendingset = 1;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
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

bool writeall(int fd, const std::uint8_t* data, std::uint32_t size)
{
    std::uint32_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::uint32_t>(n);
    }
    return true;
}

// Under a file size limit the kernel sends SIGXFSZ, whose default ends the
// process mid-save; ignored, the write fails with EFBIG and is reported.
class nofilesizesignal {
public:
    nofilesizesignal()
    {
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &saved_);
    }
    ~nofilesizesignal() { sigaction(SIGXFSZ, &saved_, nullptr); }
    nofilesizesignal(const nofilesizesignal&) = delete;
    nofilesizesignal& operator=(const nofilesizesignal&) = delete;

private:
    struct sigaction saved_{};
};

// Writes, flushes and closes the new file; the step that failed, or done.
saveresult fillandclose(int fd, const std::uint8_t* data, std::uint32_t size)
{
    if (!writeall(fd, data, size)) {
        int err = errno;
        close(fd);
        return failed(savestep::write, err);
    }
    if (fsync(fd) != 0) {
        int err = errno;
        close(fd);
        return failed(savestep::flush, err);
    }
    // Some file systems report a failed write only at the close.
    if (close(fd) != 0) return failed(savestep::flush, errno);
    return {};
}

// Best effort: the rename itself is on the disk once its directory is.
void flushdirectory(int dirfd)
{
    int fd = openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// The save proper, into the directory dirfd, under the name base.
saveresult savein(int dirfd, const std::string& base, const struct stat* former, const std::uint8_t* data,
                  std::uint32_t size)
{
    nofilesizesignal guard;
    int fd = createtemp(dirfd);
    if (fd < 0) return failed(savestep::create, errno);
    saveresult r;
    if (former != nullptr && fchmod(fd, former->st_mode & 07777) != 0) {
        r = failed(savestep::create, errno);
        close(fd);
    } else {
        r = fillandclose(fd, data, size);
    }
    bool written = r.step == savestep::done;
    if (settle(base.c_str(), written) != 0 && written) r = failed(savestep::replace, errno);
    if (r.step == savestep::done) flushdirectory(dirfd);
    return r;
}

}  // namespace

readresult readfile(std::string_view name, std::uint8_t* buffer, std::uint32_t limit)
{
    std::string path = hostpath(name);
    struct stat s{};
    // A FIFO or a device is never opened: the open could block or act on it.
    if (stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return {};
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    // The name may have been replaced between the look and the open.
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        close(fd);
        return {};
    }
    readresult r;
    while (r.count < limit) {
        ssize_t got = read(fd, buffer + r.count, limit - r.count);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) r.failed = true;
        if (got <= 0) break;
        r.count += static_cast<std::uint32_t>(got);
    }
    close(fd);
    return r;
}

saveresult writefile(std::string_view name, const std::uint8_t* data, std::uint32_t size)
{
    std::string target = hostpath(name);
    if (target.empty()) return {savestep::create, savereason::badname};
    if (savereason why = followlinks(target); why != savereason::none) return {savestep::create, why};
    struct stat former{};
    bool replaces = stat(target.c_str(), &former) == 0;
    // Renaming over a directory or a device would destroy it.
    if (replaces && !S_ISREG(former.st_mode)) return {savestep::create, savereason::notafile};
    // The rename needs only the directory's permission: a file that may not
    // be written must not be replaced all the same.
    if (replaces && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return failed(savestep::create, errno);

    std::string dir = directoryof(target);
    int dirfd = open(dir.empty() ? "." : dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirfd < 0) return failed(savestep::create, errno);
    saveresult r = savein(dirfd, target.substr(dir.size()), replaces ? &former : nullptr, data, size);
    close(dirfd);
    return r;
}
