#pragma once
// Expected lines of the dialog box of the file screens (69 columns, indent 3).
#include <cstddef>
#include <string>
#include <vector>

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

// The head of a file dialog: its title box and the current directory (a
// UTF-8 path in the C:\ form), which the head shows in capitals.
inline std::vector<std::string> filedialoghead(const std::string& title, std::string directory)
{
    for (char& c : directory) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return {"", dialogtop, dialogline(title), dialogbottom, "", "    REPERTOIRE EN COURS: " + directory, ""};
}
