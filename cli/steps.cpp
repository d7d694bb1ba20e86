#include "cli/steps.h"

#include "cli/messages.h"
#include "platform/clock.h"
#include "platform/streams.h"

namespace {

std::string english(switchpos p)
{
    return p == switchpos::haut ? "up" : "down";
}

std::string switches(chipsocket s, const epromtype& t)
{
    std::string words;
    for (int n = 1; n <= 2; ++n) {
        switchpos p = switchposition(t, s, n);
        words += (n == 1 ? "" : ", ") + std::string(switchname(s, n).s) + " " + std::string(switchword(p).s) + " (" +
                 english(p) + ")";
    }
    return words;
}

std::string switchstep(chipsocket s, const epromtype& t)
{
    return "Set the two switches of the " + std::string(socketname(s).s) + " for the " + std::string(t.name.s) +
           ": " + switches(s, t) + ".";
}

std::string poweron(chipsocket s)
{
    chipsocket other = s == chipsocket::reader ? chipsocket::programmer : chipsocket::reader;
    return "Check that the settings are right and that the chip sits well in the " + std::string(socketname(s).s) +
           " socket (the " + std::string(socketname(other).s) +
           " socket empty), then switch the KT63 ON: the red VCC light comes on.";
}

// Where the chip goes: what names it, "the 27c32", or "it" for the chip just
// programmed.
std::string placement(chipsocket s, const epromtype& t, const std::string& what)
{
    std::string where = "Insert " + what + " into the " + std::string(socketname(s).s) +
                        " socket, its notch on the side of the socket's notch";
    // A short chip sits against the far end.
    if (leavesholes(t)) where += ", with " + std::to_string(t.freepins) + " pin holes left free above it";
    chipsocket other = s == chipsocket::reader ? chipsocket::programmer : chipsocket::reader;
    return where + "; the " + std::string(socketname(other).s) + " socket stays empty.";
}

}  // namespace

std::vector<step> stepsfor(chipsocket s, const epromtype& t, std::uint16_t base)
{
    std::vector<step> steps;
    steps.push_back({"The KT63 must be OFF, plugged into a 220 V socket and connected to the parallel port at " +
                     porttext(base) + "."});
    steps.push_back({switchstep(s, t)});
    steps.push_back({placement(s, t, "the " + std::string(t.name.s))});
    bool programming = s == chipsocket::programmer;
    if (programming) steps.push_back({"Set VPP to match the marking of the chip."});
    steps.push_back({poweron(s)});
    if (programming) steps.push_back({"Wait until the green VPP light is on.", true});
    return steps;
}

std::vector<step> movesteps(const epromtype& t)
{
    std::string name(t.name.s);
    std::vector<step> steps;
    steps.push_back({"Programmed: switch the KT63 OFF, wait until the red VCC light is out, then take the " + name +
                     " out of the " + std::string(socketname(chipsocket::programmer).s) + " socket."});
    steps.push_back({switchstep(chipsocket::reader, t)});
    steps.push_back({placement(chipsocket::reader, t, "it")});
    steps.push_back({poweron(chipsocket::reader)});
    return steps;
}

bool confirmsteps(const std::vector<step>& steps, int tty, stepcount at, const std::string& left)
{
    std::size_t total = at.total != 0 ? at.total : at.before + steps.size();
    // Where standard error is the terminal, the question is the log.
    bool logged = tty < 0 || !isterminal(stream::error, tty);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The programming voltage comes up a while after power on.
        if (steps[i].settle) sleepms(2000);
        std::size_t n = at.before + i + 1;
        std::string head = "Step " + std::to_string(n) + " of " + std::to_string(total) + ": ";
        std::string text = wrapped(head + steps[i].text);
        if (logged) note(text);
        if (tty < 0) continue;
        // Asked, the steps show even with --quiet, which keeps back the rest.
        std::string answer;
        if (!ask(tty, text + "  Enter to go on, anything else to stop: ", answer)) {
            writetty(tty, "\n");
            complain("the input ended at step " + std::to_string(n) + ": stopped, " + left);
            return false;
        }
        if (!answer.empty()) {
            complain("step " + std::to_string(n) + " not confirmed: stopped, " + left);
            return false;
        }
    }
    return true;
}

std::string offstep()
{
    return wrapped("Done: switch the KT63 OFF and wait until the red VCC light is out; then take the chip out.");
}
