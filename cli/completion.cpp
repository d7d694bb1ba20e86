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
    case valueform::language:
        for (std::string_view name : languagelist()) offer(out, std::string(name), typed);
        return out;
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

// The option before the word being completed, when that word is its value.
const optionrow* valueof(std::span<const std::string_view> before)
{
    if (before.empty()) return nullptr;
    std::string_view prev = before.back();
    const optionrow* o = nullptr;
    if (prev.starts_with("--") && prev.find('=') == std::string_view::npos) {
        o = longoption(prev.substr(2));
    } else if (prev.size() == 2 && prev[0] == '-') {
        o = shortoption(prev[1]);
    }
    return o != nullptr && o->value != valueform::none ? o : nullptr;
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
        const optionrow* o = longoption(typed.substr(2, eq - 2));
        return o != nullptr && offers(*face, *o) ? values(*o, typed.substr(eq + 1)) : "";
    }
    if (const optionrow* o = valueof(before); o != nullptr) return offers(*face, *o) ? values(*o, typed) : "";
    if (typed.starts_with("-")) return optionwords(*face, typed);
    if (face->cmd == command::menu) {
        std::string out;
        // After an option of the menu alone, no command may come.
        for (std::string_view w : before) {
            const optionrow* o = w.starts_with("--") ? longoption(w.substr(2, w.find('=') - 2)) : nullptr;
            if (o != nullptr && menuonly(*o)) return out;
        }
        for (const commandrow& c : commandrows()) {
            if (c.cmd != command::menu) offer(out, std::string(c.name), typed);
        }
        return out;
    }
    if (face->files != operands::none) return "@files\n";
    return optionwords(*face, typed);
}
