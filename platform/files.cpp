#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "platform/drives.h"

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

// Follows symbolic links from path to the file they name, which need not exist
// yet. False, with errno set, when the chain cannot be followed.
bool followlinks(std::string& path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat s{};
        if (lstat(path.c_str(), &s) != 0) return errno == ENOENT;
        if (!S_ISLNK(s.st_mode)) return true;
        std::string link(4096, '\0');
        ssize_t n = readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) == link.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<std::size_t>(n));
        path = link[0] == '/' ? link : directoryof(path) + link;
    }
    errno = ELOOP;
    return false;
}

// A fresh file beside target, created with the mode a new file gets here.
int createbeside(const std::string& target, std::string& temp)
{
    std::string stem = directoryof(target) + "." + target.substr(directoryof(target).size()) + ".kt63-" +
                       std::to_string(getpid()) + "-";
    for (int n = 0; n < 100; ++n) {
        temp = stem + std::to_string(n);
        int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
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
void flushdirectory(const std::string& target)
{
    std::string dir = directoryof(target);
    int fd = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

std::uint32_t readfile(std::string_view name, std::uint8_t* buffer, std::uint32_t limit)
{
    std::string path = hostpath(name);
    struct stat s{};
    // A FIFO or a device is never opened: the open could block or act on it.
    if (stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode)) return 0;
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return 0;
    // The name may have been replaced between the look and the open.
    if (fstat(fd, &s) != 0 || !S_ISREG(s.st_mode)) {
        close(fd);
        return 0;
    }
    std::uint32_t n = 0;
    while (n < limit) {
        ssize_t got = read(fd, buffer + n, limit - n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;   // the end of the file; a read error ends it as well
        n += static_cast<std::uint32_t>(got);
    }
    close(fd);
    return n;
}

saveresult writefile(std::string_view name, const std::uint8_t* data, std::uint32_t size)
{
    std::string target = hostpath(name);
    if (target.empty()) return {savestep::create, savereason::badname};
    if (!followlinks(target)) return failed(savestep::create, errno);
    struct stat former{};
    bool replaces = stat(target.c_str(), &former) == 0;
    // Renaming over a directory or a device would destroy it.
    if (replaces && !S_ISREG(former.st_mode)) return {savestep::create, savereason::notafile};
    // The rename needs only the directory's permission: a file that may not
    // be written must not be replaced all the same.
    if (replaces && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return failed(savestep::create, errno);

    nofilesizesignal guard;
    std::string temp;
    int fd = createbeside(target, temp);
    if (fd < 0) return failed(savestep::create, errno);
    saveresult r;
    if (replaces && fchmod(fd, former.st_mode & 07777) != 0) {
        r = failed(savestep::create, errno);
        close(fd);
    } else {
        r = fillandclose(fd, data, size);
    }
    if (r.step == savestep::done && rename(temp.c_str(), target.c_str()) != 0) r = failed(savestep::replace, errno);
    if (r.step != savestep::done) {
        unlink(temp.c_str());
        return r;
    }
    flushdirectory(target);
    return r;
}
