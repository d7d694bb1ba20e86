#pragma once
// The screen every procedure writes on: an 80 x 25 teletype of CP437 cells,
// written from the top of a cleared screen, with formatted text.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "console/cptext.h"

void clearscreen();

// Writes CP437 text as it is, with no conversions.
void puttext(std::string_view cp437);

// One value of a writetext conversion.
struct textarg {
    long long number = 0;
    std::string_view text;
    textarg(cptext t) : text(translated(t).s) {}
    textarg(const std::string& cp437) : text(cp437) {}
    template <std::integral T>
    textarg(T v) : number(static_cast<long long>(v))
    {
    }
};

void writeformat(cptext format, std::span<const textarg> values);

// Writes the format at the cursor, each of "%d" "%u" "%x" "%X" "%c" "%s"
// replaced by the next value; numbers have their 16-bit meaning.
template <class... V>
void writetext(cptext format, const V&... values)
{
    const textarg args[] = {textarg(values)..., textarg(0)};
    writeformat(format, std::span<const textarg>(args, sizeof...(V)));
}

// Blanks the cell left of the cursor and steps back onto it.
void eraseleft();

// The column the cursor stands in, from 0.
int cursorcolumn();
