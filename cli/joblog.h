#pragma once
// The log of --log: a line for each job, and for each chip of a batch, appended as
// each ends and flushed at once, so that a script can follow it. Its fields
// are apart by tabs: the local time (ISO 8601 with its offset), the command,
// the chip type, the port, the file, its CRC32, the result, the exit status;
// each value escaped as the messages echo it, a tab or a line end among them,
// so that a line splits at its tabs alone.
#include <string>

#include "cli/arguments.h"
#include "platform/owned.h"

// Opens the log of name, to be appended to: a file by the save's path rules,
// or one of the program's descriptors (/dev/fd/3; - is standard output).
// None, said on standard error, where it cannot be had.
ownedfd openlog(const std::string& name);

// The file of a's image: the one read writes, the one program and verify
// read, blank's --for (empty without it).
const std::string& jobfile(const commandargs& a);

// The fields of a's lines from the command to the result, each after a tab:
// "\tprogram\t27c32\t0x378\trom.bin\t0a1b2c3d\t"; crc: the file's, or empty.
std::string logfields(const commandargs& a, const std::string& crc);

// Appends the line of fields with its time now, result and status; false,
// said on standard error, where the log takes it not.
bool logline(int fd, const std::string& fields, const std::string& result, int status);
