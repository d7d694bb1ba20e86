#pragma once
// The three seams beneath the program, chosen once at start-up: where text goes
// and keys come from, the clock, and byte I/O at port addresses. kt63soft wires
// the real ones, kt63soft-sim the simulated KT63, tests their fakes.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// One key as the terminal gave it: a character (Unicode) or, for a key without
// a character, its PC scan code. A character below 0x80 is a byte the terminal
// sent, control keys included; one above came as UTF-8, never as a control.
struct keyevent {
    char32_t ch = 0;
    std::uint8_t scan = 0;
};

// What a terminal sends, before it is decoded into keys: the next byte (0 to
// 255), or timedout when none came within the timeout (negative: wait without
// limit), or endofinput.
inline constexpr int timedout = -1;
inline constexpr int endofinput = -2;
using bytesource = std::function<int(int timeoutms)>;

struct consoleseam {
    std::function<void(std::string_view utf8)> write;
    std::function<void()> erase;          // blank the cell left of the cursor and step back
    std::function<void()> clear;          // blank screen, cursor top left
    std::function<keyevent()> readkey;    // waits; never returns at end of input
};

struct clocktime {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The priority a programming run had: the normal one, or SCHED_FIFO with the
// memory locked or, where locking was refused, without.
enum class priority { normal, fifo, fifounlocked };

struct clockseam {
    std::function<void(unsigned ms)> sleep;   // never returns early
    std::function<clocktime()> timeofday;
    std::function<std::int64_t()> monotonic;  // nanoseconds; negative where it cannot be read
    // The sleeps of a programming run kept to their length: a real-time
    // priority taken where the process may (what it got), then given back.
    // Unset, as the fakes leave them: the normal priority.
    std::function<priority()> holdpriority;
    std::function<void()> droppriority;
};

// Why a port base can or cannot be driven: busy is a port another process
// holds; locked, direct I/O the kernel refuses whoever asks (lockdown);
// noportio, a system without direct I/O.
enum class portaccess { ready, denied, nodevice, busy, locked, noportio };

// A parallel port the system has: /dev/parport<number>, at base.
struct systemport {
    unsigned number = 0;
    std::uint16_t base = 0;
};

struct portseam {
    std::function<portaccess(std::uint16_t base)> reach;   // resolves and claims the base
    std::function<std::vector<systemport>()> ports;         // the system's; unset where there are none
    std::function<void(std::uint16_t address, std::uint8_t value)> out;
    std::function<std::uint8_t(std::uint16_t address)> in;
};

struct seams {
    consoleseam console;
    clockseam clock;
    portseam port;
};

// The seams in force for the whole process.
seams& wired();
