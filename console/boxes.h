#pragma once
// Frames: single and double boxes given by width and indent, the named boxes
// and the help page; message text, and the warning before an unsaved EPROM
// image is lost.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "console/screen.h"

enum class boxstyle { single, doubled };

struct box {
    boxstyle style;
    int width;    // from the left edge to the right edge, both included
    int indent;   // blanks before the left edge
};

inline constexpr box titlebanner{boxstyle::doubled, 59, 3};
inline constexpr box pagebanner{boxstyle::doubled, 60, 10};
inline constexpr box pagebody{boxstyle::single, 74, 3};
inline constexpr box noticebox{boxstyle::single, 71, 3};
inline constexpr box dialogbox{boxstyle::single, 69, 3};

// Where a framed text stands: after that many blanks inside the left rule.
inline constexpr int centred = -1;

struct boxline {
    cptext text;       // empty: an empty framed line
    int column = 1;    // blanks before the text, or centred
    boxline(cptext t, int c = 1) : text(t), column(c) {}
};

void boxtop(const box& b);
void boxbottom(const box& b);
void boxtext(const box& b, cptext text, int column = 1);
void boxempty(const box& b);

// A whole box: its top, one framed line for each entry, its bottom.
void writebox(const box& b, std::initializer_list<boxline> lines);

// Message text, unframed: each line as written, leading blanks and all, then
// a line end; an empty line is a bare line end. The lines' conversions take
// the values in order, as one writetext's would.
void writelineformat(std::span<const cptext> lines, std::span<const textarg> values);

template <class... V>
void writelines(std::span<const cptext> lines, const V&... values)
{
    const textarg args[] = {textarg(values)..., textarg(0)};
    writelineformat(lines, std::span<const textarg>(args, sizeof...(V)));
}

// The two text lines of the program's title, in the title banner.
void writetitlebanner();

// A question and its answers: the question's line, the question box of "[O]
// Pour ..." and "[N] Pour ...", then a key choice; true for the yes key.
bool askyesno(cptext question, cptext yes, cptext no);

// What an entry says before it loses an EPROM image read and not saved: what
// the user asked for, what going on would do, the question and its yes.
struct unsavedtexts {
    std::array<cptext, 3> asked;
    std::array<cptext, 2> loss;
    cptext question;
    cptext yes;
};

// The warning with the way back to the menu to save, then its question; true
// for the yes key.
bool unsavedwarning(const unsavedtexts& t);

// A full-screen help page of 24 lines, then a key pause after 10 ms; its key is
// returned for the pages whose key is still used.
std::uint8_t helppage(cptext head1, cptext head2, const std::array<boxline, 15>& body, cptext foot);
