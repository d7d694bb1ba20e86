// A run that root started through sudo: who ran it, from SUDO_UID and
// SUDO_GID, and the change to that user for good, tried in a child process,
// since it cannot be undone.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/privilege.h"
#include "tests/support/tempdir.h"

namespace {

TEST(privilege, whoransudo)
{
    struct wcase {
        const char* name;
        const char* uid;
        const char* gid;
        bool root;
        std::string why;
        bool given;
        unsigned u, g;
    };
    const wcase cases[] = {
        {"root through sudo", "1000", "1000", true, "", true, 1000, 1000},
        {"another group", "1000", "27", true, "", true, 1000, 27},
        {"root itself: no variables", nullptr, nullptr, true, "", false, 0, 0},
        {"root through sudo from root", "0", "0", true, "", false, 0, 0},
        {"not root: the variables are left alone", "1000", "1000", false, "", false, 0, 0},
        {"not root, nonsense", "x", nullptr, false, "", false, 0, 0},
        {"the group missing", "1000", nullptr, true,
         "SUDO_UID is set without SUDO_GID: the user who ran sudo cannot be known", false, 0, 0},
        {"the user missing", nullptr, "1000", true,
         "SUDO_GID is set without SUDO_UID: the user who ran sudo cannot be known", false, 0, 0},
        {"no number", "ana", "1000", true, "SUDO_UID is no user id", false, 0, 0},
        {"empty", "", "1000", true, "SUDO_UID is no user id", false, 0, 0},
        {"a sign", "+1000", "1000", true, "SUDO_UID is no user id", false, 0, 0},
        {"trailing text", "1000 ", "1000", true, "SUDO_UID is no user id", false, 0, 0},
        {"-1, which the system calls take for unchanged", "4294967295", "1000", true, "SUDO_UID is no user id", false,
         0, 0},
        {"past 32 bits", "99999999999", "1000", true, "SUDO_UID is no user id", false, 0, 0},
        {"a bad group", "1000", "0x10", true, "SUDO_GID is no group id", false, 0, 0},
    };
    for (const auto& c : cases) {
        sudoer who;
        who.given = true;
        EXPECT_EQ(sudoerfrom(c.uid, c.gid, c.root, who), c.why) << c.name;
        EXPECT_EQ(who.given, c.given) << c.name;
        if (c.given) {
            EXPECT_EQ(who.uid, c.u) << c.name;
            EXPECT_EQ(who.gid, c.g) << c.name;
        }
    }
}

// What becoming who gives in a child: 0 where the ids, the groups and the
// refusals are all as they must be, else the first that is not.
int becomeinchild(const sudoer& who, const std::string& rootfile, std::string& why)
{
    int pipefd[2];
    if (::pipe(pipefd) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipefd[0]);
        std::string r = becomeuser(who);
        [[maybe_unused]] ssize_t w = ::write(pipefd[1], r.data(), r.size());
        if (!r.empty()) ::_exit(1);
        if (::getuid() != who.uid || ::geteuid() != who.uid || ::getgid() != who.gid || ::getegid() != who.gid)
            ::_exit(2);
        std::vector<gid_t> groups(64);
        int n = ::getgroups(static_cast<int>(groups.size()), groups.data());
        for (int i = 0; i < n; ++i) {
            if (groups[static_cast<std::size_t>(i)] == 0) ::_exit(3);
        }
        if (::setuid(0) == 0 || ::seteuid(0) == 0) ::_exit(4);
        if (::open(rootfile.c_str(), O_RDONLY | O_CLOEXEC) >= 0) ::_exit(5);
        ::_exit(0);
    }
    ::close(pipefd[1]);
    char text[256];
    ssize_t got = ::read(pipefd[0], text, sizeof text);
    ::close(pipefd[0]);
    why.assign(text, got > 0 ? static_cast<std::size_t>(got) : 0);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Root becomes the user for good: ids, real, effective and saved, root's
// group gone, root out of reach, root's own file closed to it; a user the
// system does not list gets its group alone. Another account cannot change
// user, and the reason is reported.
TEST(privilege, becomingtheuserforgood)
{
    intempdir tmp;
    const std::string rootfile = (tmp.dir / "rootonly").string();
    intempdir::writebytes(rootfile, "root's");
    ASSERT_EQ(::chmod(rootfile.c_str(), 0600), 0);
    std::string why;
    if (::geteuid() != 0) {
        EXPECT_EQ(becomeinchild({true, 65534, 65534}, rootfile, why), 1) << why;
        EXPECT_EQ(why.substr(0, why.find(':')), "initgroups failed") << why;
        return;
    }
    for (sudoer who : {sudoer{true, 65534, 65534}, sudoer{true, 54321, 54321}}) {
        EXPECT_EQ(becomeinchild(who, rootfile, why), 0)
            << "uid " << who.uid << ": " << why
            << " (1 refused, 2 ids, 3 root's group kept, 4 root again, 5 root's file opened)";
    }
}

}   // namespace
