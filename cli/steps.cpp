/*
 * Builds the numbered manual steps around a run and puts them to the user. stepsfor, movesteps and
 * nextsteps each return a list in the order the work must be done, with the device off while
 * switches and chips are handled. asksteps shows such a list, numbering it within the whole run,
 * and reports where it stopped; confirmsteps turns that report into true or false and a complaint.
 */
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
    // The switches of a socket are numbered from 1, and both go into one phrase, parted by a
    // comma.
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
    // The step names the other socket too, because it has to be empty before the power comes on.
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
    // Gives 4 steps for the reader socket and 6 for the programmer socket, which adds the VPP
    // setting before power on and the wait for the green light after it.
    std::vector<step> steps;
    steps.push_back({"The KT63 must be OFF, plugged into a 220 V socket and connected to the parallel port at " +
                     porttext(base) + "."});
    steps.push_back({switchstep(s, t)});
    steps.push_back({placement(s, t, "the " + std::string(t.name.s))});
    bool programming = s == chipsocket::programmer;
    if (programming) steps.push_back({"Set VPP to match the marking of the chip."});
    steps.push_back({poweron(s)});
    // The true sets settle, so asksteps pauses before it shows this step; it has to stay right
    // behind the power on step.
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
    // "it" refers to the chip named in the first step of this list, so that step has to come
    // before this one.
    steps.push_back({placement(chipsocket::reader, t, "it")});
    steps.push_back({poweron(chipsocket::reader)});
    return steps;
}

std::vector<step> nextsteps(chipsocket s, const epromtype& t, unsigned done, chipsocket from)
{
    std::string name(t.name.s);
    std::vector<step> steps;
    // from can differ from s: a chip that was verified after programming comes out of the reader
    // socket, while the next blank goes into the programmer socket.
    steps.push_back({"Chip " + std::to_string(done) + " is done: switch the KT63 OFF, wait until the red VCC light is "
                     "out, then take the " + name + " out of the " + std::string(socketname(from).s) + " socket."});
    bool programming = s == chipsocket::programmer;
    steps.push_back({placement(s, t, (programming ? "the next blank " : "the next ") + name)});
    steps.push_back({poweron(s)});
    // The pause is needed again for each chip, since the device was switched off in between; the
    // VPP setting is not asked again.
    if (programming) steps.push_back({"Wait until the green VPP light is on.", true});
    return steps;
}

stepsanswer asksteps(const std::vector<step>& steps, int tty, stepcount at, std::string_view choice)
{
    // With 6 steps before and a total of 10, a list of 4 is numbered 7 to 10 of 10; with a total
    // of 0 and none before, 1 to 4 of 4.
    std::size_t total = at.total != 0 ? at.total : at.before + steps.size();
    // Where standard error is the terminal, the question is the log.
    bool logged = tty < 0 || !isterminal(stream::error, tty);
    // The pause for a settle step comes before the test of tty, so a run that asks nothing still
    // waits.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // The programming voltage comes up a while after power on.
        if (steps[i].settle) sleepms(2000);
        std::size_t n = at.before + i + 1;
        std::string head = at.chip == 0 ? "Step " : "Chip " + std::to_string(at.chip) + ", step ";
        std::string text = wrapped(head + std::to_string(n) + " of " + std::to_string(total) + ": " + steps[i].text);
        if (logged) note(text);
        // Without a terminal logged is true, so the step has already gone out as a note and counts
        // as confirmed.
        if (tty < 0) continue;
        // Asked, the steps show even with --quiet, which keeps back the rest.
        std::string answer;
        if (!ask(tty, text + "  " + std::string(choice) + ": ", answer)) {
            // The cursor still stands behind the question when the input ends; the line end keeps
            // the complaint that follows off that line.
            writetty(tty, "\n");
            return {stepsanswer::how::ended, n};
        }
        if (!answer.empty()) return {stepsanswer::how::declined, n};
    }
    // The default answer is confirmed with step 0, which an empty list gives as well.
    return {};
}

bool confirmsteps(const std::vector<step>& steps, int tty, stepcount at, const std::string& left)
{
    stepsanswer a = asksteps(steps, tty, at, "Enter to go on, anything else to stop");
    // For the third step of chip 2 with none before it, this is "chip 2, step 3"; when all steps
    // were confirmed it goes unused.
    std::string where = (at.chip == 0 ? "step " : "chip " + std::to_string(at.chip) + ", step ") + std::to_string(a.step);
    switch (a.end) {
    case stepsanswer::how::confirmed: return true;
    case stepsanswer::how::ended: complain("the input ended at " + where + ": stopped, " + left); break;
    case stepsanswer::how::declined: complain(where + " not confirmed: stopped, " + left); break;
    }
    return false;
}

std::string offstep()
{
    // Wrapped here because this text is returned as a plain string, not as a step that asksteps
    // would wrap.
    return wrapped("Done: switch the KT63 OFF and wait until the red VCC light is out; then take the chip out.");
}
