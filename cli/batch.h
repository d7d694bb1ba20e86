#pragma once
// A batch of chips (--count): program's or verify's run, chip after chip, a
// line each on standard output and in the log, the steps of the next chip
// between them, and a summary of them all.
#include "cli/devicejob.h"
#include "cli/steps.h"
#include "state/appstate.h"

// The chips that a summary counts, by number, as each came out.
struct batchtally {
    std::vector<unsigned> good, differs, unsteady, unverified;
    unsigned interrupted = 0;   // the chip a signal would find under way; 0 for none

    unsigned chips() const;
    // 0 when every chip is good, 1 when one differs or was read unsteadily, 2
    // when one was not verified.
    int status() const;
};

// "5 chips: 4 verified, 1 differs (chip 3)": the chips of the tally, the
// good ones in the command's word, the others with their numbers.
std::string batchsummary(const commandargs& a, const batchtally& t);

// Runs the batch once the first chip's steps (at) are confirmed: each chip,
// then the steps of the next, which wait for Enter even with --yes and where
// q, any other answer or the end of input ends the batch. A chip that fails
// does not stop it; a move refused, or a result or log line that cannot be
// written, does. The exit status.
int runbatch(const devicejob& job, appstate& st, stepcount at);
