#pragma once
// What a name given on the command line stands for, looked at before anything
// is done with it, so that a command can refuse it before it asks the user
// for any manual work. No length: only a read to the end gives it.
#include <string_view>

// missing: nothing of that name; denied: a directory on the way may not be
// searched; unreachable: any other reason the system gives.
enum class filekind { regular, directory, other, missing, denied, unreachable };

struct filefacts {
    filekind kind = filekind::missing;
    bool readable = false;    // for this process, as the system says
};

// The name as it is, a symbolic link followed.
filefacts lookfile(std::string_view name);
