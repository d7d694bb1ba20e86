#include "cli/batch.h"

#include <unistd.h>

#include "cli/joblog.h"
#include "cli/messages.h"
#include "platform/lastwords.h"
#include "platform/shutdown.h"

namespace {

// "chip 3", "chips 3 and 5", "chips 3, 5 and 7".
std::string chiplist(const std::vector<unsigned>& chips)
{
    std::string list = chips.size() == 1 ? "chip " : "chips ";
    for (std::size_t i = 0; i < chips.size(); ++i)
        list += (i == 0 ? "" : i + 1 == chips.size() ? " and " : ", ") + std::to_string(chips[i]);
    return list;
}

// The word for good chips: what every chip of the batch should come to.
std::string goodword(const commandargs& a, std::size_t n)
{
    if (a.cmd == command::verify) return n == 1 ? "matches" : "match";
    return a.verify ? "verified" : "programmed";
}

// The socket a chip done sits in when its run is over.
chipsocket socketafter(const commandargs& a)
{
    return a.cmd == command::program && !a.verify ? chipsocket::programmer : chipsocket::reader;
}

void tallied(batchtally& t, unsigned n, chipend end)
{
    switch (end) {
    case chipend::good: t.good.push_back(n); break;
    case chipend::differs: t.differs.push_back(n); break;
    case chipend::unsteady: t.unsteady.push_back(n); break;
    case chipend::unverified: t.unverified.push_back(n); break;
    }
}

// What a signal would leave said: the summary, with chip n under way (0:
// none), and the log's lines for it and for the batch.
void readylastwords(const devicejob& job, batchtally t, unsigned n)
{
    t.interrupted = n;
    std::string summary = batchsummary(job.args, t);
    setlastword(lastword::summary, STDOUT_FILENO, summary + "\n");
    if (!job.log) return;
    std::string fields = logfields(job.args, job.crc);
    setlastword(lastword::chipline, job.log.get(), n == 0 ? "" : fields + "chip " + std::to_string(n) + ": interrupted\t");
    setlastword(lastword::jobline, job.log.get(), fields + summary + "\t");
}

// The steps that bring chip n, the one before done: whether to go on.
bool nextchip(const devicejob& job, unsigned n, stepcount& at)
{
    const commandargs& a = job.args;
    std::vector<step> next = nextsteps(socketof(a.cmd), *a.chip, n - 1, socketafter(a));
    at = {0, stepsin(job, next.size()), n};
    stepsanswer answer = asksteps(next, job.tty.get(), at, "Enter to go on, q to end the batch");
    if (answer.end == stepsanswer::how::confirmed) return true;
    std::string done = std::to_string(n - 1) + (n == 2 ? " chip" : " chips");
    note("The batch ends at chip " + std::to_string(n) + ", step " + std::to_string(answer.step) + ", with " + done +
         " done.\n");
    return false;
}

// Chip n's run, its line and its log line: false where either cannot be
// written.
bool runchip(const devicejob& job, appstate& st, unsigned n, stepcount at, batchtally& t)
{
    readylastwords(job, t, n);
    outcome o = runcommand(job, st, at);
    tallied(t, n, o.end);
    // The chip's details go to standard error: the results keep one line for each chip.
    if (o.status != 0) note(o.result);
    std::string chip = "chip " + std::to_string(n) + ": ";
    bool shown = tell(chip + o.verdict + "\n");
    bool kept = !job.log || logline(job.log.get(), logfields(job.args, job.crc), chip + o.verdict, o.status);
    readylastwords(job, t, 0);
    return shown && kept;
}

}  // namespace

unsigned batchtally::chips() const
{
    auto n = good.size() + differs.size() + unsteady.size() + unverified.size() + (interrupted != 0 ? 1 : 0);
    return static_cast<unsigned>(n);
}

int batchtally::status() const
{
    if (!unverified.empty()) return 2;
    return differs.empty() && unsteady.empty() ? 0 : 1;
}

std::string batchsummary(const commandargs& a, const batchtally& t)
{
    std::string parts;
    auto part = [&parts](std::size_t n, const std::string& word, const std::vector<unsigned>& listed) {
        if (n == 0) return;
        parts += (parts.empty() ? ": " : ", ") + std::to_string(n) + " " + word;
        if (!listed.empty()) parts += " (" + chiplist(listed) + ")";
    };
    part(t.good.size(), goodword(a, t.good.size()), {});
    part(t.differs.size(), t.differs.size() == 1 ? "differs" : "differ", t.differs);
    part(t.unsteady.size(), "with reads that differ", t.unsteady);
    part(t.unverified.size(), "not verified", t.unverified);
    if (t.interrupted != 0) part(1, "interrupted", {t.interrupted});
    unsigned n = t.chips();
    return std::to_string(n) + (n == 1 ? " chip" : " chips") + parts;
}

int runbatch(const devicejob& job, appstate& st, stepcount at)
{
    batchtally t;
    bool written = true;
    for (unsigned n = 1; written; ++n) {
        if (n > 1 && !nextchip(job, n, at)) break;
        written = runchip(job, st, n, at, t);
        // A move refused is the user's stop.
        if (!t.unverified.empty() || n == job.args.chips) break;
    }
    shutdown();
    finalstep(job, offstep());
    std::string summary = batchsummary(job.args, t);
    int status = written && tell(summary + "\n") ? t.status() : 2;
    return logged(job, status, summary, job.crc);
}
