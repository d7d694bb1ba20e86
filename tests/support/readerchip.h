#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/fixture.h"

// A chip in the reader socket, answering the wire protocol through the
// recording port: data bit 6 resets its counter, bit 5 advances it, bits 0 to
// 2 select the bit shown on status bit 6. The other status bits float.
class readerchip {
public:
    std::vector<std::uint8_t> bytes;

    readerchip(fakes& io, const std::string& b) : bytes(b.begin(), b.end())
    {
        auto recorded = io.port.seam();
        wired().port.out = [this, recorded](std::uint16_t a, std::uint8_t v) {
            if (a == 0x378) {
                if ((v & 0x40) != 0) counter_ = 0;
                if ((v & 0x20) != 0) ++counter_;
                select_ = v & 7;
            }
            recorded.out(a, v);
        };
        io.port.reads = [this](std::uint16_t) {
            noise_ = static_cast<std::uint8_t>(noise_ * 5 + 1);
            bool bit = ((bytes[counter_ % bytes.size()] >> select_) & 1) != 0;
            return static_cast<std::uint8_t>(bit ? noise_ | 0x40 : noise_ & ~0x40);
        };
    }

private:
    std::size_t counter_ = 0;
    std::uint8_t select_ = 0;
    std::uint8_t noise_ = 0;
};
