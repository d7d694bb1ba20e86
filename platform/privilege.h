#pragma once
// A run that root started for another user through sudo (SUDO_UID,
// SUDO_GID): root is kept only to take the port, then the process becomes
// that user for good, before it opens any file the user names, so that a
// name typed or a link planted reaches only what the user may.
#include <string>

// The user who ran sudo, where the process runs as root for them.
struct sudoer {
    bool given = false;
    unsigned uid = 0, gid = 0;
};

// Who ran sudo from the values of SUDO_UID and SUDO_GID (null where unset),
// for a process that runs as root or not: "" and who, or why the values
// name no user. Outside root, and for root itself (uid 0), none is given.
std::string sudoerfrom(const char* uid, const char* gid, bool root, sudoer& who);

// The same, for this process and its environment.
std::string startedbysudo(sudoer& who);

// Becomes who for good: the user's groups, group and user, real, effective
// and saved, each checked, and root found out of reach. "", or why not (the
// process must then end).
std::string becomeuser(const sudoer& who);
