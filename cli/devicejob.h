#pragma once
// The course of a command that drives the device (read, program, verify,
// blank): what is settled before the port, then the port, the steps, the run
// and its result, each reported before the next is begun.
#include <cstddef>
#include <functional>
#include <string>

#include "cli/arguments.h"
#include "cli/chiprun.h"
#include "cli/steps.h"
#include "platform/seams.h"
#include "state/appstate.h"

// Everything that can be refused before the port is reached: a log that
// cannot be opened, a confirmation that cannot be had, a FILE missing, too
// large, or an output that the save would refuse at the end (or a descriptor
// that cannot take the image). The exit status of a refusal, said on standard
// error and in the log where it was opened; -1 to go on.
int preparejob(const commandargs& a, devicejob& job);

// The port wired by ports, the waits timed, the port reached, the steps
// confirmed, then the command's run; the exit status.
int rundevicejob(const devicejob& job, const std::function<portseam()>& ports);

// What to do once the run is over, on standard error (unless quiet), and on
// the terminal the steps were asked on where that is not standard error.
void finalstep(const devicejob& job, const std::string& text);

// The job's line in the log, where it has one: the status, or 2 where the
// line cannot be appended.
int logged(const devicejob& job, int status, const std::string& result, const std::string& crc);

// The run of one chip, once its steps are confirmed; at: its steps, for
// those of the move.
outcome runcommand(const devicejob& job, appstate& st, stepcount at);

// The socket the chip of the command sits in.
chipsocket socketof(command c);

// How many steps one chip has in all: the given ones (those before the run),
// and program --verify's move.
std::size_t stepsin(const devicejob& job, std::size_t given);
