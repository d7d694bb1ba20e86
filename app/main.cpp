// kt63soft: the program on the real terminal, clock and parallel ports.
#include "app/startup.h"
#include "platform/parport.h"

int main(int argc, char** argv)
{
    if (int status = startprocess("kt63soft", argc, argv); status >= 0) return status;
    return runon(realports);
}
