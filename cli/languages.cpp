/*
 * Puts French, which has no catalogue, before the names that catalogues() gives, and looks a name
 * up by exact match.
 */
#include "cli/languages.h"

#include "po/catalogues.h"

std::vector<std::string_view> languagelist()
{
    std::vector<std::string_view> names{"fr"};
    for (const catalogue& c : catalogues()) names.push_back(c.name);
    return names;
}

std::string languagenames()
{
    std::string names;
    for (std::string_view n : languagelist()) names += (names.empty() ? "" : ", ") + std::string(n);
    return names;
}

std::string languagenamed(std::string_view name, const catalogue*& chosen)
{
    chosen = nullptr;
    // Success leaves chosen null here, as an unknown name does too: only the returned text tells
    // them apart.
    if (name == "fr") return "";
    for (const catalogue& c : catalogues()) {
        if (c.name != name) continue;
        chosen = &c;
        return "";
    }
    return "no such language; the languages are " + languagenames();
}
