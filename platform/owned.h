#pragma once
// Descriptors, streams and directories that close themselves, on every way
// out of the code that opened them.
#include <dirent.h>

#include <cstdio>
#include <memory>

// One open descriptor, or none (-1). Moving it hands the descriptor on; the
// last owner closes it. A close by the owner leaves errno as it was, so that
// a failure read after it is still the failure's.
class ownedfd {
public:
    ownedfd() = default;
    explicit ownedfd(int fd) : fd_(fd) {}
    ownedfd(ownedfd&& other) noexcept : fd_(other.release()) {}
    ownedfd& operator=(ownedfd&& other) noexcept
    {
        reset(other.release());
        return *this;
    }
    ~ownedfd() { reset(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closes the one held and holds fd.
    void reset(int fd = -1);
    // Closes it now, for a caller to whom the close's failure matters (a file
    // system may report a failed write only there): 0, or its errno. None is
    // held afterwards either way.
    int close();

private:
    int release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

    int fd_ = -1;
};

struct fileclose {
    void operator()(std::FILE* f) const;
};
using ownedfile = std::unique_ptr<std::FILE, fileclose>;

struct dirclose {
    void operator()(DIR* d) const;
};
using owneddir = std::unique_ptr<DIR, dirclose>;
