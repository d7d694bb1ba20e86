#pragma once
// The device's manual steps: what the menu's screens ask of the user before a
// run over the wire, as plain lines in English with the device's own words,
// each confirmed with Enter.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "programmer/epromtypes.h"

struct step {
    std::string text;
    bool settle = false;   // 2 s pass before it: the device was switched on at the step before
};

// The steps before a run on the socket with a chip of type t, on the port at
// base: a read from the reader socket, or programming into the other.
std::vector<step> stepsfor(chipsocket s, const epromtype& t, std::uint16_t base);

// The steps that move a chip of type t just programmed to the reader socket,
// for its verify: the device off, the chip out, the reader's switches, the
// chip in, the device on.
std::vector<step> movesteps(const epromtype& t);

// The steps that bring the next chip of a batch, once chip done is over and
// out of the socket it sits in (from): the device off, the chip out, the next
// one (blank, for programming) into the socket s, the device on. The
// switches stay as they are, each socket having its own.
std::vector<step> nextsteps(chipsocket s, const epromtype& t, unsigned done, chipsocket from);

// Where a group of steps stands among a run's: the steps before it, and all
// of them (0: the group's own); in a batch, the chip's number, which heads
// each step ("Chip 2, step 1 of 8").
struct stepcount {
    std::size_t before = 0;
    std::size_t total = 0;
    unsigned chip = 0;
};

// How a group of steps was answered: each with Enter; or, at step (its
// number in the run), by another answer or by the end of input.
struct stepsanswer {
    enum class how { confirmed, declined, ended };
    how end = how::confirmed;
    std::size_t step = 0;
};

// Writes each step on standard error and, where tty is a terminal (not with
// --yes: -1), asks it there with the choice after it and waits for an empty
// line: what was typed before the step was shown answers nothing. Standard
// error keeps the log of the steps where it is not that terminal. Asking
// stops at the first other answer.
stepsanswer asksteps(const std::vector<step>& steps, int tty, stepcount at, std::string_view choice);

// asksteps, any other answer stopping the run: false then, said on standard
// error with what it leaves (left); nothing else is done then.
bool confirmsteps(const std::vector<step>& steps, int tty, stepcount at = {},
                  const std::string& left = "the chip untouched");

// What to do once the run is over.
std::string offstep();
