// The programming pulse's own length through the command line: kt63soft-sim
// program --yes runs an image of a byte a pulse, none of them 0xff, and its
// result gives the pulses it timed between their control writes: the median,
// the longest, how many ran past 52.5 ms, the priority it had. As root, which
// takes SCHED_FIFO, and as a user without the right (uid given, 1000 unless
// said), each idle and with every core busy twice over. One table row each.
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "busycores.h"
#include "child.h"

namespace {

// What a run's result says of its pulses.
struct pulses {
    bool read = false;
    double median = 0, longest = 0;
    long past = 0;
    std::string priority;
};

// The result line of a run of argv as the user uid (-1: as the bench runs);
// empty where it fails.
std::string resultof(const bench::words& argv, int uid)
{
    int out[2];
    if (pipe(out) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 2);
        dup2(out[1], 1);
        close(out[0]);
        bool become = uid < 0 || (setgroups(0, nullptr) == 0 && setresgid(uid, uid, uid) == 0 &&
                                  setresuid(uid, uid, uid) == 0);
        if (!become) _exit(126);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    return pid > 0 && bench::reap(pid) == 0 ? text : "";
}

pulses parsed(const std::string& result)
{
    pulses p;
    std::size_t at = result.find("pulses: median ");
    if (at == std::string::npos) return p;
    char past[16] = {}, priority[64] = {};
    if (std::sscanf(result.c_str() + at, "pulses: median %lf ms, longest %lf ms, %15s past 52.5 ms, at %63[^\n]",
                    &p.median, &p.longest, past, priority) != 4)
        return p;
    p.past = std::strcmp(past, "none") == 0 ? 0 : std::atol(past);
    p.priority = priority;
    p.read = true;
    return p;
}

void row(const char* who, const char* load, const bench::words& argv, int uid, int count)
{
    pulses p = parsed(resultof(argv, uid));
    if (!p.read) {
        std::printf("| %s | %s | the run failed | | | | | |\n", who, load);
        return;
    }
    // The goal: 99 pulses in 100 within 52.5 ms, the longest within 55.
    bool met = p.past * 100 <= count && p.longest <= 55.0;
    std::printf("| %s | %s | %d | %s | %.2f | %.2f | %ld (%.2f %%) | %s |\n", who, load, count, p.priority.c_str(),
                p.median, p.longest, p.past, 100.0 * static_cast<double>(p.past) / count, met ? "met" : "not met");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: pulsebench KT63SOFT-SIM [PULSES [UID]]\n");
        return 2;
    }
    int count = argc > 2 ? std::atoi(argv[2]) : 3000;
    int user = argc > 3 ? std::atoi(argv[3]) : 1000;
    bench::scratch dir;
    if (!dir.made() || count < 1 || count > 32768) return 1;
    // Readable by the user too; no byte 0xff, which programming would leave.
    chmod(dir.at("").c_str(), 0755);
    std::string image = dir.at("image.bin");
    {
        std::ofstream f(image, std::ios::binary);
        for (int i = 0; i < count; ++i) f.put(static_cast<char>((i * 7) % 255));
    }
    chmod(image.c_str(), 0644);
    // The programmer socket's chip in memory: no file is opened at a pulse.
    bench::words run{argv[1], "program", "--chip=27c256", "--yes", "--quiet", image};
    bool root = geteuid() == 0;
    std::string asuser = "uid " + std::to_string(user) + ", without the right";
    for (int busy = 0; busy < 2; ++busy) {
        const char* load = busy == 0 ? "idle" : "every core busy twice over";
        std::unique_ptr<bench::busycores> spin;
        if (busy != 0) spin = std::make_unique<bench::busycores>(2);
        if (root) row("root", load, run, -1, count);
        row(root ? asuser.c_str() : "this user", load, run, root ? user : -1, count);
    }
    return 0;
}
