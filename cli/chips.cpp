// chips: the catalogue, with both sockets' switch positions as the device is
// labelled.
#include "cli/commands.h"
#include "cli/messages.h"

namespace {

// Pads on the right and never cuts: a string already n long or longer comes back whole, and would
// push the columns after it to the right.
std::string padded(std::string s, std::size_t n)
{
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}

// Two entries of 10 make 20, and the last padding brings the cell to 22, the width runchips gives
// each socket's heading; the two widths must change together.
std::string switches(const epromtype& t, chipsocket s)
{
    std::string cell;
    for (int n = 1; n <= 2; ++n)
        cell += padded(std::string(switchname(s, n).s) + " " + std::string(switchword(switchposition(t, s, n)).s), 10);
    return padded(cell, 22);
}

}  // namespace

int runchips()
{
    std::string table = padded("type", 7) + padded("bytes", 8) + padded(std::string(socketname(chipsocket::reader).s) + " (reader)", 22) +
                        padded(std::string(socketname(chipsocket::programmer).s) + " (programmer)", 22) + "free pin holes\n";
    for (const epromtype& t : epromtypes) {
        std::string size = std::to_string(t.size);
        // Aligns the sizes on the right. The subtraction is unsigned, so it holds for sizes of up
        // to five digits: 4096 gets one space, 32768 none.
        size.insert(0, 5 - size.size(), ' ');
        table += padded(std::string(t.name.s), 7) + padded(size, 8) + switches(t, chipsocket::reader) +
                 switches(t, chipsocket::programmer) + std::to_string(t.freepins) + "\n";
    }
    return tell(table) ? 0 : 2;
}
