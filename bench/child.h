#pragma once
// The project's programs run as child processes, as a shell would run them:
// standard streams on /dev/null, variables added to the environment, and the
// whole process timed, from just before the fork to just after the reaping.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

using words = std::vector<std::string>;

// Starts argv with env's "NAME=value" added; -1 where no process can be had.
inline pid_t startchild(const words& argv, const words& env = {})
{
    pid_t pid = fork();
    if (pid != 0) return pid;
    int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd < 3; ++fd) dup2(null, fd);
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// The child's exit status, 128 + n after signal n.
inline int reap(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// The milliseconds of a whole run of argv; -1 where it fails.
inline double runms(const words& argv, const words& env = {})
{
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = startchild(argv, env);
    if (pid < 0 || reap(pid) != 0) return -1;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// A directory of the benchmark's own under /tmp, removed with what it holds
// when the object goes.
class scratch {
public:
    scratch()
    {
        char name[] = "/tmp/kt63bench.XXXXXX";
        if (mkdtemp(name) != nullptr) path_ = name;
    }
    ~scratch()
    {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    scratch(const scratch&) = delete;
    scratch& operator=(const scratch&) = delete;
    bool made() const { return !path_.empty(); }
    std::string at(const std::string& name) const { return path_ + "/" + name; }
    // A file of size bytes of a pattern that is neither erased nor repeating
    // at a chip's size; its path.
    std::string file(const std::string& name, std::uint32_t size) const
    {
        std::ofstream f(at(name), std::ios::binary);
        for (std::uint32_t i = 0; i < size; ++i) f.put(static_cast<char>((i * 7) ^ (i >> 8)));
        return at(name);
    }

private:
    std::string path_;
};

}  // namespace bench
