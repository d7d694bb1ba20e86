#pragma once
// The device's manual steps: what the menu's screens ask of the user before a
// run over the wire, as plain lines in English with the device's own words,
// each confirmed with Enter.
#include <cstdint>
#include <string>
#include <vector>

#include "programmer/epromtypes.h"

struct step {
    std::string text;
    bool settle = false;   // 2 s pass before it: the device was switched on at the step before
};

// The steps before a run on the socket with a chip of type t, on the port at
// base: a read from the reader socket, or programming into the other.
std::vector<step> stepsfor(chipsocket s, const epromtype& t, std::uint16_t base);

// Writes each step on standard error and, where tty is a terminal (not with
// --yes: -1), asks it there and waits for an empty line: what was typed
// before the step was shown answers nothing. Standard error keeps the log of
// the steps where it is not that terminal. False when another answer or the
// end of input stops the run, said on standard error; nothing else is done
// then.
bool confirmsteps(const std::vector<step>& steps, int tty);

// What to do once the run is over.
std::string offstep();
