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
    return s == chipsocket::reader ? "LECTEUR"_asis : "GRAVEUR"_asis;
}

cptext switchname(chipsocket s, int n)
{
    if (s == chipsocket::reader) return n == 1 ? "IL1"_asis : "IL2"_asis;
    return n == 1 ? "IG1"_asis : "IG2"_asis;
}

switchpos switchposition(const epromtype& t, chipsocket s, int n)
{
    if (s == chipsocket::reader) return n == 1 ? t.il1 : t.il2;
    return n == 1 ? t.ig1 : t.ig2;
}

cptext switchword(switchpos p)
{
    return p == switchpos::haut ? "HAUT"_asis : "BAS"_asis;
}

cptext switchupper(switchpos p)
{
    return p == switchpos::haut ? "┌█┐"_asis : "┌─┐"_asis;
}

cptext switchlower(switchpos p)
{
    return p == switchpos::haut ? "└─┘"_asis : "└█┘"_asis;
}

std::string socketdrawing(chipsocket s, const epromtype& t, int line)
{
    // The socket and its chip, seven columns; a chip that leaves holes free
    // sits against the far end, under two rows of them.
    static constexpr std::array<cptext, 11> with27c32 = {
        "╔══▄══╗"_asis, "║.   .║"_asis, "║.   .║"_asis, "║┌─▄─┐║"_asis, "║│ 2 │║"_asis, "║│ 7 │║"_asis,
        "║│ C │║"_asis, "║│ 3 │║"_asis, "║│ 2 │║"_asis, "║└───┘║"_asis, "╚═════╝"_asis,
    };
    static constexpr std::array<cptext, 11> filled = {
        "╔══▄══╗"_asis, "║┌─▄─┐║"_asis, "║│   │║"_asis, "║│ E │║"_asis, "║│ P │║"_asis, "║│ R │║"_asis,
        "║│ O │║"_asis, "║│ M │║"_asis, "║│   │║"_asis, "║└───┘║"_asis, "╚═════╝"_asis,
    };
    auto at = static_cast<std::size_t>(line - 1);
    std::string out((leavesholes(t) ? with27c32 : filled)[at].s);
    // The lever beside the top right corner, then the socket's name written
    // downward in two columns.
    if (line == 2) out += std::string("◄═╗"_asis.s);
    if (line == 3) out += std::string("  ║"_asis.s);
    if (line >= 4 && line <= 10) {
        // TRANSLATORS: written downward beside the drawing of a socket, before
        // the socket's label (LECTEUR, GRAVEUR): seven letters at most.
        std::string word = str("SUPPORT"_cp);
        std::string_view name = socketname(s).s;
        auto k = static_cast<std::size_t>(line - 4);
        out += "  ";
        out += k < word.size() ? word[k] : ' ';
        out += "  ";
        out += name[k];
    }
    return out;
}
