#pragma once
// The files a command is given, settled before the port is reached or the
// user asked anything: an image read whole, or an output that can be had.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/owned.h"

// Whether a name is "-", standard input or output, as the GNU tools take
// it; "./-" is a file of that name.
inline bool isstandard(std::string_view name)
{
    return name == "-";
}

// The name as a refusal says it: "standard input" for "-".
std::string refusedname(const std::string& name, bool input);

// FILE read to its end, but at most most + 1 bytes, so that the caller can
// tell one too large; false and why ("FILE: no such file") where it cannot be
// read whole. "-" is standard input, which a terminal cannot stand for: a
// binary image is not typed.
bool readimage(const std::string& name, std::uint64_t most, std::vector<std::uint8_t>& bytes, std::string& why);

// Where an output goes: a file saved by name, by the save's rules, or one of
// the process's own descriptors (/dev/stdout, /dev/fd/3), written through a
// copy of it, never renamed over.
struct outputplace {
    ownedfd fd;                 // the descriptor's copy; none for a file saved by name
    bool sharesoutput = false;  // it leads where standard output does: the results go to standard error
    bool shareserror = false;   // it leads where standard error does: the notes are kept back
};

// Whether FILE can be the output now, judged as the save judges it at the
// end, or as a descriptor that must take a binary image ("-" is standard
// output); false and why not.
bool settleoutput(const std::string& name, outputplace& out, std::string& why);

// Writes the image to the output settled: saved by name, or through the
// descriptor.
saveresult writeoutput(const std::string& name, const outputplace& out, const std::uint8_t* data, std::uint32_t size);

// A failed save in words: "cannot be created: no such directory"; and its
// reason alone.
std::string savewords(saveresult r);
std::string reasonwords(savereason r);
