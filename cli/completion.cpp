#include "cli/completion.h"

#include "cli/commandline.h"
#include "cli/languages.h"
#include "cli/messages.h"
#include "cli/optiontable.h"
#include "link/portbases.h"

namespace {

void offer(std::string& out, const std::string& word, std::string_view typed)
{
    if (word.starts_with(typed)) out += word + "\n";
}

std::string values(const optionrow& o, std::string_view typed)
{
    std::string out;
    switch (o.value) {
    case valueform::file: return "@files\n";
    case valueform::chip: {
        // A type in either case is a type; the names are offered as written.
        std::string lower(typed);
        for (char& c : lower) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        for (const epromtype& t : epromtypes) offer(out, std::string(t.name.s), lower);
        return out;
    }
    case valueform::port:
        for (std::uint16_t b : portbases) offer(out, porttext(b), typed);
        return out + "@ports\n";
    case valueform::reads:
        for (unsigned n = fewestreads; n <= mostreads; ++n) offer(out, std::to_string(n), typed);
        return out;
    case valueform::language:
        for (std::string_view name : languagelist()) offer(out, std::string(name), typed);
        return out;
    case valueform::chips:
    case valueform::none: break;
    }
    return out;
}

std::string optionwords(const commandrow& c, std::string_view typed)
{
    std::string out;
    for (const optionrow& o : optionrows()) {
        if (!appliesto(o, c)) continue;
        if (o.letter != 0) offer(out, std::string{'-', o.letter}, typed);
        offer(out, "--" + std::string(o.name) + (o.value == valueform::none ? "" : "="), typed);
    }
    return out;
}

// Whether the line of c may go on with o: an option of the menu alone is
// refused after a command.
bool offers(const commandrow& c, const optionrow& o)
{
    return accepts(c, o) && (c.cmd == command::menu || !menuonly(o));
}

// Whether the word before the one being completed is an option word: then
// the word being completed is its value, where it takes one from there.
bool isoptionword(std::string_view word)
{
    return word.size() >= 2 && word[0] == '-' && word != "--";
}

}  // namespace

std::string completionwords(std::span<const std::string_view> words)
{
    std::string_view typed = words.empty() ? "" : words.back();
    std::span<const std::string_view> before = words.first(words.empty() ? 0 : words.size() - 1);
    std::size_t at = commandat(before);
    const commandrow* face = &rowof(command::menu);
    if (at < before.size()) {
        face = commandnamed(before[at]);
        if (face == nullptr) return "";
        for (std::size_t i = at + 1; i < before.size(); ++i) {
            if (before[i] == "--") return "@files\n";
        }
    }
    if (std::size_t eq = typed.find('='); typed.starts_with("--") && eq != std::string_view::npos) {
        std::vector<const optionrow*> found = longnamed(typed.substr(2, eq - 2), *face);
        return found.size() == 1 && offers(*face, *found[0]) ? values(*found[0], typed.substr(eq + 1)) : "";
    }
    if (!before.empty() && isoptionword(before.back())) {
        // After an option the line cannot carry, nothing fits.
        optionword w = readoptionword(before.back(), *face);
        if (!w.refusal.empty()) return "";
        if (w.takesnext) return offers(*face, *w.options.back().row) ? values(*w.options.back().row, typed) : "";
    }
    if (typed.starts_with("-")) return optionwords(*face, typed);
    if (face->cmd == command::menu) {
        std::string out;
        // After an option of the menu alone, no command may come.
        for (std::string_view w : before) {
            if (!isoptionword(w)) continue;
            for (const givenoption& g : readoptionword(w, *face).options) {
                if (menuonly(*g.row)) return out;
            }
        }
        for (const commandrow& c : commandrows()) {
            if (c.cmd != command::menu) offer(out, std::string(c.name), typed);
        }
        return out;
    }
    if (face->files != operands::none) return "@files\n";
    return optionwords(*face, typed);
}
