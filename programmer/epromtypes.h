#pragma once
// The four chip types the KT63 reads and programs, and the drawings that tell
// the user how to set a socket's switches and where the chip goes in it.
#include <array>
#include <cstdint>
#include <string>

#include "console/cptext.h"

enum class switchpos { haut, bas };

// Each socket has its own pair of toggle switches.
enum class chipsocket { reader, programmer };

struct epromtype {
    char key;
    cptext name;
    std::uint32_t size;
    switchpos il1, il2;   // the reader's switches
    switchpos ig1, ig2;   // the programmer's switches
    std::uint8_t freepins;   // pin holes left free above the chip, at the notch end
};

inline constexpr std::array<epromtype, 4> epromtypes = {{
    {'1', "27c32"_asis, 0x1000, switchpos::haut, switchpos::bas, switchpos::haut, switchpos::haut, 4},
    {'2', "27c64"_asis, 0x2000, switchpos::haut, switchpos::haut, switchpos::bas, switchpos::bas, 0},
    {'3', "27c128"_asis, 0x4000, switchpos::haut, switchpos::haut, switchpos::bas, switchpos::bas, 0},
    {'4', "27c256"_asis, 0x8000, switchpos::bas, switchpos::haut, switchpos::haut, switchpos::bas, 0},
}};

// The type chosen by a key, or none.
const epromtype* findtype(std::uint8_t key);

// The socket as the device labels it: "LECTEUR" or "GRAVEUR".
cptext socketname(chipsocket s);

// The label of the socket's switch n, 1 or 2: "IL1", "IL2" on the reader,
// "IG1", "IG2" on the programmer; and the position the type needs there.
cptext switchname(chipsocket s, int n);
switchpos switchposition(const epromtype& t, chipsocket s, int n);

// The position in words, "HAUT" or "BAS".
cptext switchword(switchpos p);

// The toggle drawn on two lines, its block in the half it is pushed toward.
cptext switchupper(switchpos p);
cptext switchlower(switchpos p);

// Whether the chip leaves pin holes of the socket free above it (the 27c32).
constexpr bool leavesholes(const epromtype& t)
{
    return t.freepins > 0;
}

// Line 1 to 11 of the drawing of a socket with the chip, from the socket's
// left edge on.
std::string socketdrawing(chipsocket s, const epromtype& t, int line);
