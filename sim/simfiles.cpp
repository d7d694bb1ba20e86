#include "sim/simfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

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

// The one file of a role: absolute, existing or made, usable; empty or why not.
std::string prepare(const char* variable, std::string& name, role r, const std::string& cwd)
{
    if (name.empty()) return "";
    if (name[0] != '/') name = (cwd == "/" ? "" : cwd) + "/" + name;
    struct stat s{};
    if (stat(name.c_str(), &s) != 0) {
        if (errno != ENOENT) return refused(variable, name, std::strerror(errno));
        if (r == role::reader) return "";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) return refused(variable, name, std::string("cannot be created: ") + std::strerror(errno));
        bool made = r == role::trace || writeerased(fd);
        int err = errno;
        ::close(fd);
        return made ? "" : refused(variable, name, std::string("cannot be written: ") + std::strerror(err));
    }
    if (!S_ISREG(s.st_mode)) return refused(variable, name, kindof(s.st_mode) + ", not a regular file");
    int access = r == role::reader ? R_OK : r == role::writer ? R_OK | W_OK : W_OK;
    if (faccessat(AT_FDCWD, name.c_str(), access, AT_EACCESS) != 0) return refused(variable, name, std::strerror(errno));
    return "";
}

}  // namespace

std::string preparefiles(kt63::files& f)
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
    for (const entry& e : entries) {
        if (e.name->empty() || (*e.name)[0] == '/' || !cwd.empty()) continue;
        std::unique_ptr<char, decltype(&std::free)> here(getcwd(nullptr, 0), &std::free);
        if (here == nullptr)
            return std::string("kt63soft-sim: the current directory cannot be read: ") + std::strerror(errno) + "\n";
        cwd = here.get();
    }
    for (const entry& e : entries) {
        if (std::string why = prepare(e.variable, *e.name, e.r, cwd); !why.empty()) return why;
    }
    return "";
}
