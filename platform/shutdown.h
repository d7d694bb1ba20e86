#pragma once
// The one way out: whatever ends the program (the quit entry, the end of
// input, Ctrl-C, any signal whose default ends the process, a crash) first
// brings the port to rest and releases it, then restores the terminal.

// Registers a step of the way out, once however often it is given; the steps
// run in the reverse order of registration, once. They must be safe to run in
// a signal handler. More steps than the table holds end the process at once.
void atshutdown(void (*step)());

// Runs the steps now (again a no-op afterwards), with the signals held back
// until they are done.
void shutdown();

// The signal that began the way out, for a step that says what it ended; 0
// where none did (the program's own end, or no end yet).
int endingsignal();

// Runs the steps and ends the process with that status.
[[noreturn]] void endprogram(int status);

// Every catchable signal whose default action ends the process ends it as that
// signal demands, after the steps: Ctrl-C, SIGTERM, SIGHUP, SIGUSR1, SIGALRM,
// SIGXCPU, the real-time signals, and the crash signals where a handler still
// runs. A signal that the program was started with ignored stays ignored.
void catchsignals();
