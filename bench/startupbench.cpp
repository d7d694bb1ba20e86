// Start-up time to the menu and peak memory of a whole run: starts the program
// with its keys on a pipe, notes when the menu has been written, quits it with
// "0" and reads its peak resident size.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startupbench PROGRAM\n");
        return 2;
    }
    int keys[2], screen[2];
    if (pipe(keys) != 0 || pipe(screen) != 0) return 1;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(keys[0], 0);
        dup2(screen[1], 1);
        close(keys[1]);
        close(screen[0]);
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    close(keys[0]);
    close(screen[1]);
    std::string out;
    char buf[4096];
    double menums = -1;
    ssize_t n;
    while ((n = read(screen[0], buf, sizeof buf)) > 0) {
        out.append(buf, static_cast<std::size_t>(n));
        if (menums < 0 && out.find("Quitter") != std::string::npos && out.find("\u2518\n", out.find("Quitter")) != std::string::npos) {
            menums = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (write(keys[1], "0", 1) != 1) break;
        }
    }
    int status = 0;
    rusage ru{};
    wait4(pid, &status, 0, &ru);
    std::printf("| start-up to the menu (calibration included) | %.0f ms | 1 to 2 s |\n", menums);
    std::printf("| peak memory of a run (resident) | %ld KiB | |\n", ru.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
