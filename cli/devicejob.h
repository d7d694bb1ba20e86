#pragma once
// The course of a command that drives the device (read, program, verify,
// blank): what is settled before the port, then the port, the steps, the run
// and its result, each told before the next is begun.
#include <cstdint>
#include <functional>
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
    ownedfd tty;                       // the terminal the steps are asked on; none with --yes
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

// Reads the first size bytes of the chip in the reader socket into the image,
// with the progress bar.
void readwithbar(appstate& st, std::uint32_t size);

// The bytes of a report, one a line under the first: "0x0012: expected 0x00,
// found 0xff", with the words given, and how many more there are.
std::string mismatchlines(const comparison& c, const std::string& want, const std::string& got);
