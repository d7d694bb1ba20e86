#pragma once
// The language of the menu: French, the texts of the source, unless a
// catalogue is chosen; then each French text drawn is looked up in it, and one
// it lacks is drawn in French, whole.
#include <span>
#include <string_view>

#include "console/cptext.h"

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

// The catalogue in use; none while the menu speaks French.
const catalogue* language();
