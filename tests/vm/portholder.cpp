// Another program on the port: claims /dev/parport0 through ppdev, alone
// (PPEXCL) or shared, says "claimed" and holds the port until it is ended.
#include <fcntl.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    bool alone = argc > 1 && std::strcmp(argv[1], "alone") == 0;
    int fd = open("/dev/parport0", O_RDWR);
    if (fd < 0 || (alone && ioctl(fd, PPEXCL) != 0) || ioctl(fd, PPCLAIM) != 0) {
        std::puts("portholder: the port cannot be claimed");
        return 1;
    }
    std::puts("claimed");
    std::fflush(stdout);
    pause();
}
