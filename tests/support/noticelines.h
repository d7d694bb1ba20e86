#pragma once
// Expected lines of a notice box (single box, 71 columns, indent 3), as the
// EPROM procedures draw them.
#include <string>
#include <vector>

#include "tests/support/frames.h"

inline std::string repeated(const char* utf8, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i) s += utf8;
    return s;
}

// A framed text: one blank after the left rule, then the text.
inline std::string notice(const std::string& text)
{
    return framed(3, text.empty() ? "" : " " + text, 69);
}

inline const std::string noticetop = "   ┌" + repeated("─", 69) + "┐";
inline const std::string noticebottom = "   └" + repeated("─", 69) + "┘";

// A whole box of framed texts; "" is an empty framed line.
inline std::vector<std::string> noticelines(const std::vector<std::string>& texts)
{
    std::vector<std::string> out{noticetop};
    for (const auto& t : texts) out.push_back(notice(t));
    out.push_back(noticebottom);
    return out;
}

// The lines in order, boxes and bare lines mixed.
inline void append(std::vector<std::string>& to, const std::vector<std::string>& lines)
{
    to.insert(to.end(), lines.begin(), lines.end());
}
