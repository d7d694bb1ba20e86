#include "platform/owndescriptors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

constexpr int maxlinks = 40;   // as the kernel: a longer chain is a loop

bool samenode(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the directory open as dirfd is the process's own table of
// descriptors in /proc.
bool isfdtable(int dirfd)
{
    struct stat d{};
    if (fstat(dirfd, &d) != 0) return false;
    for (const char* table : {"/proc/self/fd", "/proc/thread-self/fd"}) {
        struct stat own{};
        if (stat(table, &own) == 0 && samenode(d, own)) return true;
    }
    return false;
}

// A descriptor's number as /proc names it: decimal, no leading zero; -1 for
// any other name.
int numberof(const std::string& name)
{
    if (name.empty() || name.size() > 9 || (name.size() > 1 && name[0] == '0')) return -1;
    int n = 0;
    for (char c : name) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// What the link base in dirfd reads; empty where it is none.
std::string linktarget(int dirfd, const std::string& base)
{
    struct stat s{};
    if (fstatat(dirfd, base.c_str(), &s, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(s.st_mode)) return {};
    std::string target(4096, '\0');
    ssize_t n = readlinkat(dirfd, base.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) == target.size()) return {};
    target.resize(static_cast<std::size_t>(n));
    return target;
}

}  // namespace

int descriptornamed(std::string_view given)
{
    std::string name(given);
    // The directory of each name is left to the kernel, which follows /dev/fd
    // and /proc/self; only the last name's links are followed here, since the
    // descriptor's own link in /proc leads to the file it is open on.
    for (int hops = 0; hops <= maxlinks && !name.empty() && name.back() != '/'; ++hops) {
        std::size_t slash = name.rfind('/');
        std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
        std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
        ownedfd d(open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!d) return -1;
        if (isfdtable(d.get())) return numberof(base);
        std::string target = linktarget(d.get(), base);
        if (target.empty()) return -1;
        name = target[0] == '/' ? target : dir + "/" + target;
    }
    return -1;
}

fdfitness imagefitness(int fd)
{
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0) return fdfitness::notopen;
    struct stat s{};
    if (fstat(fd, &s) == 0 && S_ISDIR(s.st_mode)) return fdfitness::directory;
    if ((flags & O_PATH) != 0 || (flags & O_ACCMODE) == O_RDONLY) return fdfitness::readonly;
    if (isatty(fd) == 1) return fdfitness::terminal;
    return fdfitness::fits;
}

ownedfd copyofdescriptor(int fd)
{
    return ownedfd(fcntl(fd, F_DUPFD_CLOEXEC, 3));
}

bool samefile(int a, int b)
{
    struct stat sa{}, sb{};
    return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && samenode(sa, sb);
}

bool namesfile(std::string_view name, int fd)
{
    struct stat sn{}, sf{};
    return stat(std::string(name).c_str(), &sn) == 0 && fstat(fd, &sf) == 0 && samenode(sn, sf);
}
