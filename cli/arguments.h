#pragma once
// What the command line asks for, once read: the face (the menu, or one of
// the commands), and what its options and operands gave.
#include <cstdint>
#include <string>
#include <vector>

#include "console/language.h"
#include "programmer/epromtypes.h"

// The menu is the face of no command.
enum class command { menu, chips, info, read, program, verify, blank };

// How many reads --repeat may ask for.
inline constexpr unsigned fewestreads = 2;
inline constexpr unsigned mostreads = 9;

// The most chips --count may ask for: more than a day at the device.
inline constexpr unsigned mostchips = 99999;

struct commandargs {
    enum class action { run, help, version, refuse };
    action what = action::run;
    command cmd = command::menu;
    std::string name;                  // the command as typed, for its messages; empty for the menu
    const epromtype* chip = nullptr;   // --chip, for the commands that drive the device
    std::uint16_t base = 0x378;        // --port: the port a command drives, or the menu starts on
    bool languagegiven = false;        // --lang, which comes before $KT63SOFT_LANG
    const catalogue* language = nullptr;   // the menu's; none for French
    bool yes = false;                  // the steps printed, not waited for
    bool quiet = false;                // no steps and no progress
    bool verify = false;               // program's: the chip moved to the reader and verified
    bool all = false;                  // program's: every byte, the trailing 0xff too, as the menu does
    bool whole = false;                // verify's: the whole chip, the rest held to 0xff
    unsigned repeat = 1;               // read's and verify's: the reads that must agree
    bool batch = false;                // --count given: program's and verify's chips one after another
    unsigned chips = 1;                // --count: the chips of the batch, 0 for as many as come
    std::string log;                   // --log: the file a line for each job is appended to
    std::string output;                // read's -o
    std::string forfile;               // blank's --for
    std::vector<std::string> files;    // the operands: info's, program's, verify's
    std::string text;                  // the help or the version for standard output, a refusal for standard error
};
