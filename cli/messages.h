#pragma once
// What the commands write: results on standard output, the steps, notes and
// progress on standard error (not with --quiet), and refusals there under
// the program's name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/streams.h"

// The name the messages carry, and whether the notes are kept back.
void setspeaker(std::string_view program, bool quiet);
std::string_view programname();
bool quiet();

// "PROGRAM: why" and a line end, on standard error.
void complain(const std::string& why);

// The why of the last complaint: what a job that failed ends with in the log.
const std::string& lastcomplaint();

// Text for standard error, unless quiet.
void note(const std::string& text);

// A result on standard output; false, and said on standard error, where it
// cannot be written: a script must not take a lost result for a good one.
bool tell(const std::string& text);

// Where the results go from now on: standard error, where the image itself
// goes to standard output.
void resultsto(stream s);

// 0x followed by the digits of v in lower case, at least width of them: an
// address or a byte of a chip.
std::string hexof(std::uint32_t v, int width);

// n in decimal with its thousands apart: 24,576.
std::string grouped(std::uint64_t n);

// The bits set in mask, as a sentence names them: "bit 5", "bits 0 and 5",
// "bits 0, 3 and 5".
std::string bitnames(std::uint8_t mask);

// A port's base as --port is written: 0x378, 0xD010.
std::string porttext(std::uint16_t base);

// text broken into lines of at most 79 columns, the later ones indented.
std::string wrapped(const std::string& text, std::size_t indent = 2);
