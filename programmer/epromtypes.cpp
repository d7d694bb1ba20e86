#include "programmer/epromtypes.h"

const epromtype* findtype(std::uint8_t key)
{
    for (const epromtype& t : epromtypes) {
        if (static_cast<std::uint8_t>(t.key) == key) return &t;
    }
    return nullptr;
}

cptext socketname(chipsocket s)
{
    return s == chipsocket::reader ? "LECTEUR"_cp : "GRAVEUR"_cp;
}

cptext switchname(chipsocket s, int n)
{
    if (s == chipsocket::reader) return n == 1 ? "IL1"_cp : "IL2"_cp;
    return n == 1 ? "IG1"_cp : "IG2"_cp;
}

switchpos switchposition(const epromtype& t, chipsocket s, int n)
{
    if (s == chipsocket::reader) return n == 1 ? t.il1 : t.il2;
    return n == 1 ? t.ig1 : t.ig2;
}

cptext switchword(switchpos p)
{
    return p == switchpos::haut ? "HAUT"_cp : "BAS"_cp;
}

cptext switchupper(switchpos p)
{
    return p == switchpos::haut ? "┌█┐"_cp : "┌─┐"_cp;
}

cptext switchlower(switchpos p)
{
    return p == switchpos::haut ? "└─┘"_cp : "└█┘"_cp;
}

std::string socketdrawing(chipsocket s, const epromtype& t, int line)
{
    // The socket and its chip, seven columns; a chip that leaves holes free
    // sits against the far end, under two rows of them.
    static constexpr std::array<cptext, 11> with27c32 = {
        "╔══▄══╗"_cp, "║.   .║"_cp, "║.   .║"_cp, "║┌─▄─┐║"_cp, "║│ 2 │║"_cp, "║│ 7 │║"_cp,
        "║│ C │║"_cp, "║│ 3 │║"_cp, "║│ 2 │║"_cp, "║└───┘║"_cp, "╚═════╝"_cp,
    };
    static constexpr std::array<cptext, 11> filled = {
        "╔══▄══╗"_cp, "║┌─▄─┐║"_cp, "║│   │║"_cp, "║│ E │║"_cp, "║│ P │║"_cp, "║│ R │║"_cp,
        "║│ O │║"_cp, "║│ M │║"_cp, "║│   │║"_cp, "║└───┘║"_cp, "╚═════╝"_cp,
    };
    auto at = static_cast<std::size_t>(line - 1);
    std::string out((leavesholes(t) ? with27c32 : filled)[at].s);
    // The lever beside the top right corner, then the socket's name written
    // downward in two columns.
    if (line == 2) out += std::string("◄═╗"_cp.s);
    if (line == 3) out += std::string("  ║"_cp.s);
    if (line >= 4 && line <= 10) {
        std::string_view name = socketname(s).s;
        auto k = static_cast<std::size_t>(line - 4);
        out += "  ";
        out += "SUPPORT"[k];
        out += "  ";
        out += name[k];
    }
    return out;
}
