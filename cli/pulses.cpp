/*
 * Words the timing of a programming run from the pulse lengths and the priority it ran at.
 * pulseresult sums them up in one phrase, while pulsenotes names single long pulses by address,
 * the index into lengths being that address. Neither changes the run, so they can be called in
 * either order.
 */
#include "cli/pulses.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "cli/messages.h"
#include "cli/verdicts.h"

namespace {

std::string ms(std::int64_t ns)
{
    char text[32];
    // 50,080,000 ns gives "50.08 ms".
    std::snprintf(text, sizeof text, "%.2f ms", static_cast<double>(ns) / 1e6);
    return text;
}

std::string prioritytext(priority p)
{
    switch (p) {
    case priority::fifo: return "at SCHED_FIFO";
    case priority::fifounlocked: return "at SCHED_FIFO, the memory not locked";
    case priority::normal: break;
    }
    return "at the normal priority";
}

}  // namespace

std::string pulseresult(const pulserun& run)
{
    std::vector<std::int64_t> timed;
    for (std::int64_t ns : run.lengths) {
        // A negative length stands for a pulse without a time; counted in, it would pull the
        // median down.
        if (ns >= 0) timed.push_back(ns);
    }
    // This return must stay ahead of the median and back(), which need at least one element.
    if (timed.empty()) return "pulses not timed (no monotonic clock), " + prioritytext(run.at);
    std::sort(timed.begin(), timed.end());
    auto past = std::count_if(timed.begin(), timed.end(), [](std::int64_t ns) { return ns > goodpulsens; });
    std::string many = past == 0 ? "none" : std::to_string(past);
    // With an even count the lower of the two middle values is taken: of 4 pulses, index 1.
    return "pulses: median " + ms(timed[(timed.size() - 1) / 2]) + ", longest " + ms(timed.back()) + ", " + many +
           " past 52.5 ms, " + prioritytext(run.at);
}

std::string pulsenotes(const pulserun& run)
{
    std::string notes;
    std::size_t count = 0;
    for (std::size_t a = 0; a < run.lengths.size(); ++a) {
        if (run.lengths[a] <= longpulsens) continue;
        // The count goes on past the limit, so that 20 long pulses at a limit of 16 end in "And 4
        // more".
        if (++count <= shownmismatches)
            notes += "A pulse of " + ms(run.lengths[a]) + " at " + hexof(static_cast<std::uint32_t>(a), 4) +
                     ", past 55 ms.\n";
    }
    if (count == 0) return "";
    if (count > shownmismatches) notes += "And " + std::to_string(count - shownmismatches) + " more past 55 ms.\n";
    if (run.at == priority::normal)
        notes += wrapped("The run had the normal priority, which a busy machine stretches: SCHED_FIFO keeps the "
                         "pulse to its length, for root or where it is granted (man kt63soft, REAL-TIME PRIORITY).");
    return notes;
}
