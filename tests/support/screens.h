#pragma once
// Expected screens: help pages built from their texts and columns.
#include <string>
#include <utility>
#include <vector>

#include "tests/support/frames.h"

// A text with the blanks that centre it in inner cells; an odd one goes left.
inline std::string centredin(const std::string& text, int inner)
{
    auto before = (static_cast<std::size_t>(inner) - fakeconsole::cells(text) + 1) / 2;
    return std::string(before, ' ') + text;
}

// One body line: the blanks before it inside the left rule, and its text.
using bodyline = std::pair<int, std::string>;

inline std::vector<std::string> helpscreen(const std::string& head1, const std::string& head2,
                                           const std::vector<bodyline>& body, const std::string& foot)
{
    const std::string banner(10, ' ');
    std::vector<std::string> lines = {
        banner + "╔" + repeated("═", 58) + "╗",
        framed(10, centredin(head1, 58), 58, "║"),
        framed(10, centredin(head2, 58), 58, "║"),
        banner + "╚" + repeated("═", 58) + "╝",
        "   ┌" + repeated("─", 72) + "┐",
    };
    for (const auto& [column, text] : body)
        lines.push_back(framed(3, std::string(static_cast<std::size_t>(text.empty() ? 0 : column), ' ') + text, 72));
    lines.push_back("   └" + repeated("─", 72) + "┘");
    lines.push_back(banner + "╔" + repeated("═", 58) + "╗");
    lines.push_back(framed(10, "     " + foot, 58, "║"));
    lines.push_back(banner + "╚" + repeated("═", 58) + "╝");
    return lines;
}
