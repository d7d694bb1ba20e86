#pragma once
// The progress of a run on standard error while it is a terminal: a bar, the
// bytes done, the share, the time spent and the time left, redrawn at most ten
// times a second on the same line, cut to the terminal's width as it is at
// each redraw: a line that wraps would scroll the steps away.
#include <cstdint>
#include <string>

class progressbar {
public:
    // Shown only when standard error is a terminal and the notes are not kept
    // back.
    explicit progressbar(std::uint32_t total);
    // After each byte; the last one ends the line.
    void update(std::uint32_t done);

private:
    void draw(std::uint32_t done, std::int64_t now);

    std::uint32_t total_;
    bool shown_ = false;
    std::int64_t start_ = 0, drawn_ = 0;   // monotonic, ns
    std::size_t width_ = 0;                // of the line last drawn
};

// The line for done of total bytes, elapsedms into the run, in fewer than
// columns columns (0: whole): the bar narrower, then the time spent, the
// count, the bar and the time left left out, the share last of all.
std::string barline(std::uint32_t done, std::uint32_t total, std::int64_t elapsedms, int columns = 0);
