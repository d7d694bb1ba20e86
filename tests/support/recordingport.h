#pragma once
// A port that records every access and answers status reads as the test says;
// it can also refuse to be reached, and tell the ports the system has.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/seams.h"

struct portop {
    char kind;               // 'W' or 'R'
    std::uint16_t address;
    std::uint8_t value;
    bool operator==(const portop&) const = default;
};

class recordingport {
public:
    std::vector<portop> ops;
    portaccess access = portaccess::ready;
    int reaches = 0;
    std::vector<systemport> system;   // the ports the system has, as /proc would list them
    // What a read of an address gives.
    std::function<std::uint8_t(std::uint16_t)> reads = [](std::uint16_t) { return std::uint8_t{0xFF}; };
    std::vector<std::string>* log = nullptr;   // shared with a fake clock, when set

    portseam seam()
    {
        portseam p;
        p.reach = [this](std::uint16_t) {
            ++reaches;
            return access;
        };
        p.ports = [this] { return system; };
        p.out = [this](std::uint16_t a, std::uint8_t v) { record('W', a, v); };
        p.in = [this](std::uint16_t a) {
            std::uint8_t v = reads(a);
            record('R', a, v);
            return v;
        };
        return p;
    }

    std::vector<portop> writes() const
    {
        std::vector<portop> w;
        for (const portop& o : ops) {
            if (o.kind == 'W') w.push_back(o);
        }
        return w;
    }

    // Writes of value to address.
    int count(std::uint16_t address, std::uint8_t value) const
    {
        int n = 0;
        for (const portop& o : ops) n += o.kind == 'W' && o.address == address && o.value == value;
        return n;
    }

private:
    void record(char kind, std::uint16_t a, std::uint8_t v)
    {
        ops.push_back({kind, a, v});
        if (log != nullptr) {
            char line[24];
            std::snprintf(line, sizeof line, "%c %x %x", kind, a, v);
            log->push_back(line);
        }
    }
};
