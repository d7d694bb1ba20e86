// How soon the command line answers, each over several runs: kt63soft info on
// a 32 KiB file, the whole process; and a hardware command's start-up to its
// first register access: kt63soft-sim read --yes from the fork to the first
// line of its trace, watched by inotify, the run then ended by SIGTERM. Rows
// of the performance table's first part.
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "child.h"
#include "spread.h"

namespace {

constexpr int inforuns = 50;
constexpr int startruns = 20;

// The milliseconds from the start of a read to its trace's first access; -1
// where it is not seen.
double firstaccessms(const std::string& sim, const bench::scratch& dir)
{
    std::string trace = dir.at("trace");
    std::ofstream{trace, std::ios::trunc};
    int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0) return -1;
    if (inotify_add_watch(watch, trace.c_str(), IN_MODIFY) < 0) {
        close(watch);
        return -1;
    }
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = bench::startchild({sim, "read", "--chip=27c32", "--yes", "--quiet", "-o", dir.at("read.bin")},
                                  {"KT63SIM_TRACE=" + trace});
    alignas(inotify_event) char event[sizeof(inotify_event) + 256];
    bool seen = pid > 0 && read(watch, event, sizeof event) > 0;
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    close(watch);
    if (pid > 0) kill(pid, SIGTERM);
    // The way out of SIGTERM: status 143 once the registers are at rest.
    if (pid <= 0 || bench::reap(pid) != 128 + SIGTERM) return -1;
    return seen ? ms : -1;
}

// The figures of runs of f, or none where one run failed.
template <typename F>
bool timed(int runs, F f, bench::waits& w)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        double m = f();
        if (m < 0) return false;
        ms.push_back(m);
    }
    w = bench::spread(std::move(ms));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: commandstartbench KT63SOFT KT63SOFT-SIM\n");
        return 2;
    }
    bench::scratch dir;
    if (!dir.made()) return 1;
    std::string image = dir.file("image.bin", 32768);
    bench::waits info, start;
    if (!timed(inforuns, [&] { return bench::runms({argv[1], "info", image}); }, info)) {
        std::fprintf(stderr, "commandstartbench: %s info failed\n", argv[1]);
        return 1;
    }
    if (!timed(startruns, [&] { return firstaccessms(argv[2], dir); }, start)) {
        std::fprintf(stderr, "commandstartbench: %s read --yes made no access\n", argv[2]);
        return 1;
    }
    std::printf("| `kt63soft info` on a 32 KiB file, the whole process, median of %d (slowest) | %.1f ms (%.1f) | at once, under 100 ms |\n",
                inforuns, info.median, info.max);
    std::printf("| a command's start-up to its first register access (`read --yes`), median of %d (slowest) | %.1f ms (%.1f) | no calibration, under 100 ms |\n",
                startruns, start.median, start.max);
    return 0;
}
