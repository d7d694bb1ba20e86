#include "link/prog.h"

#include "platform/clock.h"

std::int32_t waitcount = 0;
std::int32_t waitus = 100;
bool clocktimed = false;

namespace {

// The KT63's side of the wire, in register values.
constexpr std::uint8_t resetpulse = 0x40;    // data bit 6: resets the reader's address counter
constexpr std::uint8_t advancepulse = 0x20;  // data bit 5: advances it by one
constexpr std::uint8_t programpulse = 0x03;  // control: the programming pulse, for its whole length
constexpr std::uint8_t testlight = 0x02;     // control: the test light on
constexpr std::uint8_t rest = 0x00;          // data and control between operations
constexpr std::uint8_t bitline = 0x40;       // status bit 6: the selected bit, not inverted

void out(std::uint16_t address, std::uint8_t value)
{
    wired().port.out(address, value);
}

std::uint8_t in(std::uint16_t address)
{
    return wired().port.in(address);
}

// The monotonic clock in ns; -1 where it cannot be read.
std::int64_t monotonicnow()
{
    const auto& now = wired().clock.monotonic;
    return now ? now() : -1;
}

int seconds()
{
    return wired().clock.timeofday().second;
}

// Spins until waitus have passed since the first reading; false where the
// monotonic clock cannot be read.
bool clockwait()
{
    const auto& now = wired().clock.monotonic;
    if (!now) return false;
    const std::int64_t ns = std::int64_t{waitus} * 1000;
    const std::int64_t start = now();
    if (start < 0) return false;
    for (std::int64_t t = start; t - start < ns; t = now()) {
        if (t < 0) return false;
    }
    return true;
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
        // The same loop as shortwait's fallback: a volatile counter, so that
        // no iteration is optimised away.
        volatile std::int32_t k = 1;
        while (k < 1000) k = k + 1;
        now = seconds();
    }
    // A 64-bit product: only a wait impossibly long could overflow 32 bits.
    long long count = static_cast<long long>(us) * passes / 1000;
    waitcount = count > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
    waitus = us;
}

bool timeonclock(std::int32_t us)
{
    const auto& now = wired().clock.monotonic;
    if (!now || now() < 0) return false;
    waitus = us;
    clocktimed = true;
    return true;
}

void shortwait()
{
    // Without a count, a clock that fails later leaves the 1 ms sleep:
    // longer, never shorter.
    if (clocktimed) {
        if (!clockwait()) sleepms(1);
        return;
    }
    if (waitcount == 0) {
        sleepms(1);
        return;
    }
    // The clock times the wait: a counted loop alone comes out short or long
    // with the build flags, as no compiler promises two loops the same cost
    // per iteration. The count is left for a clock that cannot be read.
    if (clockwait()) return;
    volatile std::int32_t k = 0;
    while (k < waitcount) k = k + 1;
}

std::uint8_t bitvalue(std::uint8_t n)
{
    return static_cast<std::uint8_t>(1u << n);
}

void prog::setport(int n)
{
    // The port setup refuses any other number with its message; here it must
    // still never index past the three bases.
    if (n < 1 || n > 3) return;
    dataport = portbase(n);
    statusport = static_cast<std::uint16_t>(dataport + 1);
    controlport = static_cast<std::uint16_t>(dataport + 2);
}

int prog::portnumber() const
{
    return portnumberof(dataport);
}

std::vector<systemport> knownports()
{
    const auto& list = wired().port.ports;
    return list ? list() : std::vector<systemport>{};
}

portaccess prog::reach()
{
    return wired().port.reach(dataport);
}

void prog::test()
{
    for (int i = 0; i < 8; ++i) {
        out(controlport, testlight);
        sleepms(250);
        out(controlport, rest);
        sleepms(250);
    }
    out(dataport, rest);
}

std::uint8_t prog::readbyte()
{
    // Data bits 0 to 2 select the bit of the byte at the reader's address. The
    // other status bits float: only the bit line may be looked at.
    std::uint8_t result = 0;
    for (std::uint8_t i = 0; i < 8; ++i) {
        out(dataport, i);
        shortwait();
        if ((in(statusport) & bitline) != 0) result = static_cast<std::uint8_t>(result + bitvalue(i));
        shortwait();
    }
    return result;
}

void prog::resetaddress()
{
    // No wait after: the next readbyte's selection and wait provide it.
    out(dataport, resetpulse);
    shortwait();
    out(dataport, rest);
}

void prog::nextaddress()
{
    out(dataport, advancepulse);
    shortwait();
    out(dataport, rest);
}

std::int64_t prog::programbyte(std::uint8_t b, std::int16_t pulse)
{
    // The device latches the data register when the pulse starts. The pulse
    // is timed between its two control writes.
    out(dataport, b);
    shortwait();
    out(controlport, programpulse);
    std::int64_t start = monotonicnow();
    sleepms(static_cast<std::uint16_t>(pulse));
    std::int64_t end = monotonicnow();
    out(controlport, rest);
    shortwait();
    return start < 0 || end < 0 ? -1 : end - start;
}
