#include "console/language.h"

#include <string>
#include <unordered_map>

namespace {

const catalogue* chosen = nullptr;
// The chosen catalogue's texts by their French.
std::unordered_map<std::string_view, std::string_view> texts;

}  // namespace

void uselanguage(const catalogue* c)
{
    chosen = c;
    texts.clear();
    if (c == nullptr) return;
    for (const translation& t : c->texts) texts.emplace(t.french, t.text);
}

const catalogue* language()
{
    return chosen;
}

cptext translated(cptext t)
{
    if (!t.french || chosen == nullptr) return t;
    auto found = texts.find(t.s);
    return found == texts.end() ? t : cptext(found->second);
}
