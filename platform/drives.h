#pragma once
// The drives and directories of the dialogs, on Linux: one drive, C: (number
// 2), whose root is the root of the file system. Names are UTF-8.
#include <string>
#include <string_view>

inline constexpr int rootdrive = 2;   // C:, the only one: always the current drive

struct workdirectory {
    std::string path;     // with its drive letter and backslashes: C:\home\ana; empty when unknown
    bool gone = false;    // removed since it was made current: path is the one it had
};

// The current directory, as it is.
workdirectory currentdirectory();

// False when the typed directory cannot be made current; nothing changes then.
bool changedirectory(std::string_view typed);

// A typed name as Linux knows it: a leading C: (either case) is dropped and
// every backslash becomes a slash.
std::string hostpath(std::string_view typed);
