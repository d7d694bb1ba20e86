#include "link/prog.h"

#include "console/console.h"

std::int32_t waitcount = 0;

namespace {

void out(std::uint16_t address, std::uint8_t value)
{
    wired().port.out(address, value);
}

std::uint8_t in(std::uint16_t address)
{
    return wired().port.in(address);
}

int seconds()
{
    return wired().clock.timeofday().second;
}

}  // namespace

void calibrate(std::int32_t us)
{
    // Start on the edge of a new second, then count passes of 999 iterations
    // until the next edge.
    int t0 = seconds();
    int t1 = seconds();
    while (t1 == t0) t1 = seconds();
    std::int32_t passes = 0;
    int now = t1;
    while (now == t1) {
        ++passes;
        // The same loop as shortwait's: a volatile counter, so that every
        // iteration runs at the same cost in both.
        volatile std::int32_t k = 1;
        while (k < 1000) k = k + 1;
        now = seconds();
    }
    // A 64-bit product: only a wait impossibly long could overflow 32 bits.
    long long count = static_cast<long long>(us) * passes / 1000;
    waitcount = count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

void shortwait()
{
    if (waitcount == 0) {
        sleepms(1);
        return;
    }
    volatile std::int32_t k = 0;
    while (k < waitcount) k = k + 1;
}

std::uint8_t bitvalue(std::uint8_t n)
{
    return static_cast<std::uint8_t>(1u << n);
}

void prog::setport(int n)
{
    static constexpr std::uint16_t bases[] = {0x3BC, 0x378, 0x278};
    if (n < 1 || n > 3) {
        writetext("Mauvais parametre - prog.setport(int)\n"_cp);
        return;
    }
    dataport = bases[n - 1];
    statusport = static_cast<std::uint16_t>(dataport + 1);
    controlport = static_cast<std::uint16_t>(dataport + 2);
}

int prog::portnumber() const
{
    if (dataport == 0x3BC) return 1;
    if (dataport == 0x278) return 3;
    return 2;
}

portaccess prog::access() const
{
    return wired().port.reach(dataport);
}

void prog::test()
{
    // Control 0x02 lights the test light.
    for (int i = 0; i < 8; ++i) {
        out(controlport, 0x02);
        sleepms(250);
        out(controlport, 0x00);
        sleepms(250);
    }
    out(dataport, 0x00);
}

std::uint8_t prog::readbyte()
{
    // Data bits 0 to 2 select the bit of the byte at the reader's address;
    // status bit 6 carries it, not inverted. The other status bits float.
    std::uint8_t result = 0;
    for (std::uint8_t i = 0; i < 8; ++i) {
        out(dataport, i);
        shortwait();
        if ((in(statusport) & 0x40) != 0) result = static_cast<std::uint8_t>(result + bitvalue(i));
        shortwait();
    }
    return result;
}

void prog::resetaddress()
{
    // Data bit 6 pulses the reset of the reader's address counter. No wait
    // after: the next readbyte's selection and wait provide it.
    out(dataport, 0x40);
    shortwait();
    out(dataport, 0x00);
}

void prog::nextaddress()
{
    // Data bit 5 pulses the advance of the reader's address counter.
    out(dataport, 0x20);
    shortwait();
    out(dataport, 0x00);
}

void prog::programbyte(std::uint8_t b, std::int16_t pulse)
{
    // Control 0x03 holds the programming pulse for its whole length.
    out(dataport, b);
    shortwait();
    out(controlport, 0x03);
    sleepms(static_cast<std::uint16_t>(pulse));
    out(controlport, 0x00);
    shortwait();
}
