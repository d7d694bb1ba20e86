#pragma once
// The one way out: whatever ends the program (the quit entry, the end of
// input, Ctrl-C, SIGTERM, SIGHUP, a crash) first brings the port to rest and
// releases it, then restores the terminal.

// Registers a step of the way out, once however often it is given; the steps
// run in the reverse order of registration, once. They must be safe to run in
// a signal handler. More steps than the table holds end the process at once.
void atshutdown(void (*step)());

// Runs the steps now (again a no-op afterwards).
void shutdown();

// Runs the steps and ends the process with that status.
[[noreturn]] void endprogram(int status);

// Ctrl-C, SIGTERM, SIGHUP and SIGQUIT end the program as the signal demands,
// after the steps; so do the crash signals, where a handler still runs.
void catchsignals();
