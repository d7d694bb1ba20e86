// kt63soft: the program on the real terminal, clock and parallel ports.
#include "app/options.h"
#include "app/startup.h"
#include "platform/clock.h"
#include "platform/descriptors.h"
#include "platform/parport.h"
#include "platform/shutdown.h"

int main(int argc, char** argv)
{
    // Before anything is opened, so that nothing opened takes descriptor 0 to 2.
    fillstandardfds();
    catchsignals();
    // Before the terminal is put in raw mode, so that a refusal stays readable.
    if (int status = takecommandline("kt63soft", argc, argv); status >= 0) return status;
    // The terminal first: the way out then brings the port to rest before it
    // restores the terminal.
    wired().console = terminalconsole();
    wired().clock = realclock();
    wired().port = realports();
    int status = runprogram();
    shutdown();
    return status;
}
