/*
 * Runs the Python file system as a forked child and polls until its mount shows, the child exits
 * or the tries run out. The child's error output comes back through a pipe, so an early exit can
 * be turned into the skip text. Look at skipreason before using dir, which can be set with nothing
 * mounted on it. The destructor goes by pid_ and mounted_: it unmounts, ends the child, then
 * removes the directory.
 */
#pragma once
// The file system of faultyfs.py, mounted with FUSE in a fresh directory for
// the life of a test: broken.bin there fails its reads past 4096 bytes, and
// writes may be slow. Where FUSE cannot be had, skipreason says why in one
// line and nothing is mounted.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#ifndef KT63_FAULTYFS
#error "KT63_FAULTYFS names faultyfs.py"
#endif

class faultyfs {
public:
    std::filesystem::path dir;   // the mount point
    std::string skipreason;      // empty once mounted

    explicit faultyfs(double slowwrites = 0)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kt63fuse-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            skipreason = "needs FUSE: no temporary directory to mount it on";
            return;
        }
        dir = pattern;
        int err[2];
        if (pipe(err) != 0) {
            skipreason = "needs FUSE: no pipe to hear it";
            return;
        }
        std::string slow = std::to_string(slowwrites);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(err[1], STDERR_FILENO);
            close(err[0]);
            close(err[1]);
            int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            execl("/usr/bin/python3", "python3", KT63_FAULTYFS, dir.c_str(), "--slow-writes", slow.c_str(),
                  static_cast<char*>(nullptr));
            // Reached only when execl fails, as a successful one never returns; _exit leaves alone
            // the buffers and exit handlers copied from the parent.
            static const char why[] = "/usr/bin/python3 is not installed\n";
            [[maybe_unused]] ssize_t w = write(STDERR_FILENO, why, sizeof why - 1);
            _exit(3);
        }
        // Without this the parent would itself hold a write end, and reading after a silent exit
        // would block instead of giving 0.
        close(err[1]);
        waitmounted(err[0]);
        close(err[0]);
    }

    ~faultyfs()
    {
        if (pid_ > 0) {
            // MNT_DETACH detaches even while files are open; fusermount is the second try, for a
            // user who may not call umount2.
            if (mounted_ && umount2(dir.c_str(), MNT_DETACH) != 0) {
                std::string cmd = "fusermount -uz '" + dir.string() + "' 2>/dev/null";
                [[maybe_unused]] int r = std::system(cmd.c_str());
            }
            stop();
        }
        if (!dir.empty()) rmdir(dir.c_str());
    }
    faultyfs(const faultyfs&) = delete;
    faultyfs& operator=(const faultyfs&) = delete;

private:
    pid_t pid_ = -1;
    bool mounted_ = false;

    bool ismounted() const
    {
        // A mount has a device number of its own, so dir differs from its parent only once
        // mounted; a failed stat counts as not mounted.
        struct stat here{}, parent{};
        return stat(dir.c_str(), &here) == 0 && stat(dir.parent_path().c_str(), &parent) == 0 &&
               here.st_dev != parent.st_dev;
    }

    // Until the mount is there or the file system has given up, saying why.
    void waitmounted(int errfd)
    {
        for (int i = 0; i < 200; ++i) {
            if (ismounted()) {
                mounted_ = true;
                return;
            }
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                // Already reaped: the destructor must neither wait for this pid nor signal it, as
                // the system may reuse it.
                pid_ = -1;
                std::string why(512, '\0');
                ssize_t n = read(errfd, why.data(), why.size());
                why.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
                while (!why.empty() && why.back() == '\n') why.pop_back();
                for (char& c : why) {
                    if (c == '\n') c = ';';
                }
                skipreason = "needs FUSE, which cannot mount here: " + (why.empty() ? std::string("the file system did not mount") : why);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        skipreason = "needs FUSE, which did not mount within 10 s";
    }

    void stop()
    {
        // 100 waits of 50 ms give the child 5 s to end after the unmount; then it is killed and
        // reaped.
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
};
