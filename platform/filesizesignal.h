#pragma once
// Under a file size limit (RLIMIT_FSIZE) a write past it raises SIGXFSZ,
// whose default, or the way out, ends the process with the file half-written;
// ignored, the write fails with EFBIG, and the writer can undo and report it.
#include <csignal>

// Ignores SIGXFSZ for its life.
class nofilesizesignal {
public:
    nofilesizesignal()
    {
        struct sigaction ignore{};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &saved_);
    }
    ~nofilesizesignal() { sigaction(SIGXFSZ, &saved_, nullptr); }
    nofilesizesignal(const nofilesizesignal&) = delete;
    nofilesizesignal& operator=(const nofilesizesignal&) = delete;

private:
    struct sigaction saved_{};
};
