#pragma once
// The link to the KT63: the binding to one parallel port (the bases in force
// are link/portbases.h), the calibrated short wait and every wire operation.
// The whole protocol lives here; a wrong value or order can ruin a chip.
#include <cstdint>
#include <vector>

#include "link/portbases.h"
#include "platform/seams.h"

class prog {
public:
    // The start-up port until the port setup binds another.
    std::uint16_t dataport = startbase();
    std::uint16_t statusport = static_cast<std::uint16_t>(startbase() + 1);
    std::uint16_t controlport = static_cast<std::uint16_t>(startbase() + 2);

    // Binds port 1 (0x3BC), 2 (0x378, or the card given at start-up) or 3
    // (0x278); any other n leaves the binding as it is (the port setup
    // refuses it with its message).
    void setport(int n);
    // 1 for 0x3BC, 3 for 0x278, 2 for any other base.
    int portnumber() const;

    // Opens and claims the bound port if it is not claimed yet: whether it can
    // be driven at all.
    portaccess reach();

    void test();
    std::uint8_t readbyte();
    void resetaddress();
    void nextaddress();
    // Presents b to the programmer socket and applies one pulse of pulse ms;
    // the pulse's length on the monotonic clock, from the control write that
    // starts it to the one that ends it, in ns: -1 where the clock cannot be
    // read.
    std::int64_t programbyte(std::uint8_t b, std::int16_t pulse);
};

// The parallel ports the system has, for the one who must pick another.
std::vector<systemport> knownports();

// Iterations of the short-wait loop, which times the wait only where the
// monotonic clock cannot be read; 0 until calibrate has run, and while it is
// 0 every short wait sleeps 1 ms.
extern std::int32_t waitcount;
// The length of one short wait, microseconds: what calibrate or timeonclock
// was given, and start-up's 100 until either has run.
extern std::int32_t waitus;
// Set by timeonclock: the waits rest on the monotonic clock alone, with no
// count to fall back on.
extern bool clocktimed;

// Sets waitcount and waitus.
void calibrate(std::int32_t us);
// Where the monotonic clock can be read, makes every short wait last us on it
// without a calibration, so that nothing waits for one; false, and nothing
// changed, where it cannot be read.
bool timeonclock(std::int32_t us);
// Busy-waits at least waitus on the monotonic clock; never sleeps once
// waitcount is set.
void shortwait();
std::uint8_t bitvalue(std::uint8_t n);
