#pragma once
// What one chip's run is made of, for the commands that drive the device:
// the job they are given, what a run ends with, the commands' runs
// themselves, and the reads, reports and notes they share.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/imagefile.h"
#include "cli/steps.h"
#include "cli/verdicts.h"
#include "platform/owned.h"
#include "state/appstate.h"

// One command's job, as settled before the port: its arguments and what
// they name.
struct devicejob {
    commandargs args;
    std::vector<std::uint8_t> image;   // program's and verify's FILE, blank's --for
    outputplace output;                // read's -o
    ownedfd tty;                       // the terminal the steps are asked on; none with --yes, but for
                                       // program --verify and a batch's next chips
    ownedfd log;                       // --log's; none without it
    std::string crc;                   // the CRC32 of the image, for the log
};

// What a chip came to, as a batch's summary counts it: good (programmed,
// verified, or the same as FILE), different from FILE, read differently from
// one read to the next, or programmed and not verified (the move stopped).
enum class chipend { good, differs, unsteady, unverified };

// What a run ends with: the exit status, the result for standard output, a
// note for standard error once the device is off; the result in a phrase,
// for the log and a batch's line ("programmed, verified, crc32 0a1b2c3d"),
// and what the chip came to; the CRC32 of the file a read made.
struct outcome {
    int status = 0;
    std::string result;
    std::string after;
    std::string verdict;
    chipend end = chipend::good;
    std::string crc;
};

// An outcome of that end: status 0 for a good one, 1 for a chip that differs
// or was read unsteadily, 2 for one not verified.
outcome ended(chipend end, std::string result, std::string verdict);

// The commands' runs, once the steps are confirmed. Each leaves the state's image
// holding what was read; read saves it before it returns, so that a signal
// still finds its new file. program's move of --verify counts its steps after
// those of at.
outcome readcommand(const devicejob& job, appstate& st);
outcome programcommand(const devicejob& job, appstate& st, stepcount at);
outcome verifycommand(const devicejob& job, appstate& st);
outcome blankcommand(const devicejob& job, appstate& st);

// Reads the first size bytes of the chip in the reader socket into the image,
// with the progress bar.
void readwithbar(appstate& st, std::uint32_t size);

// The reads of the chip's first size bytes in the reader socket, as many as
// --repeat asks, one after another with no step between and one bar over
// them all; the image holds the last.
std::vector<std::vector<std::uint8_t>> readrepeated(const devicejob& job, appstate& st, std::uint32_t size);

// Where reads of one chip part, in a phrase: "the 3 reads differ at 2 of 4096
// addresses"; empty where they all agree.
std::string unsteadyverdict(std::span<const std::vector<std::uint8_t>> reads);

// Where they part, under head ("rom.bin: not written"): the phrase, the
// first 16 addresses with each read's byte and the bits that changed, and
// what that is the sign of; empty where they all agree.
std::string unsteadyreport(const std::string& head, std::span<const std::vector<std::uint8_t>> reads);

// What a result rests on when reads agree: ", 3 reads agree"; nothing for a
// single read.
std::string agreement(const devicejob& job);

// A note, before the result, where every byte read is 0xff: an empty socket
// and a KT63 switched off read the same.
void noteerased(std::span<const std::uint8_t> chip);

// The bytes of a report, one on each line under the first: "0x0012: expected 0x00,
// found 0xff", with the words given, and how many more there are.
std::string mismatchlines(const comparison& c, const std::string& want, const std::string& got);
