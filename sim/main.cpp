// kt63soft-sim: the program with a simulated KT63 on the port it starts on
// (0x378 unless --port names another), the chips given by KT63SIM_READER and
// KT63SIM_WRITER, the register accesses traced to KT63SIM_TRACE; the menu or
// a command, as kt63soft; a --port base judged against a PC's regions of
// its own. An option or a file it cannot use ends it with status 2.
#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/firstscreen.h"
#include "cli/faces.h"
#include "cli/messages.h"
#include "link/portbases.h"
#include "platform/streams.h"
#include "sim/kt63.h"
#include "sim/simfiles.h"
#include "sim/simioports.h"
#include "sim/simnotes.h"
#include "text/printable.h"

namespace {

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// Says once which sockets the face will find empty, as a note that --quiet
// keeps back; the menu then leaves the notes on the terminal a while before
// its first screen.
void noteemptysockets(const kt63::filenames& chips)
{
    command face = chosenface();
    bool menu = face == command::menu;
    std::string notes = socketnotes(chips, menu || face != command::program, menu || face == command::program,
                                    demochipfile());
    if (notes.empty()) return;
    note(notes);
    if (menu) holdfirstscreen(3000);
}

}  // namespace

int main(int argc, char** argv)
{
    // The simulated PC's own regions, and nothing of root's to take: the
    // simulated port needs none.
    faceside side;
    side.ioports = simioports;
    side.ioportsname = simioportsname;
    if (int status = startface("kt63soft-sim", argc, argv, side); status >= 0) return status;
    kt63::filenames chips{env("KT63SIM_READER"), env("KT63SIM_WRITER"), env("KT63SIM_TRACE")};
    // Before the screen is touched, so that the reason stays readable; the
    // names in it came from the environment, so its controls are escaped.
    if (std::string why = preparefiles(chips); !why.empty()) {
        writeto(stream::error, printable(why.substr(0, why.find_last_not_of('\n') + 1)) + "\n");
        return 2;
    }
    noteemptysockets(chips);
    kt63 device(
        std::move(chips),
        [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
        },
        startbase());
    return runface([&device] { return simports(device); });
}
