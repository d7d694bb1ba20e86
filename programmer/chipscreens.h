#pragma once
// The screens that reading and programming both show, told apart by the
// socket they are about: each one's question is answered by the caller.
#include "programmer/epromtypes.h"

// The title box, then the conditions the device must meet before anything.
void conditionsscreen(cptext title);

// How to set the socket's two switches for the type.
void switchscreen(chipsocket s, const epromtype& t);

// Where the chip goes in the socket, in words and in a drawing.
void insertscreen(chipsocket s, const epromtype& t);

// The last check before the user switches the device on.
void switchonscreen(chipsocket s);

// The first progress line of a read or a programming run ("Lecture",
// "GRAVURE"), before any byte.
void firstprogress(cptext activity, std::uint32_t total);

// The progress line after every 256th byte: the only sign of life of a run.
void progressline(cptext activity, std::uint32_t done, std::uint32_t total);

// What to do once the device is done: switch it off, then take the chip out.
void powerbox();
