#pragma once
// What comes before the menu's first screen on a terminal: a terminal too
// small for the 25 lines of every screen is reported until it is resized or
// a key says to go on, and notes written before the screen are left to read
// for a while. Input or output that is no terminal sees nothing of either.

// Leaves what was written before the menu on the terminal for ms more,
// after the start-up calibration, or until a key; kt63soft-sim asks for it
// after its notes on standard error.
void holdfirstscreen(unsigned ms);

// Run once the terminal is the console, before the first screen.
void beforefirstscreen();
