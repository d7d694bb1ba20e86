#pragma once
// The simulated KT63 on one port (0x378 unless another is given), for
// kt63soft-sim and the tests. Nothing is attached at the other bases: their
// status reads 0xFF.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/owned.h"
#include "platform/seams.h"
#include "sim/wire.h"

class kt63 {
public:
    // The files the device works on, by name.
    struct filenames {
        std::string reader;   // the chip in the reader socket; empty or missing: no chip
        std::string writer;   // the chip in the programmer socket, opened at each access; empty: kept in memory
        std::string trace;    // every register access appended; empty: none
    };

    // now gives milliseconds of a monotonic clock, for the power-off rule;
    // base is the port the device hangs on.
    kt63(filenames f, std::function<long long()> now, std::uint16_t base = kt63wire::devicebase);
    ~kt63();
    kt63(const kt63&) = delete;
    kt63& operator=(const kt63&) = delete;

    void out(std::uint16_t address, std::uint8_t value);
    std::uint8_t in(std::uint16_t address);

    // Data and control of the base last used to 0. Safe in a signal handler.
    void rest();

    bool light() const;
    std::uint32_t writeraddress() const { return writercounter_; }
    // The programmer socket's chip, when it is kept in memory.
    std::uint8_t chipbyte(std::uint32_t address);

private:
    void trace(char kind, std::uint16_t address, std::uint8_t value);
    void data(std::uint8_t value);
    void control(std::uint8_t value);
    void openreader();
    std::uint8_t readerbyte();
    void endpulse();
    void switchbase(std::uint16_t base);

    filenames names_;
    std::function<long long()> now_;
    int tracefd_ = -1;   // plain, closed by the destructor: rest() writes it from a signal handler
    ownedfd reader_;
    long long readersize_ = 0;
    std::string readerbytes_;   // the whole chip, when it is small enough to hold
    bool readeropened_ = false;
    std::string memorychip_;
    std::uint16_t device_;            // where the device answers
    std::uint16_t base_ = 0;          // the base last accessed, rested when another is used
    std::uint8_t data_ = 0, control_ = 0;
    std::uint8_t select_ = 0;         // data bits 0 to 2: the bit shown on status bit 6
    std::uint32_t readercounter_ = 0;
    std::uint32_t writercounter_ = 0;
    bool inpulse_ = false;
    std::uint8_t latched_ = 0;
    long long lastpulseend_ = -1;
    std::uint32_t noise_ = 12345;     // the floating status bits
};

// The size of the programmer socket's chip where its file is missing or
// empty: a 27c256.
inline constexpr long long chipsize = 32768;

// Fills the file with an erased chip: chipsize bytes of 0xFF.
bool writeerased(int fd);

// The port seam over a simulated KT63; rests it at shut-down.
portseam simports(kt63& device);
