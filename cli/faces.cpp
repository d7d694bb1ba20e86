#include "cli/faces.h"

#include <optional>
#include <vector>

#include "app/options.h"
#include "app/startup.h"
#include "cli/commands.h"
#include "cli/devicejob.h"
#include "cli/messages.h"
#include "link/portbases.h"
#include "platform/streams.h"

namespace {

// The command that drives the device, once its command line and files are
// settled; none for the menu.
std::optional<devicejob> job;

int startcommand(std::string_view program, std::span<const std::string_view> args)
{
    prepareprocess();
    commandargs a = parsecommand(program, args);
    setspeaker(program, a.quiet);
    switch (a.what) {
    case commandargs::action::help: return writehelp(program, a.text);
    case commandargs::action::refuse: writeto(stream::error, a.text); return 2;
    case commandargs::action::run: break;
    }
    if (a.cmd == command::chips) return runchips();
    if (a.cmd == command::info) return runinfo(a);
    devicejob j;
    if (int status = preparejob(a, j); status >= 0) return status;
    // The port the run is bound to, and the simulator's device hangs on.
    setstartbase(a.base);
    job = std::move(j);
    return -1;
}

}  // namespace

int startface(std::string_view program, int argc, char** argv)
{
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    if (namescommand(args)) return startcommand(program, args);
    return startprocess(program, argc, argv);
}

int runface(const std::function<portseam()>& ports)
{
    if (!job) return runon(ports);
    return rundevicejob(*job, ports);
}
