#pragma once
// Expected framed lines, built the way a reader of a screen counts them.
#include <string>
#include <vector>

#include "tests/support/fakeconsole.h"

// A UTF-8 text n times over: rules of box characters.
inline std::string repeated(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The lines in order, boxes and bare lines mixed.
inline void append(std::vector<std::string>& to, const std::vector<std::string>& lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}

// indent blanks, the left rule, text padded with blanks to inner cells, the
// right rule.
inline std::string framed(int indent, const std::string& text, int inner, const char* rule = "│")
{
    std::string pad(static_cast<std::size_t>(inner) - fakeconsole::cells(text), ' ');
    return std::string(static_cast<std::size_t>(indent), ' ') + rule + text + pad + rule;
}
