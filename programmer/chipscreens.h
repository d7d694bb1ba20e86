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

// What to do once the device is done: switch it off, then take the chip out.
void powerbox();
