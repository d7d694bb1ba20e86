#pragma once
// The language of the menu: French, the texts of the source, unless a
// catalogue is chosen; then each French text drawn is looked up in it, and one
// it lacks is drawn in French, whole.
#include <span>
#include <string_view>

// One text of a catalogue, both in CP437: the French as the source writes it,
// and its translation.
struct translation {
    std::string_view french;
    std::string_view text;
};

// A language's texts, named as --lang takes it ("en").
struct catalogue {
    std::string_view name;
    std::span<const translation> texts;
};

// The menu's language from here on; none for French.
void uselanguage(const catalogue* c);

// The chosen catalogue's text for a French text (CP437); none where it has
// none, or while the menu speaks French.
const std::string_view* translationof(std::string_view french);
