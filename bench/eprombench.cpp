// The cost a byte of reading and of programming on the simulated KT63 against
// the floors that the wire protocol's waits set. One table row for the build
// type named on the command line.
#include <cstdio>

#include "benchsupport.h"
#include "floors.h"

namespace {

constexpr std::uint32_t readbytes = 32768;
constexpr std::uint32_t programbytes = 512;

double programus(prog& p, std::uint32_t size)
{
    std::int16_t pulse = 0;
    auto start = bench::clocktype::now();
    for (std::uint32_t a = 0; a < size; ++a) {
        pulse = 50;
        p.programbyte(static_cast<std::uint8_t>(a), pulse);
    }
    return bench::since(start) / size;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* build = argc > 1 ? argv[1] : "this build";
    kt63 device({"", "", ""}, bench::nowms);
    bench::wiresimulated(device);
    calibrate(100);
    prog p;
    double read = bench::readus(p, readbytes);
    double program = programus(p, programbytes);
    std::printf("| %s | %.1f | %.4f | %.1f | %.4f |\n", build, read, read / bench::readfloorus, program,
                program / bench::programfloorus);
    return 0;
}
