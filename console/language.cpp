#include "console/language.h"

#include <unordered_map>

namespace {

// The chosen catalogue's texts by their French; none for French.
std::unordered_map<std::string_view, std::string_view> texts;

}   // namespace

void uselanguage(const catalogue* c)
{
    texts.clear();
    if (c == nullptr) return;
    for (const translation& t : c->texts) texts.emplace(t.french, t.text);
}

const std::string_view* translationof(std::string_view french)
{
    if (texts.empty()) return nullptr;
    auto found = texts.find(french);
    return found == texts.end() ? nullptr : &found->second;
}
