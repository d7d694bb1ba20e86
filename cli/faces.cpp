#include "cli/faces.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "app/startup.h"
#include "cli/commandline.h"
#include "cli/commands.h"
#include "cli/completion.h"
#include "cli/devicejob.h"
#include "cli/languages.h"
#include "cli/messages.h"
#include "link/portbases.h"
#include "platform/descriptors.h"
#include "platform/privilege.h"
#include "platform/realtime.h"
#include "platform/streams.h"
#include "text/printable.h"

namespace {

// The command that drives the device, once its command line and files are
// settled; none for the menu.
std::optional<devicejob> job;
command chosen = command::menu;

// Writes a help or the version to standard output: 0, or 2 with the reason
// on standard error where it cannot be written whole. Not 1, which verify
// and blank give a chip that differs: a failed write is trouble like any.
int writehelp(std::string_view program, std::string_view text)
{
    if (std::string why = writewhole(1, text); !why.empty()) {
        writeto(stream::error, std::string(program) + ": write error: " + why + "\n");
        return 2;
    }
    return 0;
}

// The menu's language: --lang's, else the variable's, else French; 2 after
// the refusal of a variable that names none, -1 to go on.
int chooselanguage(std::string_view program, const commandargs& a)
{
    const catalogue* language = a.language;
    const char* named = std::getenv(std::string(languagevariable).c_str());
    if (!a.languagegiven && named != nullptr && *named != 0) {
        if (std::string why = languagenamed(named, language); !why.empty()) {
            std::string said = std::string(program) + ": " + std::string(languagevariable) + "=";
            writeto(stream::error, said + printable(named) + ": " + why + "\n");
            return 2;
        }
    }
    uselanguage(language);
    return -1;
}

// The bases a run may reach: a command's one, or the menu's three.
std::vector<std::uint16_t> basesof(const commandargs& a)
{
    if (a.cmd == command::chips || a.cmd == command::info) return {};
    if (a.cmd != command::menu) return {a.base};
    return {portbase(1), portbase(2), portbase(3)};
}

// What root must do for a run started through sudo: take the port, then
// become the user who ran it, for good. Empty, or why not. Root itself, and
// any other account, go on as they are.
std::string becomesudoer(const commandargs& a, const faceside& side)
{
    sudoer who;
    if (std::string why = startedbysudo(who); !why.empty() || !who.given) return why;
    if (side.takeroot) side.takeroot(basesof(a));
    // The user's programming run may still keep its pulse to its length.
    if (a.cmd == command::menu || a.cmd == command::program) keeprealtime();
    return becomeuser(who);
}

// The face the command line chose, once it is read: -1 to go on with
// runface, or the exit status of a command that needs no device.
int startcommand(std::string_view program, const commandargs& a, const faceside& side)
{
    chosen = a.cmd;
    if (a.cmd == command::menu) {
        if (int status = chooselanguage(program, a); status >= 0) return status;
    }
    // The port the run is bound to, and the simulator's device hangs on.
    setstartbase(a.base);
    if (std::string why = becomesudoer(a, side); !why.empty()) {
        complain("cannot become the user who ran sudo: " + why);
        return 2;
    }
    if (a.cmd == command::chips) return runchips();
    if (a.cmd == command::info) return runinfo(a);
    if (a.cmd != command::menu) {
        devicejob j;
        if (int status = preparejob(a, j); status >= 0) return status;
        job = std::move(j);
    }
    return -1;
}

}  // namespace

int startface(std::string_view program, int argc, char** argv, const faceside& side)
{
    prepareprocess();
    std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    if (!args.empty() && args[0] == completionoption)
        return writeto(stream::output, completionwords(std::span(args).subspan(1))) ? 0 : 2;
    portlookup at;
    at.iotext = side.ioports;
    if (side.ioportsname != nullptr) at.ioports = side.ioportsname;
    commandargs a = parsecommandline(program, args, at);
    setspeaker(program, a.quiet);
    switch (a.what) {
    case commandargs::action::help:
    case commandargs::action::version: return writehelp(program, a.text);
    case commandargs::action::refuse: writeto(stream::error, a.text); return 2;
    case commandargs::action::run: break;
    }
    return startcommand(program, a, side);
}

int runface(const std::function<portseam()>& ports)
{
    if (!job) return runon(ports);
    return rundevicejob(*job, ports);
}

command chosenface()
{
    return chosen;
}
