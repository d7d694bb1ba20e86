#pragma once
// The course of a command that drives the device (read, program, verify,
// blank): what is settled before the port, then the port, the steps, the run
// and its result, each told before the next is begun.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/imagefile.h"
#include "cli/verdicts.h"
#include "platform/owned.h"
#include "platform/seams.h"
#include "state/appstate.h"

struct devicejob {
    commandargs args;
    std::vector<std::uint8_t> image;   // program's and verify's FILE, blank's --for
    outputplace output;                // read's -o
    ownedfd tty;                       // the terminal the steps are asked on; none with --yes, but for
                                       // program --verify
};

// What a run ends with: the exit status, the result for standard output, and
// a note for standard error once the device is off.
struct outcome {
    int status = 0;
    std::string result;
    std::string after;
};

// Everything that can be refused before the port is reached: a confirmation
// that cannot be had, a FILE missing, too large, or an output that the save
// would refuse at the end (or a descriptor that cannot take the image). The
// exit status of a refusal, said on standard error; -1 to go on.
int preparejob(const commandargs& a, devicejob& job);

// The port wired by ports, the waits timed, the port reached, the steps
// confirmed, then the command's run; the exit status.
int rundevicejob(const devicejob& job, const std::function<portseam()>& ports);

// The commands' runs, once the steps are confirmed. Each leaves the state's image
// holding what was read; read saves it before it returns, so that a signal
// still finds its new file.
outcome readcommand(const devicejob& job, appstate& st);
outcome programcommand(const devicejob& job, appstate& st);
outcome verifycommand(const devicejob& job, appstate& st);
outcome blankcommand(const devicejob& job, appstate& st);

// How many steps the run has in all: those before it, and program --verify's
// move.
std::size_t stepsin(const devicejob& job);

// Reads the first size bytes of the chip in the reader socket into the image,
// with the progress bar.
void readwithbar(appstate& st, std::uint32_t size);

// The reads of the chip's first size bytes in the reader socket, as many as
// --repeat asks, one after another with no step between and one bar over
// them all; the image holds the last.
std::vector<std::vector<std::uint8_t>> readrepeated(const devicejob& job, appstate& st, std::uint32_t size);

// Where reads of one chip part, under head ("rom.bin: not written"): how many
// addresses, the first 16 with each read's byte and the bits that changed,
// and what that is the sign of; empty where they all agree.
std::string unsteadyreport(const std::string& head, std::span<const std::vector<std::uint8_t>> reads);

// What a result rests on when reads agree: ", 3 reads agree"; nothing for a
// single read.
std::string agreement(const devicejob& job);

// A note, before the result, where every byte read is 0xff: an empty socket
// and a KT63 switched off read the same.
void noteerased(std::span<const std::uint8_t> chip);

// The bytes of a report, one a line under the first: "0x0012: expected 0x00,
// found 0xff", with the words given, and how many more there are.
std::string mismatchlines(const comparison& c, const std::string& want, const std::string& got);
