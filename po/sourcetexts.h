#pragma once
// The French texts of the menu's sources, as the template of the catalogues
// takes them: every "..."_cp literal that holds a word, where it stands, and
// the note a "TRANSLATORS:" comment above it gives.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "po/pofile.h"

// The folders that draw the menu's screens.
inline constexpr std::array<std::string_view, 5> menufolders = {"app", "console", "files", "programmer", "viewer"};

struct sourcetext {
    std::string text;    // UTF-8, as the literal writes it, its escapes decoded
    std::string place;   // name:line
    std::string note;    // what a TRANSLATORS: comment above it says
};

// The French texts of one file's code, in order; name stands in their places.
std::vector<sourcetext> sourcetexts(std::string_view code, const std::string& name);

// The template's entries from the menu's folders under root, a text once
// with the files it stands in, in the order of the files' names and of the
// lines; an error names a file that cannot be read.
std::vector<poentry> templateentries(const std::string& root, std::string& error);
