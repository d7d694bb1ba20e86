#pragma once
// The real-time priority of a programming run: SCHED_FIFO with the memory
// locked, where the process may have it (root, CAP_SYS_NICE, an
// RLIMIT_RTPRIO of at least 1), so that a busy machine does not stretch the
// pulse's sleep; the former policy given back when the run ends, by any way
// out. The real clock offers it (platform/clock.h). Its one risk: a process
// left at SCHED_FIFO in a busy wait would starve a one-core machine, so
// nothing but programming takes it.
#include "platform/seams.h"

// Takes SCHED_FIFO 1, then locks the memory; what it got. Nothing changes
// where the policy is refused, or where the process already has a real-time
// one of its own.
priority takerealtime();

// The former policy back, the memory unlocked; safe in a signal handler, as
// the way out runs it too.
void givebackrealtime();

// For a process about to give up root for good: keeps the right to SCHED_FIFO
// 1 (RLIMIT_RTPRIO raised to 1 where it is below), which a programming run of
// the user it becomes then takes. Nothing where it is not root.
void keeprealtime();
