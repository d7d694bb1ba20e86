#include "sim/kt63.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "link/portbases.h"
#include "platform/shutdown.h"
#include "sim/wire.h"

using namespace kt63wire;

namespace {

kt63* restdevice = nullptr;

void restatexit()
{
    if (restdevice != nullptr) restdevice->rest();
}

// Lower-case hexadecimal without leading zeros, into p; the end. Apart from
// text/numbers on purpose: rest() writes the trace from the way out, in a
// signal handler, where nothing may allocate.
char* hex(char* p, unsigned v)
{
    char tmp[8];
    int n = 0;
    do {
        tmp[n++] = "0123456789abcdef"[v % 16];
        v /= 16;
    } while (v != 0);
    while (n > 0) *p++ = tmp[--n];
    return p;
}

}  // namespace

kt63::kt63(filenames f, std::function<long long()> now, std::uint16_t base)
    : names_(std::move(f)), now_(std::move(now)), device_(base)
{
    if (!names_.trace.empty())
        tracefd_ = ::open(names_.trace.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (names_.writer.empty()) memorychip_.assign(static_cast<std::size_t>(chipsize), '\xFF');
}

kt63::~kt63()
{
    if (restdevice == this) restdevice = nullptr;
    if (tracefd_ >= 0) ::close(tracefd_);
}

void kt63::trace(char kind, std::uint16_t address, std::uint8_t value)
{
    if (tracefd_ < 0) return;
    char line[16];
    char* p = line;
    *p++ = kind;
    *p++ = ' ';
    p = hex(p, address);
    *p++ = ' ';
    p = hex(p, value);
    *p++ = '\n';
    // One write a line, so that lines stay whole even from a signal handler.
    [[maybe_unused]] ssize_t w = ::write(tracefd_, line, static_cast<std::size_t>(p - line));
}

void kt63::switchbase(std::uint16_t base)
{
    if (base == base_) return;
    rest();
    base_ = base;
}

bool kt63::light() const
{
    return control_ == kt63wire::light;
}

void kt63::rest()
{
    if (base_ == 0) return;
    std::uint16_t b = base_;
    base_ = 0;   // so that the two writes below do not switch again
    out(b, 0);
    out(static_cast<std::uint16_t>(b + 2), 0);
    base_ = b;
}

void kt63::out(std::uint16_t address, std::uint8_t value)
{
    if (base_ != 0) switchbase(baseof(address));
    else base_ = baseof(address);
    trace('W', address, value);
    if (address == device_) data(value);
    if (address == device_ + 2) control(value);
}

std::uint8_t kt63::in(std::uint16_t address)
{
    if (base_ != 0) switchbase(baseof(address));
    else base_ = baseof(address);
    std::uint8_t v = 0xFF;
    if (address == device_) v = data_;
    if (address == device_ + 2) v = control_;
    if (address == device_ + 1) {
        // Status bit 6 carries the selected bit; the others float.
        noise_ = noise_ * 1103515245u + 12345u;
        auto floating = static_cast<std::uint8_t>(noise_ >> 16);
        bool bit = ((readerbyte() >> select_) & 1) != 0;
        v = static_cast<std::uint8_t>((floating & ~bitline) | (bit ? bitline : 0));
    }
    trace('R', address, v);
    return v;
}

void kt63::data(std::uint8_t value)
{
    data_ = value;
    select_ = value & selectmask;
    if ((value & resetbit) != 0) {
        readercounter_ = 0;
        openreader();   // a new read: the socket may hold another chip by now
    }
    if ((value & advancebit) != 0) ++readercounter_;
}

void kt63::control(std::uint8_t value)
{
    control_ = value;
    if (value == pulse && !inpulse_) {
        // Off for more than a second: the programmer's counter starts again.
        long long t = now_();
        if (lastpulseend_ < 0 || t - lastpulseend_ > 1000) writercounter_ = 0;
        latched_ = data_;
        inpulse_ = true;
    } else if (value == off && inpulse_) {
        endpulse();
    }
}

void kt63::openreader()
{
    reader_.reset();
    readersize_ = 0;
    readerbytes_.clear();
    readeropened_ = true;
    if (names_.reader.empty()) return;
    // Non-blocking: a FIFO put there since start-up must not hang the program.
    reader_.reset(::open(names_.reader.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat st {};
    if (reader_ && fstat(reader_.get(), &st) == 0 && S_ISREG(st.st_mode)) readersize_ = st.st_size;
    // Eight status reads a byte: a chip of ROM size is read once, here.
    if (readersize_ > 0 && readersize_ <= (1 << 20)) {
        readerbytes_.resize(static_cast<std::size_t>(readersize_));
        if (::pread(reader_.get(), readerbytes_.data(), readerbytes_.size(), 0) != readersize_) readerbytes_.clear();
    }
}

std::uint8_t kt63::readerbyte()
{
    if (!readeropened_) openreader();
    // An empty socket: every bit reads 1.
    if (!reader_ || readersize_ <= 0) return 0xFF;
    if (!readerbytes_.empty())
        return static_cast<std::uint8_t>(readerbytes_[readercounter_ % readerbytes_.size()]);
    unsigned char b = 0xFF;
    auto at = static_cast<off_t>(readercounter_ % static_cast<unsigned long long>(readersize_));
    return ::pread(reader_.get(), &b, 1, at) == 1 ? b : 0xFF;
}

bool writeerased(int fd)
{
    char erased[4096];
    std::memset(erased, 0xFF, sizeof erased);
    for (off_t at = 0; at < chipsize; at += static_cast<off_t>(sizeof erased)) {
        if (::pwrite(fd, erased, sizeof erased, at) != static_cast<ssize_t>(sizeof erased)) return false;
    }
    return true;
}

namespace {

// The programmer socket's chip file, opened by name and locked for one access:
// a save that replaced the file, or another simulator on it, is seen as it is
// now, and no two read-modify-writes of one byte interleave.
class lockedchip {
public:
    explicit lockedchip(const std::string& name)
    {
        // A file put in its place between the open and the lock is the chip now.
        for (int tries = 0; tries < 10 && !fd_; ++tries) {
            ownedfd fd(::open(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
            if (!fd) return;
            struct stat locked{}, named{};
            if (::flock(fd.get(), LOCK_EX) != 0 || fstat(fd.get(), &locked) != 0 || !S_ISREG(locked.st_mode)) return;
            if (::stat(name.c_str(), &named) == 0 && named.st_ino == locked.st_ino && named.st_dev == locked.st_dev) {
                fd_ = std::move(fd);
                size_ = locked.st_size;
            }
        }
        // Emptied since: an erased chip again.
        if (fd_ && size_ == 0 && writeerased(fd_.get())) size_ = chipsize;
    }

    std::uint8_t byte(std::uint32_t address) const
    {
        unsigned char b = 0xFF;
        if (size_ > 0) [[maybe_unused]] ssize_t r = ::pread(fd_.get(), &b, 1, offset(address));
        return b;
    }
    void write(std::uint32_t address, std::uint8_t b) const
    {
        if (size_ > 0) [[maybe_unused]] ssize_t w = ::pwrite(fd_.get(), &b, 1, offset(address));
    }

private:
    off_t offset(std::uint32_t address) const
    {
        return static_cast<off_t>(address % static_cast<unsigned long long>(size_));
    }

    ownedfd fd_;
    long long size_ = 0;
};

}  // namespace

std::uint8_t kt63::chipbyte(std::uint32_t address)
{
    if (!memorychip_.empty()) return static_cast<std::uint8_t>(memorychip_[address % memorychip_.size()]);
    if (names_.writer.empty()) return 0xFF;
    return lockedchip(names_.writer).byte(address);
}

void kt63::endpulse()
{
    // An EPROM bit only goes from 1 to 0.
    inpulse_ = false;
    lastpulseend_ = now_();
    std::uint32_t at = writercounter_++;
    if (!memorychip_.empty()) {
        char& c = memorychip_[at % memorychip_.size()];
        c = static_cast<char>(static_cast<unsigned char>(c) & latched_);
        return;
    }
    lockedchip chip(names_.writer);
    chip.write(at, static_cast<std::uint8_t>(chip.byte(at) & latched_));
}

portseam simports(kt63& device)
{
    restdevice = &device;
    atshutdown(restatexit);
    portseam p;
    p.reach = [](std::uint16_t) { return portaccess::ready; };
    p.out = [&device](std::uint16_t a, std::uint8_t v) { device.out(a, v); };
    p.in = [&device](std::uint16_t a) { return device.in(a); };
    return p;
}
