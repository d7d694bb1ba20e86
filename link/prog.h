#pragma once
// The link to the KT63: the binding to one parallel port, the calibrated short
// wait and every wire operation. The whole protocol lives here; a wrong value
// or order can ruin a chip.
#include <cstdint>

#include "platform/seams.h"

class prog {
public:
    std::uint16_t dataport = 0x378;
    std::uint16_t statusport = 0x379;
    std::uint16_t controlport = 0x37A;

    // Binds port 1 (0x3BC), 2 (0x378) or 3 (0x278); any other number changes
    // nothing and says so.
    void setport(int n);
    int portnumber() const;

    // Whether the bound port can be driven at all.
    portaccess access() const;

    void test();
    std::uint8_t readbyte();
    void resetaddress();
    void nextaddress();
    // Presents b to the programmer socket and applies one pulse of pulse ms.
    void programbyte(std::uint8_t b, std::int16_t pulse);
};

// Iterations of the short-wait loop; 0 until calibrate has run.
extern std::int32_t waitcount;

void calibrate(std::int32_t us);
void shortwait();
std::uint8_t bitvalue(std::uint8_t n);
