#pragma once
// The console operations every screen rests on: an 80 x 25 teletype of CP437
// cells, written from the top of a cleared screen, with single keys and typed
// values as input.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "console/cptext.h"

void clearscreen();

// One value of a writetext conversion.
struct textarg {
    long long number = 0;
    std::string_view text;
    textarg(cptext t) : text(t.s) {}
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

// Writes CP437 text as it is, with no conversions.
void puttext(std::string_view cp437);

std::uint8_t readkey();
std::uint8_t readkeyecho();

// Reads one value from a typed line: "%d" into a signed 16-bit number, "%x"
// into an unsigned one (both kept modulo 2^16), "%c" into a character code. A
// line without an acceptable value leaves the target as it was.
void readvalue(cptext format, std::int16_t& target);
void readvalue(cptext format, std::uint16_t& target);
void readvalue(cptext format, std::uint8_t& target);

// "%s": the first word of a typed line, into target. A word longer than
// capacity, or longer than the line could show, is refused, never cut: false,
// and the target is left as it was.
[[nodiscard]] bool readvalue(cptext format, std::string& target, std::size_t capacity);

void sleepms(std::uint16_t ms);

void uppercase(std::string& text);
void uppercase(std::uint8_t& key);

// The column the cursor stands in, from 0.
int cursorcolumn();

// Forgets a pending second key code and the cursor column: a new console.
void consolereset();
