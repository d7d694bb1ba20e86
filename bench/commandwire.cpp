// The cost a byte of reading and of programming through the command line,
// against the wire's floors and against the loop's own cost (eprombench's
// ratios, given): kt63soft-sim reads a 27c256 and a 27c32, programs 512 bytes
// and 32, each run timed whole; the difference of two runs over the
// difference of their bytes leaves out what a run costs once (the start-up,
// the steps, the two seconds after power-on, the save). One table row for the
// build type named on the command line.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "child.h"
#include "floors.h"

namespace {

constexpr double goal = 0.01;

// Microseconds a byte of command, from runs on a large and a small count of
// bytes; -1 where a run fails.
double perbyteus(const bench::words& large, std::uint32_t largebytes, const bench::words& small, std::uint32_t smallbytes)
{
    double a = bench::runms(large), b = bench::runms(small);
    if (a < 0 || b < 0) return -1;
    return (a - b) * 1000 / (largebytes - smallbytes);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: commandwirebench BUILD KT63SOFT-SIM READRATIO PROGRAMRATIO\n");
        return 2;
    }
    std::string sim = argv[2];
    double loopread = std::atof(argv[3]), loopprogram = std::atof(argv[4]);
    bench::scratch dir;
    if (!dir.made()) return 1;
    auto read = [&](const char* chip) { return bench::words{sim, "read", chip, "--yes", "--quiet", "-o", dir.at("read.bin")}; };
    auto program = [&](std::uint32_t bytes) {
        return bench::words{sim, "program", "--chip=27c256", "--yes", "--quiet", dir.file("image" + std::to_string(bytes) + ".bin", bytes)};
    };
    double r = perbyteus(read("--chip=27c256"), 32768, read("--chip=27c32"), 4096);
    double p = perbyteus(program(512), 512, program(32), 32);
    if (r < 0 || p < 0) {
        std::fprintf(stderr, "commandwirebench: a run of %s failed\n", sim.c_str());
        return 1;
    }
    double rr = r / bench::readfloorus, pr = p / bench::programfloorus;
    bool met = std::fabs(rr / loopread - 1) <= goal && std::fabs(pr / loopprogram - 1) <= goal;
    std::printf("| %s | %.1f | %.4f | %.4f | %.1f | %.4f | %.4f | %s |\n", argv[1], r, rr, rr / loopread, p, pr,
                pr / loopprogram, met ? "met" : "not met");
    return 0;
}
