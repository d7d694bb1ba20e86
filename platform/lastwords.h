#pragma once
// What a run says when a signal ends it before it can say it itself: a
// batch's summary on standard output, the log's lines for the job. The texts
// are set as the run goes on; the way out writes them after the port is at
// rest, and only where a signal began it: a run that ends by itself says
// them in its own words.
#include <string_view>

// The texts kept, one of each.
enum class lastword { summary, chipline, jobline };

// Registers the way out's step. Steps run in the reverse order of
// registration: this comes before the port is wired, so that the port is at
// rest first.
void keeplastwords();

// What w writes to fd; an empty text, nothing. A summary is written as it is.
// A line of the log is written in one piece, appended whole: the local time
// (ISO 8601, at the offset from UTC in force when it was set), text, the
// status the signal gives (128 + its number) and a line end.
void setlastword(lastword w, int fd, std::string_view text);
