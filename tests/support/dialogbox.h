#pragma once
// Expected lines of the dialog box of the file screens (69 columns, indent 3).
#include <string>

#include "tests/support/frames.h"

inline std::string dialogrule(const char* left, const char* right)
{
    return std::string("   ") + left + repeated("─", 67) + right;
}

inline const std::string dialogtop = dialogrule("┌", "┐");
inline const std::string dialogbottom = dialogrule("└", "┘");

// A framed text at the standard column, one blank after the left rule.
inline std::string dialogline(const std::string& text)
{
    return framed(3, " " + text, 67);
}
