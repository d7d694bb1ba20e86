// kt63soft: the program on the real terminal, clock and parallel ports.
#include "cli/faces.h"
#include "platform/parport.h"

int main(int argc, char** argv)
{
    faceside side;
    side.takeroot = takeports;
    if (int status = startface("kt63soft", argc, argv, side); status >= 0) return status;
    return runface(realports);
}
