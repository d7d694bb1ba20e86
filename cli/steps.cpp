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

std::string placement(chipsocket s, const epromtype& t)
{
    std::string where = "Insert the " + std::string(t.name.s) + " into the " + std::string(socketname(s).s) +
                        " socket, its notch on the side of the socket's notch";
    // A short chip sits against the far end.
    if (leavesholes(t)) where += ", with " + std::to_string(t.freepins) + " pin holes left free above it";
    chipsocket other = s == chipsocket::reader ? chipsocket::programmer : chipsocket::reader;
    return where + "; the " + std::string(socketname(other).s) + " socket stays empty.";
}

}  // namespace

std::vector<step> stepsfor(chipsocket s, const epromtype& t, std::uint16_t base)
{
    std::string name(t.name.s), socket(socketname(s).s);
    std::vector<step> steps;
    steps.push_back({"The KT63 must be OFF, plugged into a 220 V socket and connected to the parallel port at " +
                     porttext(base) + "."});
    steps.push_back({"Set the two switches of the " + socket + " for the " + name + ": " + switches(s, t) + "."});
    steps.push_back({placement(s, t)});
    bool programming = s == chipsocket::programmer;
    if (programming) steps.push_back({"Set VPP to match the marking of the chip."});
    chipsocket other = programming ? chipsocket::reader : chipsocket::programmer;
    steps.push_back({"Check that the settings are right and that the chip sits well in the " + socket + " socket (the " +
                     std::string(socketname(other).s) + " socket empty), then switch the KT63 ON: the red VCC light comes on."});
    if (programming) steps.push_back({"Wait until the green VPP light is on.", true});
    return steps;
}

bool confirmsteps(const std::vector<step>& steps, int tty)
{
    // Where standard error is the terminal, the question is the log.
    bool logged = tty < 0 || !isterminal(stream::error, tty);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The programming voltage comes up a while after power on.
        if (steps[i].settle) sleepms(2000);
        std::string head = "Step " + std::to_string(i + 1) + " of " + std::to_string(steps.size()) + ": ";
        std::string text = wrapped(head + steps[i].text);
        if (logged) note(text);
        if (tty < 0) continue;
        // Asked, the steps show even with --quiet, which keeps back the rest.
        std::string answer;
        if (!ask(tty, text + "  Enter to go on, anything else to stop: ", answer)) {
            writetty(tty, "\n");
            complain("the input ended at step " + std::to_string(i + 1) + ": stopped, the chip untouched");
            return false;
        }
        if (!answer.empty()) {
            complain("step " + std::to_string(i + 1) + " not confirmed: stopped, the chip untouched");
            return false;
        }
    }
    return true;
}

std::string offstep()
{
    return wrapped("Done: switch the KT63 OFF and wait until the red VCC light is out; then take the chip out.");
}
