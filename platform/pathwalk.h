#pragma once
// A path walked one name at a time by directory descriptors, as the kernel
// walks it, so that a caller opens, makes or renames its file relative to the
// directory that was checked: a name swapped for a link after the check
// cannot send the file elsewhere.
#include <string>

#include "platform/owned.h"

struct walkedpath {
    ownedfd dir;              // the directory that holds the last name (O_PATH); none when the walk stopped
    std::string name;         // the last name, no link; it need not exist ("." for a directory path)
    std::string path;         // the whole path, free of links (relative when the one given was)
    int error = 0;            // why the walk stopped, as errno gave it; 0 when it did not
    bool otherslink = false;  // it stopped at another user's link in a sticky world-writable directory
    bool rootslink = false;   // ... or, the walk being root's, at another user's link in any directory

    bool walked() const { return bool(dir); }
};

// Follows each symbolic link on the way by what it reads, at most 40, under the
// kernel's protected_symlinks rule whatever its sysctl says: in a sticky
// world-writable directory (/tmp), where another user may plant a link where
// a file is expected, only the follower's links and the directory owner's are
// followed. Root, who may write anywhere, follows its own links alone, in
// every directory: a user's link in a directory the user owns could send
// root's file onto a file only root may write (otherslink and rootslink). A
// last name that is a link is followed too, to the file it names.
walkedpath walkpath(const std::string& path);
