#pragma once
// The menu's languages as the command line names them: fr, the device's own
// French texts, and a catalogue's name for each other one the build has.
#include <string>
#include <string_view>
#include <vector>

#include "console/language.h"

// The variable that chooses the menu's language where --lang does not.
inline constexpr std::string_view languagevariable = "KT63SOFT_LANG";

// The names, French first; and as a message lists them: "fr, en".
std::vector<std::string_view> languagelist();
std::string languagenames();

// The language that name names, set in chosen (none for French); or why
// there is none, for a message after "--lang=NAME: ".
std::string languagenamed(std::string_view name, const catalogue*& chosen);
