#include "platform/privilege.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "text/numbers.h"

namespace {

// A decimal id, as sudo writes it; false for anything else, and for -1,
// which the system calls use for "unchanged".
bool idof(std::string_view text, unsigned& id)
{
    numeral n = parsenumeral(text, 10);
    if (text.empty() || n.length != text.size() || n.huge || n.value >= 0xFFFFFFFFu) return false;
    id = static_cast<unsigned>(n.value);
    return true;
}

std::string failed(const char* step)
{
    return std::string(step) + " failed: " + std::strerror(errno);
}

// The user's groups as the system lists them; the group alone for a user it
// does not know.
std::string setgroupsof(const sudoer& who)
{
    passwd entry{}, *found = nullptr;
    std::vector<char> names(4096);
    int err = 0;
    while ((err = getpwuid_r(who.uid, &entry, names.data(), names.size(), &found)) == ERANGE &&
           names.size() < (1u << 20))
        names.resize(names.size() * 2);
    if (err == 0 && found != nullptr) {
        if (initgroups(found->pw_name, who.gid) != 0) return failed("initgroups");
        return "";
    }
    gid_t only = who.gid;
    return setgroups(1, &only) == 0 ? "" : failed("setgroups");
}

}   // namespace

std::string sudoerfrom(const char* uid, const char* gid, bool root, sudoer& who)
{
    who = {};
    if (!root || (uid == nullptr && gid == nullptr)) return "";
    if (uid == nullptr || gid == nullptr)
        return std::string(uid == nullptr ? "SUDO_GID is set without SUDO_UID" : "SUDO_UID is set without SUDO_GID") +
               ": the user who ran sudo cannot be known";
    if (!idof(uid, who.uid)) return "SUDO_UID is no user id";
    if (!idof(gid, who.gid)) return "SUDO_GID is no group id";
    who.given = who.uid != 0;
    return "";
}

std::string startedbysudo(sudoer& who)
{
    return sudoerfrom(std::getenv("SUDO_UID"), std::getenv("SUDO_GID"), geteuid() == 0, who);
}

std::string becomeuser(const sudoer& who)
{
    // The groups first and the user last: only root may change them.
    if (std::string why = setgroupsof(who); !why.empty()) return why;
    if (setresgid(who.gid, who.gid, who.gid) != 0) return failed("setresgid");
    if (setresuid(who.uid, who.uid, who.uid) != 0) return failed("setresuid");
    uid_t r = 0, e = 0, s = 0;
    gid_t gr = 0, ge = 0, gs = 0;
    if (getresuid(&r, &e, &s) != 0 || getresgid(&gr, &ge, &gs) != 0) return failed("getresuid");
    if (r != who.uid || e != who.uid || s != who.uid || gr != who.gid || ge != who.gid || gs != who.gid)
        return "the user and group ids did not all change";
    if (setuid(0) == 0 || (who.gid != 0 && setgid(0) == 0)) return "root could be had again";
    return "";
}
