/*
 * Finds the epromtypes entry for a typed name, and lists the table's names as text, by plain
 * string comparison and a walk in table order.
 */
#include "cli/chipnames.h"

std::string barename(const epromtype& t)
{
    std::string name(t.name.s);
    // Only the first c goes: 27c256 gives 27256.
    if (std::size_t c = name.find('c'); c != std::string::npos) name.erase(c, 1);
    return name;
}

const epromtype* chipnamed(std::string_view value)
{
    std::string typed(value);
    for (char& ch : typed) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    for (const epromtype& t : epromtypes) {
        if (typed == t.name.s || typed == barename(t)) return &t;
    }
    return nullptr;
}

std::string chipnames()
{
    std::string names;
    for (const epromtype& t : epromtypes) names += (names.empty() ? "" : ", ") + std::string(t.name.s);
    return names;
}
